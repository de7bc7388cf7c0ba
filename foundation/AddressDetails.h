#pragma once
// Splits one typed US street-address line ("12 1/2 N MAIN ST EXT APT 4") into house number,
// directions, street name and suffix, unit and post-office box. Works on blank-separated
// words; every comparison ignores case. Parsing never fails: words it cannot place are
// left out of the parts.
#include <QString>

class TtvkAddressDetails {
 public:
  explicit TtvkAddressDetails(const QString& line = QString());

  // When true, ",", "-" and "." are removed from every word before the unit and street are
  // looked for. Takes effect at the next line that differs.
  bool StripPunctuation = false;

  const QString& Line() const { return line_; }
  // Parses the line when it differs (ignoring case) from the current one.
  void SetLine(const QString& line);

  const QString& HouseNumber() const { return houseNumber_; }
  const QString& PreDirection() const { return preDirection_; }
  const QString& StreetName() const { return streetName_; }
  const QString& StreetSuffix() const { return streetSuffix_; }
  const QString& PostDirection() const { return postDirection_; }
  const QString& UnitType() const { return unitType_; }
  const QString& UnitNumber() const { return unitNumber_; }
  const QString& POBox() const { return poBox_; }
  // The unit number came before its unit word ("3 FL").
  bool NumberBeforeUnit() const { return numberBeforeUnit_; }

  // Directions, street name and suffix.
  QString JoinParts() const;
  // The unit as typed in order: "APT 4", or "3 FL".
  QString UnitText() const;
  // Every part, in address order.
  QString FullLine() const;

 private:
  void ClearParts();
  void Parse();

  QString line_;
  QString houseNumber_, preDirection_, streetName_, streetSuffix_, postDirection_;
  QString unitType_, unitNumber_, poBox_;
  bool numberBeforeUnit_ = false;

  friend class AddressParser;
};
