/*
 * Keeps a current MIB number and answers name queries by looking it up in the static registry
 * table. Changes made by number or by alias both go through SetEnum, which validates, asks the
 * changing handler, stores and then notifies.
 */
#include "xml/text/CSMIB.h"

#include <algorithm>

#include "xml/text/CharsetRegistry.h"
#include "xml/text/WideStr.h"
#include "xml/text/XmlException.h"

namespace xml {

namespace {

// The binary search relies on kCharsets being sorted by ascending mib; a number without a record
// gives null.
const registry::CharsetRecord* FindRecord(int mib) {
  const auto* begin = registry::kCharsets;
  const auto* end = registry::kCharsets + registry::kCharsetCount;
  const auto* it = std::lower_bound(begin, end, mib, [](const registry::CharsetRecord& r, int m) { return r.mib < m; });
  return it != end && it->mib == mib ? it : nullptr;
}

[[noreturn]] void RaiseInvalidMib() { throw ECharsetError(u"Invalid MIB number"); }

}  // namespace

TCSMIB::TCSMIB() { SetEnum(3); }

// An ignored invalid number leaves the old one in place, and setting the current number again
// calls no handler. The changing handler runs while enum_ still holds the old value and can refuse
// by clearing allow.
void TCSMIB::SetEnum(int mib) {
  if (!IsValidEnum(mib)) {
    if (ignoreInvalidEnum_) return;
    RaiseInvalidMib();
  }
  if (mib == enum_) return;
  bool allow = true;
  DoChanging(mib, allow);
  if (!allow) return;
  enum_ = mib;
  DoChange();
}

void TCSMIB::DoChange() {
  if (onChange_) onChange_(*this);
}

void TCSMIB::DoChanging(int newEnum, bool& allowChange) {
  if (onChanging_) onChanging_(*this, newEnum, allowChange);
}

// Maps the number to a position in its record's name list: 5 falls in 4 to 12 and yields alias 3.
// The positions depend on the registry's name order, so reordering names there changes the result.
std::u16string TCSMIB::GetPreferredMIMEName() const {
  int index;
  switch (enum_) {
    case 3: index = 6; break;
    case 13: case 17: case 37: case 38: case 39: case 40: case 2025: case 2026: case 2084: index = 0; break;
    case 18: case 84: case 85: case 82: index = 2; break;
    default:
      if (enum_ >= 4 && enum_ <= 12) {
        index = 3;
        break;
      }
      return {};
  }
  return GetAlias(index);
}

std::u16string TCSMIB::GetAlias(int index) const {
  const auto* record = FindRecord(enum_);
  if (!record || index < 0 || index >= record->nameCount) RaiseInvalidMib();
  return record->names[index];
}

int TCSMIB::GetAliasCount() const {
  const auto* record = FindRecord(enum_);
  return record ? record->nameCount : 0;
}

// The ranges leave gaps, so 107 and 108 are rejected.
bool TCSMIB::IsValidEnum(int mib) const {
  return (mib >= 3 && mib <= 106) || (mib >= 109 && mib <= 112) || (mib >= 1000 && mib <= 1015) ||
         (mib >= 2000 && mib <= 2101) || (mib >= 2250 && mib <= 2259);
}

// True means a name matched; a changing handler may still have refused the new number.
bool TCSMIB::SetToAlias(std::u16string_view name) {
  for (std::size_t i = 0; i < registry::kCharsetCount; ++i) {
    const auto& record = registry::kCharsets[i];
    if (!IsValidEnum(record.mib)) continue;
    for (int k = 0; k < record.nameCount; ++k) {
      if (EqualIgnoringAsciiCase(name, record.names[k])) {
        SetEnum(record.mib);
        return true;
      }
    }
  }
  return false;
}

}  // namespace xml
