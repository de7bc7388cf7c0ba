/*
 * Reads and writes one field directly in the table's record buffer, and converts dates between
 * their stored form and a picture. Text assignments go through assignN() and numbers through
 * assignNumber(); both refuse a read-only table first, check type and width before they touch the
 * buffer, and call markChanged() only after the bytes are in place. dateFormat() and dateInit()
 * share storedIndex(), which maps each picture letter to its position in CCYYMMDD, so both
 * directions read a picture alike.
 */
#include "platform/XBaseField.h"

#include <QDate>
#include <cstring>
#include <string>

#include "platform/CodePage.h"
#include "platform/XBaseConnection.h"
#include "platform/XBaseNumber.h"
#include "platform/XBaseTable.h"

namespace xbase {

// The address is worked out from the record buffer at each call, so a Field holds no pointer into
// the buffer that could go stale.
char* Field::data() { return table_->record_.data() + desc_->offset; }
const char* Field::data() const { return table_->record_.data() + desc_->offset; }

std::string_view Field::str() const { return std::string_view(data(), std::size_t(desc_->width)); }
QString Field::text() const { return platform::fromWindows1252(str()); }

int Field::toInt() const { return int(detail::parseWhole(str())); }
long Field::toLong() const { return long(detail::parseWhole(str())); }

int Field::toDouble(double& out) const {
  out = detail::parseNumber(str());
  return kSuccess;
}

int Field::isTrue() const {
  const char c = *data();
  return (c == 'T' || c == 't' || c == 'Y' || c == 'y') ? 1 : 0;
}

int Field::refuse(int code, const QString& why) {
  return table_->fail(code, QStringLiteral("Field %1: %2").arg(name(), why));
}

int Field::assignN(const char* text, int n) {
  // Cleared before the checks, so that a refused call does not leave the answer of an earlier one
  // in lastAssignCut().
  cut_ = false;
  if (table_->readOnly_) return table_->refuseWrite();
  if (n < 0 || (n > 0 && !text)) return refuse(kErrParameter, QStringLiteral("no text to assign"));
  const int width = desc_->width;
  char* out = data();
  switch (desc_->type) {
    case 'N':
    case 'F': {
      std::string_view t(text, std::size_t(n));
      while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      if (int(t.size()) > width)
        return refuse(kErrFieldWidth, QStringLiteral("\"%1\" is wider than %2").arg(QString::fromLatin1(t.data(), qsizetype(t.size()))).arg(width));
      // " 12 " in a field of width 5 is trimmed to "12" and stored after three blanks; a text of
      // blanks only leaves the field blank.
      std::memset(out, ' ', std::size_t(width - int(t.size())));
      std::memcpy(out + (width - int(t.size())), t.data(), t.size());
      break;
    }
    case 'M':
      return refuse(kErrFieldType, QStringLiteral("memo text is not written by this program"));
    default: {
      const int kept = n < width ? n : width;
      std::memcpy(out, text, std::size_t(kept));
      std::memset(out + kept, ' ', std::size_t(width - kept));
      // Lost blanks do not count as a cut: "ABC  " in a width of 3 is stored whole, while "ABCD"
      // sets cut_.
      for (int i = width; i < n; ++i)
        if (text[i] != ' ') cut_ = true;
    }
  }
  table_->markChanged();
  return kSuccess;
}

int Field::assign(const char* text) { return assignN(text, text ? int(std::strlen(text)) : 0); }

int Field::assign(const QString& text) {
  const QByteArray bytes = platform::toWindows1252(text);
  return assignN(bytes.constData(), int(bytes.size()));
}

int Field::assignNumber(double value, bool whole) {
  cut_ = false;
  if (table_->readOnly_) return table_->refuseWrite();
  const int width = desc_->width;
  char* out = data();
  if (desc_->type == 'N' || desc_->type == 'F') {
    // Formatted aside first, so a number that does not fit leaves the field's old bytes in place.
    char buf[256];
    if (!detail::formatNumber(value, width, desc_->decimals, buf))
      return refuse(kErrFieldWidth, QStringLiteral("%1 does not fit a width of %2").arg(value, 0, 'g', 17).arg(width));
    std::memcpy(out, buf, std::size_t(width));
  } else if (desc_->type == 'C') {
    // Character columns holding numbers get the digits left-aligned.
    std::string t = whole ? std::to_string((long long)value) : QString::number(value, 'g', 15).toStdString();
    if (int(t.size()) > width)
      return refuse(kErrFieldWidth, QStringLiteral("%1 does not fit a width of %2").arg(QString::fromStdString(t)).arg(width));
    std::memcpy(out, t.data(), t.size());
    std::memset(out + t.size(), ' ', std::size_t(width) - t.size());
  } else {
    return refuse(kErrFieldType, QStringLiteral("a number cannot be stored in a field of type %1").arg(QChar(desc_->type)));
  }
  table_->markChanged();
  return kSuccess;
}

int Field::assignInt(int value) { return assignNumber(double(value), true); }
int Field::assignLong(long value) { return assignNumber(double(value), true); }
int Field::assignDouble(double value) { return assignNumber(value, false); }

int Field::assignChar(int c) {
  const char ch = char(c);
  // The length is given as 1, since a single character has no terminator to measure by.
  return assignN(&ch, 1);
}

namespace {
// Positions of the stored form CCYYMMDD that a picture letter stands for, in order.
int storedIndex(QChar letter, int nth, int yearDigits, bool hasCentury) {
  switch (letter.toUpper().unicode()) {
    case 'C': return nth < 2 ? nth : -1;
    case 'Y':
      // What Y means depends on the rest of the picture: after a C in the picture, or in "YY", it
      // stands for positions 2 and 3; in "YYYY" without C, for 0 to 3. Letters beyond these get
      // -1.
      if (hasCentury) return nth < 2 ? 2 + nth : -1;
      return yearDigits == 4 ? (nth < 4 ? nth : -1) : (nth < 2 ? 2 + nth : -1);
    case 'M': return nth < 2 ? 4 + nth : -1;
    case 'D': return nth < 2 ? 6 + nth : -1;
    default: return -1;
  }
}
struct PictureShape {
  int years = 0;
  bool century = false;
};
// The whole picture is scanned before a letter is mapped, because the first Y cannot be placed
// until the number of Ys and the presence of a C are known.
PictureShape shapeOf(const QString& picture) {
  PictureShape s;
  for (QChar c : picture) {
    if (c.toUpper() == 'Y') ++s.years;
    if (c.toUpper() == 'C') s.century = true;
  }
  return s;
}
}  // namespace

QString dateFormat(std::string_view stored, const QString& picture) {
  if (stored.size() < 8 || stored.find_first_not_of(' ') == std::string_view::npos) return {};
  const PictureShape shape = shapeOf(picture);
  QString out;
  int counts[128] = {};
  for (QChar c : picture) {
    const char16_t u = c.toUpper().unicode();
    if (u == 'C' || u == 'Y' || u == 'M' || u == 'D') {
      // counts holds how often each letter came so far, so 20090301 in "DD.MM.YY" gives
      // "01.03.09"; a surplus letter, such as a third M, prints a blank.
      const int at = storedIndex(c, counts[u]++, shape.years, shape.century);
      out += at >= 0 ? QChar(stored[std::size_t(at)]) : QChar(' ');
    } else {
      out += c;
    }
  }
  return out;
}

int dateInit(char out[9], const QString& text, const QString& picture) {
  // Blanked before the first return, so a failure leaves eight blanks and a terminator.
  std::memset(out, ' ', 8);
  out[8] = 0;
  const PictureShape shape = shapeOf(picture);
  // A month or day the picture lacks stays "00", which the calendar check below refuses.
  char stored[9] = "00000000";
  bool seen[8] = {};
  int counts[128] = {};
  // The loop reads text at the picture's positions, so a shorter text would be read past its end.
  if (text.size() < picture.size()) return kErrParameter;
  for (int i = 0; i < picture.size(); ++i) {
    const QChar c = picture[i];
    const char16_t u = c.toUpper().unicode();
    // Separators are skipped, not compared: "03-01-2009" is accepted for "MM/DD/CCYY".
    if (u != 'C' && u != 'Y' && u != 'M' && u != 'D') continue;
    const int at = storedIndex(c, counts[u]++, shape.years, shape.century);
    if (at < 0) continue;
    if (!text[i].isDigit()) return kErrParameter;
    stored[at] = char(text[i].unicode());
    seen[at] = true;
  }
  // seen tells a century that was read from the zeros put there at the start. Here "49" becomes
  // 2049 and "50" becomes 1950.
  if (!seen[0] && seen[2]) {
    // A two-digit year: 00-49 are this century, 50-99 the last.
    const bool early = stored[2] < '5';
    stored[0] = early ? '2' : '1';
    stored[1] = early ? '0' : '9';
  }
  const QDate date(std::atoi(std::string(stored, 4).c_str()), std::atoi(std::string(stored + 4, 2).c_str()),
                   std::atoi(std::string(stored + 6, 2).c_str()));
  if (!date.isValid()) return kErrParameter;
  std::memcpy(out, stored, 8);
  return kSuccess;
}

}  // namespace xbase
