/*
 * Reads and edits name=value lines directly in the caller's list, which must outlive the view.
 * Lookups by name go through one search that stops at the first match, so duplicates further down
 * are neither read nor changed by it. Loading replaces the whole list, and saving writes it back
 * in the same encoding.
 */
#include "foundation/NameValueLines.h"

#include <QFile>

#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/RegularFile.h"

bool TNameValueLines::NameOfLine(const QString& line, QString& name) {
  const qsizetype equals = line.indexOf(QLatin1Char('='));
  if (equals < 0) return false;
  name = line.left(equals);
  return true;
}

QString TNameValueLines::ValueOfLine(const QString& line) {
  const qsizetype equals = line.indexOf(QLatin1Char('='));
  return equals < 0 ? QString() : line.mid(equals + 1);
}

int TNameValueLines::IndexOfName(const QString& name) const {
  // A line's name never holds "=": the line has the name when its first "=" follows it.
  if (name.contains(QLatin1Char('='))) return -1;
  const qsizetype length = name.size();
  for (int i = 0; i < Count(); ++i) {
    const QString& line = lines_->at(i);
    // Testing for "=" right behind the name keeps "A" from matching "AB=1", and the length test
    // keeps the index within the line.
    if (line.size() > length && line[length] == QLatin1Char('=') &&
        QStringView(line).left(length).compare(name, Qt::CaseInsensitive) == 0)
      return i;
  }
  return -1;
}

QString TNameValueLines::Value(const QString& name) const {
  const int index = IndexOfName(name);
  return index < 0 ? QString() : ValueOfLine(lines_->at(index));
}

void TNameValueLines::SetValue(const QString& name, const QString& value) {
  const int index = IndexOfName(name);
  if (value.isEmpty()) {
    // A later duplicate, if there is one, becomes the line that lookups find.
    if (index >= 0) lines_->removeAt(index);
    return;
  }
  if (index >= 0) {
    QString& line = (*lines_)[index];
    // The part up to the "=" is kept, so the line's own spelling of the name survives a lookup
    // that ignored case.
    line = line.left(line.indexOf(QLatin1Char('=')) + 1) + value;
  } else {
    Append(name, value);
  }
}

void TNameValueLines::Append(const QString& name, const QString& value) {
  lines_->append(name + QLatin1Char('=') + value);
}

bool TNameValueLines::LoadFromFile(const QString& path, QString* why) {
  const platform::FileBytes file = platform::readRegularFile(path);
  if (!file.Read) {
    if (why) *why = file.Why;
    return false;
  }
  LoadFromText(file.Bytes);
  return true;
}

void TNameValueLines::LoadFromText(const QByteArray& windows1252) {
  QStringList lines = platform::fromWindows1252(windows1252).split(QLatin1Char('\n'));
  // A final line feed leaves an empty last piece: "a\r\nb\r\n" is two lines, not three. Empty text
  // likewise gives an empty list.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  *lines_ = lines;
}

bool TNameValueLines::SaveToFile(const QString& path) const {
  QByteArray bytes;
  for (const QString& line : *lines_) bytes += platform::toWindows1252(line) + "\r\n";
  return platform::writeFileAtomically(path, bytes);
}
