/*
 * Holds a customer's data and keeps related fields in step as they are set, cleared or copied.
 * SetID moves the id and the inherited Key together, and SetStreet derives the house number,
 * street line and unit from the street. Zip, digit and date texts are normalized on the way in, so
 * the getters return them as stored.
 */
#include "rating/CustInfo.h"

#include "foundation/AddressDetails.h"
#include "foundation/StringUtils.h"

TCustInfo::TCustInfo() { TCustInfo::Clear(); }

// The constructor calls this by its qualified name: a derived override is not reached while the
// base is being built.
void TCustInfo::Clear() {
  SetID(-1);
  company_.clear();
  firstName_.clear();
  lastName_.clear();
  street_.clear();
  houseNumber_.clear();
  streetLine_.clear();
  unit_.clear();
  city_.clear();
  state_.clear();
  zip_.clear();
  phone_.clear();
  workPhone_.clear();
  fax_.clear();
  custID_.clear();
  notes_.clear();
  // Back to its initial true, unlike extraFlag_, which starts false.
  flag_ = true;
  for (auto& text : extraTexts_) text.clear();
  for (auto& text : digitTexts_) text.clear();
  for (auto& text : dateTexts_) text.clear();
  extraFlag_ = false;
}

void TCustInfo::Assign(const TCustInfo& source) {
  if (&source == this) return;
  SetID(source.id_);
  company_ = source.company_;
  firstName_ = source.firstName_;
  lastName_ = source.lastName_;
  street_ = source.street_;
  // The street's parts are copied as they stand, not split again from the street.
  houseNumber_ = source.houseNumber_;
  streetLine_ = source.streetLine_;
  unit_ = source.unit_;
  city_ = source.city_;
  state_ = source.state_;
  zip_ = source.zip_;
  phone_ = source.phone_;
  workPhone_ = source.workPhone_;
  fax_ = source.fax_;
  custID_ = source.custID_;
  notes_ = source.notes_;
  stored_ = source.stored_;
  flag_ = source.flag_;
  extraTexts_ = source.extraTexts_;
  digitTexts_ = source.digitTexts_;
  dateTexts_ = source.dateTexts_;
  extraFlag_ = source.extraFlag_;
}

void TCustInfo::SetID(int id) {
  id_ = id;
  Key = id;
}

void TCustInfo::SetStreet(const QString& value) {
  street_ = value;
  const TtvkAddressDetails address(value);
  houseNumber_ = address.HouseNumber();
  streetLine_ = address.JoinParts();
  // A street without a unit has none: the previous street's unit must not linger.
  unit_ = address.UnitText();
}

// The blanks go after the minus, so "60601 -" becomes "60601".
void TCustInfo::SetZip(const QString& value) {
  zip_ = TrimTrailingMinus(value).trimmed();
}

void TCustInfo::ClearUnstoredTexts() {
  for (auto& text : extraTexts_) text.clear();
}

void TCustInfo::SetDigitText(int index, const QString& value) {
  QString digits;
  for (QChar c : value)
    if (c >= u'0' && c <= u'9') digits += c;
  // Only ASCII digits are left: "(555) 010-2000" is stored as "5550102000". An index other than 0
  // or 1 makes at() throw.
  digitTexts_.at(size_t(index)) = digits;
}

void TCustInfo::SetDateText(int index, const QString& value) {
  // "00/00/0000", "00000000" and blanks all mean no date.
  bool noDate = true;
  for (QChar c : value)
    if (c != u'0' && c != u'/' && c != u'-' && c != u'.' && !c.isSpace()) noDate = false;
  // One other character is enough to keep the whole text unchanged, as the 1 in "01/00/0000" does.
  dateTexts_.at(size_t(index)) = noDate ? QString() : value;
}

// Trimming serves the test for missing names only; the comparison itself is exact, including case
// and blanks.
bool TCustInfo::NameMatches(const QString& text) const {
  const QString name = firstName_ + lastName_;
  return name.trimmed().isEmpty() || name == text;
}

bool TCustInfo::IsAddressIncomplete() const {
  return street_.isEmpty() || city_.isEmpty() || state_.isEmpty() || zip_.isEmpty();
}
