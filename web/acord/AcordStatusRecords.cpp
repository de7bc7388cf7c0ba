/*
 * Turns the status elements of a response into four kinds of text record: sign-on, extended
 * status, change status and policy summary. Each reader resets its record, then copies attributes
 * and child texts without converting them, so amounts and sequence numbers stay texts.
 */
#include "web/acord/AcordStatusRecords.h"

#include "web/acord/AcordValueRules.h"

using acord::Attr;
using acord::Text;

void SignonRs::Clear() {
  StatusCd.clear();
  StatusDesc.clear();
  SignOnRoleCd.clear();
}

void SignonRs::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  // Both status texts lie one level deeper, below the Status child, while the role is a direct
  // child.
  StatusCd = Text(element, "Status/StatusCd");
  StatusDesc = Text(element, "Status/StatusDesc");
  SignOnRoleCd = Text(element, "SignOnRoleCd");
}

void ExtendedStatus::Clear() {
  Id.clear();
  IdRefs.clear();
  ExtendedStatusCd.clear();
  ExtendedStatusDesc.clear();
  MissingElementPath.clear();
}

void ExtendedStatus::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  Id = Attr(element, "id");
  // The attribute's text is kept whole, even if it names several ids.
  IdRefs = Attr(element, "IdRefs");
  ExtendedStatusCd = Text(element, "ExtendedStatusCd");
  ExtendedStatusDesc = Text(element, "ExtendedStatusDesc");
  MissingElementPath = Text(element, "MissingElementPath");
}

void ChangeStatus::Clear() {
  IdRef.clear();
  PreviousRefs.clear();
  ActionCd.clear();
  PreviousValue.clear();
  RefNameCd.clear();
  ChangeDesc.clear();
  ChangeStatusSourceCd.clear();
  SequenceNumber.clear();
}

void ChangeStatus::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  // The two references are attributes of the element; the other values are child elements.
  IdRef = Attr(element, "IdRef");
  PreviousRefs = Attr(element, "PreviousRefs");
  ActionCd = Text(element, "ActionCd");
  PreviousValue = Text(element, "PreviousValue");
  RefNameCd = Text(element, "RefNameCd");
  ChangeDesc = Text(element, "ChangeDesc");
  ChangeStatusSourceCd = Text(element, "ChangeStatusSourceCd");
  SequenceNumber = Text(element, "SequenceNumber");
}

void PolicySummaryInfo::Clear() {
  PolicyNumber.clear();
  FullTermAmt.clear();
  NetChangeAmt.clear();
  WrittenAmt.clear();
  PolicyStatus.clear();
}

void PolicySummaryInfo::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  PolicyNumber = Text(element, "PolicyNumber");
  // The amounts are read from the elements themselves, not from an Amt child as the policy's
  // CurrentTermAmt is.
  FullTermAmt = Text(element, "FullTermAmt");
  NetChangeAmt = Text(element, "NetChangeAmt");
  WrittenAmt = Text(element, "WrittenAmt");
  PolicyStatus = Text(element, "PolicyStatus");
}
