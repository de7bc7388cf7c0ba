#pragma once
// Numbers to and from text with a point, whatever the C library's locale. Qt sets that
// locale from the desktop's when the application object is made, and printf, strtod and
// their kin then write and read a comma under a German desktop; a stored table, an index
// key or a printed total must not change with it. These go through std::to_chars and
// std::from_chars, which never consult the locale, and give what printf and strtod give in
// the "C" locale.
#include <cstddef>
#include <string_view>

namespace platform {

// The digits printf("%.*f", decimals, value) writes in the "C" locale (correctly rounded,
// an exact tie to even), into [first, last): the end of what was written, or nullptr
// when it does not fit.
char* writeFixed(char* first, char* last, double value, int decimals);
// The same for printf("%.*e", digits, value): "1.2500000000000000e+02".
char* writeScientific(char* first, char* last, double value, int digits);

// The number at the start of text as strtod reads it in the "C" locale: white space
// skipped, an optional sign, then decimal digits with at most one point and an optional
// exponent, a hexadecimal number after "0x", "inf", "infinity" or "nan"; a magnitude past
// a double's range is infinity, one below it zero. The count of characters read, or 0
// when the text does not start with a number (the value is then 0).
std::size_t readNumber(std::string_view text, double& value);

}  // namespace platform
