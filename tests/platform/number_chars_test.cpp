// Numbers to and from text as printf and strtod give them in the "C" locale, over many
// values and texts, and the same under a decimal-comma C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "DecimalCommaLocale.h"
#include "platform/NumberChars.h"

namespace {

// Values tables hold and the hard cases of rounding: ties (halves, quarters, eighths,
// x.xx5) at the widths the tables use, negatives, and large and tiny magnitudes down to
// the smallest double; then any finite bit pattern.
std::vector<double> sampleValues() {
  std::vector<double> values = {0.0,    -0.0,   0.5,     1.5,   2.5,   -2.5,    0.125,   -0.125, 0.005,
                                1.005,  2.675,  0.95,    1.05,  1.10,  0.90,    1e-7,    5e-324, 2.2250738585072014e-308,
                                1e15,   1e22,   1e23,    9007199254740993.0,    123456789.125,   -0.0049999999,
                                99999.995, 9999999.995, 1.7976931348623157e308};
  std::mt19937_64 random(65);
  for (int i = 0; i < 4000; ++i) {
    values.push_back(double(std::int64_t(random() % 2000001) - 1000000) / double(1 << (random() % 4)));
    values.push_back(double(std::int64_t(random() % 200000001) - 100000000) / 1000.0 + 0.0005);
    values.push_back(std::ldexp(double(random() % 100000), -int(random() % 1100)));
    values.push_back(-std::ldexp(double(random() % 100000), int(random() % 1000)));
    const std::uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
  }
  return values;
}

// The decimals of the tables' numeric fields, and with the xBase engine's 20 guard digits.
constexpr int kDecimals[] = {0, 1, 2, 3, 4, 6, 20, 22, 24, 50};

std::string printed(const char* format, int precision, double value) {
  char buffer[1200];
  const int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
  return std::string(buffer, std::size_t(n));
}

std::string fixed(double value, int decimals) {
  char buffer[1200];
  const char* end = platform::writeFixed(buffer, buffer + sizeof buffer, value, decimals);
  return end ? std::string(static_cast<const char*>(buffer), end) : "(does not fit)";
}

std::string scientific(double value, int digits) {
  char buffer[64];
  const char* end = platform::writeScientific(buffer, buffer + sizeof buffer, value, digits);
  return end ? std::string(static_cast<const char*>(buffer), end) : "(does not fit)";
}

// Texts of numbers and of what only starts like one: blanks and other white space before
// it, signs (one, two, '+'), points, exponents whole and cut, hexadecimal numbers,
// infinities, NaN, and magnitudes past a double's range both ways.
std::vector<std::string> sampleTexts() {
  std::vector<std::string> texts = {"",       " ",       "12",      "  12.5",  "\t-3",   "+4.25",   "-+1",     "+-1",
                                    "--1",    ".5",      "5.",      ".",       "-.",     "1e5",     "1E-5",    "1e",
                                    "1e+",    "1.5e+x",  "1,5",     "1 5",     "0x1A",   "0X.8p1",  "0x",      "0xg",
                                    "0x1p+-2", "inf",    "-Infinity", "infx",  "nan",    "NaN(12)", "1e400",   "-1e400",
                                    "1e-400", "-1e-400", "2e-324",  "3e-324",  "0x1p2000", "0x1p-2000", "\v\f\r\n7"};
  std::mt19937 random(65);
  const std::string alphabet = "0123456789.eE+-xXpPaAfF inIfNnty(\t)";
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    const int length = int(random() % 14);
    for (int c = 0; c < length; ++c) text += alphabet[random() % alphabet.size()];
    if (random() % 5 == 0) text = std::to_string(random() % 100000) + "." + std::to_string(random() % 1000) + "e" +
                                  std::to_string(int(random() % 1400) - 700);
    if (random() % 9 == 0) text = "0x" + text;
    if (random() % 13 == 0) text = std::string(random() % 400, '0') + "." + std::string(random() % 400, '0') + "7e-" +
                                   std::to_string(random() % 30);
    texts.push_back(text);
  }
  return texts;
}

struct Read {
  std::size_t used;
  double value;
  bool operator==(const Read& other) const {
    return used == other.used && (std::memcmp(&value, &other.value, sizeof value) == 0 ||
                                  (std::isnan(value) && std::isnan(other.value)));
  }
};

Read strtodRead(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return {std::size_t(end - text.c_str()), end == text.c_str() ? 0.0 : value};
}

Read ourRead(const std::string& text) {
  Read read{0, 0};
  read.used = platform::readNumber(text, read.value);
  return read;
}

TEST(NumberChars, WriteAsPrintfInTheCLocale) {
  std::setlocale(LC_ALL, "C");
  for (double value : sampleValues()) {
    for (int decimals : kDecimals) ASSERT_EQ(fixed(value, decimals), printed("%.*f", decimals, value)) << value;
    ASSERT_EQ(scientific(value, 16), printed("%.*e", 16, value)) << value;
  }
  char small[4];
  EXPECT_EQ(platform::writeFixed(small, small + sizeof small, 12.5, 2), nullptr);  // does not fit
}

TEST(NumberChars, ReadAsStrtodInTheCLocale) {
  std::setlocale(LC_ALL, "C");
  for (const std::string& text : sampleTexts()) {
    const Read ours = ourRead(text), theirs = strtodRead(text);
    ASSERT_TRUE(ours == theirs) << '"' << text << "\": " << ours.used << " characters, " << ours.value << "; strtod "
                                << theirs.used << ", " << theirs.value;
  }
}

TEST(NumberChars, TheSameUnderADecimalCommaLocale) {
  const std::vector<double> values = sampleValues();
  const std::vector<std::string> texts = sampleTexts();
  std::vector<std::string> written;
  std::vector<Read> read;
  for (double value : values)
    for (int decimals : kDecimals) written.push_back(fixed(value, decimals) + " " + scientific(value, 16));
  for (const std::string& text : texts) read.push_back(ourRead(text));

  decimal_comma::InDecimalCommaLocale comma;
  ASSERT_EQ(comma.problem(), "");
  // The C library's own conversions follow the locale now.
  ASSERT_EQ(printed("%.*f", 2, 1.5), "1,50");
  ASSERT_EQ(strtodRead("1.5").value, 1.0);
  std::size_t at = 0;
  for (double value : values)
    for (int decimals : kDecimals) ASSERT_EQ(fixed(value, decimals) + " " + scientific(value, 16), written[at++]);
  for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_TRUE(ourRead(texts[i]) == read[i]) << texts[i];
  EXPECT_EQ(ourRead("1234.56").value, 1234.56);
  EXPECT_EQ(ourRead("1,5").used, 1u);
}

}  // namespace
