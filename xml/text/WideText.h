#pragma once
// Conversions between the library's UTF-16 text and the UTF-8 of the outside world, and
// the few formatting helpers its messages need.
#include <cstdint>
#include <string>
#include <initializer_list>
#include <string_view>

namespace xml {

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// Malformed sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// Each byte as the code point of the same value.
std::u16string Latin1ToUtf16(std::string_view text);

std::u16string IntToWide(std::int64_t value);

// Appends one code point, as a surrogate pair above U+FFFF.
inline void AppendCodePoint(std::u16string& text, std::int32_t codePoint) {
  if (codePoint < 0x10000) {
    text += static_cast<char16_t>(codePoint);
    return;
  }
  codePoint -= 0x10000;
  text += static_cast<char16_t>(0xD800 + (codePoint >> 10));
  text += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

// The text with each character a message cannot show as itself written as its code,
// "U+0000": controls other than tab and line ends, lone surrogates, U+FFFE and U+FFFF.
std::u16string ShownText(std::u16string_view text);

// Replaces each "%d" or "%S" in turn by the next argument.
std::u16string FormatWide(std::u16string_view pattern, std::initializer_list<std::u16string_view> args);

}  // namespace xml
