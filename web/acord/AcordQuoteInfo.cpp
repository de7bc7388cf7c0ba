/*
 * Reads a quote's number, declination and ids, using a nested id record whose main ids are copied
 * to the quote's own fields.
 */
#include "web/acord/AcordQuoteInfo.h"

#include "web/acord/AcordValueRules.h"

using namespace acord;

void AcordQuoteInfo::Clear() {
  CompanysQuoteNumber.clear();
  AgencyId.clear();
  InsurerId.clear();
  SystemId.clear();
  Declined = false;
  DeclinationReason.clear();
  itemIdInfo_.Clear();
  NotificationId.clear();
}

void AcordQuoteInfo::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  CompanysQuoteNumber = Text(element, "CompanysQuoteNumber");
  Declined = Text(element, "QuoteDeclinedInd") == QLatin1String("1");
  DeclinationReason = Text(element, "QuoteDeclinationReason");
  if (TtvkXMLNode* ids = element->FindChild(QStringLiteral("ItemIdInfo"))) {
    TtvkNodeRelease release(*element, ids);
    itemIdInfo_.Read(ids);
  }
  // Without an ItemIdInfo child the nested record is still clear, so these become empty.
  AgencyId = itemIdInfo_.AgencyId;
  InsurerId = itemIdInfo_.InsurerId;
  SystemId = itemIdInfo_.SystemId;
  const AcordOtherIdentifier* messages = itemIdInfo_.FindOtherIdentifier(QStringLiteral("Messages"));
  // The entry's id attribute is the result; its OtherId text only marks it as a notification.
  if (messages && messages->OtherId == QLatin1String("Notification")) NotificationId = messages->Id;
}
