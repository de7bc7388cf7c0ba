/*
 * Registers the aggregate of the business line with the reader and inspects the texts once a
 * response has been read. During Initialise the subclass creates its aggregate, and the base
 * method hands it to the reader, which then owns it. After a read, the auto class first copies a
 * coverage, and then the shared check looks for a refused login.
 */
#include "web/acord/RealTimeRate.h"

#include "foundation/StringUtils.h"
#include "web/acord/RealTimeResultText.h"

// The subclass must have set lineBusiness_ before it calls this.
void TRealTimeRate::AddMessageDetailAggregates(AcordInsuranceSvcMsg& message) { message.AddAggregate(lineBusiness_); }

void TRealTimeRate::AfterRead() { CheckAuthenticationError(); }

void TRealTimeRate::CheckAuthenticationError() {
  // The phrases below are in capitals, so the text is converted before the search. MessagesText
  // and StatusTextsText end their lines with CR LF, so a phrase cannot match across two of those
  // lines.
  const QString text = UpperCaseAZ(MessagesText() + StatusTextsText() + MsgStatusDesc());
  for (const char* refusal : {"SAFETY USER ID", "AGENT IDENTIFIER IS INVALID", "ACCESS IS DENIED", "AUTHENTICATION",
                              "AUTHENTICATED", "PASSWORD", "INVALID CREDENTIALS"})
    if (text.contains(QLatin1String(refusal))) {
      // One match is enough; the result text becomes the name for code 3, "AuthenticationError".
      Message()->SetResultText(RealTimeResultText(rtrAuthenticationError));
      return;
    }
}

void TAutoRealTimeRate::AddMessageDetailAggregates(AcordInsuranceSvcMsg& message) {
  lineBusiness_ = new AcordPersAutoLineBusiness(&message);
  TRealTimeRate::AddMessageDetailAggregates(message);
}

void TAutoRealTimeRate::AfterRead() {
  CopyMVRFCoverage();
  TRealTimeRate::AfterRead();
}

// This company rates the MVRF surcharge on the first vehicle; the line carries a copy.
// Each call adds one.
void TAutoRealTimeRate::CopyMVRFCoverage() {
  if (UpperCaseAZ(CompanyCode()) != QLatin1String("20621") || VehicleCount() < 1) return;
  const AcordCoverage* found = Vehicle(0)->FindCoverage(QStringLiteral("MVRF"));
  if (!found) return;
  // The line takes ownership of what it is given, so it gets an object of its own while the
  // vehicle keeps the original.
  auto copy = std::make_unique<AcordCoverage>(Message());
  copy->CopyFrom(*found);
  AutoLine()->AddCoverage(std::move(copy));
}

void THomeRealTimeRate::AddMessageDetailAggregates(AcordInsuranceSvcMsg& message) {
  lineBusiness_ = new AcordHomeLineBusiness(&message);
  TRealTimeRate::AddMessageDetailAggregates(message);
}
