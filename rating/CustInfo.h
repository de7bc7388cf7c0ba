#pragma once
// A customer as the windows, the quote and the customer tables pass it around. Key always
// equals ID, so customers can live in a TKeyItemsList.
#include <QString>
#include <array>

#include "foundation/KeyItem.h"

class TCustInfo : public TKeyItem {
 public:
  TCustInfo();

  // Every field back to its empty value (ID -1); Stored is left as it is.
  virtual void Clear();
  // Copies every field of the source.
  virtual void Assign(const TCustInfo& source);

  int ID() const { return id_; }
  void SetID(int id);

  const QString& Company() const { return company_; }
  void SetCompany(const QString& value) { company_ = value; }
  const QString& FirstName() const { return firstName_; }
  void SetFirstName(const QString& value) { firstName_ = value; }
  const QString& LastName() const { return lastName_; }
  void SetLastName(const QString& value) { lastName_ = value; }

  const QString& Street() const { return street_; }
  // Also splits the street into its house number, street line and unit.
  void SetStreet(const QString& value);
  const QString& HouseNumber() const { return houseNumber_; }
  const QString& StreetLine() const { return streetLine_; }
  const QString& Unit() const { return unit_; }

  const QString& City() const { return city_; }
  void SetCity(const QString& value) { city_ = value; }
  const QString& State() const { return state_; }
  // Keeps the first two characters.
  void SetState(const QString& value) { state_ = value.left(2); }
  const QString& Zip() const { return zip_; }
  // Trimmed, one trailing "-" dropped.
  void SetZip(const QString& value);

  const QString& Phone() const { return phone_; }
  void SetPhone(const QString& value) { phone_ = value; }
  const QString& WorkPhone() const { return workPhone_; }
  void SetWorkPhone(const QString& value) { workPhone_ = value; }
  const QString& Fax() const { return fax_; }
  void SetFax(const QString& value) { fax_ = value; }
  const QString& CustID() const { return custID_; }
  void SetCustID(const QString& value) { custID_ = value; }
  const QString& Notes() const { return notes_; }
  void SetNotes(const QString& value) { notes_ = value; }

  // Written to or read from the customer table.
  bool Stored() const { return stored_; }
  void SetStored(bool value) { stored_ = value; }
  bool Flag() const { return flag_; }
  void SetFlag(bool value) { flag_ = value; }

  // Fields the customer table does not hold; carried and copied only.
  static constexpr int ExtraTextCount = 4;
  const QString& ExtraText(int index) const { return extraTexts_.at(size_t(index)); }
  void SetExtraText(int index, const QString& value) { extraTexts_.at(size_t(index)) = value; }
  // Empties the texts the customer table does not hold (done when a customer is read).
  void ClearUnstoredTexts();
  // Keep their digits only.
  const QString& DigitText(int index) const { return digitTexts_.at(size_t(index)); }
  void SetDigitText(int index, const QString& value);
  // An all-zero or blank date text is stored empty.
  const QString& DateText(int index) const { return dateTexts_.at(size_t(index)); }
  void SetDateText(int index, const QString& value);
  bool ExtraFlag() const { return extraFlag_; }
  void SetExtraFlag(bool value) { extraFlag_ = value; }

  // True when the customer has no names, or when first and last name together are the text.
  bool NameMatches(const QString& text) const;
  bool HasNoCompany() const { return company_.isEmpty(); }
  bool IsAddressIncomplete() const;

 private:
  int id_ = -1;
  QString company_, firstName_, lastName_;
  QString street_, houseNumber_, streetLine_, unit_;
  QString city_, state_, zip_, phone_, workPhone_, fax_, custID_, notes_;
  bool stored_ = false;
  bool flag_ = true;
  std::array<QString, ExtraTextCount> extraTexts_;
  std::array<QString, 2> digitTexts_;
  std::array<QString, 2> dateTexts_;
  bool extraFlag_ = false;
};
