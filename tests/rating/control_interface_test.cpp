// The rating inputs without a window: control sets of the demonstration rate book,
// placement, finders, stored values, copying and the value rules.
#include <gtest/gtest.h>

#include "InputSets.h"
#include "QStringPrinter.h"
#include "RecordingInteraction.h"
#include "rating/ModelInputControl.h"
#include "rating/RateBookError.h"
#include "rating/SeekKey.h"

using namespace inputsets;

namespace {

// The owner is declared ahead of the control set, so it is destroyed after the controls that were
// made with it.
class ControlSets : public RateBookFixture {
 protected:
  TModelControlOwner owner;
  TControlInterface controls;
};

TEST_F(ControlSets, MassachusettsAndNewJerseyInputsWithoutAWindow) {
  open();
  // What one state's form must hold: the input names in the order of their rows, and for each list
  // its number of entries and the entry chosen at the start.
  struct Case {
    int state;
    QStringList names;
    std::vector<DefaultChoice> defaults;
  };
  for (const Case& c : {Case{MA, kMassachusettsNames, kMassachusettsDefaults},
                        Case{NJ, kNewJerseyNames, kNewJerseyDefaults}}) {
    for (int rateSet : {1, 2}) {
      SCOPED_TRACE(QStringLiteral("state %1 rate set %2").arg(c.state).arg(rateSet).toStdString());
      // Four sets are loaded into the same object one after another. Each load has to drop the set
      // before it, or the list of names would grow and the next comparison would fail.
      loadSet(controls, *database, &owner, c.state, rateSet);
      // Stops the test on a difference, since the checks below would only repeat the same failure
      // for each input.
      ASSERT_EQ(namesOf(controls), c.names);
      for (const auto& spec : controls.Specs) {
        ASSERT_NE(spec->Control, nullptr);
        EXPECT_TRUE(spec->Active);
        EXPECT_EQ(spec->Control->Name(), spec->Name);
        // The number in the row's type column and the control's kind have to match one to one,
        // because the row's number is what decides which control is made.
        EXPECT_EQ(int(spec->Control->Kind()), spec->ControlType);
        EXPECT_EQ(spec->Control->Bounds(), QRect(spec->Left, spec->Top, spec->Width, spec->Height));
        EXPECT_TRUE(spec->Control->Visible());
      }
      for (const DefaultChoice& d : c.defaults) {
        const TInputControl* list = controls.GetComboByName(QString::fromLatin1(d.name));
        ASSERT_NE(list, nullptr) << d.name;
        EXPECT_EQ(list->ItemCount(), d.count) << d.name;
        EXPECT_EQ(list->Text(), QString::fromLatin1(d.text)) << d.name;
        ASSERT_NE(list->SelectedItemData(), nullptr);
        // Both rate sets may offer the same texts, so the year on the chosen entry is what shows
        // that the list was filled from the right one.
        EXPECT_EQ(list->SelectedItemData()->Year, rateSet);
      }
    }
  }
}

// The premium detail of both states and rate sets: read-only amount boxes, each naming a
// quote data item, the total (item 16) the lowest of them.
TEST_F(ControlSets, ThePremiumDetailFormEndsWithTheTotal) {
  open();
  for (int state : {MA, NJ}) {
    for (int rateSet : {1, 2}) {
      // Gives one number for both, so state 13 with rate set 2 reads 132 in a failure message.
      SCOPED_TRACE(state * 10 + rateSet);
      // The argument 2 picks the form here, where the tests further down that load a single form
      // of their own tables pass its number in the same place.
      controls.LoadControls(*database->WCINPUTS, *database->INP_DATA, &owner, false, rateSet, 2, rateSet, state);
      const TControlSpec* total = nullptr;
      int boxes = 0;
      int lowest = 0;
      for (const auto& spec : controls.Specs) {
        if (spec->Kind() != TInputKind::CurrencyEdit) continue;
        ++boxes;
        EXPECT_TRUE(spec->Control->ReadOnly()) << spec->Name.toStdString();
        EXPECT_GT(spec->Value, 0) << spec->Name.toStdString();
        // This pointer reaches into the loaded set and holds only until the next LoadControls, so
        // it is declared inside the loop.
        if (spec->Value == 16) total = spec.get();
        // Top grows downwards, so the lowest box on the form is the one with the greatest Top.
        lowest = qMax(lowest, spec->Top);
      }
      // With a single box the total would be the lowest by itself and the last check would prove
      // nothing.
      EXPECT_GE(boxes, 2);
      ASSERT_NE(total, nullptr);
      EXPECT_EQ(total->Top, lowest);
    }
  }
}

TEST_F(ControlSets, RowsAreReadAsTheTableHoldsThem) {
  open();
  loadSet(controls, *database, &owner, NJ, 1);
  const TControlSpec* nj = controls.FindSpecByName(QStringLiteral("txtNJERN"));
  ASSERT_NE(nj, nullptr);
  EXPECT_EQ(nj->Kind(), TInputKind::MaskEdit);
  EXPECT_EQ(nj->Mask, QStringLiteral("999-999-999/999;1;_"));
  // This is the length of the filled-in number: twelve digits, two hyphens and a slash. The parts
  // of the mask after the first semicolon do not count.
  EXPECT_EQ(nj->MaxLength, 15);
  EXPECT_EQ(nj->DataField, 6);
  EXPECT_EQ(nj->Index, 11);
  EXPECT_EQ(nj->FormID, 1);
  const TControlSpec* care = controls.FindSpecByName(QStringLiteral("chkManagedCare"));
  ASSERT_NE(care, nullptr);
  // A negative number in the Value column is kept exactly as the row has it.
  EXPECT_DOUBLE_EQ(care->Value, -9998);
  EXPECT_EQ(care->Caption, QStringLiteral("Managed Care Credit"));
  EXPECT_FALSE(care->Control->Checked());
  const TInputControl* ppap = controls.GetEditByName(QStringLiteral("txtPPAPFactor"));
  EXPECT_EQ(ppap->Text(), QStringLiteral("1"));  // the edit text drops trailing zeros
  EXPECT_DOUBLE_EQ(ppap->Value(), 1.0);
  // The format and tab order are not reached through the general control type, so the test goes
  // down to the model control that the windowless owner makes.
  const auto* model = dynamic_cast<const TModelInputControl*>(ppap);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->DecimalPlaces, 3u);
  EXPECT_EQ(model->DisplayFormat, QStringLiteral("0.000"));
  EXPECT_EQ(model->TabOrder, 6);
}

TEST_F(ControlSets, WithoutAnOwnerOnlyTheRowsAreRead) {
  open();
  // Passing no owner reads the rows but makes no controls. This suits code that needs only the
  // descriptions, and such code must not use Control.
  loadSet(controls, *database, nullptr, MA, 1);
  ASSERT_EQ(namesOf(controls), kMassachusettsNames);
  for (const auto& spec : controls.Specs) {
    EXPECT_EQ(spec->Control, nullptr);
    EXPECT_TRUE(spec->Active);  // the row's Active column
  }
  // The two finders part ways here: one looks for a control and finds none, the other finds the
  // row of the same name.
  EXPECT_EQ(controls.FindControlByName(QStringLiteral("txtExpMod")), nullptr);
  EXPECT_NE(controls.FindSpecByName(QStringLiteral("txtExpMod")), nullptr);
}

TEST_F(ControlSets, AMissingSetLoadsNothingAndClearsTheOldOne) {
  open();
  loadSet(controls, *database, &owner, MA, 1);
  // Makes sure there was a set to clear, since an empty result below would otherwise say nothing.
  ASSERT_FALSE(controls.Specs.empty());
  // No row has ID 99. The load raises no error, so a caller has to look at Specs to notice that
  // the set does not exist.
  loadSet(controls, *database, &owner, 99, 1);
  EXPECT_TRUE(controls.Specs.empty());
}

TEST_F(ControlSets, ANegativeFormIdReadsEveryFormOfThePair) {
  // The first three columns are the ID, the second ID and the form. Rows A and B share the pair 13
  // and 1 on forms 1 and 2, while C has 2 as its second ID. The table is replaced before the
  // database is opened.
  replaceTable(QStringLiteral("WCINPUTS"), kInputsHeader + QStringLiteral(
      "13,1,1,1,T,A:,lblA,1,8,12,13,150,0,0,,0,T,T,F,F,0,0\n"
      "13,1,2,1,T,B:,lblB,1,8,12,13,150,0,0,,0,T,T,F,F,0,0\n"
      "13,2,1,1,T,C:,lblC,1,8,12,13,150,0,0,,0,T,T,F,F,0,0\n"));
  open();
  controls.LoadControls(*database->WCINPUTS, *database->INP_DATA, &owner, false, 1, -1, 1, 13);
  // A form of -1 leaves the form out of the comparison but not the second ID, so C is still left
  // out.
  EXPECT_EQ(namesOf(controls), (QStringList{"lblA", "lblB"}));
  controls.LoadControls(*database->WCINPUTS, *database->INP_DATA, &owner, false, 1, 2, 1, 13);
  EXPECT_EQ(namesOf(controls), QStringList{"lblB"});
}

TEST_F(ControlSets, NegativeTopPlacesARowBelowTheLastVisibleControl) {
  // A negative Top is a distance below the control before it. B comes to 120 + 30 = 150, C to 150
  // + 28 = 178 and D to 178 + 10 = 188. The hidden row at 500 and the inactive one at 900 would
  // push these far down if they were counted.
  replaceTable(QStringLiteral("WCINPUTS"), kInputsHeader + QStringLiteral(
      "13,1,1,1,T,A:,lblA,1,8,120,13,150,0,0,,0,T,T,F,F,0,0\n"
      "13,1,1,2,T,B:,lblB,1,8,-30,13,150,0,0,,0,T,T,F,F,0,0\n"
      "13,1,1,3,T,Hidden:,lblHidden,1,8,500,13,150,0,0,,0,T,F,F,F,0,0\n"
      "13,1,1,4,T,C:,lblC,1,8,-28,13,150,0,0,,0,T,T,F,F,0,0\n"
      "13,1,1,5,F,Off:,lblOff,1,8,900,13,150,0,0,,0,T,T,F,F,0,0\n"
      "13,1,1,6,T,D:,lblD,1,8,-10,13,150,0,0,,0,T,T,F,F,0,0\n"));
  open();
  controls.LoadControls(*database->WCINPUTS, *database->INP_DATA, &owner, false, 1, 1, 1, 13);
  // The inactive row still takes up a place, so a position in Specs matches the position of the
  // row in the table.
  ASSERT_EQ(controls.Specs.size(), 6u);
  EXPECT_EQ(controls.FindSpecByName(QStringLiteral("lblB"))->Top, 150);
  EXPECT_EQ(controls.FindSpecByName(QStringLiteral("lblC"))->Top, 178);  // below B, not the hidden row
  EXPECT_EQ(controls.FindSpecByName(QStringLiteral("lblD"))->Top, 188);  // the inactive row places nothing
  // The computed place has to reach the control as well as the row, since the control was given
  // its bounds from it.
  EXPECT_EQ(controls.FindControlByName(QStringLiteral("lblC"))->Bounds().top(), 178);
  // The inactive row is kept as an empty, inactive spec without a control.
  const TControlSpec& off = *controls.Specs[4];
  EXPECT_FALSE(off.Active);
  EXPECT_TRUE(off.Name.isEmpty());
  EXPECT_EQ(off.Control, nullptr);

  // Read without an owner, rows keep their own Top.
  controls.LoadControls(*database->WCINPUTS, *database->INP_DATA, nullptr, false, 1, 1, 1, 13);
  // Placing belongs to making controls, so without an owner the raw distance of -30 is still
  // there.
  EXPECT_EQ(controls.FindSpecByName(QStringLiteral("lblB"))->Top, -30);
  // Read this way the inactive row keeps its name and can be found, whereas with an owner it was
  // left blank.
  EXPECT_FALSE(controls.FindSpecByName(QStringLiteral("lblOff"))->Active);
}

TEST_F(ControlSets, DeletedRowsAndItemsAreSkipped) {
  open();
  TCBTable& inputs = *database->WCINPUTS;
  // The key is built from padded parts in the order of the index, and the last part is narrower
  // than the others. The ASSERT matters: if the row were not found, the Delete below would work on
  // whatever row the table stood at.
  ASSERT_TRUE(inputs.Seek(KeyPart(MA, 6) + KeyPart(1, 6) + KeyPart(1, 6) + KeyPartRight(5, 3), QStringLiteral("ID_INDEX")));
  inputs.Delete();
  // Written out before the set is loaded from the same table.
  inputs.Flush();
  TCBTable& items = *database->INP_DATA;
  // The second merit entry ("-2") of rate set 1.
  ASSERT_TRUE(items.Seek(KeyPart(MA, 6) + KeyPart(1, 6) + KeyPart(6, 6) + KeyPart(1, 6) + KeyPart(2, 6),
                         QStringLiteral("ID_FRM_CTL")));
  items.Delete();
  items.Flush();

  // Uses the shared windowless owner in place of the fixture's; the set comes out the same apart
  // from the deleted row.
  controls.LoadControls(inputs, items, &WindowlessControlOwner(), false, 1, 1, 1, MA);
  QStringList expected = kMassachusettsNames;
  expected.removeOne(QStringLiteral("lblMerit"));
  EXPECT_EQ(namesOf(controls), expected);
  const TInputControl* merit = controls.GetComboByName(QStringLiteral("lstMerit"));
  // Stops here on a wrong count, because the next check reads the entry at position 1.
  ASSERT_EQ(merit->ItemCount(), 4);
  EXPECT_EQ(merit->ItemText(1), QStringLiteral("-1"));  // the entries after a deleted one still come
  EXPECT_EQ(merit->Text(), QStringLiteral("0"));
}

TEST_F(ControlSets, FindersAndRemoval) {
  open();
  loadSet(controls, *database, &owner, MA, 1);
  // Names are compared without regard to case, but the control keeps the spelling of its row.
  TInputControl* exp = controls.FindControlByName(QStringLiteral("TXTEXPMOD"));
  ASSERT_NE(exp, nullptr);
  EXPECT_EQ(exp->Name(), QStringLiteral("txtExpMod"));
  EXPECT_EQ(controls.GetEditByName(QStringLiteral("txtexpmod")), exp);
  EXPECT_EQ(controls.FindControlByName(QStringLiteral("txtNothing")), nullptr);
  EXPECT_EQ(controls.GetSpecIndex(exp), 4);
  // A null control is answered with -1 and is not an error.
  EXPECT_EQ(controls.GetSpecIndex(nullptr), -1);
  // Has the same name as a control in the set, and is still not found: this lookup goes by the
  // object and not by its name.
  TModelInputControl stranger(TInputKind::Edit, QStringLiteral("txtExpMod"));
  EXPECT_EQ(controls.FindSpecByControl(&stranger), nullptr);

  controls.SetSpecValue(exp, 0.5);
  EXPECT_DOUBLE_EQ(controls.FindSpecByControl(exp)->Value, 0.5);
  // A null list is accepted and leaves the row without tiers.
  controls.SetSpecTierList(exp, nullptr);
  EXPECT_EQ(controls.FindSpecByControl(exp)->TierList, nullptr);

  controls.RemoveControl(QStringLiteral("TxtFees"));
  // Removing a name that is not there does nothing, so just one row is gone in the count below.
  controls.RemoveControl(QStringLiteral("txtNothing"));
  EXPECT_EQ(controls.Specs.size(), kMassachusettsNames.size() - 1);
  EXPECT_EQ(controls.FindSpecByName(QStringLiteral("txtFees")), nullptr);
  // The rows own their controls, so the pointer in exp is no longer valid after this.
  controls.Clear();
  EXPECT_TRUE(controls.Specs.empty());
}

// --- stored values ---

TEST_F(ControlSets, StoredValuesAreReadAndPutBackByKind) {
  open();
  loadSet(controls, *database, &owner, NJ, 1);
  TControlSpec& care = *controls.FindSpecByName(QStringLiteral("chkManagedCare"));
  TControlSpec& part2 = *controls.FindSpecByName(QStringLiteral("lstPartTwo"));
  TControlSpec& exp = *controls.FindSpecByName(QStringLiteral("txtExpMod"));
  TControlSpec& ern = *controls.FindSpecByName(QStringLiteral("txtNJERN"));
  TControlSpec& label = *controls.FindSpecByName(QStringLiteral("lblExpMod"));

  care.Control->SetChecked(true);
  // A check box is stored as a number, 1 when checked. Lists, edits and labels are stored as text,
  // and IsText tells a reader which of the two members to use.
  const TStoredValue checked = TControlInterface::GetStoredValue(care);
  EXPECT_FALSE(checked.IsText);
  EXPECT_DOUBLE_EQ(checked.Number, 1);
  EXPECT_EQ(TControlInterface::GetStoredValue(part2).Text, QStringLiteral("100/500/100"));
  EXPECT_TRUE(TControlInterface::GetStoredValue(part2).IsText);
  EXPECT_EQ(TControlInterface::GetStoredValue(exp).Text, QStringLiteral("1"));
  EXPECT_EQ(TControlInterface::GetStoredValue(label).Text, QStringLiteral("Experience Mod:"));

  // Set up before any value is put back, to catch the message that a value not found in a list
  // would raise.
  RecordingInteraction interaction;
  // For a check box only the number counts: 0 clears it, and the text may be empty.
  TControlInterface::SetStoredValue(care, QString(), 0);
  EXPECT_FALSE(care.Control->Checked());
  // Stored texts can come with blanks, so they are trimmed before they are looked up in the list
  // or read as a number.
  TControlInterface::SetStoredValue(part2, QStringLiteral("500/500/500 "), 0);
  EXPECT_EQ(part2.Control->Text(), QStringLiteral("500/500/500"));
  TControlInterface::SetStoredValue(exp, QStringLiteral(" 1.25 "), 0);
  EXPECT_DOUBLE_EQ(exp.Control->Value(), 1.25);
  TControlInterface::SetStoredValue(ern, QStringLiteral("123-456-789/000"), 0);
  EXPECT_EQ(ern.Control->Text(), QStringLiteral("123-456-789/000"));
  EXPECT_TRUE(interaction.messages.empty());
}

TEST_F(ControlSets, AStoredChoiceNoLongerOfferedFallsToTheFirstEntryWithAMessage) {
  open();
  loadSet(controls, *database, &owner, NJ, 1);
  TControlSpec& discount = *controls.FindSpecByName(QStringLiteral("lstPremiumDiscount"));
  RecordingInteraction interaction;
  // No entry has this text. The list must not be left without a choice, so it goes to the first
  // entry and the user is told about it.
  TControlInterface::SetStoredValue(discount, QStringLiteral("Table Z"), 0);
  EXPECT_EQ(discount.Control->ItemIndex(), 0);
  EXPECT_EQ(discount.Control->Text(), QStringLiteral("None"));
  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_EQ(interaction.messages[0].text,
            QStringLiteral("The stored value of Table Z is no longer available.  Coverage has been set to the first "
                           "item in the list"));
  EXPECT_EQ(interaction.messages[0].type, TMsgDlgType::mtInformation);
}

TEST_F(ControlSets, SavedValuesComeBackIntoAFreshSet) {
  open();
  loadSet(controls, *database, &owner, MA, 2);
  // Three inputs are moved off their starting values, since a set left at its defaults would
  // compare equal even if nothing were put back.
  controls.GetComboByName(QStringLiteral("lstMerit"))->SetText(QStringLiteral("-1"));
  controls.GetEditByName(QStringLiteral("txtExpMod"))->SetText(QStringLiteral("0.87"));
  controls.GetComboByName(QStringLiteral("lstMedical"))->SetItemIndex(3);
  // Values are kept under the row's DataField number and not under its name, which is how they
  // find their way back below. Inactive rows and rows without such a number are not saved.
  std::vector<std::pair<int, TStoredValue>> saved;
  for (const auto& spec : controls.Specs)
    if (spec->Active && spec->DataField > 0) saved.emplace_back(spec->DataField, TControlInterface::GetStoredValue(*spec));

  // A second set from the same rows, still at its starting values.
  TControlInterface fresh;
  loadSet(fresh, *database, &owner, MA, 2);
  RecordingInteraction interaction;
  // Each value goes to the first row with its number, and the search stops there so that it is not
  // put back twice.
  for (const auto& [field, value] : saved)
    for (const auto& spec : fresh.Specs)
      if (spec->DataField == field) {
        TControlInterface::SetStoredValue(*spec, value.Text, value.Number);
        break;
      }
  // Compares the whole set, including inputs that were not saved; those agree because both sets
  // started from the same rows.
  for (const auto& spec : fresh.Specs)
    EXPECT_EQ(spec->Control->Text(), controls.FindControlByName(spec->Name)->Text()) << spec->Name.toStdString();
  EXPECT_TRUE(interaction.messages.empty());
}

// --- copying a set ---

TEST_F(ControlSets, CopyingASetGivesTheSameInputsAndItemsUnderNewIds) {
  open();
  // Mind the order of the arguments: source ID, new second ID, new ID, source second ID. This
  // copies New Jersey's set 2 to ID 21 as set 3.
  TControlInterface::CopyControls(*database->WCINPUTS, *database->INP_DATA, NJ, 3, 21, 2);
  loadSet(controls, *database, &owner, 21, 3);
  EXPECT_EQ(namesOf(controls), kNewJerseyNames);
  for (const DefaultChoice& d : kNewJerseyDefaults) {
    const TInputControl* list = controls.GetComboByName(QString::fromLatin1(d.name));
    EXPECT_EQ(list->ItemCount(), d.count);
    EXPECT_EQ(list->Text(), QString::fromLatin1(d.text));
    // The texts would be right even if the lists still drew on the source's entries. The year and
    // the ID show that the entries were copied and renumbered too.
    EXPECT_EQ(list->SelectedItemData()->Year, 3);
    EXPECT_EQ(list->SelectedItemData()->ItemID, 21);
  }
  EXPECT_DOUBLE_EQ(controls.FindSpecByName(QStringLiteral("chkManagedCare"))->Value, -9998);
  EXPECT_EQ(controls.FindSpecByName(QStringLiteral("txtNJERN"))->Mask, QStringLiteral("999-999-999/999;1;_"));

  // The source is untouched, and copying onto itself doubles nothing while reading.
  TControlInterface source;
  loadSet(source, *database, &owner, NJ, 2);
  EXPECT_EQ(namesOf(source), kNewJerseyNames);
}

// A set is only ever copied to a new ID and ID 2: onto an existing one (itself, a set with
// rows, or one whose list items are there already) or from a set that is not there,
// nothing is copied and the error names the set.
TEST_F(ControlSets, CopyingOntoAnExistingSetOrFromNoneCopiesNothing) {
  open();
  // List items of ID 21, year 3 without inputs: a set half there is there.
  TCBTable& items = *database->INP_DATA;
  items.Append();
  items.PutInteger(QStringLiteral("ID"), 21);
  items.PutInteger(QStringLiteral("Year"), 3);
  items.PutString(QStringLiteral("Text"), QStringLiteral("Left behind"));
  items.Flush();
  // Counted after the stray entry was added, so that later growth can only come from a copy that
  // went ahead.
  const int inputRows = database->WCINPUTS->RecordCount(), itemRows = items.RecordCount();
  // The first two cases meet existing input rows, the third meets only the list entry added above,
  // and the fourth has no source. The text is the start of the message, which names the table and
  // the set.
  const struct {
    qint32 id, sourceId2, targetId, targetId2;
    const char* named;
  } cases[] = {
      {MA, 1, MA, 1, "The input set ID 13, ID 2 1 already exists in table WCINPUTS.DBF"},
      {MA, 1, MA, 2, "The input set ID 13, ID 2 2 already exists in table WCINPUTS.DBF"},
      {NJ, 2, 21, 3, "The input set ID 21, ID 2 3 already exists in table INP_DATA.DBF"},
      {MA, 9, 40, 1, "Table WCINPUTS.DBF has no input set ID 13, ID 2 9 to copy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    try {
      TControlInterface::CopyControls(*database->WCINPUTS, items, c.id, c.targetId2, c.targetId, c.sourceId2);
      // Reached only when no error was raised. Without it a copy that went through would pass
      // unnoticed until the counts are compared.
      ADD_FAILURE() << "copied";
    } catch (const ERateBookError& e) {
      EXPECT_TRUE(e.Message().startsWith(QLatin1String(c.named))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().endsWith(QLatin1String("nothing was copied."))) << e.Message().toStdString();
    }
    // Both tables are counted, since a copy that stopped half-way could have added rows to just
    // one of them.
    EXPECT_EQ(database->WCINPUTS->RecordCount(), inputRows);
    EXPECT_EQ(items.RecordCount(), itemRows);
  }
  // The source set that three of the cases named still loads in full.
  loadSet(controls, *database, nullptr, MA, 1);
  EXPECT_EQ(namesOf(controls), kMassachusettsNames);
}

// --- value rules ---

std::unique_ptr<TModelInputControl> edit(TInputKind kind, const QString& text) {
  auto control = std::make_unique<TModelInputControl>(kind, QStringLiteral("txt"));
  control->SetText(text);
  return control;
}

// The result is the change to the amount and not the new amount. A factor of 1.25 on 10,000 adds
// 2,500 and one of 0.85 takes off 1,500. In percent mode -10 on 5,000 gives -500, and 2.5 on 333
// gives 8.325, kept as 8. A money edit ignores the amount and gives its own figure.
TEST(ValueRules, ApplyFactor) {
  struct Case {
    TInputKind kind;
    const char* text;
    qint32 amount;
    bool percent;
    // The value that means no change: 1 for a factor, 0 for a percentage. An empty, zero or
    // unreadable input has to end there, or a cleared factor would take away the whole premium.
    double neutral;
    qint32 expected;
  };
  const Case cases[] = {
      {TInputKind::CurrencyEdit, "1.00", 10000, false, 1, 0},      // experience mod at its neutral value
      {TInputKind::CurrencyEdit, "1.25", 10000, false, 1, 2500},
      {TInputKind::CurrencyEdit, "0.85", 10000, false, 1, -1500},
      {TInputKind::CurrencyEdit, "-10", 5000, true, 0, -500},     // construction credit in percent
      {TInputKind::CurrencyEdit, "0", 5000, true, 0, 0},
      {TInputKind::CurrencyEdit, "", 5000, true, 0, 0},
      {TInputKind::CurrencyEdit, "2.5", 333, true, 0, 8},         // 8.325
      {TInputKind::CurrencyEdit, "1.005", 100, false, 1, 1},      // 100.5 rounds away from zero
      {TInputKind::MoneyEdit, "1,234.00", 100, true, 0, 1234},
      {TInputKind::Edit, "0.9", 1000, false, 1, -100},            // the number in a plain edit's text
      {TInputKind::Edit, "n/a", 1000, true, 0, 0},                // no number: the neutral 0 of percent mode
      {TInputKind::CurrencyEdit, "", 10000, false, 1, 0},         // a cleared factor takes nothing off
      {TInputKind::CurrencyEdit, "0", 10000, false, 1, 0},
      {TInputKind::Edit, "n/a", 1000, false, 1, 0},
  };
  for (const Case& c : cases) {
    const auto control = edit(c.kind, QString::fromLatin1(c.text));
    EXPECT_EQ(TControlInterface::ApplyFactor(control.get(), c.amount, c.percent, c.neutral), c.expected)
        << c.text << " on " << c.amount;
  }
  // An input that a state's form does not have is passed as null and contributes nothing.
  EXPECT_EQ(TControlInterface::ApplyFactor(nullptr, 10000, false, 1), 0);
}

// A list with a single entry that carries the given rule. Without select nothing is chosen, which
// is a case of its own below.
std::unique_ptr<TModelInputControl> listWith(int dataType, double data1, double data2, bool select = true) {
  auto list = std::make_unique<TModelInputControl>(TInputKind::ComboBox, QStringLiteral("lst"));
  auto data = std::make_unique<TComboItemData>();
  data->Text = QStringLiteral("item");
  data->DataType = dataType;
  data->Data1 = data1;
  data->Data2 = data2;
  // Copied out first because the next line moves data away. The order in which arguments are
  // evaluated is not fixed, so reading data->Text there could go through an empty pointer.
  const QString text = data->Text;
  list->AddItem(text, std::move(data));
  if (select) list->SetItemIndex(0);
  return list;
}

// Type 1 is a rate with a least charge: 5,000 x 0.02 = 100 is raised to 150, and 15,000 x 0.02 =
// 300 stands. Type 2 is a rate alone, so 10,000 x -0.018 = -180. Type 3 gives its first number
// whatever the amount is.
TEST(ValueRules, ApplyListFactor) {
  struct Case {
    int dataType;
    double data1;
    double data2;
    qint32 amount;
    qint32 expected;
  };
  const Case cases[] = {
      {1, 0.02, 150, 5000, 150},    // 100 is below the least charge
      {1, 0.02, 150, 15000, 300},
      {1, 0.022, 50, 0, 50},         // the least charge holds with no premium
      {2, -0.018, 0, 10000, -180},
      {2, 0.0125, 0, 1000, 13},      // 12.5 away from zero
      {3, 250, 0, 5000, 250},        // a flat amount
      {3, 250, 0, 1, 250},
      {3, 2, 0, 1, 2},               // the premium-discount table number
      {0, 5, 5, 5000, 0},            // an unknown type contributes nothing
      {4, 5, 5, 5000, 0},
  };
  for (const Case& c : cases) {
    const auto list = listWith(c.dataType, c.data1, c.data2);
    EXPECT_EQ(TControlInterface::ApplyListFactor(list.get(), c.amount), c.expected)
        << "type " << c.dataType << " on " << c.amount;
  }
  EXPECT_EQ(TControlInterface::ApplyListFactor(listWith(1, 0.02, 150, false).get(), 5000), 0);  // nothing chosen
  EXPECT_EQ(TControlInterface::ApplyListFactor(nullptr, 5000), 0);
}

TEST(ValueRules, ItemFactorFromTheRowOrItsTiers) {
  TControlInterface controls;
  auto spec = std::make_unique<TControlSpec>();
  spec->Name = QStringLiteral("chkCredit");
  spec->ControlType = quint8(TInputKind::CheckBox);
  spec->Value = -0.05;
  spec->Control = std::make_unique<TModelInputControl>(TInputKind::CheckBox, spec->Name);
  // Taken before the row is moved into the set. The control lives on the heap and does not move
  // with the row, so the pointer stays good.
  const TInputControl* box = spec->Control.get();
  controls.Specs.push_back(std::move(spec));

  // Starts as true so that the check below shows the call itself set it to false.
  bool missed = true;
  EXPECT_DOUBLE_EQ(controls.GetItemFactor(box, 1000, NullDate, &missed), -0.05);
  EXPECT_FALSE(missed);
  // 12,345 x -0.05 = -617.25, which is rounded to a whole amount.
  EXPECT_EQ(controls.ApplyItemFactor(box, 12345, NullDate), -617);  // -617.25
  EXPECT_EQ(controls.ApplyItemFactor(nullptr, 12345, NullDate), 0);

  auto tiers = std::make_unique<TTierList>();
  // Works on the list through a reference, so it may only be called until the list is handed over
  // below; after that the pointer is empty.
  auto addTier = [&](bool dates, const char* from, const char* to, double value) {
    auto tier = std::make_unique<TTierBasedPremium>(6, 7, 15);
    tier->DateRange = dates;
    tier->FromText = QString::fromLatin1(from);
    tier->ToText = QString::fromLatin1(to);
    tier->TierValue = value;
    tiers->push_back(std::move(tier));
  };
  addTier(true, "01/01/2025", "12/31/2025", -0.04);
  addTier(true, "01/01/2026", "12/31/2030", -0.05);
  addTier(false, "0", "9999", 0.5);  // an amount row in a date list still matches by amount
  // From here on the tiers decide, and the row's own value of -0.05 no longer counts.
  controls.SetSpecTierList(box, std::move(tiers));

  struct Case {
    TDateTime date;
    double amount;
    double factor;
    bool missed;
  };
  // The date cases use 50,000, which lies outside the amount row of 0 to 9,999, so only a date can
  // match them. The fourth has no fitting date and is caught by its amount of 9,999.
  const Case cases[] = {
      {EncodeDate(2025, 1, 1), 50000, -0.04, false},   // both bounds belong to the range
      {EncodeDate(2025, 12, 31), 50000, -0.04, false},
      {EncodeDate(2026, 1, 1), 50000, -0.05, false},
      {EncodeDate(2024, 12, 31), 9999, 0.5, false},
      {EncodeDate(2031, 1, 1), 10000, 0, true},        // no row matches
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(controls.GetItemFactor(box, c.amount, c.date, &missed), c.factor) << DateToStr(c.date).toStdString();
    // A factor of 0 can also be a proper value, so the flag is what tells a caller that no tier
    // fitted.
    EXPECT_EQ(missed, c.missed);
  }
  // The second date tier applies: 10,000 x -0.05 = -500.
  EXPECT_EQ(controls.ApplyItemFactor(box, 10000, EncodeDate(2026, 6, 1)), -500);
}

TEST(TierRows, BoundsThatDoNotReadMatchNothing) {
  TTierBasedPremium tier(1, 1, 1);
  tier.FromText = QStringLiteral("abc");
  tier.ToText = QStringLiteral("100");
  // 50 is under the upper bound, but a lower bound that is not a number makes the whole row fail;
  // it is not taken as open.
  EXPECT_FALSE(tier.Matches(50, NullDate));
  tier.DateRange = true;
  // There is no month 13, so this text does not read as a date although it has the right shape.
  tier.FromText = QStringLiteral("13/45/2025");
  tier.ToText = QStringLiteral("12/31/2025");
  EXPECT_FALSE(tier.Matches(0, EncodeDate(2025, 6, 1)));
  // The bounds are kept between lookups, but a corrected text is read again.
  tier.FromText = QStringLiteral("01/01/2025");
  // The same object is asked again after a failed reading, so a stored failure must not outlive
  // the text it came from.
  EXPECT_TRUE(tier.Matches(0, EncodeDate(2025, 6, 1)));
  EXPECT_FALSE(tier.Matches(0, EncodeDate(2026, 1, 1)));
}

// --- the agent's actions on a model control ---

TEST(ModelInputControl, ActionsRunHandlersAndSettersDoNot) {
  int changes = 0, exits = 0, clicks = 0;
  TModelInputControl exp(TInputKind::CurrencyEdit, QStringLiteral("txtExpMod"));
  exp.OnChange = [&] { ++changes; };
  exp.OnExit = [&] { ++exits; };
  exp.SetText(QStringLiteral("1.10"));
  exp.SetValue(1.2);
  EXPECT_EQ(changes + exits, 0);
  EXPECT_EQ(exp.Text(), QStringLiteral("1.2"));
  EXPECT_TRUE(exp.Commit(QStringLiteral("1.30")));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(exits, 1);
  // Leaving the box with the same text runs the exit handler again but not the change handler.
  EXPECT_TRUE(exp.Commit(QStringLiteral("1.30")));  // left without a change
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(exits, 2);
  // The text is converted before anything is stored, so the value is still 1.3 after the error.
  EXPECT_THROW(exp.SetText(QStringLiteral("x")), EConvertError);
  EXPECT_DOUBLE_EQ(exp.Value(), 1.3);
  exp.SetReadOnly(true);
  // A refused action returns false and changes nothing, here because the box is read-only and
  // further down because the check box is disabled.
  EXPECT_FALSE(exp.Commit(QStringLiteral("2")));
  EXPECT_DOUBLE_EQ(exp.Value(), 1.3);

  TModelInputControl box(TInputKind::CheckBox, QStringLiteral("chk"));
  box.OnClick = [&] { ++clicks; };
  box.SetChecked(true);
  EXPECT_EQ(clicks, 0);
  // The box was checked by the setter, so the click turns it off.
  EXPECT_TRUE(box.Click());
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(clicks, 1);
  box.SetEnabled(false);
  EXPECT_FALSE(box.Click());

  TModelInputControl list(TInputKind::ComboBox, QStringLiteral("lst"));
  // Adds to the same counter as the first control, so the counts below go on from 1.
  list.OnChange = [&] { ++changes; };
  for (const char* t : {"a", "b", "c"}) list.AddItem(QString::fromLatin1(t));
  list.SetItemIndex(1);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(list.Commit(QStringLiteral("c")));
  EXPECT_EQ(changes, 2);
  // A text that is not among the entries is refused.
  EXPECT_FALSE(list.Commit(QStringLiteral("z")));
  // Removing an entry ahead of the chosen one moves the choice along with its text, so c stays
  // chosen at its new position.
  EXPECT_TRUE(list.RemoveItem(QStringLiteral("a")));
  EXPECT_EQ(list.Text(), QStringLiteral("c"));
  // Removing the chosen entry leaves nothing chosen; the list does not move on to a neighbour.
  EXPECT_TRUE(list.RemoveItem(QStringLiteral("c")));
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_EQ(list.Text(), QString());
}

}  // namespace
