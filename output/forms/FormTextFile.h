#pragma once
// Text files of the forms (the .crd artwork, the field exchange and form data files):
// Windows-1252, lines ended by CRLF, LF or CR. Each line keeps its 1-based number so that
// errors can name it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct TTextLine {
  QString Text;
  int Number = 0;
};
using TTextLines = std::vector<TTextLine>;

// The lines of the bytes; a final line end adds no empty line.
TTextLines SplitTextLines(const QByteArray& bytes);
// The lines of the file; raises EFormFileError "The file <path> cannot be read: <why>"
// when it cannot be read (a FIFO or a folder under the name is never waited on).
TTextLines LoadTextLines(const QString& path);
// The texts alone.
// Lines joined with LF (and one after the last), in Windows-1252, written to a temporary
// file and renamed over the old one; raises EFormFileError when it cannot be written.
void SaveTextLines(const QString& path, const QStringList& lines);
