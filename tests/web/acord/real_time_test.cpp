/*
 * Checks the real-time rate objects that the factory makes for the line codes HOME and AUTOP. Each
 * one has its own reader with the matching line object registered: the reader fills the results
 * from a response, and AfterRead then works on them. It turns a refusal found in the texts into
 * the result "AuthenticationError" and, for one company, adds a coverage copied from a vehicle to
 * the auto line. ReadResponse does both steps from a file, while ReadFixture below does them on a
 * parsed fixture, where the order of load, read and after-read work matters.
 */
#include <gtest/gtest.h>

#include "AcordFixture.h"
#include "foundation/Exception.h"
#include "web/acord/RealTimeFactory.h"
#include "web/acord/RealTimeResultText.h"

namespace {

// The object's reader gets the fixture, reads it, then the object's after-read work.
void ReadFixture(TRealTimeRate& rate, const char* name) {
  LoadAcordFixture(*rate.Message(), name);
  rate.Message()->ReadDocument();
  // Has to follow the read, because it examines the texts and coverages that the read left. A
  // later ReadDocument drops what it added.
  rate.AfterRead();
}

TEST(RealTime, FactoryMakesTheLineObjectWithItsAggregateRegistered) {
  const auto home = TRealTimeFactory::CreateRealTimeRate(QStringLiteral("HOME"), QStringLiteral("123"));
  // The cast of a pointer yields null for another class, so this checks the type that the factory
  // chose and not just that it made something.
  ASSERT_TRUE(dynamic_cast<THomeRealTimeRate*>(home.get()));
  EXPECT_EQ(home->LOBCode(), QStringLiteral("HOME"));
  EXPECT_EQ(home->CompanyCode(), QStringLiteral("123"));
  EXPECT_EQ(home->Message()->FileName(), QString());
  // The registered aggregate and the object's own line must be the same instance; otherwise reads
  // would fill one and callers would look at the other.
  EXPECT_EQ(home->Message()->FindAggregate<AcordHomeLineBusiness>(), home->LineBusiness());

  const auto autop = TRealTimeFactory::CreateRealTimeRate(QStringLiteral("AUTOP"), QStringLiteral("20621"));
  ASSERT_TRUE(dynamic_cast<TAutoRealTimeRate*>(autop.get()));
  EXPECT_EQ(autop->Message()->FindAggregate<AcordPersAutoLineBusiness>(), autop->LineBusiness());
  EXPECT_EQ(autop->Message()->AggregateCount(), 2);

  // Codes are matched exactly, so the lower-case "home" is refused just like an unknown or an
  // empty code.
  for (const char* code : {"home", "WORK", ""}) {
    try {
      TRealTimeFactory::CreateRealTimeRate(QString::fromLatin1(code), QString());
      FAIL() << code;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Unknown LOB Code on TRealTime.AddMessageDetailAggregates"));
    }
  }
}

TEST(RealTime, ResultTexts) {
  // The position in the table is the result code. The last entry, 11, lies past the known codes
  // and falls back to "Undefined", as 255 does.
  const char* texts[] = {"Undefined",    "Quoted",   "NotQuoted", "AuthenticationError",    "ValidationError",
                         "TimeoutError", "RTRError", "WICError",  "WICAuthenticationError", "ResponseValidationError",
                         "RTRMaintenance", "Undefined"};
  // The failure message converts the code to int, since an unsigned char would be printed as a
  // character.
  for (unsigned char code = 0; code <= 11; ++code)
    EXPECT_EQ(RealTimeResultText(code), QString::fromLatin1(texts[code])) << int(code);
  EXPECT_EQ(RealTimeResultText(255), QStringLiteral("Undefined"));
}

TEST(RealTime, AuthenticationRefusalsInAnyCaseAndAnyList) {
  struct Case {
    const char* path;  // the text replaced in rtr.xml
    const char* text;
    const char* result;
  };
  // In the second row the first message is replaced, but the refusal stands in another message of
  // the list, so the result does not change.
  const Case cases[] = {
      {nullptr, nullptr, "AuthenticationError"},  // "Access Is dEnied" in a message
      {"RTRQuoteResponse/MessageInfo/Message", "all fine", "AuthenticationError"},
      {"InsuranceSvcRs/PersAutoPolicyQuoteInqRs/MsgStatus/MsgStatusDesc", "wrong password", "AuthenticationError"},
      {"InsuranceSvcRs/PersAutoPolicyQuoteInqRs/MsgStatus/MsgStatusDesc", "Safety User ID unknown", "AuthenticationError"},
      {"InsuranceSvcRs/PersAutoPolicyQuoteInqRs/MsgStatus/MsgStatusDesc", "not authenticated", "AuthenticationError"},
  };
  for (const Case& c : cases) {
    // A new object and a new document for each row, so no edit or result carries over to the next.
    const auto rate = TRealTimeFactory::CreateRealTimeRate(QStringLiteral("AUTOP"), QStringLiteral("1"));
    TtvkXMLNode& root = LoadAcordFixture(*rate->Message(), "rtr.xml");
    // The edit has to come before ReadDocument, because the after-read work looks at what the
    // reader took from the document.
    if (c.path) SetFixtureText(root, QString::fromLatin1(c.path), QString::fromLatin1(c.text));
    rate->Message()->ReadDocument();
    rate->AfterRead();
    EXPECT_EQ(rate->Message()->ResultText(), QString::fromLatin1(c.result)) << (c.text ? c.text : "as written");
  }
  // Without a refusal the result stays as read.
  const auto rate = TRealTimeFactory::CreateRealTimeRate(QStringLiteral("HOME"), QString());
  TtvkXMLNode& root = LoadAcordFixture(*rate->Message(), "rtr.xml");
  // With the messages gone, what remains is the status description "Quote not issued", which is no
  // refusal. The "NotQuoted" of the response therefore stands.
  TtvkXMLNode* info = root.FindNode(QStringLiteral("RTRQuoteResponse/MessageInfo"));
  while (xml::TdomNode* child = info->DomNode()->firstChild()) info->DomNode()->removeChild(child);
  rate->Message()->ReadDocument();
  rate->AfterRead();
  EXPECT_EQ(rate->Message()->ResultText(), QStringLiteral("NotQuoted"));
}

TEST(RealTime, MvrfCoverageIsCopiedForTheOneCompanyOnEachAfterRead) {
  const auto rate = TRealTimeFactory::CreateRealTimeRate(QStringLiteral("AUTOP"), QStringLiteral("20621"));
  // The static cast relies on the factory returning the auto class for AUTOP, which the first test
  // checks.
  auto& autoRate = static_cast<TAutoRealTimeRate&>(*rate);
  ReadFixture(autoRate, "auto.xml");
  AcordPersAutoLineBusiness& line = *autoRate.AutoLine();
  // Four coverages come from the response, and the fifth is the copy, added at the end and so
  // found at index 4.
  ASSERT_EQ(line.CoverageCount(), 5);
  const AcordCoverage& copy = *line.Coverage(4);
  const AcordCoverage& source = *autoRate.Vehicle(0)->Coverage(1);
  // The copy is an object of its own, down to its limits, as the address check further below
  // shows; line and vehicle share nothing.
  EXPECT_NE(&copy, &source);
  EXPECT_EQ(copy.CoverageCd, QStringLiteral("mvrf"));
  EXPECT_EQ(copy.CoverageDesc, QStringLiteral("Motor vehicle record"));
  EXPECT_EQ(copy.Premium, 55);
  EXPECT_DOUBLE_EQ(copy.RateOrFactor, 1.1);
  EXPECT_TRUE(copy.IsFactor);
  ASSERT_EQ(copy.LimitCount(), 1);
  EXPECT_NE(copy.Limit(0), source.Limit(0));
  EXPECT_EQ(copy.Limit(0)->Value + copy.Limit(0)->AppliesToCd, QStringLiteral("1Each"));
  ASSERT_EQ(copy.DeductibleCount(), 1);
  EXPECT_EQ(copy.Deductible(0)->AppliesToElement, QStringLiteral("DeductibleAppliesToCd"));
  ASSERT_EQ(copy.OptionCount(), 1);
  EXPECT_EQ(copy.Option(0)->OptionCd, QStringLiteral("R"));

  autoRate.AfterRead();  // each call adds a copy
  EXPECT_EQ(line.CoverageCount(), 6);
  // The references copy and source belong to the earlier read and must not be used from here on.
  rate->Message()->ReadDocument();  // a new read starts from the response's own coverages
  EXPECT_EQ(line.CoverageCount(), 4);
}

TEST(RealTime, MvrfCopyNeedsTheCompanyAndAVehicle) {
  // One digit away from the company that gets the copy, with the same response: the count stays at
  // the four coverages read.
  const auto other = TRealTimeFactory::CreateRealTimeRate(QStringLiteral("AUTOP"), QStringLiteral("20622"));
  ReadFixture(*other, "auto.xml");
  EXPECT_EQ(other->LineBusiness()->CoverageCount(), 4);

  // Here the company matches but the response gives no vehicle to copy from, so the after-read
  // work must leave the line empty and not fail.
  const auto noVehicle = TRealTimeFactory::CreateRealTimeRate(QStringLiteral("AUTOP"), QStringLiteral("20621"));
  ReadFixture(*noVehicle, "rtr.xml");
  EXPECT_EQ(noVehicle->LineBusiness()->CoverageCount(), 0);

  // The home object reads its line and copies nothing.
  const auto home = TRealTimeFactory::CreateRealTimeRate(QStringLiteral("HOME"), QStringLiteral("20621"));
  ReadFixture(*home, "home.xml");
  EXPECT_EQ(home->LineBusiness()->CoverageCount(), 3);
}

TEST(RealTime, ReadResponseNamesTheFileToTheReader) {
  const auto rate = TRealTimeFactory::CreateRealTimeRate(QStringLiteral("HOME"), QString());
  const QString missing = AcordFixturePath("missing.xml");
  // The read fails, but the name was handed to the reader beforehand, so it can still be asked
  // which file was meant.
  EXPECT_THROW(rate->ReadResponse(missing), Exception);
  EXPECT_EQ(rate->Message()->FileName(), missing);
}

}  // namespace

namespace {

TEST(RealTimeFile, ReadResponseReadsTheFileThenRunsTheAfterReadWork) {
  const auto rate = TRealTimeFactory::CreateRealTimeRate(QStringLiteral("AUTOP"), QStringLiteral("20621"));
  rate->ReadResponse(AcordFixturePath("auto.xml"));
  EXPECT_EQ(rate->LineBusiness()->CoverageCount(), 5);  // the MVRF copy
  EXPECT_EQ(rate->Message()->ResultText(), QString());

  const auto refused = TRealTimeFactory::CreateRealTimeRate(QStringLiteral("HOME"), QString());
  refused->ReadResponse(AcordFixturePath("rtr.xml"));
  EXPECT_EQ(refused->Message()->ResultText(), QStringLiteral("AuthenticationError"));
  // The same object reads a second response. The refusal of the first must not stick: the new read
  // clears the result text before the after-read work looks again.
  refused->ReadResponse(AcordFixturePath("home.xml"));
  EXPECT_EQ(refused->Message()->ResultText(), QString());
  EXPECT_EQ(refused->LineBusiness()->CoverageCount(), 3);
}

}  // namespace
