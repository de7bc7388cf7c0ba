#pragma once
// The text of a PDF file as poppler's pdftotext reads it (pages parted by form feeds).
#include <QProcess>
#include <QString>
#include <QStringList>

enum class PdfTextLayout { Reading, Physical };

// "<pdftotext failed>" when the file cannot be read; Physical keeps each line's columns
// (pdftotext -layout), Reading gives the words in reading order.
inline QString PdfText(const QString& pdf, PdfTextLayout layout = PdfTextLayout::Reading) {
  QStringList arguments{pdf, QStringLiteral("-")};
  if (layout == PdfTextLayout::Physical) arguments.prepend(QStringLiteral("-layout"));
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), arguments);
  if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
