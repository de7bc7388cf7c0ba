/*
 * Makes a numbered working copy of a template and opens it as a TWordDocument. Open reads the
 * whole template first, so a missing or unreadable one fails before any folder or file is made. It
 * then tries one number after another until a new file can be created.
 */
#include "output/wordproc/WordApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "output/wordproc/DocxFormFields.h"

QString TWordApplication::DocumentsFolder() { return platform::kelvorHome() + QStringLiteral("documents/"); }

std::unique_ptr<TWordDocument> TWordApplication::Open(const QString& templateFile) {
  const QString source = platform::resolveCaseInsensitive(templateFile);
  const platform::FileBytes original = platform::readRegularFile(source);
  if (original.Missing)
    throw EDocxError(QStringLiteral("The document %1 does not exist").arg(platform::shownPath(templateFile)));
  if (!original.Read) throw EDocxError(original.Why);
  const QString folder = DocumentsFolder();
  if (!QDir().mkpath(folder))
    throw EDocxError(QStringLiteral("Cannot create the folder %1").arg(platform::shownPath(folder)));
  // Just the last suffix is cut: "Offer.v2.docx" gives "Offer.v2-1.docx", then "Offer.v2-2.docx".
  const QString base = QFileInfo(source).completeBaseName();
  for (int number = 1; number < 100000; ++number) {
    const QString copy = folder + base + QStringLiteral("-%1.docx").arg(number);
    if (QFileInfo::exists(copy)) continue;
    // Made only where no file is (NewOnly), so a copy made meanwhile by another run is safe.
    QFile out(copy);
    if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      // The flush brings out errors that buffering would hide, such as a full disk; the incomplete
      // copy is then removed.
      const bool written = out.write(original.Bytes) == original.Bytes.size() && out.flush();
      out.close();
      if (written) return std::make_unique<TWordDocument>(copy);
      QFile::remove(copy);
    } else if (QFileInfo::exists(copy)) {
      // The name was taken after the check above, so the next number is tried.
      continue;
    }
    throw EDocxError(QStringLiteral("Cannot copy %1 to %2").arg(platform::shownPath(source), platform::shownPath(copy)));
  }
  throw EDocxError(QStringLiteral("No free name for a copy of %1 in %2").arg(base, platform::shownPath(folder)));
}
