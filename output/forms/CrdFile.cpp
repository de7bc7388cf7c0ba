/*
 * Cuts the lines of a .crd file into sides and sections and reads the comma-separated values of
 * single lines. Side gives the lines of one side, Section narrows them to one block, and a
 * TCrdLineReader then takes a line apart by position. Missing sides and sections give empty
 * results, while a missing or malformed value throws through Fail with the file name and line
 * number.
 */
#include "output/forms/CrdFile.h"

#include <QRegularExpression>
#include <cmath>

#include "output/forms/FormFileError.h"

// Strips every character up to and including the blank (code 32) from both ends.
QString TrimControl(const QString& text) {
  int start = 0;
  int end = int(text.size());
  while (start < end && text[start].unicode() < 33) ++start;
  while (end > start && text[end - 1].unicode() < 33) --end;
  return text.mid(start, end - start);
}

TCrdFile::TCrdFile(QString fileName, TTextLines lines) : fileName_(std::move(fileName)), lines_(std::move(lines)) {}

int TCrdFile::LineIndexOf(const QString& trimmed, int from) const {
  for (int i = from; i < int(lines_.size()); ++i)
    if (TrimControl(lines_[size_t(i)].Text) == trimmed) return i;
  return -1;
}

// Looks only at lines before "SIDE 1"; the last matching line wins.
QString TCrdFile::FontName() const {
  QString font = QStringLiteral("Helvetica");
  int end = LineIndexOf(QStringLiteral("SIDE 1"), 0);
  if (end < 0) end = int(lines_.size());
  for (int i = 0; i < end; ++i) {
    const QString& text = lines_[size_t(i)].Text;
    if (!text.startsWith(QStringLiteral("!TVK"))) continue;
    const int equals = text.indexOf(QLatin1Char('='));
    if (equals < 5) continue;
    // In "!TVK FONT=Arial" the key starts at 5, after the prefix and one separator, and "=" is at
    // 9, which gives "FONT".
    const QString key = text.mid(5, equals - 5).trimmed();
    if (key == QStringLiteral("FONT")) font = TrimControl(text.mid(equals + 1, 30));
    // "FONTCOLOR" is known and changes nothing.
  }
  return font;
}

TTextLines TCrdFile::Side(int number) const {
  const int start = LineIndexOf(QStringLiteral("SIDE ") + QString::number(number), 0);
  if (start < 0) return {};
  // Only the next number ends a side: with "SIDE 3" absent, side 2 runs to the end of the file.
  int end = LineIndexOf(QStringLiteral("SIDE ") + QString::number(number + 1), start + 1);
  if (end < 0) end = int(lines_.size());
  return TTextLines(lines_.begin() + start + 1, lines_.begin() + end);
}

TTextLines TCrdFile::Section(const TTextLines& side, const QString& header, const QString& endMarker) {
  const QString head = TrimControl(header);
  const QString end = TrimControl(endMarker);
  TTextLines result;
  size_t i = 0;
  while (i < side.size() && TrimControl(side[i].Text) != head) ++i;
  if (i == side.size()) return result;
  for (++i; i < side.size(); ++i) {
    const QString trimmed = TrimControl(side[i].Text);
    if (!end.isEmpty() && trimmed == end) break;
    // Blank lines are dropped, so each returned line can be read as a record.
    if (!trimmed.isEmpty()) result.push_back(side[i]);
  }
  return result;
}

bool TCrdFile::HasLine(const TTextLines& side, const QString& text) {
  for (const TTextLine& line : side)
    if (line.Text.compare(text, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Position of the k-th comma, or -1 when there are fewer: in "10,20,30" the second is at 5, so
// Field(2) starts at 6.
int TCrdLineReader::CommaPosition(int k) const {
  int position = -1;
  for (int i = 0; i < k; ++i) {
    position = line_.Text.indexOf(QLatin1Char(','), position + 1);
    if (position < 0) return -1;
  }
  return position;
}

QString TCrdLineReader::Field(int k) const {
  const int start = k == 0 ? 0 : CommaPosition(k) + 1;
  // A start of 0 means CommaPosition returned -1; a comma that was found gives at least 1.
  if (k > 0 && start == 0) Fail(QStringLiteral("the line has no value ") + QString::number(k + 1));
  const int next = line_.Text.indexOf(QLatin1Char(','), start);
  return TrimControl(next < 0 ? line_.Text.mid(start) : line_.Text.mid(start, next - start));
}

QString TCrdLineReader::Rest(int k) const {
  const int start = k == 0 ? 0 : CommaPosition(k) + 1;
  if (k > 0 && start == 0) Fail(QStringLiteral("the line has no value ") + QString::number(k + 1));
  return TrimControl(line_.Text.mid(start));
}

int TCrdLineReader::Coordinate(const QString& text) const {
  static const QRegularExpression number(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
  if (!number.match(text).hasMatch()) Fail(QStringLiteral("'") + text + QStringLiteral("' is not a valid number"));
  const double value = text.toDouble() * 100.0;
  // The limit lies below the largest int, so the cast cannot overflow.
  if (!std::isfinite(value) || std::fabs(value) > 2.0e9)
    Fail(QStringLiteral("'") + text + QStringLiteral("' is out of range"));
  // Halves go to the even neighbour in the default rounding mode: "0.125" gives 12.5 and then 12.
  return int(std::nearbyint(value));
}

int TCrdLineReader::Integer(const QString& text) const {
  static const QRegularExpression whole(QStringLiteral("^[-+]?[0-9]+$"));
  bool ok = false;
  // Digits too large for an int, such as "3000000000", pass the pattern but leave ok false.
  const int value = whole.match(text).hasMatch() ? text.toInt(&ok) : 0;
  if (!ok) Fail(QStringLiteral("'") + text + QStringLiteral("' is not a whole number"));
  return value;
}

void TCrdLineReader::Fail(const QString& what) const { throw EFormFileError::AtLine(fileName_, line_.Number, what); }
