/*
 * Converts between the text of a numeric field and C++ numbers. Both readers strip blanks and zero
 * bytes from the ends and give 0 when no number is found, so a blank field reads the same as a
 * stored zero. formatNumber rounds on decimal text and touches the output only once the result is
 * known to fit.
 */
#include "platform/XBaseNumber.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/NumberChars.h"

namespace xbase::detail {
namespace {
std::string_view trimmed(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\0')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.remove_suffix(1);
  return t;
}
}  // namespace

double parseNumber(std::string_view text) {
  text = trimmed(text);
  if (text.empty() || text.size() > 64) return 0.0;
  double v = 0;
  if (platform::readNumber(text, v) == 0 || !std::isfinite(v)) return 0.0;
  return v;
}

// Stops at the first character that is not a digit, so 12.9 gives 12.
long long parseWhole(std::string_view text) {
  text = trimmed(text);
  bool negative = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    // Held at one above the positive limit, v cannot overflow however many digits follow, and a
    // negative value can still reach -2147483648; the positive side is cut to 2147483647 below.
    if (v > 0x7FFFFFFFLL) v = 0x80000000LL;
  }
  if (negative) v = -v;
  if (v > 0x7FFFFFFFLL) v = 0x7FFFFFFFLL;
  return v;
}

bool formatNumber(double value, int width, int decimals, char* out) {
  if (!std::isfinite(value) || width <= 0 || width > 64 || decimals < 0 || decimals > 30) return false;
  // The exact decimal expansion, rounded by hand half away from zero (printf would round
  // a tie such as 2.5 to even).
  constexpr int kGuard = 20;
  char digits[400];
  char* end = platform::writeFixed(digits, digits + sizeof digits - 1, std::fabs(value), decimals + kGuard);
  if (!end) return false;
  *end = 0;
  const int dot = int(std::strchr(digits, '.') - digits);
  int keep = dot + 1 + decimals;  // characters kept (with the point)
  // Only the first dropped digit decides: 2.5 with no decimals keeps "2." and sees 5, giving 3.
  const bool up = digits[keep] >= '5';
  digits[keep] = 0;
  std::string text(digits);
  if (up) {
    int i = int(text.size()) - 1;
    for (; i >= 0; --i) {
      if (text[std::size_t(i)] == '.') continue;
      if (text[std::size_t(i)] == '9') {
        text[std::size_t(i)] = '0';
      } else {
        ++text[std::size_t(i)];
        break;
      }
    }
    // The carry ran past the first digit: 9.96 with one decimal goes from 9.9 to 0.0, then to
    // 10.0.
    if (i < 0) text.insert(text.begin(), '1');
  }
  if (decimals == 0) text.pop_back();  // the point
  // A rounded zero has no sign.
  if (value < 0 && text.find_first_not_of("0.") != std::string::npos) text.insert(text.begin(), '-');
  // Checked after the sign is added, so a minus takes up one of the width bytes.
  if (int(text.size()) > width) return false;
  std::memset(out, ' ', std::size_t(width) - text.size());
  std::memcpy(out + (width - int(text.size())), text.data(), text.size());
  return true;
}

}  // namespace xbase::detail
