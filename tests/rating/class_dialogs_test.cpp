/*
 * Checks how a rating class fills the values of its dialogs, and what it takes back when the
 * dialog is accepted, cancelled or filled with text that does not read. A scripted dialog copies
 * the values it is shown, lets the test change them as an agent would, and returns the scripted
 * answer; the class then reads the changed values in a fixed order. That order matters, because a
 * value that fails to convert raises an error and leaves the earlier ones set. The tests cover a
 * plain class, a construction class with four payroll entries, and the information dialog in its
 * read-only and editable forms.
 */
#include <gtest/gtest.h>

#include <functional>

#include "QStringPrinter.h"
#include "foundation/Exception.h"
#include "rating/ClassDialogs.h"
#include "rating/NewYorkConstructionClass.h"
#include "rating/TessaronClass.h"

namespace {

// Keeps what each dialog was shown, lets the test play the agent, and answers OK or Cancel.
class ScriptedDialogs : public IClassDialogs {
 public:
  // The answer that the three dialogs return. The callbacks run before it is given, whichever it
  // is, so a test can type something and then cancel.
  bool ok = true;
  // Copies taken before the callback runs, so they keep what the class offered and not what the
  // test typed over it.
  TClassEntryValues shownEntry;
  TContractorEntryValues shownContractor;
  TClassInfoValues shownInfo;
  bool shownEditable = false;
  // Left unset, a callback changes nothing and the dialog returns the values just as it was shown
  // them.
  std::function<void(TClassEntryValues&)> onEntry;
  std::function<void(TContractorEntryValues&)> onContractor;
  std::function<void(TClassInfoValues&)> onInfo;

  bool EditClass(TClassEntryValues& values) override {
    shownEntry = values;
    if (onEntry) onEntry(values);
    return ok;
  }
  bool EditContractorClass(TContractorEntryValues& values) override {
    shownContractor = values;
    if (onContractor) onContractor(values);
    return ok;
  }
  bool ShowClassInfo(TClassInfoValues& values, bool editable) override {
    shownInfo = values;
    shownEditable = editable;
    if (onInfo) onInfo(values);
    return ok;
  }
};

// The sample class has blanks round its phrase, so the dialogs' trimming can be seen, and rates
// that fit together: 0.40 x 0.9 = 0.36. It has no payroll and no employees until a test sets them.
std::unique_ptr<TTessaronClass> clerical() {
  auto item = TTessaronClass::Create(TTessaronClass::PayrollRated);
  item->Code = QStringLiteral("8810");
  item->Phrase = QStringLiteral(" CLERICAL OFFICE ");
  item->ParentCode = QStringLiteral("8800");
  item->StateRate = 0.40;
  item->CarrierRate = 0.36;
  item->Deviation = 0.9;
  item->LossConstant = 25;
  item->TableH = 3;
  item->MinimumPremium = 192;
  return item;
}

TEST(ClassEntry, ShowsTheClassAndSetsPayrollThenEmployeesOnOk) {
  auto item = clerical();
  item->SetEmployees(2);
  ScriptedDialogs dialogs;
  // A payroll with a half and a count with blanks round it, to show rounding and trimming on the
  // way back.
  dialogs.onEntry = [](TClassEntryValues& v) {
    v.Payroll = 12500.5;
    v.EmployeesText = QStringLiteral(" 4 ");
  };
  EXPECT_TRUE(item->Edit(dialogs));
  EXPECT_EQ(dialogs.shownEntry.Caption, QStringLiteral("CLERICAL OFFICE*"));
  EXPECT_EQ(dialogs.shownEntry.EmployeesText, QStringLiteral("2"));
  // The class had no payroll when the dialog opened, and that turns this on.
  EXPECT_TRUE(dialogs.shownEntry.IfAny);
  EXPECT_EQ(item->Payroll, 12501);  // rounded half away
  EXPECT_EQ(item->Employees, 4);
  EXPECT_EQ(item->Premium, 45);  // 12,501 x 0.36 / 100
  EXPECT_EQ(item->PayrollText, QStringLiteral("$12,501"));
}

TEST(ClassEntry, IfAnyIsOffForAPayrollAndForASurveyClass) {
  // A payroll alone switches IfAny off, and so does the survey flag with no payroll at all.
  struct {
    qint32 payroll;
    bool survey;
    bool ifAny;
  } cases[] = {{0, false, true}, {1000, false, false}, {0, true, false}};
  for (const auto& c : cases) {
    auto item = clerical();
    item->IsSurvey = c.survey;
    item->SetPayroll(c.payroll);
    ScriptedDialogs dialogs;
    // Cancelled, because only the values offered to the dialog matter here.
    dialogs.ok = false;
    EXPECT_FALSE(item->Edit(dialogs));
    EXPECT_EQ(dialogs.shownEntry.IfAny, c.ifAny) << c.payroll << c.survey;
  }
}

TEST(ClassEntry, CancelChangesNothing) {
  auto item = clerical();
  item->SetPayroll(1000);
  ScriptedDialogs dialogs;
  dialogs.ok = false;
  // The test does change the dialog's values, so the unchanged class proves that they are dropped
  // on Cancel.
  dialogs.onEntry = [](TClassEntryValues& v) {
    v.Payroll = 5;
    v.EmployeesText = QStringLiteral("9");
  };
  EXPECT_FALSE(item->Edit(dialogs));
  EXPECT_EQ(item->Payroll, 1000);
  EXPECT_EQ(item->Employees, 0);
}

TEST(ClassEntry, EmployeesThatAreNotANumberRaiseAfterThePayrollIsSet) {
  auto item = clerical();
  ScriptedDialogs dialogs;
  dialogs.onEntry = [](TClassEntryValues& v) {
    v.Payroll = 2000;
    v.EmployeesText = QStringLiteral("two");
  };
  // The payroll is stored before the employees are converted, and it is not taken back when the
  // conversion fails. A caller that catches the error has a class with the new payroll of 2,000
  // and the old count.
  EXPECT_THROW(item->Edit(dialogs), EConvertError);
  EXPECT_EQ(item->Payroll, 2000);
  EXPECT_EQ(item->Employees, 0);
}

TEST(ContractorEntry, ShowsTheFourEntriesAndReadsThemBack) {
  auto item = TTessaronClass::Create<TNewYorkConstructionClass>(TTessaronClass::PayrollRated);
  item->Phrase = QStringLiteral("CARPENTRY");
  item->StateRate = 10.0;
  item->CarrierRate = 8.0;
  // Entries are numbered from 1 on the class but from 0 in the dialog's lists, so entry 2 turns up
  // below as EntryPayrolls[1].
  item->SetEntryPayroll(2, 700);
  ScriptedDialogs dialogs;
  dialogs.onContractor = [](TContractorEntryValues& v) {
    // Each amount is rounded by itself: 1,000.4 to 1,000 and 2,000.5 to 2,001. The total of
    // 3,500.9 becomes 3,501, which is also the sum of the rounded entries.
    v.EntryPayrolls = {1000.4, 0, 2000.5, 500};
    v.TotalPayroll = 3500.9;
    v.EmployeesText = QStringLiteral("6");
  };
  EXPECT_TRUE(item->Edit(dialogs));
  const TContractorEntryValues& shown = dialogs.shownContractor;
  EXPECT_EQ(shown.Caption, QStringLiteral("CARPENTRY"));
  ASSERT_EQ(shown.EntryNames.size(), 4);
  EXPECT_EQ(shown.EntryNames[3], QStringLiteral("Residential Payroll"));
  EXPECT_EQ(shown.EntrySeparators[1], QStringLiteral(" and "));
  EXPECT_DOUBLE_EQ(shown.EntryPayrolls[1], 700);
  EXPECT_DOUBLE_EQ(shown.TotalPayroll, 700);
  EXPECT_EQ(item->GetEntryPayroll(1), 1000);
  EXPECT_EQ(item->GetEntryPayroll(2), 0);
  EXPECT_EQ(item->GetEntryPayroll(3), 2001);
  EXPECT_EQ(item->GetPayroll(), 3501);
  EXPECT_EQ(item->Payroll, 3501);
  EXPECT_EQ(item->Employees, 6);
  EXPECT_EQ(item->GetPremium(), 280);  // 3,501 x 8 / 100, kept as the entry premium
  // The plain Premium field stays 0 for this class, so its premium has to be read through
  // GetPremium().
  EXPECT_EQ(item->Premium, 0);
}

TEST(ClassInformation, ShowsTheValuesReadOnlyAndChangesNothing) {
  auto item = clerical();
  item->HasConstructionCredit = true;
  ScriptedDialogs dialogs;
  // The change is made even though the dialog is read-only, to show that the class ignores it.
  dialogs.onInfo = [](TClassInfoValues& v) { v.Code = QStringLiteral("9999"); };
  // False comes back although the scripted answer is OK, so a read-only dialog does not report a
  // change.
  EXPECT_FALSE(item->ShowInfo(dialogs, false));
  const TClassInfoValues& shown = dialogs.shownInfo;
  EXPECT_FALSE(dialogs.shownEditable);
  EXPECT_EQ(shown.Phrase, QStringLiteral("CLERICAL OFFICE*"));
  EXPECT_EQ(shown.Code, QStringLiteral("8810"));
  EXPECT_EQ(shown.StateRate, QStringLiteral("0.40"));
  EXPECT_EQ(shown.CarrierRate, QStringLiteral("0.36"));
  EXPECT_EQ(shown.LossConstant, QStringLiteral("25"));
  EXPECT_EQ(shown.TableH, QStringLiteral("3"));
  EXPECT_EQ(shown.ConstructionCredit, QStringLiteral("Yes"));
  EXPECT_EQ(shown.MinimumPremium, QStringLiteral("192"));
  EXPECT_EQ(item->Code, QStringLiteral("8810"));
}

TEST(ClassInformation, EditedValuesAreReadBackAndRateThePayroll) {
  auto item = clerical();
  // The payroll is set first so that the new rates have something to work on when they are read
  // back.
  item->SetPayroll(10000);
  ScriptedDialogs dialogs;
  dialogs.onInfo = [](TClassInfoValues& v) {
    v.Phrase = QStringLiteral("  BACK OFFICE ");
    v.Code = QStringLiteral(" 8811 ");
    v.StateRate = QStringLiteral("0.50");
    v.CarrierRate = QStringLiteral("0.45");
    v.LossConstant = QStringLiteral("30");
    v.TableH = QStringLiteral("4");
    v.MinimumPremium = QStringLiteral("250");
    v.ConstructionCredit = QStringLiteral("yes");
  };
  EXPECT_TRUE(item->ShowInfo(dialogs, true));
  EXPECT_TRUE(dialogs.shownEditable);
  EXPECT_EQ(item->Phrase, QStringLiteral("BACK OFFICE"));
  EXPECT_EQ(item->Code, QStringLiteral("8811"));
  EXPECT_DOUBLE_EQ(item->StateRate, 0.50);
  EXPECT_DOUBLE_EQ(item->CarrierRate, 0.45);
  EXPECT_EQ(item->LossConstant, 30);
  EXPECT_EQ(item->TableH, 4);
  EXPECT_EQ(item->MinimumPremium, 250);
  EXPECT_TRUE(item->HasConstructionCredit);
  EXPECT_DOUBLE_EQ(item->Deviation, 0.9);
  // Both premiums follow from the new rates: 10,000 x 0.45 / 100 = 45 for the carrier and 10,000 x
  // 0.50 / 100 = 50 for the state.
  EXPECT_EQ(item->Premium, 45);
  EXPECT_EQ(item->StatePremium, 50);
}

TEST(ClassInformation, AValueThatDoesNotReadKeepsThoseBeforeIt) {
  auto item = clerical();
  ScriptedDialogs dialogs;
  dialogs.onInfo = [](TClassInfoValues& v) {
    v.Code = QStringLiteral("8812");
    v.StateRate = QStringLiteral("0.55");
    v.CarrierRate = QStringLiteral("");
    v.ConstructionCredit = QStringLiteral("No");
  };
  // The code and the state rate are read ahead of the empty carrier rate and stay changed; the
  // carrier rate keeps its 0.36.
  EXPECT_THROW(item->ShowInfo(dialogs, true), EConvertError);
  EXPECT_EQ(item->Code, QStringLiteral("8812"));
  EXPECT_DOUBLE_EQ(item->StateRate, 0.55);
  EXPECT_DOUBLE_EQ(item->CarrierRate, 0.36);

  // The loss constant has to be a whole number, so 2.5 is refused and not rounded. The carrier
  // rate is no obstacle this time, as the dialog is filled afresh from the class.
  dialogs.onInfo = [](TClassInfoValues& v) { v.LossConstant = QStringLiteral("2.5"); };
  EXPECT_THROW(item->ShowInfo(dialogs, true), EConvertError);
  EXPECT_EQ(item->LossConstant, 25);
}

}  // namespace
