/*
 * Checks how an AcordInsuranceSvcMsg reader turns an insurance response document into plain
 * fields. A fixture is parsed into the reader's document, sometimes edited in the DOM, and
 * ReadDocument then fills the reader, its policy and the registered line object, whose fields the
 * tests compare. Parsing alone fills no field, so an edit shows up at the next ReadDocument. Read
 * and ReadFile go the same way from a file on disk, and the tests on them also pin what is left
 * after a failure. The line object is shared by pointer between test and reader, so reading
 * through the reader changes what the test sees.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include "AcordFixture.h"
#include "TempFolder.h"
#include "foundation/Exception.h"
#include "web/acord/AcordHomeLineBusiness.h"
#include "web/acord/AcordPCPolicy.h"
#include "web/acord/AcordPersAutoLineBusiness.h"
#include "web/xmldoc/TvkXMLDocException.h"

namespace {

// Builds the expected list from Latin-1 literals. Comparing whole lists pins the count and the
// order of the entries as well as their text.
QStringList Lines(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list << QString::fromLatin1(line);
  return list;
}

// A reader with the auto line registered, over the auto fixture.
class AcordResponseAuto : public ::testing::Test {
 protected:
  // Parentheses around QString() are fine in an initializer list; a local variable written that
  // way would be taken for a function declaration, hence the braces used in the tests below.
  AcordResponseAuto() : reader(QString()), line(new AcordPersAutoLineBusiness(&reader)) {
    reader.AddAggregate(line);
    // The root points into the reader's document, so it may be used for edits as long as the
    // reader keeps that document.
    root = &LoadAcordFixture(reader, "auto.xml");
  }

  // Must stay declared before the line: members are initialised in declaration order, and the
  // line's constructor is given the address of the reader.
  AcordInsuranceSvcMsg reader;
  // A plain pointer, because the reader holds the object while it is registered. A test that
  // removes it takes over the deletion.
  AcordPersAutoLineBusiness* line;
  TtvkXMLNode* root;
};

TEST_F(AcordResponseAuto, StatusesRemarksAndPolicy) {
  reader.ReadDocument();
  // An assertion rather than an expectation, since the next line dereferences the node and a null
  // would crash the whole test program.
  ASSERT_TRUE(reader.GetInsuranceSvcNode());
  EXPECT_EQ(reader.GetInsuranceSvcNode()->GetNodeName(), QStringLiteral("InsuranceSvcRs"));  // not insuranceSvcRq
  // The response is the first child that is none of Status, RqUID, SPName in any case.
  EXPECT_EQ(reader.GetResponseNode()->GetNodeName(), QStringLiteral("PersAutoPolicyQuoteInqRs"));
  EXPECT_EQ(reader.GetPolicyNode()->GetNodeName(), QStringLiteral("PersPolicy"));
  EXPECT_EQ(reader.GetSignonStatusCd(), QStringLiteral("0"));
  EXPECT_EQ(reader.GetSignonStatusDesc(), QStringLiteral("Signed on"));
  EXPECT_EQ(reader.Signon().SignOnRoleCd, QStringLiteral("Agent"));
  EXPECT_EQ(reader.LOBCd(), QStringLiteral("AUTOP"));
  EXPECT_EQ(reader.MsgStatusCd(), QStringLiteral("SuccessWithInfo"));
  EXPECT_EQ(reader.MsgErrorCd(), QStringLiteral("None"));
  EXPECT_EQ(reader.MsgStatusDesc(), QStringLiteral("Quote issued with notes"));

  ASSERT_EQ(reader.ExtendedStatusCount(), 2);
  const ExtendedStatus& extended = reader.ExtendedStatusAt(0);
  EXPECT_EQ(extended.Id + extended.IdRefs + extended.ExtendedStatusCd + extended.MissingElementPath,
            QStringLiteral("E1V1InfoPersVeh/GaragingCd"));
  ASSERT_EQ(reader.ChangeStatusCount(), 2);
  const ChangeStatus& change = reader.ChangeStatusAt(0);
  EXPECT_EQ(QStringList({change.IdRef, change.PreviousRefs, change.ActionCd, change.PreviousValue, change.RefNameCd,
                         change.ChangeStatusSourceCd, change.SequenceNumber}),
            Lines({"D1", "D0", "Modify", "2", "Points", "Insurer", "1"}));
  // An extended status without a description adds an empty line, a change status none;
  // the remark for s1 answers the status S1 only, the one for N7 the notification.
  EXPECT_EQ(reader.GetStatusTexts(), Lines({"Garaging address verified", "", "Driver points rerated",
                                            "Checked by underwriting", " Call the agent "}));
  // The blanks around the text are expected: remarks are passed on untrimmed.
  EXPECT_EQ(reader.PolicyRemarks(), Lines({" Call the agent "}));

  // The summary keeps its amounts as text exactly as written, so "1412.00" keeps its decimals and
  // "-20" has none. The policy's CurrentTermAmt below is a rounded integer instead.
  const PolicySummaryInfo& summary = reader.Summary();
  EXPECT_EQ(QStringList({summary.PolicyNumber, summary.FullTermAmt, summary.NetChangeAmt, summary.WrittenAmt,
                         summary.PolicyStatus}),
            Lines({"PA-7781", "1412.00", "-20", "1392", "Quoted"}));

  const AcordPCPolicy& policy = reader.Policy();
  // The dates are expected in month/day/year form, which is the form of the result and not of the
  // document: the same form put into the document raises an error in
  // GuardedValuesAndConversionErrors.
  EXPECT_EQ(QStringList({policy.PolicyNumber, policy.BroadLOBCd, policy.LOBCd, policy.LOBSubCd, policy.NAICCd,
                         policy.ControllingStateProvCd, policy.EffectiveDt, policy.ExpirationDt,
                         policy.RateEffectiveDt, policy.PolicyStatusCd}),
            Lines({"PA-7781", "P", "AUTOP", "NPO", "20621", "MA", "07/01/2026", "07/01/2027", "06/15/2026", "Quote"}));
  EXPECT_EQ(policy.CurrentTermAmt, 1234);  // 1234.50: the half goes to the even neighbour
  const AcordQuoteInfo& quote = policy.QuoteInfo();
  EXPECT_EQ(quote.CompanysQuoteNumber, QStringLiteral("Q-0055"));
  EXPECT_FALSE(quote.Declined);  // only "1" declines, not "true"
  EXPECT_EQ(quote.AgencyId + quote.InsurerId + quote.SystemId, QStringLiteral("AG-1HM-2SYS-3"));
  EXPECT_EQ(quote.ItemIdInfo().OtherIdentifierCount(), 2);
  EXPECT_EQ(policy.NotificationId(), QStringLiteral("N7"));  // the type compares exactly
  // This fixture leaves the result text empty; rtr.xml is the one that yields "NotQuoted".
  EXPECT_EQ(reader.ResultText(), QString());
}

// Each coverage ends with one rate and a flag that tells whether the rate is a factor. The table
// has one row per coverage in document order, and a comment on each row names the rule it covers.
TEST_F(AcordResponseAuto, CoveragesTakeRateCreditOrSurchargeAndGuardedAmounts) {
  reader.ReadDocument();
  struct Case {
    const char* code;
    double rate;
    bool factor;
    const char* text;
    int premium;
    int iteration;
  };
  // Premiums follow the same guarded reading as other amounts: 1235.50 lies halfway between 1235
  // and 1236 and goes to the even 1236, while a text with a thousands comma yields 0 and raises
  // nothing.
  const Case cases[] = {
      {"BI", 10, false, "", 0, 2},        // a coded surcharge of another coverage is skipped; 1,234.00 is no number
      {"PD", 0.95, true, "", 1236, 0},    // no code: a mod factor; 1235.50 rounds to even
      {"COLL", 1.05, false, "N/A", 0, 0}, // the MVRF code with only a text keeps the rate
      {"UM", 1.20, true, "", 0, 0},       // the rate alone is a factor; an iteration "x" stays 0
  };
  // The loop below indexes the line's coverages up to 3, so a short list has to end the test here.
  ASSERT_EQ(line->CoverageCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    const AcordCoverage& coverage = *line->Coverage(i);
    EXPECT_EQ(coverage.CoverageCd, QString::fromLatin1(c.code));
    // RateOrFactor is a floating-point value, so it is compared with a small tolerance; the
    // integer fields beside it are compared exactly.
    EXPECT_DOUBLE_EQ(coverage.RateOrFactor, c.rate) << c.code;
    EXPECT_EQ(coverage.IsFactor, c.factor) << c.code;
    EXPECT_EQ(coverage.CreditOrSurchargeText, QString::fromLatin1(c.text)) << c.code;
    EXPECT_EQ(coverage.Premium, c.premium) << c.code;
    EXPECT_EQ(coverage.IterationNumber, c.iteration) << c.code;
  }
  const AcordCoverage& bi = *line->Coverage(0);
  ASSERT_EQ(bi.LimitCount(), 2);
  // Value and AppliesToCd are joined to check both in one line: "20000" and "PerPerson".
  EXPECT_EQ(bi.Limit(0)->Value + bi.Limit(0)->AppliesToCd, QStringLiteral("20000PerPerson"));
  EXPECT_EQ(bi.Limit(1)->Value, QStringLiteral("40000"));
  ASSERT_EQ(bi.DeductibleCount(), 1);
  EXPECT_EQ(bi.Deductible(0)->Value + bi.Deductible(0)->AppliesToCd, QStringLiteral("500AllPeril"));
  ASSERT_EQ(bi.OptionCount(), 1);
  const AcordOption& option = *bi.Option(0);
  EXPECT_EQ(option.OptionTypeCd + option.OptionCd + option.OptionDescCd + option.OptionValueDesc,
            QStringLiteral("Opt2ADTwo and a half"));
  // The option's number is kept apart from its description, so 2.5 and "Two and a half" are both
  // available.
  EXPECT_DOUBLE_EQ(option.OptionValue, 2.5);
}

// Points are looked for in the driver's licenses first and then in the violations. A driver for
// whom neither gives an answer keeps -1, which a caller can tell from a real 0.
TEST_F(AcordResponseAuto, DriverPointsComeFromTheActiveLicenseThenTheSdipViolation) {
  reader.ReadDocument();
  ASSERT_EQ(line->DriverCount(), 3);
  EXPECT_EQ(line->Driver(0)->Id, QStringLiteral("D1"));
  EXPECT_EQ(line->Driver(0)->AgencyId, 41);
  EXPECT_EQ(line->Driver(0)->Points, 0);  // "active" in any case ends the walk with 0
  EXPECT_EQ(line->Driver(1)->Points, 3);  // "d2" and the MINOR violation do not count
  // With no answer from either source the points stay -1, unlike the 0 that the first driver gets
  // from the active license. The missing AgencyId, in contrast, reads as 0.
  EXPECT_EQ(line->Driver(2)->Points, -1);
  EXPECT_EQ(line->Driver(2)->AgencyId, 0);
}

// The first vehicle has both symbols, 12 and 15, and keeps them. The second falls back to its rate
// groups, which need not supply both.
TEST_F(AcordResponseAuto, VehicleSymbolsFromRateGroupsOnlyWithoutBothSymbols) {
  reader.ReadDocument();
  ASSERT_EQ(line->VehicleCount(), 2);
  const AcordPersVeh& first = *line->Vehicle(0);
  EXPECT_EQ(QStringList({first.Id, first.LocationRef, first.RatedDriverRef, first.RegisteredOwnerRef,
                         first.EstimatedAnnualDistance, first.RateClassCd, first.TerritoryCd,
                         first.VehIdentificationNumber, first.VehSymbolCd, first.ComprehensiveSymbol,
                         first.CollisionSymbol, first.BIPDSymbolCd, first.MedPayPIPLiabilitySymbolCd}),
            Lines({"V1", "L1", "D1", "D2", "12000", "10", "5", "1HGCM82633A004352", "14", "12", "15", "B1", "M1"}));
  EXPECT_EQ(first.AgencyId, 7);
  EXPECT_EQ(first.FullTermAmt, 980);
  EXPECT_EQ(first.SDIP, 4);  // the first Opt1 option with an integer code
  ASSERT_EQ(first.CoverageCount(), 2);
  // Compares addresses: the lookup returns the vehicle's own object, not a copy. The copy made of
  // this coverage in real_time_test.cpp carries the code "mvrf", so the lookup also has to ignore
  // case.
  EXPECT_EQ(first.FindCoverage(QStringLiteral("MVRF")), first.Coverage(1));
  // UM is among the line's coverages but not among this vehicle's. The lookup stays within the
  // vehicle and answers null.
  EXPECT_EQ(first.FindCoverage(QStringLiteral("UM")), nullptr);
  const AcordPersVeh& second = *line->Vehicle(1);
  EXPECT_EQ(second.ComprehensiveSymbol, QStringLiteral("20"));
  // The rate groups gave a comprehensive symbol only, so the collision symbol stays empty instead
  // of taking over the 20.
  EXPECT_EQ(second.CollisionSymbol, QString());
  // No option gave an integer code here, and -1 marks that, as it does for driver points.
  EXPECT_EQ(second.SDIP, -1);
}

// Separates two kinds of bad input: an amount that is no number quietly becomes 0, whereas a
// malformed id or date raises and ends the read.
TEST_F(AcordResponseAuto, GuardedValuesAndConversionErrors) {
  struct Amount {
    const char* text;
    int value;
  };
  // "-" follows -7 on purpose of the check: a value left over from the previous pass would show up
  // as -7 instead of 0. 1234.50 and 1235.50 round to 1234 and 1236, both to the even side.
  for (const Amount& c : {Amount{"1,234.00", 0}, Amount{"1234.50", 1234}, Amount{"1235.50", 1236}, Amount{"-7", -7},
                          Amount{"-", 0}, Amount{"1.2.3", 0}}) {
    // The path starts below the root element, and the edit replaces the text in the document
    // itself, so the next read sees it.
    SetFixtureText(*root, QStringLiteral("InsuranceSvcRs/PersAutoPolicyQuoteInqRs/PersPolicy/CurrentTermAmt/Amt"),
                   QString::fromLatin1(c.text));
    reader.ReadDocument();
    EXPECT_EQ(reader.Policy().CurrentTermAmt, c.value) << c.text;
  }
  // A guarded id with a "." stops the read; what came before it stays.
  SetFixtureText(*root, QStringLiteral("InsuranceSvcRs/PersAutoPolicyQuoteInqRs/PersAutoLineBusiness/PersDriver/ItemIdInfo/AgencyId"),
                 QStringLiteral("12.0"));
  EXPECT_THROW(reader.ReadDocument(), EConvertError);
  // The counts show the order of the read: the coverages are complete, the first driver was
  // already in the list when its id failed, and the vehicles were not reached. A caller that
  // catches the error is left with a partly filled line.
  EXPECT_EQ(line->CoverageCount(), 4);
  EXPECT_EQ(line->DriverCount(), 1);
  EXPECT_EQ(line->VehicleCount(), 0);

  SetFixtureText(*root, QStringLiteral("InsuranceSvcRs/PersAutoPolicyQuoteInqRs/PersPolicy/ContractTerm/EffectiveDt"),
                 QStringLiteral("07/01/2026"));
  // The broken AgencyId is still in the document, yet the date error comes first. The policy is
  // therefore read before the line, and the two failures have different exception types.
  EXPECT_THROW(reader.ReadDocument(), EtvkXMLUtilsError);
}

TEST_F(AcordResponseAuto, AggregatesRegisterByExactClassAndAreReadAgainEachTime) {
  // Two although the test added one: the reader registers its own policy as an aggregate too, as
  // the lookup of AcordPCPolicy shows.
  EXPECT_EQ(reader.AggregateCount(), 2);
  EXPECT_EQ(reader.FindAggregate<AcordPersAutoLineBusiness>(), line);
  EXPECT_EQ(reader.FindAggregate<AcordLineBusiness>(), nullptr);  // a subclass does not match
  EXPECT_EQ(reader.FindAggregate<AcordPCPolicy>(), &reader.Policy());
  reader.ReadDocument();
  reader.ReadDocument();
  EXPECT_EQ(line->CoverageCount(), 4);  // the second read starts clear
  EXPECT_EQ(line->VehicleCount(), 2);

  // A second removal of the same object answers -1, which means it was not registered.
  EXPECT_EQ(reader.RemoveAggregate(line), 1);
  EXPECT_EQ(reader.RemoveAggregate(line), -1);
  // Taken over only after the removal. Done earlier, the reader and this pointer would both hold
  // the object as theirs.
  std::unique_ptr<AcordPersAutoLineBusiness> owned(line);
  reader.ReadDocument();
  EXPECT_EQ(line->CoverageCount(), 4);  // no longer read or cleared by the reader
  // Clear goes through the registered aggregates, so the removed line keeps its four coverages
  // from the earlier read.
  reader.Clear();
  EXPECT_EQ(line->CoverageCount(), 4);
}

// Covers the explicit Clear and the clearing at the start of ReadFile. In both cases the node
// getters must answer null and the values must be empty, so nobody mistakes old results for new
// ones.
TEST_F(AcordResponseAuto, ClearForgetsTheNodesSoAFailedReadAnswersNone) {
  reader.ReadDocument();
  ASSERT_TRUE(reader.GetPolicyNode());
  reader.Clear();
  EXPECT_EQ(reader.GetInsuranceSvcNode(), nullptr);
  EXPECT_EQ(reader.GetResponseNode(), nullptr);
  EXPECT_EQ(reader.GetPolicyNode(), nullptr);
  EXPECT_TRUE(reader.GetStatusTexts().isEmpty());
  EXPECT_EQ(line->CoverageCount(), 0);
  EXPECT_EQ(reader.Policy().PolicyNumber, QString());

  // Fills the reader again, so that the checks after the failed ReadFile have something that could
  // have been left behind.
  reader.ReadDocument();
  try {
    reader.ReadFile(AcordFixturePath("missing.xml"));
    FAIL() << "a missing file reads";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("File name %1 does not exist for Acord Message Reader")
                               .arg(AcordFixturePath("missing.xml")));
  }
  // The file was refused before any load, and still the nodes of the previous read are gone:
  // clearing comes before the check for the file.
  EXPECT_EQ(reader.GetPolicyNode(), nullptr);
  EXPECT_EQ(reader.MsgStatusCd(), QString());
}

TEST(AcordResponse, ReadNeedsAFileName) {
  // Braces are needed here: with parentheses the line would declare a function. An empty name is
  // accepted by the constructor and only matters once Read has to open a file.
  AcordInsuranceSvcMsg reader{QString()};
  try {
    reader.Read();
    FAIL() << "read without a name";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("File name not specified for Acord Message Reader"));
  }
}

// Runs the clock through its edge cases: 15:05 becomes 3:05 pm, 0:30 becomes 12:30 am, noon is
// 12:00 pm, and exact midnight drops the time and leaves the date alone.
TEST(AcordResponse, FileTimeIsTheModificationTimeInUnitedStatesForm) {
  TempFolder folder;
  const QString path = folder.path() + QStringLiteral("/response.xml");
  struct Case {
    QTime time;
    const char* text;
  };
  for (const Case& c : {Case{QTime(15, 5), "03/09/2026 3:05 pm"}, Case{QTime(0, 30), "03/09/2026 12:30 am"},
                        Case{QTime(12, 0), "03/09/2026 12:00 pm"}, Case{QTime(0, 0), "03/09/2026"}}) {
    {
      // The inner block closes the file before the reader opens it. Each pass overwrites the same
      // path and sets a new modification time.
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("<ACORD/>");
      file.flush();  // a later write would move the time again
      ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 3, 9), c.time), QFileDevice::FileModificationTime));
    }
    AcordInsuranceSvcMsg reader(path);
    try {
      // The document is a bare root without any service message, so the outcome of the read does
      // not matter here; an exception must not keep the time from being checked.
      reader.Read();
    } catch (const std::exception&) {
      // The time is taken before the load.
    }
    EXPECT_EQ(reader.FileTimeText(), QString::fromLatin1(c.text));
  }
}

// No line object is registered, so this also shows that the reader finds response and policy by
// itself, for a commercial policy as well as a personal one.
TEST(AcordResponse, RemarkWithoutReferenceAnswersStatusAndNotification) {
  AcordInsuranceSvcMsg reader{QString()};
  LoadAcordFixture(reader, "remarks.xml");
  reader.ReadDocument();
  EXPECT_EQ(reader.GetResponseNode()->GetNodeName(), QStringLiteral("WorkCompPolicyQuoteInqRs"));
  EXPECT_EQ(reader.GetPolicyNode()->GetNodeName(), QStringLiteral("CommlPolicy"));
  EXPECT_EQ(reader.LOBCd(), QStringLiteral("WORK"));
  // One remark without a reference counts for the status and again for the notification, so its
  // text appears twice here but once in the policy remarks.
  EXPECT_EQ(reader.GetStatusTexts(), Lines({"Payroll audit required", "Payroll audit required"}));
  EXPECT_EQ(reader.PolicyRemarks(), Lines({"Payroll audit required"}));
}

TEST(AcordResponse, RealTimeStatusAndMessages) {
  AcordInsuranceSvcMsg reader{QString()};
  LoadAcordFixture(reader, "rtr.xml");
  reader.ReadDocument();
  // The result text and the status description are separate answers: "NotQuoted" here, "Quote not
  // issued" further down.
  EXPECT_EQ(reader.ResultText(), QStringLiteral("NotQuoted"));
  // Untrimmed, empty ones left out, later same-named siblings in any case included.
  EXPECT_EQ(reader.GetMessages(),
            Lines({"Rating engine reached", "  Access Is dEnied for this agent  ", "Try again later"}));
  EXPECT_EQ(reader.MsgStatusDesc(), QStringLiteral("Quote not issued"));
}

class AcordResponseHome : public ::testing::Test {
 protected:
  AcordResponseHome() : reader(QString()), line(new AcordHomeLineBusiness(&reader)) {
    reader.AddAggregate(line);
    root = &LoadAcordFixture(reader, "home.xml");
  }
  // Takes the dwellings out of the document, to be called before ReadDocument. FindChild finds the
  // next one each time because the previous one has left the tree, and the loop ends when it
  // returns null.
  void RemoveDwellings() {
    TtvkXMLNode* home = root->FindNode(QStringLiteral("InsuranceSvcRs/HomePolicyQuoteInqRs/HomeLineBusiness"));
    while (TtvkXMLNode* dwell = home->FindChild(QStringLiteral("Dwell"))) {
      home->DomNode()->removeChild(dwell->DomNode());
      // Released last, since the line above still needs the wrapper to reach its DOM node.
      home->ReleaseNode(dwell);
    }
  }

  AcordInsuranceSvcMsg reader;
  AcordHomeLineBusiness* line;
  TtvkXMLNode* root;
};

TEST_F(AcordResponseHome, DwellingsGatherTheirCoveragesInTheLine) {
  reader.ReadDocument();
  // The main dwelling is a pointer that can be null, as the last home test shows, so it is checked
  // before it is dereferenced.
  ASSERT_TRUE(line->MainDwelling());
  const AcordDwell& main = *line->MainDwelling();
  EXPECT_EQ(main.PremiumGroup, 3);
  EXPECT_EQ(main.TerritoryCd, 41);
  EXPECT_EQ(main.ConstructionCd + main.YearBuilt, QStringLiteral("F1964"));
  EXPECT_EQ(main.NumUnits, 2);  // 2.5 to the even neighbour
  EXPECT_EQ(main.BuildingProtection().FireProtectionClassCd, 4);
  EXPECT_EQ(main.BuildingProtection().DistanceToFireStation, 3);
  EXPECT_EQ(main.BuildingProtection().DistanceToHydrant, 500);
  // The main dwelling is not counted: the fixture's 1964 house is reached through MainDwelling,
  // and the list holds just the other one, built in 1990.
  ASSERT_EQ(line->DwellingCount(), 1);
  EXPECT_EQ(line->Dwelling(0)->YearBuilt, QStringLiteral("1990"));
  // Collects the codes in list order, so the comparison also shows that the coverages of both
  // dwellings end up in one list of the line.
  QStringList codes;
  for (int i = 0; i < line->CoverageCount(); ++i) codes << line->Coverage(i)->CoverageCd;
  EXPECT_EQ(codes, Lines({"DWELL", "PP", "SEAS"}));  // the line's own Coverage is not read

  ASSERT_EQ(line->WatercraftCount(), 1);
  const AcordWatercraft& boat = *line->Watercraft(0);
  EXPECT_EQ(boat.WaterUnitTypeCd + boat.CoverageCd + boat.PropulsionTypeCd + boat.OptionCd,
            QStringLiteral("OutboardWLMotorSAIL"));
  EXPECT_EQ(QList<int>({boat.Length, boat.Horsepower, boat.CostNew, boat.Limit, boat.Premium}),
            QList<int>({16, 75, 12000, 100000, 35}));
  ASSERT_EQ(line->PropertyScheduleCount(), 1);
  const AcordPropertySchedule& item = *line->PropertySchedule(0);
  EXPECT_TRUE(item.IsSummary);
  EXPECT_FALSE(item.InVault);
  EXPECT_EQ(QList<int>({item.ItemValue, item.Limit, item.Premium}), QList<int>({8000, 7500, 44}));
  EXPECT_EQ(item.PropertyClassCd + item.CoverageCd + item.OptionCd, QStringLiteral("JewelrySCHEDBRK"));
  EXPECT_EQ(reader.Policy().EffectiveDt, QStringLiteral("09/01/2026"));
}

TEST_F(AcordResponseHome, AHomeLineWithoutDwellingStillGivesWatercraftAndSchedules) {
  RemoveDwellings();
  reader.ReadDocument();
  // With a home line but no dwelling the object still exists and holds defaults such as 0. It is
  // null when the response has no home line at all.
  ASSERT_TRUE(line->MainDwelling());
  EXPECT_EQ(line->MainDwelling()->PremiumGroup, 0);
  EXPECT_EQ(line->DwellingCount(), 0);
  EXPECT_EQ(line->CoverageCount(), 0);
  EXPECT_EQ(line->WatercraftCount(), 1);
  EXPECT_EQ(line->PropertyScheduleCount(), 1);
}

// The length is stricter than an amount: empty text gives 0, but letters raise where an amount
// would have become 0.
TEST_F(AcordResponseHome, WatercraftLengthEmptyIsZeroLettersRaise) {
  const QString length = QStringLiteral("InsuranceSvcRs/HomePolicyQuoteInqRs/HomeLineBusiness/Watercraft/Length/NumUnits");
  SetFixtureText(*root, length, QString());
  reader.ReadDocument();
  EXPECT_EQ(line->Watercraft(0)->Length, 0);
  SetFixtureText(*root, length, QStringLiteral("sixteen"));
  EXPECT_THROW(reader.ReadDocument(), EConvertError);
  EXPECT_EQ(line->CoverageCount(), 3);  // read before the watercraft
}

TEST(AcordResponse, AHomeLineRegisteredBeforeAnyReadClearsWithoutADwelling) {
  AcordInsuranceSvcMsg reader{QString()};
  auto* home = new AcordHomeLineBusiness(&reader);
  reader.AddAggregate(home);
  reader.Clear();  // the first read's clear: there is no main dwelling yet
  LoadAcordFixture(reader, "auto.xml");
  reader.ReadDocument();
  // auto.xml contains no home line, so the registered object is read without result and keeps no
  // dwelling. The policy belongs to the reader and is filled regardless.
  EXPECT_EQ(home->MainDwelling(), nullptr);
  EXPECT_EQ(home->CoverageCount(), 0);
  EXPECT_EQ(reader.Policy().PolicyNumber, QStringLiteral("PA-7781"));
}

}  // namespace

namespace {

// Goes through the file name given to the constructor instead of a document loaded by the test.
// Reading twice must give the same counts, 4 coverages and 5 status texts, not doubled ones.
TEST(AcordResponseFile, ReadLoadsTheFileAndReadsItAgainFromClear) {
  AcordInsuranceSvcMsg reader(AcordFixturePath("auto.xml"));
  auto* line = new AcordPersAutoLineBusiness(&reader);
  reader.AddAggregate(line);
  reader.Read();
  EXPECT_EQ(reader.Policy().PolicyNumber, QStringLiteral("PA-7781"));
  EXPECT_EQ(line->CoverageCount(), 4);
  EXPECT_EQ(line->Vehicle(0)->SDIP, 4);
  EXPECT_EQ(reader.GetStatusTexts().size(), 5);
  // Checked for presence only, because the fixture's modification time depends on the machine it
  // lies on.
  EXPECT_FALSE(reader.FileTimeText().isEmpty());
  reader.Read();
  EXPECT_EQ(line->CoverageCount(), 4);
  EXPECT_EQ(reader.GetStatusTexts().size(), 5);
}

TEST(AcordResponseFile, ADamagedFileRaisesTheParserErrorAndLeavesNoNodes) {
  AcordInsuranceSvcMsg reader{QString()};
  auto* line = new AcordPersAutoLineBusiness(&reader);
  reader.AddAggregate(line);
  // A good read first, so that there are nodes and values which the failed read has to drop.
  reader.ReadFile(AcordFixturePath("auto.xml"));
  ASSERT_TRUE(reader.GetPolicyNode());
  try {
    reader.ReadFile(AcordFixturePath("damaged.xml"));
    FAIL() << "a damaged file reads";
  } catch (const std::exception& e) {
    // Only a part of the message is compared, and the catch takes std::exception because the error
    // comes from the parser and not from the reader's own checks.
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Error reading file"))) << e.what();
  }
  // Nothing of the earlier read is left to reach through freed nodes.
  EXPECT_EQ(reader.GetInsuranceSvcNode(), nullptr);
  EXPECT_EQ(reader.GetResponseNode(), nullptr);
  EXPECT_EQ(reader.GetPolicyNode(), nullptr);
  EXPECT_EQ(line->CoverageCount(), 0);
  EXPECT_EQ(reader.Policy().PolicyNumber, QString());
  reader.Policy().ReadMessage();  // an aggregate that looks again finds no policy
  EXPECT_EQ(reader.Policy().PolicyNumber, QString());
}

}  // namespace
