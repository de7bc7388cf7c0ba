/*
 * Converts between Windows-1252 bytes and QString one character at a time, with one table for 0x80
 * to 0x9F, where the code page and Unicode differ. Decoding indexes the table and encoding
 * searches it, so a byte decoded and encoded again comes back unchanged. The search for unstorable
 * characters rests on the encoder's '?'.
 */
#include "platform/CodePage.h"

#include <algorithm>

#include <QList>

namespace platform {
namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes, kept as the C1 control.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QString fromWindows1252(std::string_view bytes) {
  QString out;
  out.resize(qsizetype(bytes.size()));
  QChar* dst = out.data();
  for (unsigned char c : bytes) {
    char16_t u = c;
    // 0x80 becomes U+20AC; 0x81 has a 0 in the table and stays U+0081.
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0) u = kHigh[c - 0x80];
    *dst++ = QChar(u);
  }
  return out;
}

QString visibleText(std::string_view bytes) {
  QString out = fromWindows1252(bytes);
  for (QChar& ch : out) {
    if (ch.unicode() < 0x20) ch = QChar(char16_t(0x2400 + ch.unicode()));
    else if (ch.unicode() == 0x7F) ch = QChar(char16_t(0x2421));
  }
  return out;
}

QByteArray toWindows1252(const QString& text) {
  QByteArray out;
  out.resize(text.size());
  char* dst = out.data();
  for (QChar ch : text) {
    char16_t u = ch.unicode();
    unsigned char b = '?';
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      b = static_cast<unsigned char>(u);
    } else if (u >= 0x80 && u <= 0x9F) {
      // A C1 control survives only where Windows-1252 leaves the byte unassigned.
      if (kHigh[u - 0x80] == 0) b = static_cast<unsigned char>(u);
    } else {
      // U+2019 sits at index 18, so it becomes 0x92; a character not found stays '?'.
      for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) { b = static_cast<unsigned char>(0x80 + i); break; }
    }
    *dst++ = static_cast<char>(b);
  }
  return out;
}

QString unstorableInWindows1252(const QString& text) {
  QString found;
  // Going by code points keeps a surrogate pair together, so it is reported as one character; a
  // typed '?' is storable and skipped.
  for (const char32_t point : text.toUcs4()) {
    const QString ch = QString::fromUcs4(&point, 1);
    if (point != U'?' && toWindows1252(ch).contains('?') && !found.contains(ch)) found += ch;
  }
  return found;
}

bool holdsControlCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

}  // namespace platform
