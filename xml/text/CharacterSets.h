#pragma once
// Encoding schemes, single-byte decoders, whole-string conversion and UTF-16 surrogate
// arithmetic.
#include <cstdint>
#include <string>
#include <string_view>

namespace xml {

// The scheme values 1-72; 0 is an unknown scheme. Values without a name here (the
// code pages) are written as numbers; SchemeName gives every name.
enum TEncodingScheme : std::uint8_t {
  etUnknown = 0,
  etUTF8 = 1,
  etUTF16LE = 2,
  etUTF16BE = 3,
  etISO10646UCS2 = 4,
  etUSASCII = 5,
  etISO8859_1 = 6,
  etISO8859_15 = 18,
  etKOI8R = 19,
  etJISX0201 = 20,
  etNextStep = 21,
  etIBM437 = 30,
  etCp437 = 31,
  etWindows1250 = 64,
  etWindows1252 = 66,
  etWindows1258 = 72,
};
constexpr int kLastEncodingScheme = 72;

// The scheme's name ("UTF-8", "cp437_DOSLatinUS", ...); empty for 0 and unknown values.
std::u16string SchemeName(int scheme);

// A byte-to-UTF-16-unit function of a single-byte scheme. An unassigned byte raises
// EConvertError "Invalid <name> sequence of code point <byte>".
class SingleByteDecoder {
 public:
  SingleByteDecoder() = default;
  SingleByteDecoder(const char16_t* table, const char* messageName) : table_(table), messageName_(messageName) {}
  explicit operator bool() const { return table_ != nullptr; }
  char16_t operator()(std::uint8_t byte) const {
    char16_t unit = table_[byte];
    if (unit == 0xFFFE) RaiseUnassigned(byte);
    return unit;
  }
  // The unit the table gives, 0xFFFE when unassigned.
  char16_t Lookup(std::uint8_t byte) const { return table_[byte]; }

 private:
  [[noreturn]] void RaiseUnassigned(std::uint8_t byte) const;
  const char16_t* table_ = nullptr;
  const char* messageName_ = nullptr;
};

// A UTF-16-unit-to-byte function.
using SingleByteEncoder = char (*)(char16_t unit);

// The decoder of schemes 5-72; none for the others.
SingleByteDecoder GetDecoderOfScheme(int scheme);

// The scheme of an encoding name as an XML declaration writes it, letter case ignored;
// 0 when unknown.
TEncodingScheme EncodingNameToScheme(std::u16string_view name);

std::u16string SingleByteToWide(std::string_view text, const SingleByteDecoder& decoder);
// A leading FEFF is dropped; a leading FFFE is dropped and the units after it swapped.
std::string WideToSingleByte(std::u16string_view text, SingleByteEncoder encoder);

char16_t Iso8859_1ToWide(std::uint8_t byte);
char16_t Windows1250ToWide(std::uint8_t byte);
// Units below 128 as they are; others raise EConvertError.
char WideToUsAscii(char16_t unit);

inline char16_t Utf16HighSurrogate(std::uint32_t codePoint) {
  return static_cast<char16_t>((codePoint >> 10) + 0xD7C0);
}
inline char16_t Utf16LowSurrogate(std::uint32_t codePoint) {
  return static_cast<char16_t>((codePoint & 0x3FF) ^ 0xDC00);
}
inline bool IsUtf16HighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsUtf16LowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace xml
