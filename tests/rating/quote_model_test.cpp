/*
 * Exercises the quote object together with the inputs, classes, worksheet fonts and form windows
 * around it. The main paths are rating data handed from one quote to another, and user-made
 * classes that are created, renamed, re-sorted and deleted. Most tests build a Massachusetts quote
 * from the shared fixture, change it and read its state back. Dialogs and windows are replaced by
 * objects that record what they were asked, so nothing has to be shown.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "QStringPrinter.h"
#include "QuoteFixture.h"
#include "RecordingServices.h"
#include "rating/ClassListUtils.h"
#include "rating/ModelInputControl.h"
#include "rating/QuoteInputs.h"
#include "rating/QuoteWorksheet.h"

namespace {

class QuoteModel : public QuoteFixture {
 protected:
  // Fills the context by hand so that the carry-over can be passed to Create. The context points
  // at the fixture's database and store, and the log callback captures the fixture, so the quote
  // must not outlive the test.
  std::unique_ptr<TTestQuote> carryingQuote(TTessaronRatingData* carryOver, TDateTime today) {
    TQuoteContext context;
    context.Database = database.get();
    context.ProgramFolder = programFolder();
    context.DataFolder = dataFolder();
    context.Store = &store;
    context.Log = [this](const QString& text) { log << text; };
    context.Today = [today] { return today; };
    // The header is passed to Create in the last argument, so its state has to be set first.
    lob.State = QStringLiteral("MA");
    return TTessaronQuote::Create<TTestQuote>(context, 1, carryOver, lob);
  }
};

TEST(QuoteBase, DefinitionsAskTheQuote) {
  TQuote quote(0);
  ASSERT_EQ(quote.Definitions().AlternateDataSource, &quote.AlternateDataSource());
  // The data source refers back to this very quote, not to a copy, so lookups through it see the
  // quote's current state.
  EXPECT_EQ(&quote.AlternateDataSource().Quote, &quote);
  EXPECT_NE(quote.ImportInfo().Root, nullptr);
  EXPECT_EQ(quote.DataValues().Count(), 0);
}

TEST_F(QuoteModel, RatingDataFollowsTheActiveClassesAndIsTakenOverByAnotherQuote) {
  const TDateTime day = EncodeDate(2026, 12, 1);
  auto earlier = loadedQuote(QStringLiteral("MA"), 1, day);
  EXPECT_EQ(earlier->GetCarryOver(), nullptr);
  // Kept as a reference on purpose: the later checks look at this same object after the quote has
  // changed.
  TTessaronRatingData& data = earlier->GetRatingData();
  EXPECT_TRUE(data.Classes.empty());
  EXPECT_EQ(data.Controls, earlier->Inputs().GetControlInterface());

  TTessaronClass& clerical = *earlier->GetClericalClass();
  clerical.SetPayroll(30000);
  clerical.SetEmployees(3);
  ASSERT_TRUE(earlier->AddClass(clerical));
  earlier->Inputs().Load();
  ASSERT_NE(earlier->Inputs().Bound().txtExpMod, nullptr);
  earlier->Inputs().Bound().txtExpMod->SetValue(1.2);
  // Asked again: the same object, refreshed.
  EXPECT_EQ(&earlier->GetRatingData(), &data);
  ASSERT_EQ(data.Classes.size(), 1u);
  // The rating data holds a pointer to the quote's own class, not a copy. The earlier quote must
  // therefore stay alive while another one restores from its data.
  EXPECT_EQ(data.Classes[0], &clerical);

  auto later = carryingQuote(&data, day);
  EXPECT_EQ(later->GetCarryOver(), &data);
  // The inputs are loaded before restoring, so that the box for the experience modifier exists
  // when 1.2 is put into it.
  later->Inputs().Load();
  ASSERT_TRUE(later->RestoreFromCarryOver());
  ASSERT_EQ(later->ActiveClasses().Count(), 1);
  // The later quote activates its own clerical class and takes over the payroll; it does not adopt
  // the earlier quote's object.
  EXPECT_EQ(later->ActiveClasses()[0], later->GetClericalClass());
  EXPECT_EQ(later->ActiveClasses()[0]->GetPayroll(), 30000);
  EXPECT_DOUBLE_EQ(later->Inputs().Bound().txtExpMod->Value(), 1.2);

  // An ordinary quote has nothing to take over.
  auto plain = makeQuote(QStringLiteral("MA"), 1, day);
  EXPECT_FALSE(plain->RestoreFromCarryOver());
}

TEST_F(QuoteModel, OfTwoInputsSavedUnderOneNumberTheLaterIsKept) {
  auto quote = loadedQuote(QStringLiteral("MA"), 1, EncodeDate(2026, 12, 1));
  quote->Inputs().Load();
  TControlInterface& controls = *quote->Inputs().GetControlInterface();
  std::vector<TControlSpec*> saved;
  // Picks active inputs that have a storage number and a control, all of one kind, so two of them
  // can be given comparable numeric values. They keep the order of Specs, which decides which is
  // the later.
  for (const auto& spec : controls.Specs)
    if (spec->Active && spec->DataField > 0 && spec->Control && spec->Kind() == TInputKind::CurrencyEdit)
      saved.push_back(spec.get());
  ASSERT_GE(saved.size(), 2u);
  // Forces the clash: both inputs now save under the first one's number, with 1.1 and 2.2 to tell
  // them apart.
  saved[1]->DataField = saved[0]->DataField;
  saved[0]->Control->SetValue(1.1);
  saved[1]->Control->SetValue(2.2);
  const auto values = quote->Inputs().StoredValues();
  // What the second input alone would store. Comparing with this avoids writing its text format
  // into the test.
  const TStoredValue kept = TControlInterface::GetStoredValue(*saved[1]);
  ASSERT_TRUE(values.count(saved[0]->DataField));
  EXPECT_EQ(values.at(saved[0]->DataField).Text, kept.Text);
  EXPECT_DOUBLE_EQ(values.at(saved[0]->DataField).Number, kept.Number);
}

}  // namespace

namespace {

// Plays the user's part in the dialog. It keeps a copy of the values as they arrived, before
// changing any, so a test can check what the user would have seen. The title is written even when
// ok is false, which lets the cancel case prove that the caller drops it. A chooseParent of -1
// leaves the proposed parent as it is.
struct ScriptedSubClassDialog : ISubClassDialog {
  bool EditSubClass(TSubClassEntryValues& values) override {
    shown = values;
    if (chooseParent >= 0) values.ParentIndex = chooseParent;
    values.Title = title;
    return ok;
  }
  bool ok = true;
  int chooseParent = -1;
  QString title;
  TSubClassEntryValues shown;
};

TEST_F(QuoteModel, EditUserSubClassMakesOrRenamesOnOkOnly) {
  auto quote = loadedQuote(QStringLiteral("MA"), 1, EncodeDate(2026, 12, 1));
  QStringList lines;
  std::vector<TTessaronClass*> parents;
  GetClassListLines(lines, parents, *quote->AvailableClasses(), true, false);
  TTessaronClass& clerical = *quote->GetClericalClass();
  // If the class is not found, the index equals the size of the list, which the next assertion
  // catches.
  const int clericalIndex = int(std::find(parents.begin(), parents.end(), &clerical) - parents.begin());
  ASSERT_LT(clericalIndex, int(parents.size()));

  ScriptedSubClassDialog dialog;
  dialog.title = QStringLiteral("  back office ");
  std::unique_ptr<TTessaronClass> created;
  // A null existing class asks for a new one, returned through the last argument. The typed title
  // is trimmed and put in capitals: "  back office " becomes "BACK OFFICE".
  ASSERT_TRUE(EditUserSubClass(dialog, lines, parents, clericalIndex, nullptr, created));
  EXPECT_TRUE(dialog.shown.Title.isEmpty());
  EXPECT_EQ(dialog.shown.Parents, lines);
  EXPECT_EQ(dialog.shown.ParentIndex, clericalIndex);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Phrase, QStringLiteral("BACK OFFICE"));
  EXPECT_EQ(created->ParentCode, clerical.Code);
  EXPECT_EQ(created->ParentSubCode, clerical.SubCode);
  // The new class is tied to its parent by the parent's code and sub-code; its own sub-code is
  // still empty at this point.
  EXPECT_TRUE(created->SubCode.isEmpty());
  EXPECT_EQ(created->CalcType, clerical.CalcType);

  // Renaming an existing one shows its phrase first.
  dialog.title = QStringLiteral("front desk");
  std::unique_ptr<TTessaronClass> none;
  // With an existing class given, the phrase is changed in place and the last argument stays null.
  ASSERT_TRUE(EditUserSubClass(dialog, lines, parents, clericalIndex, created.get(), none));
  EXPECT_EQ(dialog.shown.Title, QStringLiteral("BACK OFFICE"));
  EXPECT_EQ(created->Phrase, QStringLiteral("FRONT DESK"));
  EXPECT_EQ(none, nullptr);

  // Cancel changes nothing; a new one without a parent is not made.
  dialog.ok = false;
  dialog.title = QStringLiteral("other");
  EXPECT_FALSE(EditUserSubClass(dialog, lines, parents, clericalIndex, created.get(), none));
  EXPECT_EQ(created->Phrase, QStringLiteral("FRONT DESK"));
  dialog.ok = true;
  EXPECT_FALSE(EditUserSubClass(dialog, lines, parents, -1, nullptr, none));
  EXPECT_EQ(none, nullptr);
}

TEST_F(QuoteModel, RenamedActiveUserClassMovesToItsPlaceInThePhraseOrder) {
  auto quote = makeQuote(QStringLiteral("MA"), 1, EncodeDate(2026, 12, 1), true);
  ASSERT_TRUE(quote->LoadClassList());
  // The phrase is chosen to sort first, so the rename to "zzz desk" has to move the class from
  // index 0 to index 2.
  TTessaronClass& desk = quote->AddUserClass(MakeUserSubClass(*quote->GetClericalClass(), QStringLiteral("aaa desk")));
  desk.SetPayroll(10000);
  quote->GetClericalClass()->SetPayroll(20000);
  quote->GetSalesClass()->SetPayroll(30000);
  ASSERT_TRUE(quote->AddClass(desk));
  ASSERT_TRUE(quote->AddClass(*quote->GetClericalClass()));
  ASSERT_TRUE(quote->AddClass(*quote->GetSalesClass()));
  ASSERT_EQ(quote->ActiveClasses()[0], &desk);

  ScriptedSubClassDialog dialog;
  dialog.title = QStringLiteral("zzz desk");
  std::unique_ptr<TTessaronClass> none;
  // Renaming works with empty lists and no parent, unlike making a new class, which is refused
  // without one.
  ASSERT_TRUE(EditUserSubClass(dialog, {}, {}, -1, &desk, none));
  // EditUserSubClass is not handed the quote, so this is the step that puts the active list back
  // in order.
  quote->SaveUserClass(desk);
  ASSERT_EQ(quote->ActiveClasses().Count(), 3);
  EXPECT_EQ(quote->ActiveClasses()[2], &desk);
  // The comparison is strict, so neighbours that compare equal would fail as well.
  for (int i = 1; i < quote->ActiveClasses().Count(); ++i)
    EXPECT_LT(CompareClassesByPhrase(quote->ActiveClasses()[i - 1], quote->ActiveClasses()[i]), 0);
  EXPECT_EQ(desk.GetPayroll(), 10000);
  EXPECT_TRUE(window.calls.contains(QStringLiteral("Recalculate")));
  // A class added afterwards still finds its place.
  TTessaronClass& drivers = *quote->GetDriversClass();
  ASSERT_TRUE(quote->AddClass(drivers));
  for (int i = 1; i < quote->ActiveClasses().Count(); ++i)
    EXPECT_LT(CompareClassesByPhrase(quote->ActiveClasses()[i - 1], quote->ActiveClasses()[i]), 0);
}

}  // namespace

namespace {

TEST(WorksheetFont, StylesSetOnTheCanvas) {
  struct Case {
    TWorksheetFont font;
    bool bold, italic;
  };
  for (const Case& c : {Case{TWorksheetFont::Regular, false, false}, Case{TWorksheetFont::Bold, true, false},
                        Case{TWorksheetFont::Italic, false, true}, Case{TWorksheetFont::BoldItalic, true, true}}) {
    RecordingCanvas canvas;
    // The canvas starts with the opposite of both expected styles, so SetFont must set each flag
    // explicitly. Regular, for example, has to switch off bold and italic left by earlier text.
    canvas.SetFontStyle(!c.bold, !c.italic);
    TQuoteWorksheet::SetFont(canvas, c.font);
    EXPECT_EQ(canvas.bold, c.bold) << int(c.font);
    EXPECT_EQ(canvas.italic, c.italic) << int(c.font);
  }
}

}  // namespace

namespace {

TEST_F(QuoteModel, DeletingTheLastActiveUserClassLeavesNoPremium) {
  auto quote = makeQuote(QStringLiteral("MA"), 1, EncodeDate(2026, 12, 1), true);
  ASSERT_TRUE(quote->LoadClassList());
  TTessaronClass& added = quote->AddUserClass(MakeUserSubClass(*quote->GetClericalClass(), QStringLiteral("desk")));
  added.SetPayroll(100000);
  ASSERT_TRUE(quote->AddClass(added));
  ASSERT_TRUE(quote->CalculatePremium());
  // Without a premium to begin with, the zeros checked after the deletion would prove nothing.
  ASSERT_NE(quote->Amounts().TotalPremium, 0);
  // Forgets the calls made so far, so the one looked for below can only come from the deletion.
  window.calls.clear();
  // This was the one active class. Its removal must reset the amounts instead of leaving the last
  // calculated premium standing.
  quote->DeleteUserClass(added);
  EXPECT_EQ(quote->Amounts().TotalPremium, 0);
  EXPECT_EQ(quote->Amounts().ManualPremium, 0);
  EXPECT_TRUE(window.calls.contains(QStringLiteral("ShowPremiumNotAvailable")));
}

}  // namespace

namespace {

TEST_F(QuoteModel, FormWindowOpensOnTheApplicationOrThePoolApplication) {
  // Records the quote and mode of each request: 1 comes from ShowAcordForm and 2 from
  // PrintPoolApplication.
  struct Windows : IAcordFormWindow {
    void OpenAcordForm(TTessaronQuote& quote, int mode) override { opened.push_back({&quote, mode}); }
    std::vector<std::pair<TTessaronQuote*, int>> opened;
  } windows;
  auto quote = makeQuote(QStringLiteral("MA"), 1, EncodeDate(2026, 12, 1));
  quote->ShowAcordForm(windows);
  quote->PrintPoolApplication(windows);
  ASSERT_EQ(windows.opened.size(), 2u);
  // The cast gives both pairs the same type; quote.get() alone is a pointer to the derived test
  // quote.
  EXPECT_EQ(windows.opened[0], std::make_pair(static_cast<TTessaronQuote*>(quote.get()), 1));
  EXPECT_EQ(windows.opened[1], std::make_pair(static_cast<TTessaronQuote*>(quote.get()), 2));
}

}  // namespace
