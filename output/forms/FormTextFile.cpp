/*
 * Reads and writes form files as numbered Windows-1252 lines: loading resolves the path, reads all
 * the bytes and splits them, while saving joins everything in memory before the file is touched.
 */
#include "output/forms/FormTextFile.h"

#include <QFile>

#include "output/forms/FormFileError.h"
#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

TTextLines SplitTextLines(const QByteArray& bytes) {
  TTextLines lines;
  int start = 0;
  int number = 1;
  const int size = int(bytes.size());
  for (int i = 0; i < size; ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    lines.push_back({platform::fromWindows1252(bytes.mid(start, i - start)), number++});
    // CRLF counts as one line end, so "a\r\n\nb" gives "a", "" and "b", numbered 1 to 3.
    if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // An unended tail becomes the last line; after "a\n" start equals size and nothing is added.
  if (start < size) lines.push_back({platform::fromWindows1252(bytes.mid(start)), number});
  return lines;
}

TTextLines LoadTextLines(const QString& path) {
  const platform::FileBytes file = platform::readRegularFile(platform::resolveCaseInsensitive(path));
  if (!file.Read) throw EFormFileError(file.Why);
  return SplitTextLines(file.Bytes);
}

void SaveTextLines(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += platform::toWindows1252(line);
    bytes += '\n';
  }
  QString error;
  if (!platform::writeFileAtomically(platform::resolveCaseInsensitive(path), bytes, &error))
    throw EFormFileError(QStringLiteral("Cannot write file \"") + platform::shownPath(path) + QStringLiteral("\": ") +
                         error);
}
