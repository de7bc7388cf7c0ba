/*
 * Implements a growable UTF-16 buffer and a few free functions that compare and translate wide
 * strings. The buffer's string is kept at the full capacity and filled with zeros, while a
 * separate length marks the part in use. Appending grows the capacity first and then writes behind
 * that length, and reading goes through the length, so the padding never shows.
 */
#include "xml/text/WideStr.h"

#include "xml/text/CharacterSets.h"
#include "xml/text/WideText.h"
#include "xml/text/XmlException.h"

namespace xml {

void TUtilsCustomWideStr::CheckIndex(int index) const {
  if (index < 1 || index > length_) throw EListError(u"List index out of bounds (" + IntToWide(index) + u")");
}

char16_t TUtilsCustomWideStr::GetWideChar(int index) const {
  CheckIndex(index);
  return content_[index - 1];
}

void TUtilsCustomWideStr::SetWideChar(int index, char16_t unit) {
  CheckIndex(index);
  content_[index - 1] = unit;
}

void TUtilsCustomWideStr::AddUCS4Char(std::uint32_t codePoint) {
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
    throw EConvertError(IntToWide(codePoint) + u" is not a valid ISO-10646-UCS4 code point");
  if (codePoint <= 0xFFFF) {
    AddWideChar(static_cast<char16_t>(codePoint));
  } else {
    AddWideChar(Utf16HighSurrogate(codePoint));
    AddWideChar(Utf16LowSurrogate(codePoint));
  }
}

void TUtilsCustomWideStr::AddWideChar(char16_t unit) {
  if (length_ == capacity_) {
    // Grows by a quarter, 64, 80, 100, 125. Integer division would add nothing below 4, so growth
    // depends on Clear starting at 64.
    capacity_ += capacity_ / 4;
    content_.resize(capacity_);
  }
  content_[length_++] = unit;
}

void TUtilsCustomWideStr::AddWideString(std::u16string_view text) {
  int needed = length_ + static_cast<int>(text.size());
  if (needed > capacity_) {
    while (needed > capacity_) capacity_ += capacity_ / 4;
    content_.resize(capacity_);
  }
  // The text overwrites as many padding units as it has, so the string's size stays equal to the
  // capacity.
  content_.replace(length_, text.size(), text);
  length_ = needed;
}

bool TUtilsCustomWideStr::EndsWith(std::u16string_view text) const {
  // An empty text gives false here, unlike the standard ends_with; StartsWith does the same.
  return !text.empty() && View().ends_with(text);
}

bool TUtilsCustomWideStr::IsEqualTo(std::u16string_view text) const { return View() == text; }

void TUtilsCustomWideStr::Clear() {
  capacity_ = 64;
  length_ = 0;
  content_.assign(capacity_, u'\0');
}

bool TUtilsCustomWideStr::StartsWith(std::u16string_view text) const {
  return !text.empty() && View().starts_with(text);
}

// Units, not code points, are compared: U+10000 starts with the unit 0xD800 and so sorts before
// U+FFFF.
int CompareWideStrOrdinal(std::u16string_view a, std::u16string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<int>(a[i]) - static_cast<int>(b[i]);
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

std::u16string TranslateWideStr(std::u16string_view text, std::u16string_view from, std::u16string_view to) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t unit : text) {
    // The first match counts when from repeats a unit: with from "aab" and to "xyz", "a" becomes
    // "x" and "b" becomes "z".
    std::size_t p = from.find(unit);
    if (p == std::u16string_view::npos) {
      out += unit;
    } else if (p < to.size()) {
      out += to[p];
    }
  }
  return out;
}

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x -= 32;
    if (y >= u'a' && y <= u'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

}  // namespace xml
