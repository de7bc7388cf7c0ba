#pragma once
// A growable UTF-16 buffer and the free routines on wide strings.
#include <cstdint>
#include <string>
#include <string_view>

namespace xml {

// Builds a wide string unit by unit or code point by code point. Indexes are 1-based.
class TUtilsCustomWideStr {
 public:
  TUtilsCustomWideStr() { Clear(); }
  virtual ~TUtilsCustomWideStr() = default;

  virtual char16_t GetWideChar(int index) const;
  virtual void SetWideChar(int index, char16_t unit);
  // Below U+10000 one unit, above a surrogate pair; surrogate values and values above
  // U+10FFFF raise EConvertError.
  virtual void AddUCS4Char(std::uint32_t codePoint);
  virtual void AddWideChar(char16_t unit);
  virtual void AddWideString(std::u16string_view text);
  virtual bool EndsWith(std::u16string_view text) const;
  virtual bool IsEqualTo(std::u16string_view text) const;
  virtual void Clear();
  virtual bool StartsWith(std::u16string_view text) const;
  virtual std::u16string GetValue() const { return content_.substr(0, length_); }

  int Length() const { return length_; }
  int Capacity() const { return capacity_; }
  std::u16string_view View() const { return std::u16string_view(content_).substr(0, length_); }

 private:
  void CheckIndex(int index) const;
  int length_ = 0;
  int capacity_ = 0;
  std::u16string content_;
};

// Unit by unit by numeric value; the first difference decides, else the length.
int CompareWideStrOrdinal(std::u16string_view a, std::u16string_view b);

// Each unit of text found in from (first at position p) becomes the p-th unit of to, or
// is dropped when to is shorter; other units stay (XPath translate()).
std::u16string TranslateWideStr(std::u16string_view text, std::u16string_view from, std::u16string_view to);

// Equal when only the letters a-z and A-Z differ in case.
bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

}  // namespace xml
