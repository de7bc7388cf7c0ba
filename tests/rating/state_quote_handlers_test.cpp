// The field handlers of both state quotes (what leaving a field does), the controls each
// plan binds, the worksheet lines and form fields, and the rating runner's refusals.
#include <gtest/gtest.h>

#include "QuoteTestAccess.h"
#include "StateQuoteFixture.h"
#include "foundation/Rounding.h"
#include "rating/MATessaronQuote.h"
#include "rating/NJTessaronQuote.h"
#include "rating/QuoteAcordFields.h"
#include "rating/QuoteError.h"
#include "rating/QuoteInputs.h"

// These tests type values into the named controls of a Massachusetts or New Jersey quote and check
// what comes back: control text, messages, premium amounts, worksheet lines and form fields. Most
// of them open a session, send entries through ApplyInput, which runs the field's handler and
// rates again, and then read the quote through its state class. Entries build on one another
// inside a session, so the order of the ApplyInput calls is part of a test. Dollar figures depend
// on the rate data behind the fixture and are whole dollars after rounding.
class StateQuoteHandlers : public StateQuoteFixture {
 protected:
  // The payrolls are taken by value and moved into the request. References handed out by ma, nj
  // and control point into the session, so the returned pointer must outlive them.
  std::unique_ptr<TQuoteSession> open(const char* state, qint32 plan, std::vector<TClassAmount> payrolls) {
    TQuoteRequest r = request(QLatin1String(state), plan);
    r.Payrolls = std::move(payrolls);
    return std::make_unique<TQuoteSession>(r);
  }
  // The cast is to a reference, so asking for the wrong state throws std::bad_cast instead of
  // yielding amounts from another quote class.
  static TMATessaronQuote& ma(TQuoteSession& s) { return dynamic_cast<TMATessaronQuote&>(s.Quote()); }
  static TNJTessaronQuote& nj(TQuoteSession& s) { return dynamic_cast<TNJTessaronQuote&>(s.Quote()); }
  // The name must belong to a control that the open plan has. Tests that expect a control to be
  // absent call ControlByName themselves and compare with nullptr.
  static TInputControl& control(TQuoteSession& s, const char* name) {
    TInputControl* c = s.Quote().Inputs().ControlByName(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  // Lines are cut down to label and amount but kept in worksheet order, so comparing the whole
  // vector also catches a line that is missing, added or moved.
  static std::vector<std::pair<QString, qint32>> premiumLines(TTessaronQuote& quote) {
    TWorksheetLines lines;
    quote.AddPremiumLines(lines);
    std::vector<std::pair<QString, qint32>> out;
    for (const TWorksheetLine& line : lines) out.emplace_back(line.Label, line.Amount);
    return out;
  }
  static bool hasLine(TTessaronQuote& quote, const QString& label) {
    for (const auto& [l, amount] : premiumLines(quote))
      if (l == label) return true;
    return false;
  }
};

TEST_F(StateQuoteHandlers, MassachusettsMeritAndExperienceModExcludeEachOther) {
  auto s = open("MA", 1, {cls("5403", 100000)});  // carrier manual 5,130
  TMATessaronQuote& q = ma(*s);
  s->ApplyInput(QStringLiteral("txtExpMod"), QStringLiteral("0.90"));
  // The amount is the change, not the new premium: 5,130 x (0.90 - 1) = -513.
  EXPECT_EQ(q.Amounts().ExpModAmount, -513);
  // A merit other than 0 puts the modification back to 1.00: 5,130 x 0.02 = 102.6 -> 103.
  s->ApplyInput(QStringLiteral("lstMerit"), QStringLiteral("2"));
  // The text drops trailing zeros, so 1.00 reads back as "1" and 1.10 as "1.1".
  EXPECT_EQ(control(*s, "txtExpMod").Text(), QStringLiteral("1"));
  EXPECT_EQ(q.Amounts().ExpModAmount, 0);
  EXPECT_EQ(q.Amounts().MeritAdjustment, 103);
  // A modification other than 1 puts merit back to 0: 5,130 x 1.10 = 5,643.
  s->ApplyInput(QStringLiteral("txtExpMod"), QStringLiteral("1.10"));
  EXPECT_EQ(control(*s, "lstMerit").Text(), QStringLiteral("0"));
  EXPECT_EQ(q.Amounts().MeritAdjustment, 0);
  EXPECT_EQ(q.Amounts().ExpModAmount, 513);
  // Merit 0 leaves the modification alone; a negative merit resets it too.
  s->ApplyInput(QStringLiteral("lstMerit"), QStringLiteral("-1"));
  EXPECT_EQ(control(*s, "txtExpMod").Text(), QStringLiteral("1"));
  // 5,130 x -0.01 = -51.3, which rounds to -51.
  EXPECT_EQ(q.Amounts().MeritAdjustment, -51);
  // Merit stands at -1 here, so this entry first drives it back to 0. The 0 typed next must then
  // leave the 1.10 in place, because only a merit other than 0 resets the modification.
  s->ApplyInput(QStringLiteral("txtExpMod"), QStringLiteral("1.10"));
  s->ApplyInput(QStringLiteral("lstMerit"), QStringLiteral("0"));
  EXPECT_EQ(control(*s, "txtExpMod").Text(), QStringLiteral("1.1"));
  // The two fields reset each other silently; a message here would mean that a reset was treated
  // as a refusal.
  EXPECT_TRUE(s->Messages().isEmpty());
}

TEST_F(StateQuoteHandlers, MassachusettsExperienceModOutOfBoundsIsRefused) {
  auto s = open("MA", 1, {cls("5403", 100000)});
  s->ApplyInput(QStringLiteral("txtExpMod"), QStringLiteral("2.60"));
  EXPECT_EQ(s->Messages(), QStringList{QStringLiteral("Experience Mod must be less than 2.5000")});
  // A refused entry falls back to the neutral 1.0; it is neither kept at 2.60 nor cut down to the
  // 2.5 limit.
  EXPECT_DOUBLE_EQ(control(*s, "txtExpMod").Value(), 1.0);
}

TEST_F(StateQuoteHandlers, CreditsAreMadeNegativeAndRatesPositive) {
  {
    auto s = open("MA", 1, {cls("5403", 100000)});
    struct Case {
      const char* control;
      const char* typed;
      double value;
    };
    // The -7 case shows that the handler forces the sign instead of flipping it: 5 becomes -5, but
    // -7 stays -7. All the cases run in one session, and the closing 0 leaves txtConstCredit empty
    // for the check after the loop.
    for (const Case& c : std::vector<Case>{{"txtConstCredit", "5", -5},
                                           {"txtConstCredit", "-7", -7},
                                           {"txtLossMgmt", "3", -3},
                                           {"txtConstCredit", "0", 0}}) {
      SCOPED_TRACE(std::string(c.control) + " " + c.typed);
      s->ApplyInput(QLatin1String(c.control), QLatin1String(c.typed));
      EXPECT_DOUBLE_EQ(control(*s, c.control).Value(), c.value);
    }
    EXPECT_EQ(control(*s, "txtConstCredit").Text(), QString());  // zero shows as nothing
    s->ApplyInput(QStringLiteral("txtConstCredit"), QStringLiteral("5"));
    EXPECT_EQ(control(*s, "txtConstCredit").Text(), QStringLiteral("-5"));
  }
  auto n = open("NJ", 1, {cls("5403", 100000)});  // payroll 1,000 hundreds
  // The modification has to come first: New Jersey keeps the construction credit disabled while it
  // is 1.00, and ApplyInput throws on a disabled control.
  n->ApplyInput(QStringLiteral("txtExpMod"), QStringLiteral("0.90"));
  n->ApplyInput(QStringLiteral("txtConstCredit"), QStringLiteral("10"));
  EXPECT_DOUBLE_EQ(control(*n, "txtConstCredit").Value(), -10);
  n->ApplyInput(QStringLiteral("txtTerrorism"), QStringLiteral("-0.03"));
  EXPECT_DOUBLE_EQ(control(*n, "txtTerrorism").Value(), 0.03);
  EXPECT_EQ(nj(*n).Amounts().TerrorismForeign, 30);  // 1,000 x 0.01 x 3
  // Two decimals: 0.015 is kept as 0.02, as the window keeps it.
  n->ApplyInput(QStringLiteral("txtTerrorismDom"), QStringLiteral("-0.015"));
  // 1,000 x 0.02 = 20. Had the charge been worked out from the unrounded 0.015, it would be 15.
  EXPECT_EQ(nj(*n).Amounts().TerrorismDomestic, 20);
}

TEST_F(StateQuoteHandlers, EnteringAnEditSelectsItsLeadingText) {
  auto s = open("MA", 1, {cls("5403", 100000)});
  for (const char* name : {"txtExpMod", "txtLossMgmt", "txtConstCredit", "txtARAP"}) {
    SCOPED_TRACE(name);
    auto& edit = dynamic_cast<TModelInputControl&>(control(*s, name));
    // The selection is emptied before Enter, and again before Click, so that the length read
    // afterwards can only come from the event being tested.
    edit.SelectText(0, 0);
    edit.Enter();
    EXPECT_EQ(edit.SelStart(), 0);
    // At most 30 characters are selected. A shorter text is selected whole, and an empty edit
    // gives a length of 0.
    EXPECT_EQ(edit.SelLength(), qMin(30, int(edit.Text().size())));
    edit.SelectText(0, 0);
    edit.Click();
    EXPECT_EQ(edit.SelLength(), qMin(30, int(edit.Text().size())));
  }
  auto n = open("NJ", 1, {cls("5403", 100000)});
  auto& ern = dynamic_cast<TModelInputControl&>(control(*n, "txtNJERN"));
  EXPECT_EQ(ern.Text(), QString());  // cleared on binding
  // Forty characters are needed to reach the limit, since a typed factor is far shorter than 30
  // and would pass even without one.
  ern.SetText(QString(40, QLatin1Char('1')));
  ern.Enter();
  EXPECT_EQ(ern.SelLength(), 30);
}

TEST_F(StateQuoteHandlers, NewJerseyPPAPCheck) {
  auto s = open("NJ", 1, {cls("5403", 100000)});  // standard 11,810
  const QString reset =
      QStringLiteral("The PPAP must be between 1.00 and 1.99.  It has been reset to 1.00 (no adjustment)");
  struct Case {
    const char* typed;
    bool accepted;
    qint32 adjustment;
  };
  // Both ends of the range are accepted, and 2.00 and 0.99 lie one step outside. The adjustment is
  // the standard premium times the factor less 1: for 1.99, 11,810 x 0.99 = 11,691.9, which rounds
  // to 11,692.
  for (const Case& c : std::vector<Case>{{"1.00", true, 0},
                                         {"1.10", true, 1181},
                                         {"1.30", true, 3543},
                                         {"1.99", true, 11692},
                                         {"2.00", false, 0},
                                         {"0.99", false, 0}}) {
    SCOPED_TRACE(c.typed);
    interaction.messages.clear();
    // The session's messages pile up over the cases, so the count taken here marks where this
    // case's own messages begin. The interaction's list is simply cleared.
    const int before = int(s->Messages().size());
    s->ApplyInput(QStringLiteral("txtPPAPFactor"), QLatin1String(c.typed));
    // A refused factor must also be rated again at 1.00. The 2.00 case follows 1.99, so an
    // adjustment left over from before would still read 11,692 instead of 0.
    EXPECT_EQ(nj(*s).StateAmounts().PPAPAdjustment, c.adjustment);
    if (c.accepted) {
      EXPECT_EQ(s->Messages().size(), before);
    } else {
      // A refusal is reported twice, once in the session's message list and once through the
      // interaction, with the same text.
      EXPECT_EQ(s->Messages().mid(before), QStringList{reset});
      EXPECT_EQ(interaction.texts(), QStringList{reset});
      EXPECT_DOUBLE_EQ(control(*s, "txtPPAPFactor").Value(), 1.0);
    }
  }
}

TEST_F(StateQuoteHandlers, NewJerseyConstructionCreditNeedsAnExperienceMod) {
  auto s = open("NJ", 1, {cls("5403", 100000)});
  // The reference is kept across the entries below, so the control must remain the same object
  // while its text and enabled state change.
  TInputControl& credit = control(*s, "txtConstCredit");
  EXPECT_FALSE(credit.Enabled());
  EXPECT_EQ(credit.Text(), QString());
  // An entry for a disabled control is an error, not a silent no-op, so a caller learns that the
  // credit was not taken.
  EXPECT_THROW(s->ApplyInput(QStringLiteral("txtConstCredit"), QStringLiteral("10")), EQuoteError);
  // This does two things: it enables the credit, and it lowers the premium the credit is taken
  // from, 11,810 x 0.90 = 10,629.
  s->ApplyInput(QStringLiteral("txtExpMod"), QStringLiteral("0.90"));
  EXPECT_TRUE(credit.Enabled());
  s->ApplyInput(QStringLiteral("txtConstCredit"), QStringLiteral("10"));
  const qint32 total = nj(*s).Amounts().TotalPremium;
  EXPECT_EQ(nj(*s).Amounts().ConstructionCreditAmount, -1063);  // 10,629 x -10% = -1,062.9
  // Back to 1.00: the edit is cleared and disabled, and the total loses the credit.
  s->ApplyInput(QStringLiteral("txtExpMod"), QStringLiteral("1.00"));
  EXPECT_FALSE(credit.Enabled());
  EXPECT_EQ(credit.Text(), QString());
  EXPECT_EQ(nj(*s).Amounts().ConstructionCreditAmount, 0);
  EXPECT_NE(nj(*s).Amounts().TotalPremium, total);
  // A plan's classes without a construction class never get the credit.
  auto office = open("NJ", 1, {cls("8810", 100000)});
  office->ApplyInput(QStringLiteral("txtExpMod"), QStringLiteral("0.90"));
  EXPECT_FALSE(control(*office, "txtConstCredit").Enabled());
}

TEST_F(StateQuoteHandlers, NewJerseyManagedCareFactorAtMostOne) {
  auto s = open("NJ", 1, {cls("5403", 100000)});  // modified 11,810
  s->ApplyInput(QStringLiteral("txtManagedCare"), QStringLiteral("0.95"));
  // The credit is the rounded reduced premium less the full one, 11,220 - 11,810 = -590. Rounding
  // the credit itself, 11,810 x -0.05 = -590.5, would give -591, which is what the check box of
  // plan 6 yields.
  EXPECT_EQ(nj(*s).StateAmounts().ManagedCareCredit, -590);  // 11,219.5 -> 11,220
  // What item 40 means depends on the state: here it is the managed care credit, while the
  // Massachusetts quote answers the same number with its loss management amount.
  EXPECT_EQ(nj(*s).GetDataItemValue(40), QStringLiteral("-590"));
  s->ApplyInput(QStringLiteral("txtManagedCare"), QStringLiteral("1.20"));
  EXPECT_EQ(s->Messages(), QStringList{QStringLiteral("Value cannot be greater than 1.00")});
  EXPECT_DOUBLE_EQ(control(*s, "txtManagedCare").Value(), 1.0);
  // The earlier credit of -590 must go as well, which shows that the reset to 1.00 was rated and
  // not merely displayed.
  EXPECT_EQ(nj(*s).StateAmounts().ManagedCareCredit, 0);
}

TEST_F(StateQuoteHandlers, NewJerseyPlansBindTheirManagedCareControl) {
  auto plan6 = open("NJ", 6, {cls("5403", 100000)});
  TNJTessaronQuote& q6 = nj(*plan6);
  // This has to be an ASSERT because the pointer is passed to GetItemFactor further down.
  ASSERT_NE(TQuoteTestAccess::chkManagedCare(q6), nullptr);
  EXPECT_EQ(TQuoteTestAccess::txtManagedCare(q6), nullptr);
  // The edit and its label are gone from the inputs altogether, not just left unbound, so a lookup
  // by name finds nothing to type into.
  EXPECT_EQ(q6.Inputs().ControlByName(QStringLiteral("txtManagedCare")), nullptr);
  EXPECT_EQ(q6.Inputs().ControlByName(QStringLiteral("lblManagedCare")), nullptr);
  ASSERT_NE(q6.Inputs().Bound().lstPremiumDiscount, nullptr);
  // A negative index means that the item is not in the list. Plan 6 lacks Table X, while plan 1,
  // checked at the end of this test, offers it.
  EXPECT_LT(q6.Inputs().Bound().lstPremiumDiscount->IndexOfItem(QStringLiteral("Table X")), 0);
  EXPECT_EQ(q6.Inputs().Bound().lstPremiumDiscount->Text(), QStringLiteral("Table Y"));
  // The check box's factor is the date tier of 2026.
  EXPECT_DOUBLE_EQ(q6.Inputs().GetItemFactor(TQuoteTestAccess::chkManagedCare(q6), 0), -0.05);
  plan6->ApplyInput(QStringLiteral("chkManagedCare"), QStringLiteral("yes"));
  EXPECT_EQ(q6.StateAmounts().ManagedCareCredit, -591);  // -0.05 x 11,810 = -590.5
  TWorksheetLines criteria;
  q6.AddRatingFactorLines(criteria);
  // This stays false when the line is missing and also when its text differs, so one check covers
  // the label and the four-decimal format.
  bool shown = false;
  for (const TWorksheetLine& line : criteria)
    if (line.Label == QStringLiteral("Managed Care Credit:")) shown = line.Text == QStringLiteral("-0.0500");
  EXPECT_TRUE(shown);
  plan6->ApplyInput(QStringLiteral("chkManagedCare"), QStringLiteral("no"));
  EXPECT_EQ(q6.StateAmounts().ManagedCareCredit, 0);

  // Plan 1 is the mirror image: the edit is bound, and the check box does not exist.
  auto plan1 = open("NJ", 1, {cls("5403", 100000)});
  EXPECT_EQ(TQuoteTestAccess::chkManagedCare(nj(*plan1)), nullptr);
  EXPECT_EQ(nj(*plan1).Inputs().ControlByName(QStringLiteral("chkManagedCare")), nullptr);
  EXPECT_NE(TQuoteTestAccess::txtManagedCare(nj(*plan1)), nullptr);
  EXPECT_GE(nj(*plan1).Inputs().Bound().lstPremiumDiscount->IndexOfItem(QStringLiteral("Table X")), 0);
}

TEST_F(StateQuoteHandlers, MassachusettsWorksheetAndFormFields) {
  TQuoteRequest r = request(QStringLiteral("MA"), 1);
  r.Payrolls = {cls("5403", 250000), cls("8810", 120000)};
  auto s = std::make_unique<TQuoteSession>(r);
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"lstPartTwo", "500/500/500"},
                                                                                   {"txtExpMod", "0.90"},
                                                                                   {"txtConstCredit", "5"},
                                                                                   {"lstMedical", "1000"},
                                                                                   {"txtARAP", "1.05"},
                                                                                   {"txtLossMgmt", "3"},
                                                                                   {"txtFees", "150"}})
    s->ApplyInput(QLatin1String(name), QLatin1String(value));
  TMATessaronQuote& q = ma(*s);
  using Line = std::pair<QString, qint32>;
  // Amounts add up from line to line, with subtotals between: 12,957 + 285 = 13,242, and 10% off
  // is -1,324. The construction credit is 5% of 11,918, loss management 3% of the standard 11,322.
  // ARAP is taken after the medical deductible: (11,322 - 204) x 0.05 = 555.9, shown as 556.
  EXPECT_EQ(premiumLines(q), (std::vector<Line>{{QStringLiteral("Total Manual Premium:"), 12957},
                                                {QStringLiteral("Premium for Inc. Part Two Limits:"), 285},
                                                {QStringLiteral("Unmodified Premium:"), 13242},
                                                {QStringLiteral("Experience Modification:"), -1324},
                                                {QStringLiteral("Total Modified Premium:"), 11918},
                                                {QStringLiteral("Construction Credit:"), -596},
                                                {QStringLiteral("Total Estimated Standard Premium:"), 11322},
                                                {QStringLiteral("Medical Deductible:"), -204},
                                                {QStringLiteral("ARAP:"), 556},
                                                {QStringLiteral("Loss Management:"), -340},
                                                {QStringLiteral("Premium Discount:"), -120},
                                                {QStringLiteral("Expense Constant:"), 340},
                                                {QStringLiteral("Terrorism Charge:"), 148},
                                                {QStringLiteral("DIA Assessment:"), 480},
                                                {QStringLiteral("Fees:"), 150},
                                                {QStringLiteral("Total Estimated Annual Premium:"), 12332}}));
  TWorksheetLines criteria;
  q.AddRatingFactorLines(criteria);
  QStringList texts;
  // Label and text are joined without a separator, so the expected strings also fix the colon that
  // ends each label.
  for (const TWorksheetLine& line : criteria) texts << line.Label + line.Text;
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Employer's Liability Limits:500/500/500"),
                                QStringLiteral("Experience Mod:0.9"), QStringLiteral("Medical Ded:1000"),
                                QStringLiteral("ARAP:1.05"), QStringLiteral("Construction Credit:-5.00")}));
  QStringList fields;
  q.FillAcordPremiumFields(&fields);
  // Each field is a name and a value parted by the first comma. The medical deductible takes a
  // coverage slot with a factor and a premium, while terrorism, loss management and fees go out as
  // numbered text lines.
  EXPECT_EQ(fields, (QStringList{QStringLiteral("OtherCov1,Medical Ded"), QStringLiteral("Factor4,1000"),
                                 QStringLiteral("Premium4,-204"), QStringLiteral("1,Terrorism Charge $148"),
                                 QStringLiteral("2,Loss Mgmt - Factor = -3  Adjustment = -340"),
                                 QStringLiteral("3,Fees: $150")}));
  EXPECT_EQ(q.GetDataItemValue(40), QStringLiteral("-340"));
  // Merit and a minimum: the merit coverage line and the Part Two balance line.
  s->ApplyInput(QStringLiteral("lstMerit"), QStringLiteral("-2"));
  fields.clear();
  q.FillAcordPremiumFields(&fields);
  EXPECT_TRUE(
      fields.contains(QStringLiteral("3,Merit Factor of -2   $") + QString::number(q.Amounts().MeritAdjustment)));
}

TEST_F(StateQuoteHandlers, NewJerseyWorksheetAndFormFields) {
  TQuoteRequest r = request(QStringLiteral("NJ"), 6);
  r.Payrolls = {cls("5403", 150000), cls("8810", 80000)};
  auto s = std::make_unique<TQuoteSession>(r);
  // The order matters: txtExpMod must precede txtConstCredit, which is disabled until the
  // modification differs from 1.00. The check box takes "1" as well as "yes".
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"lstPartTwo", "500/500/500"},
                                                                                   {"txtExpMod", "0.95"},
                                                                                   {"txtConstCredit", "10"},
                                                                                   {"chkManagedCare", "1"},
                                                                                   {"txtPPAPFactor", "1.10"}})
    s->ApplyInput(QLatin1String(name), QLatin1String(value));
  TNJTessaronQuote& q = nj(*s);
  // The text is set on the control directly, not through ApplyInput, so nothing is rated again. It
  // is read when the form fields are filled below and passes through with its hyphens and slash.
  control(*s, "txtNJERN").SetText(QStringLiteral("123-456-789/000"));
  using Line = std::pair<QString, qint32>;
  // Both credits are taken from the modified 17,337 and not from each other: 10% is -1,734 and 5%
  // is -867, leaving 14,736. A managed care credit taken after the construction credit would be
  // only -780. PPAP then works on the standard premium: 14,736 x 0.10 = 1,473.6, shown as 1,474.
  EXPECT_EQ(premiumLines(q), (std::vector<Line>{{QStringLiteral("Total Manual Premium:"), 17891},
                                                {QStringLiteral("Premium for Inc. Part Two Limits:"), 358},
                                                {QStringLiteral("Unmodified Premium:"), 18249},
                                                {QStringLiteral("Experience Modification:"), -912},
                                                {QStringLiteral("Total Modified Premium:"), 17337},
                                                {QStringLiteral("Construction Credit:"), -1734},
                                                {QStringLiteral("Managed Care Credit:"), -867},
                                                {QStringLiteral("Total Estimated Standard Premium:"), 14736},
                                                {QStringLiteral("PPAP Adjustment:"), 1474},
                                                {QStringLiteral("Premium Discount:"), -497},
                                                {QStringLiteral("Expense Constant:"), 260},
                                                {QStringLiteral("Foreign Terrorism Charge:"), 46},
                                                {QStringLiteral("Domestic Terrorism Charge:"), 23},
                                                {QStringLiteral("Uninsured Employers Fund:"), 81},
                                                {QStringLiteral("Assessment:"), 25},
                                                {QStringLiteral("Total Estimated Annual Premium:"), 16148}}));
  QStringList fields;
  q.FillAcordPremiumFields(&fields);
  // The two factors differ in kind: managed care prints its signed rate with four decimals, PPAP
  // the multiplier as its edit shows it.
  EXPECT_EQ(fields, (QStringList{QStringLiteral("OtherCov1,Managed Care"), QStringLiteral("Factor4,-0.0500"),
                                 QStringLiteral("Premium4,-867"), QStringLiteral("OtherCov2,PPAP Adjustment"),
                                 QStringLiteral("Factor9,1.1"), QStringLiteral("Premium9,1474"),
                                 QStringLiteral("AddCov1,Uninsured Empl Fund:  $81"),
                                 QStringLiteral("AddCov2,Terrorism Charge:  $46"),
                                 QStringLiteral("AddCov3,Dom. Terrorism Charge:  $23"),
                                 QStringLiteral("G26,NJ Tax ID #: 123-456-789/000")}));
  // The list is emptied so that the state fields are compared on their own, without the premium
  // fields collected above.
  fields.clear();
  q.FillAcordStateFields(&fields);
  // Construction credit, managed care and premium discount take the numbered Extra slots in that
  // order. The discount has a description and a premium but no factor field.
  EXPECT_EQ(fields, (QStringList{QStringLiteral("NJTaxID,123-456-789/000"), QStringLiteral("Premium11,81"),
                                 QStringLiteral("ExtraD1,Construction"), QStringLiteral("ExtraF1,-10"),
                                 QStringLiteral("ExtraP1,-1734"), QStringLiteral("ExtraD2,Managed Care"),
                                 QStringLiteral("ExtraF2,-0.0500"), QStringLiteral("ExtraP2,-867"),
                                 QStringLiteral("Factor5,1.1"), QStringLiteral("Premium6,1474"),
                                 QStringLiteral("ExtraD3,Premium Discount"), QStringLiteral("ExtraP3,-497")}));
  // Item 41 is the uninsured employers fund and item 150 the PPAP adjustment, both given as plain
  // text without a dollar sign.
  EXPECT_EQ(q.GetDataItemValue(41), QStringLiteral("81"));
  EXPECT_EQ(q.GetDataItemValue(150), QStringLiteral("1474"));
}

TEST_F(StateQuoteHandlers, RunnerRefusals) {
  struct Case {
    const char* title;
    const char* state;
    std::vector<TClassAmount> payrolls;
    std::vector<std::pair<QString, QString>> inputs;
    const char* error;
  };
  const auto in = [](const char* n, const char* v) { return std::pair<QString, QString>(QLatin1String(n), QLatin1String(v)); };
  // The messages are compared word for word, so rewording one in the rating code breaks this
  // table. The "dropped" case uses txtFees, which a Massachusetts plan accepts but a New Jersey
  // plan does not have.
  const std::vector<Case> cases = {
      {"state", "NY", {cls("8810", 1000)}, {}, "Unrecognized State requested.  Unable to continue with quote."},
      {"class", "MA", {cls("9999", 1000)}, {}, "Class 9999 is not available on this plan"},
      {"no classes", "MA", {}, {}, "No premium can be calculated for this quote"},
      {"entry", "MA", {cls("8810", 1000)}, {in("lstPartTwo", "1/2/3")}, "\"1/2/3\" is not an entry of lstPartTwo"},
      {"label", "MA", {cls("8810", 1000)}, {in("lblExpMod", "x")}, "lblExpMod is not a rating input of this plan"},
      {"unknown", "MA", {cls("8810", 1000)}, {in("txtNothing", "1")}, "There is no input txtNothing on this quote"},
      {"dropped", "NJ", {cls("8810", 1000)}, {in("txtFees", "1")}, "There is no input txtFees on this quote"},
      {"number", "MA", {cls("8810", 1000)}, {in("txtExpMod", "abc")}, "'abc' is not a valid floating point value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TQuoteRequest r = request(QLatin1String(c.state), 1);
    r.Payrolls = c.payrolls;
    r.Inputs = c.inputs;
    // RunQuote hands a failure back in the result instead of throwing, unlike ApplyInput on an
    // open session. A refused quote must carry no terms beside its error.
    const TQuoteResult result = RunQuote(r);
    EXPECT_FALSE(result.Rated);
    EXPECT_TRUE(result.Terms.empty());
    EXPECT_EQ(result.Error, QLatin1String(c.error));
  }
  TQuoteRequest late = request(QStringLiteral("MA"), 1);
  // The class itself is valid here; only the date fails, because it lies past the classifications
  // in the rate book.
  late.EffectiveDate = EncodeDate(2031, 1, 1);
  late.Payrolls = {cls("8810", 1000)};
  EXPECT_EQ(RunQuote(late).Error, QStringLiteral("This Date has no valid classifications available"));

  // The part after the hyphen becomes the sub code, and the commas in the amount are dropped.
  const TClassAmount parsed = ParseClassAmount(QStringLiteral("5403-01=1,250,000"));
  EXPECT_EQ(parsed.Code, QStringLiteral("5403"));
  EXPECT_EQ(parsed.SubCode, QStringLiteral("01"));
  EXPECT_EQ(parsed.Amount, 1250000);
  // In turn: no amount, no class code, a negative amount, a fraction, and a number too large to
  // accept.
  for (const char* bad : {"5403", "=100", "5403=-5", "5403=1.5", "5403=99999999999"})
    EXPECT_THROW(ParseClassAmount(QLatin1String(bad)), EQuoteError) << bad;
  // The value is everything after the equals sign, slashes included. An empty name before it is
  // refused.
  EXPECT_EQ(ParseInputAssignment(QStringLiteral("lstPartTwo=500/500/500")).second, QStringLiteral("500/500/500"));
  EXPECT_THROW(ParseInputAssignment(QStringLiteral("=1")), EQuoteError);
}

// A quote without a window whose date crosses the rate change rebuilds its inputs: the
// state binds and hooks the new controls, and the agent's values are kept.
TEST_F(StateQuoteHandlers, InputsRebuiltForAnotherRateSetKeepTheirHandlers) {
  TQuoteRequest r = request(QStringLiteral("MA"), 1);
  r.EffectiveDate = EncodeDate(2026, 6, 1);  // rate set 1
  r.Payrolls = {cls("5403", 100000)};
  TQuoteSession s(r);
  TMATessaronQuote& q = ma(s);
  s.ApplyInput(QStringLiteral("txtLossMgmt"), QStringLiteral("3"));
  // The new date alone is not enough for the checks below; the Rate call that follows has to
  // succeed before the controls are looked up.
  q.SetEffectiveDate(EncodeDate(2026, 8, 1));  // rate set 2
  ASSERT_TRUE(s.Rate());
  // The pointer is fetched only after rating, since rebuilding replaces the controls. It must
  // match the lookup by name, or the state would still be bound to a control that is no longer
  // among the inputs.
  TInputControl* lossManagement = TQuoteTestAccess::txtLossMgmt(q);
  ASSERT_NE(lossManagement, nullptr);
  EXPECT_EQ(lossManagement, q.Inputs().ControlByName(QStringLiteral("txtLossMgmt")));
  EXPECT_DOUBLE_EQ(lossManagement->Value(), -3);
  // Typing 4 and reading -4 proves that the handler is attached to the new control; without it the
  // value would stay at 4.
  s.ApplyInput(QStringLiteral("txtLossMgmt"), QStringLiteral("4"));
  EXPECT_DOUBLE_EQ(lossManagement->Value(), -4);
  // The expected amount is worked out from the quote's own standard premium, so it holds whatever
  // rates the second set brings.
  EXPECT_EQ(q.StateAmounts().LossManagement, RoundHalfAway(q.Amounts().StandardPremium * -0.04));
}

// At the minimum no construction credit, medical deductible, ARAP, loss management or
// premium discount is computed, whatever the inputs say (the golden minimum quote: 325).
TEST_F(StateQuoteHandlers, MassachusettsMinimumTakesNoCreditsOrDeductibles) {
  // At 5.13 per hundred, a payroll of 2,000 earns only 20 x 5.13 = 102.6, far below the minimum.
  auto s = open("MA", 1, {cls("5403", 2000)});
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"lstPartTwo", "500/500/500"},
                                                                                   {"txtConstCredit", "5"},
                                                                                   {"lstMedical", "1000"},
                                                                                   {"txtARAP", "1.05"},
                                                                                   {"txtLossMgmt", "3"}})
    s->ApplyInput(QLatin1String(name), QLatin1String(value));
  TMATessaronQuote& q = ma(*s);
  // This guards the zeros below: they say something only if the quote really was raised to the
  // minimum.
  EXPECT_GT(q.Amounts().BalanceToMinimum, 0);
  const TPremiumAmounts& a = q.Amounts();
  for (qint32 amount : {a.ConstructionCreditAmount, a.MedicalDeductible, a.ARAPAmount, q.StateAmounts().LossManagement,
                        a.PremiumDiscount})
    EXPECT_EQ(amount, 0);
  EXPECT_EQ(q.Amounts().StandardPremium, 325);
  // Charges that follow the standard premium still apply at the minimum: 490 - 325 = 165.
  EXPECT_EQ(q.Amounts().TotalPremium, 490);
}

// Each state answers the base quote's hooks with its own rules: Massachusetts judges the
// expense band without the loss constant; New Jersey's data file has seven class rows,
// "CCurrent" rows for the current classes, and leaves the plan's own classes out.
TEST_F(StateQuoteHandlers, EachStateAnswersTheQuoteHooksWithItsRules) {
  auto m = open("MA", 1, {cls("5403", 100000), cls("8810", 50000)});
  auto n = open("NJ", 1, {cls("5403", 100000), cls("8810", 50000)});
  EXPECT_FALSE(m->Quote().ExpenseBandTakesLossConstant());
  EXPECT_TRUE(n->Quote().ExpenseBandTakesLossConstant());
  for (auto* s : {m.get(), n.get()}) {
    const bool newJersey = s == n.get();
    SCOPED_TRACE(newJersey ? "NJ" : "MA");
    QStringList current;
    ASSERT_TRUE(s->Quote().AcordFields().FillAcordClasses(&current, 0, true));
    // Code and description of each row; New Jersey passes over the clerical row.
    EXPECT_EQ(current.size(), newJersey ? (7 - 1) * 2 : 4 * 2);
    for (const QString& line : current)
      EXPECT_EQ(line.startsWith(QStringLiteral("CCurrent")), newJersey) << line.toStdString();
    QStringList rows;
    ASSERT_TRUE(s->Quote().AcordFields().FillAcordClasses(&rows, 0, false));
    // The comma in front of the code makes the whole field value match, so a longer value that
    // merely ends in the same digits does not count. The lambda reads rows by reference and is
    // called only after they are filled.
    const auto written = [&rows](const QString& code) {
      return std::any_of(rows.begin(), rows.end(), [&](const QString& line) { return line.endsWith("," + code); });
    };
    EXPECT_TRUE(written(QStringLiteral("5403")));
    EXPECT_EQ(written(QStringLiteral("8810")), !newJersey);  // the clerical class is the plan's own
  }
}

// A check box whose factor lies in a tier table the rate book does not hold rates with a
// factor of 0 (never with the marker itself) and the quote says why.
TEST_F(StateQuoteHandlers, ATierMarkedBoxWithoutItsTiersRatesNothingAndSaysSo) {
  QStringList rows = sourceTable(QStringLiteral("tierprem")).split(QLatin1Char('\n'));
  // Only the rows with this prefix go; the rest of the table stays, so the plan can still be
  // opened and rated.
  rows.removeIf([](const QString& row) { return row.startsWith(QStringLiteral("0,6,15,7,")); });
  replaceTable(QStringLiteral("tierprem"), rows.join(QLatin1Char('\n')));
  // The session must be opened after the table is replaced, so that its quote is built from the
  // reduced rate book.
  auto plan6 = open("NJ", 6, {cls("5403", 100000)});
  TNJTessaronQuote& q6 = nj(*plan6);
  ASSERT_NE(TQuoteTestAccess::chkManagedCare(q6), nullptr);
  EXPECT_DOUBLE_EQ(q6.Inputs().GetItemFactor(TQuoteTestAccess::chkManagedCare(q6), 0), 0);
  plan6->ApplyInput(QStringLiteral("chkManagedCare"), QStringLiteral("yes"));
  // With the tiers in place the same entry gives -591, so the 0 comes from the missing rows and
  // not from an unticked box.
  EXPECT_EQ(q6.StateAmounts().ManagedCareCredit, 0);
  QStringList warnings;
  // The reason is looked for in the quote's warnings, not in the session's messages: the entry is
  // accepted and the quote goes on rating.
  for (int i = 0; i < q6.Warnings().Count(); ++i) warnings << q6.Warnings().Items(i).Text;
  EXPECT_TRUE(warnings.contains(QStringLiteral("The rate book holds no managed care credit for this plan")))
      << warnings.join(QLatin1Char('|')).toStdString();
}
