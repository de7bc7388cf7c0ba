#pragma once
// Internal to the xBase engine (callers use XBaseConnection.h, XBaseTable.h, XBaseField.h,
// XBaseIndex.h, XBaseCodes.h and XBaseLimits.h).
// Numbers as xBase fields hold them: text, right-aligned, with a fixed count of decimals.
#include <string_view>

namespace xbase::detail {

// The number a field's text holds (blanks around it ignored); 0 for a blank or garbled field.
double parseNumber(std::string_view text);
// Whole-number part, for integer reads: the text up to a decimal point, clamped to 32 bits.
long long parseWhole(std::string_view text);
// Writes value with `decimals` decimals right-aligned in exactly `width` bytes; false when
// it does not fit (nothing sensible can then be stored).
bool formatNumber(double value, int width, int decimals, char* out);

}  // namespace xbase::detail
