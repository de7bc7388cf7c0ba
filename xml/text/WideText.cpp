/*
 * Converts text between UTF-16, UTF-8 and Latin-1 and builds message text from patterns and
 * numbers. The functions share no mutable state and return new strings. Input that cannot be
 * converted raises no error: the two UTF converters put U+FFFD in its place and go on, while
 * ShownText spells out the code.
 */
#include "xml/text/WideText.h"

namespace xml {

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // In hexadecimal, D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    // Stays U+FFFD unless a whole sequence passes below. A failure skips one byte only, so
    // decoding resumes at the next: E2 82 41 yields U+FFFD, U+FFFD, A.
    std::uint32_t c = 0xFFFD;
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra == 0) {
      c = b;
      ++i;
    } else if (extra < 0 || i + extra >= text.size()) {
      ++i;
    } else {
      // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 extra bytes.
      std::uint32_t v = b & (0x3F >> extra);
      bool ok = true;
      for (int k = 1; k <= extra; ++k) {
        unsigned char t = static_cast<unsigned char>(text[i + k]);
        if ((t & 0xC0) != 0x80) {
          ok = false;
          break;
        }
        v = (v << 6) | (t & 0x3F);
      }
      static const std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
      // Refuses values that a shorter form could hold, such as C0 80 for 0, as well as encoded
      // surrogates.
      if (ok && v >= kMin[extra] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
        c = v;
        i += extra + 1;
      } else {
        ++i;
      }
    }
    if (c >= 0x10000) {
      // D7C0 is D800 less 10000 >> 10, which takes off the 10000 offset in the same step: 1F600
      // gives D7C0 + 7D = D83D.
      out += static_cast<char16_t>(0xD7C0 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::u16string Latin1ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  // Without the unsigned cast, E9 in a signed char would widen to FFE9.
  for (char c : text) out += static_cast<char16_t>(static_cast<unsigned char>(c));
  return out;
}

std::u16string ShownText(std::u16string_view text) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      shown += c;
      shown += text[++i];
      continue;
    }
    const bool control = (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c <= 0x9F);
    // Pairs have been taken above, so a surrogate here stands alone.
    if (!control && !high && !low && c != 0xFFFE && c != 0xFFFF) {
      shown += c;
      continue;
    }
    shown += u"U+";
    for (int shift = 12; shift >= 0; shift -= 4) shown += kHex[(c >> shift) & 0xF];
  }
  return shown;
}

std::u16string IntToWide(std::int64_t value) { return Latin1ToUtf16(std::to_string(value)); }

std::u16string FormatWide(std::u16string_view pattern, std::initializer_list<std::u16string_view> args) {
  std::u16string out;
  auto next = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Both markers take ready-made text; once the arguments run out, a marker is copied as it
    // stands.
    if (pattern[i] == u'%' && i + 1 < pattern.size() && (pattern[i + 1] == u'd' || pattern[i + 1] == u'S') &&
        next != args.end()) {
      out += *next++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace xml
