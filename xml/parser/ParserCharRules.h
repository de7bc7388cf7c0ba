#pragma once
// The character and name tests the parser runs on every character and tag, with the
// common case (ASCII) decided inline; anything else goes to the full rules.
#include <cstdint>
#include <string_view>

#include "xml/text/CharRules.h"

namespace xml::parsing {

inline bool IsChar(std::int32_t c) {
  if (c >= 0x20 && c < 0xD800) return true;
  if (c < 0x20) return c == 9 || c == 10 || c == 13;
  return IsXmlChar(static_cast<std::uint32_t>(c));
}

inline bool IsWhiteSpace(char16_t u) { return u == 0x20 || u == 9 || u == 10 || u == 13; }

// Every unit an XML character (surrogates must pair).
inline bool IsChars(std::u16string_view s) {
  for (char16_t u : s)
    if (!(u >= 0x20 && u < 0xD800) && !(u == 9 || u == 10 || u == 13)) return IsXmlChars(s);
  return true;
}

// 1: may start a name, 2: may continue one (ASCII only).
inline constexpr std::uint8_t kAsciiName[128] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 0, 0, 0, 0, 0,
    0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 3,
    0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0};

inline bool IsName(std::u16string_view s) {
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char16_t u = s[i];
    if (u >= 128) return IsXmlName(s);
    if (!(kAsciiName[u] & (i == 0 ? 1 : 2))) return false;
  }
  return true;
}

// Comment content: no "--" inside and no "-" at the end.
inline bool IsCommentText(std::u16string_view data) {
  return data.find(u"--") == std::u16string_view::npos && (data.empty() || data.back() != u'-');
}

// The value of a character reference's digits (decimal, or hexadecimal); false when they
// are not a number. Values past Unicode come back as 0x110000 (not a character).
inline bool CharRefDigitsValue(std::u16string_view digits, bool hex, std::uint32_t& value) {
  if (digits.empty()) return false;
  value = 0;
  for (char16_t u : digits) {
    std::uint32_t d;
    if (u >= u'0' && u <= u'9')
      d = u - u'0';
    else if (hex && (u | 0x20) >= u'a' && (u | 0x20) <= u'f')
      d = (u | 0x20) - u'a' + 10;
    else
      return false;
    if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + d;
  }
  if (value > 0x10FFFF) value = 0x110000;
  return true;
}

}  // namespace xml::parsing
