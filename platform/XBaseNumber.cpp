#include "platform/XBaseNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
  char buf[72];
  std::memcpy(buf, text.data(), text.size());
  buf[text.size()] = 0;
  char* end = nullptr;
  const double v = std::strtod(buf, &end);
  if (end == buf || !std::isfinite(v)) return 0.0;
  return v;
}

long long parseWhole(std::string_view text) {
  text = trimmed(text);
  bool negative = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    if (v > 0x7FFFFFFFLL) v = 0x80000000LL;
  }
  if (negative) v = -v;
  if (v > 0x7FFFFFFFLL) v = 0x7FFFFFFFLL;
  return v;
}

bool formatNumber(double value, int width, int decimals, char* out) {
  if (!std::isfinite(value) || width <= 0 || width > 64) return false;
  char buf[400];
  int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  if (n <= 0 || n >= int(sizeof buf)) return false;
  // A rounded negative zero is stored as zero.
  if (buf[0] == '-' && std::strspn(buf + 1, "0.") == std::size_t(n - 1)) {
    std::memmove(buf, buf + 1, std::size_t(n));
    --n;
  }
  if (n > width) return false;
  std::memset(out, ' ', std::size_t(width - n));
  std::memcpy(out + (width - n), buf, std::size_t(n));
  return true;
}

}  // namespace xbase::detail
