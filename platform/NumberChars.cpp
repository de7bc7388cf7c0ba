#include "platform/NumberChars.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace platform {
namespace {
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The length of a hexadecimal number (after its "0x") as strtod reads it: digits with at
// most one point, then an optional binary exponent ("p", a sign, digits). (from_chars alone
// would take "p+-2" as an exponent.)
std::size_t hexLength(std::string_view t) {
  std::size_t i = 0;
  bool point = false;
  for (; i < t.size() && (isHexDigit(t[i]) || (t[i] == '.' && !point)); ++i) point = point || t[i] == '.';
  if (i < t.size() && (t[i] == 'p' || t[i] == 'P')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && isDigit(t[j])) {
      while (j < t.size() && isDigit(t[j])) ++j;
      i = j;
    }
  }
  return i;
}

char* written(std::to_chars_result r) { return r.ec == std::errc() ? r.ptr : nullptr; }

// Whether a number from_chars read but found out of range is too large rather than too
// small (only an overflow and an underflow to zero are out of range, hundreds of powers of
// ten apart): the power of its first significant digit, with its exponent, is not negative.
bool beyondRange(std::string_view number, bool hex) {
  const auto digit = hex ? isHexDigit : isDigit;
  long long power = 0, fraction = 0;  // in digits
  bool significant = false, point = false;
  std::size_t i = 0;
  for (; i < number.size() && (digit(number[i]) || number[i] == '.'); ++i) {
    if (number[i] == '.') {
      point = true;
      continue;
    }
    if (point) ++fraction;
    if (significant) {
      if (!point) ++power;
    } else if (number[i] != '0') {
      significant = true;
      power = point ? -fraction : 0;
    }
  }
  long long exponent = 0;
  if (i < number.size()) {  // the exponent mark
    std::size_t j = i + 1;
    const bool negative = j < number.size() && number[j] == '-';
    if (j < number.size() && (number[j] == '-' || number[j] == '+')) ++j;
    for (; j < number.size() && isDigit(number[j]); ++j) exponent = std::min(exponent * 10 + (number[j] - '0'), 1LL << 40);
    if (negative) exponent = -exponent;
  }
  return (hex ? power * 4 : power) + exponent >= 0;
}
}  // namespace

char* writeFixed(char* first, char* last, double value, int decimals) {
  return written(std::to_chars(first, last, value, std::chars_format::fixed, decimals));
}

char* writeScientific(char* first, char* last, double value, int digits) {
  return written(std::to_chars(first, last, value, std::chars_format::scientific, digits));
}

std::size_t readNumber(std::string_view text, double& value) {
  value = 0;
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // from_chars would take a second minus sign; strtod takes no second sign.
  if (i >= text.size() || text[i] == '-') return 0;
  const std::string_view rest = text.substr(i);
  const bool hex = rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X') &&
                   (isHexDigit(rest[2]) || (rest[2] == '.' && rest.size() > 3 && isHexDigit(rest[3])));
  const std::string_view number = hex ? rest.substr(2, hexLength(rest.substr(2))) : rest;
  double v = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), v,
                                            hex ? std::chars_format::hex : std::chars_format::general);
  if (error == std::errc::invalid_argument) return 0;
  if (error == std::errc::result_out_of_range)
    v = beyondRange(number.substr(0, std::size_t(end - number.data())), hex) ? std::numeric_limits<double>::infinity()
                                                                            : 0.0;
  value = negative ? -v : v;
  return std::size_t(end - text.data());
}

}  // namespace platform
