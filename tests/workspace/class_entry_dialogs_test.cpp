// The class entry dialogs: payroll and employees, contractor types, class information,
// and the user-defined classes with their sub-class entry.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ClassWindowFixture.h"
#include "controls/CurrencyEdit.h"
#include "controls/TVKListViewTypeSearch.h"
#include "foundation/Rounding.h"
#include "rating/ClassListUtils.h"
#include "rating/NewYorkConstructionClass.h"
#include "workspace/ClassEntryRules.h"
#include "workspace/ui/ClassInfo.h"
#include "workspace/ui/ClassWindowDialogs.h"
#include "workspace/ui/EditClass.h"
#include "workspace/ui/MultiTypeContractorClass.h"
#include "workspace/ui/UserClasses.h"

namespace {

// Drives the class entry dialogs as an agent would, by typing into named fields and clicking
// buttons, and checks the messages, the focus, the result and what reaches the class or the quote.
// Some tests build a dialog directly and show it without a modal loop. Others call Edit, ShowInfo
// or Execute, which run the dialog modally, so their answers must be queued in the modal script
// before the call and in the order the dialogs appear. The messages and questions collect in the
// fixture's interaction, which tests that loop over cases clear between rows.
class ClassEntryDialogs : public ClassWindowFixture {
 protected:
  // A shown dialog, active as the modal runner makes it.
  template <class D>
  static void showActive(D& dialog) {
    dialog.show();
    // Qt gives keyboard focus to a widget only inside the active window, and several tests check
    // which field a refused Close puts the focus on.
    QApplication::setActiveWindow(&dialog);
  }
  static QString focused(QDialog& dialog) {
    // With no focused child the name is empty, so a comparison with a field name fails in the test
    // instead of dereferencing null.
    return dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
  }
  TTessaronClass& addNightCrew() {
    // Puts a user class under 8810 straight on the quote, without a dialog. The reference stays
    // usable after a deletion through the dialog, because the object then moves to the deleted
    // list instead of being freed.
    return quote().AddUserClass(MakeUserSubClass(available(QStringLiteral("8810")), QStringLiteral("Warehouse Night Crew")));
  }
  static void chooseParent(QDialog& d, const QString& code) {
    auto* list = ModalScript::child<QComboBox>(d, QStringLiteral("lstClasses"));
    // The list rows begin with the code and three spaces. Including the spaces in the prefix keeps
    // a short code from matching a longer one that starts with the same digits.
    const int index = list->findText(code + QStringLiteral("   "), Qt::MatchStartsWith);
    // A failed ASSERT returns from this helper only; the calling answer would carry on with the
    // parent unchanged.
    ASSERT_GE(index, 0) << code.toStdString();
    list->setCurrentIndex(index);
  }
  // Takes ownership of the classes that Execute removes from the quote. TearDown ends the session
  // before the fixture's members are destroyed, so a class in here is freed after its quote.
  std::vector<std::unique_ptr<TTessaronClass>> deleted;
};

// One row of the Close table: what is typed, as text so that blanks, lone signs and oversized
// numbers can be tried, and the message and focused field expected. A minimum of 0 still rejects
// negative payrolls: -100 is below 0 and gives the $0 message.
struct CloseCase {
  const char* name;
  bool survey;
  const char* payroll;
  const char* employees;
  bool ifAny;
  qint32 minimum;
  const char* message;  // "" when Close succeeds
  const char* field;
};

// Runs Close on a fresh dialog for each row. The limit is 2,147,483,647, the largest 32-bit signed
// integer: that amount, typed with its commas, is accepted, while 3,000,000,000 is refused. The
// limit goes by size on both sides of zero and comes before the minimum, so -3,000,000,000 gets
// the message about the largest payroll and not the one about the $0 minimum.
TEST_F(ClassEntryDialogs, CloseChecksGiveTheirMessageAndFocus) {
  const CloseCase cases[] = {
      {"no payroll", false, "0", "3", false, 0, "You must either enter a payroll or Check 'If Any'", "txtPayroll"},
      {"survey without payroll", true, "", "3", false, 0,
       "You must enter a payroll.  'If Any' is not permitted for this class", "txtPayroll"},
      {"no employees", false, "5000", "", false, 0, "Please enter number of employees", "txtEmployees"},
      {"negative employees", false, "5000", "-3", false, 0, "Please enter number of employees", "txtEmployees"},
      {"a lone sign", false, "5000", "-", false, 0, "Please enter number of employees", "txtEmployees"},
      {"negative payroll", false, "-100", "2", false, 0, "Minimum Payroll of $0 required for this class", "txtPayroll"},
      {"below the minimum", false, "1000", "2", false, 2500, "Minimum Payroll of $2,500 required for this class",
       "txtPayroll"},
      {"payroll beyond the largest", false, "3000000000", "2", false, 0,
       "A payroll can be at most $2,147,483,647.  Please enter a smaller payroll.", "txtPayroll"},
      {"payroll beyond the largest, negative", false, "-3000000000", "2", false, 0,
       "A payroll can be at most $2,147,483,647.  Please enter a smaller payroll.", "txtPayroll"},
      {"the largest payroll", false, "2,147,483,647", "2", false, 0, "", ""},
      {"If Any", false, "0", "0", true, 0, "", ""},
      {"payroll and employees", false, "5000", "2", false, 0, "", ""},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder belongs to the fixture and outlives the dialog, so a message from the previous
    // row would otherwise be counted in this one.
    interaction.messages.clear();
    TfrmEditClass dialog(nullptr, c.survey);
    dialog.MinimumPayroll = c.minimum;
    showActive(dialog);
    ModalScript::setText(dialog, QStringLiteral("txtPayroll"), QString::fromLatin1(c.payroll));
    ModalScript::setText(dialog, QStringLiteral("txtEmployees"), QString::fromLatin1(c.employees));
    // Ticked last, because typing in the payroll or employees field unticks the box again.
    if (c.ifAny) ModalScript::setChecked(dialog, QStringLiteral("chkIfAny"), true);
    dialog.btnClose->click();
    if (*c.message) {
      EXPECT_EQ(interaction.texts(), QStringList{QString::fromLatin1(c.message)});
      EXPECT_EQ(focused(dialog), QString::fromLatin1(c.field));
      // A refusal must leave the dialog open so that the entry can be corrected.
      EXPECT_TRUE(dialog.isVisible());
    } else {
      EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join(QStringLiteral("|")).toStdString();
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
  }
}

// The box starts ticked when payroll and employees are both zero. Ticking it by hand replaces the
// 45000 typed before with zeros, and those writes must not count as typing, or the box would
// untick itself at once. A survey class does not permit If Any, so the same zeros leave its box
// unticked and hidden.
TEST_F(ClassEntryDialogs, IfAnyStartsCheckedForANewClassAndTypingUnchecksIt) {
  TfrmEditClass dialog(nullptr, false);
  dialog.SetValues({QStringLiteral("CLERICAL"), 0, QStringLiteral("0"), false});
  EXPECT_TRUE(dialog.chkIfAny->isChecked());
  ModalScript::setText(dialog, QStringLiteral("txtPayroll"), QStringLiteral("45000"));
  EXPECT_FALSE(dialog.chkIfAny->isChecked());
  dialog.chkIfAny->click();  // its own zeros leave it checked
  EXPECT_TRUE(dialog.chkIfAny->isChecked());
  EXPECT_EQ(dialog.txtPayroll->Value(), 0);
  EXPECT_EQ(dialog.txtEmployees->text().trimmed(), QStringLiteral("0"));
  ModalScript::setText(dialog, QStringLiteral("txtEmployees"), QStringLiteral("4"));
  EXPECT_FALSE(dialog.chkIfAny->isChecked());

  TfrmEditClass survey(nullptr, true);
  survey.SetValues({QStringLiteral("SURVEY"), 0, QStringLiteral("0"), false});
  EXPECT_FALSE(survey.chkIfAny->isChecked());
  // This dialog is never shown, so isVisible would be false whatever the box's own state.
  // isVisibleTo asks whether the box would appear if the dialog were shown.
  EXPECT_FALSE(survey.chkIfAny->isVisibleTo(&survey));
}

// One call of Edit uses up two answers: the first one's Close is refused over the -3 employees,
// the dialog stays open, and the second corrects the count in it. The 52000 typed in the first
// answer is still in its field and is stored with the 3 employees on the accepted Close.
TEST_F(ClassEntryDialogs, AClassTakesWhatItsEntryDialogLeavesOnClose) {
  TTessaronClass& clerical = available(QStringLiteral("8810"));
  modals.answer(QStringLiteral("frmEditClass"), [](QDialog& d) {
    EXPECT_TRUE(ModalScript::child<QCheckBox>(d, QStringLiteral("chkIfAny"))->isChecked());
    ModalScript::setText(d, QStringLiteral("txtPayroll"), QStringLiteral("52000"));
    ModalScript::setText(d, QStringLiteral("txtEmployees"), QStringLiteral("-3"));
    ModalScript::clickButton(d, QStringLiteral("btnClose"));  // refused, nothing stored yet
  });
  modals.answer(QStringLiteral("frmEditClass"), [](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtEmployees"), QStringLiteral("3"));
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
  });
  TClassWindowDialogs dialogs;
  EXPECT_TRUE(clerical.Edit(dialogs));
  EXPECT_EQ(clerical.GetPayroll(), 52000);
  EXPECT_EQ(clerical.Employees, 3);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Please enter number of employees")});

  // A cancelled dialog makes Edit return false and leaves the stored payroll as it was.
  modals.click(QStringLiteral("frmEditClass"), QStringLiteral("btnCancel"));
  EXPECT_FALSE(clerical.Edit(dialogs));
  EXPECT_EQ(clerical.GetPayroll(), 52000);
}

// The total has to be the rounded sum, not the sum of rounded payrolls. The running sums 1000.4,
// 3000.4, 3300.6 and 3350.6 show as 1000, 3000, 3301 and 3351, whereas rounding each amount first
// would end at 3350. The second half goes through the reasons for which Close refuses, with the
// focus each one sets.
TEST_F(ClassEntryDialogs, ContractorTotalFollowsEachPayroll) {
  TfrmMultiTypeContractorClass dialog(nullptr);
  showActive(dialog);
  const double amounts[] = {1000.4, 2000, 300.2, 50};
  double expected = 0;
  for (int i = 0; i < 4; ++i) {
    ModalScript::setText(dialog, QStringLiteral("txtPayroll%1").arg(i + 1), QString::number(amounts[i]));
    expected += amounts[i];
    EXPECT_EQ(dialog.txtTotal->Value(), RoundHalfAway(expected)) << i;
  }
  // Clearing a payroll lowers the total as well: 1000.4 + 300.2 + 50 is 1350.6, shown as 1351.
  ModalScript::setText(dialog, QStringLiteral("txtPayroll2"), QStringLiteral("0"));
  EXPECT_EQ(dialog.txtTotal->Value(), 1351);

  dialog.btnClose->click();
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Please provide the number of employees")});
  EXPECT_EQ(focused(dialog), QStringLiteral("txtEmployees"));
  // Zero payrolls with a valid employee count get past the employees check, so the missing payroll
  // is what Close reports.
  for (int i = 1; i <= 4; ++i) ModalScript::setText(dialog, QStringLiteral("txtPayroll%1").arg(i), QStringLiteral("0"));
  ModalScript::setText(dialog, QStringLiteral("txtEmployees"), QStringLiteral("7"));
  dialog.btnClose->click();
  EXPECT_EQ(interaction.texts().last(), QStringLiteral("You must provide a payroll for at least one of the above items"));
  EXPECT_EQ(focused(dialog), QStringLiteral("txtPayroll1"));

  // Payrolls that each fit but add up beyond the largest a class holds: the total shows
  // the sum as it is, and Close refuses it.
  ModalScript::setText(dialog, QStringLiteral("txtPayroll1"), QStringLiteral("2000000000"));
  ModalScript::setText(dialog, QStringLiteral("txtPayroll3"), QStringLiteral("2000000000"));
  EXPECT_EQ(dialog.txtTotal->Value(), 4000000000.0);
  dialog.btnClose->click();
  EXPECT_EQ(interaction.texts().last(),
            QStringLiteral("The payrolls add up to $4,000,000,000, more than the largest payroll of a class, "
                           "$2,147,483,647.  Please enter smaller payrolls."));
  EXPECT_EQ(focused(dialog), QStringLiteral("txtPayroll1"));
  // One payroll beyond it, left in its field as typed: Close names the field.
  ModalScript::setText(dialog, QStringLiteral("txtPayroll3"), QStringLiteral("0"));
  ModalScript::setText(dialog, QStringLiteral("txtPayroll4"), QStringLiteral("3000000000"));
  // The first payroll is still 2,000,000,000, so the sum is 5,000,000,000 and too large as well.
  // The message about a single payroll shows that the fields are checked before their total.
  dialog.btnClose->click();
  EXPECT_EQ(interaction.texts().last(),
            QStringLiteral("A payroll can be at most $2,147,483,647.  Please enter a smaller payroll."));
  EXPECT_EQ(focused(dialog), QStringLiteral("txtPayroll4"));
  // Accepted is 1, so a result of 0 shows that none of the four refused closes accepted the
  // dialog.
  EXPECT_EQ(dialog.result(), 0);
}

// Covers the required fields, the number checks and the copying of the state rate into an empty or
// zero deviated rate. Blanks count as missing, and so does a code of 0. The copy comes after the
// required fields pass: the row without a code has a state rate of 0.21, yet its deviated rate
// stays empty.
TEST_F(ClassEntryDialogs, ClassInformationChecksAndTheDeviatedRate) {
  struct InfoCase {
    const char* name;
    bool editable;
    TClassInfoValues values;
    const char* message;
    const char* field;
    const char* deviated;  // the deviated rate afterwards
  };
  // The defaults for loss constant, table and minimum are readable numbers, so a row that leaves
  // them out can fail only on the values it names.
  const auto values = [](const char* title, const char* code, const char* state, const char* deviated,
                         const char* loss = "0", const char* table = "0", const char* minimum = "250") {
    return TClassInfoValues{QLatin1String(title), QLatin1String(code), QLatin1String(state), QLatin1String(deviated),
                            QLatin1String(loss), QLatin1String(table), QStringLiteral("No"), QLatin1String(minimum)};
  };
  const InfoCase cases[] = {
      {"no title", true, values(" ", "8810", "0.21", "0.20"), "Please provide a name for this class", "txtTitle", "0.20"},
      {"no code", true, values("X", "0", "0.21", ""), "Please provide a SIC code for this class", "txtCode", ""},
      {"no state rate", true, values("X", "8810", " ", ""), "Please provide a State Rate for this class",
       "txtStateRate", ""},
      {"deviated copied", true, values("X", "8810", "0.21", "0"), "", "", "0.21"},
      {"display copies too", false, values("X", "8810", "0.21", ""), "", "", "0.21"},
      {"unreadable rate", true, values("X", "8810", "0.21", "1.2.3"), "Please provide a valid number for Deviated Rate",
       "txtDeviatedRate", "1.2.3"},
      {"unreadable loss constant", true, values("X", "8810", "0.21", "0.2", "ten"),
       "Please provide a valid number for Loss Constant", "txtLossConstant", "0.2"},
      {"unreadable minimum", true, values("X", "8810", "0.21", "0.2", "0", "3", "$"),
       "Please provide a valid number for Min Premium", "txtMinPrem", "0.2"},
  };
  for (const InfoCase& c : cases) {
    SCOPED_TRACE(c.name);
    interaction.messages.clear();
    TfrmClassInfo dialog(nullptr);
    dialog.SetValues(c.values, c.editable);
    showActive(dialog);
    // Cancel is offered only where something can be edited. The check has to follow showActive,
    // since isVisible is false for a child of a dialog that is not shown.
    EXPECT_EQ(dialog.btnCancel->isVisible(), c.editable);
    EXPECT_EQ(dialog.txtTitle->isReadOnly(), !c.editable);
    dialog.Button1->click();
    // Checked for refused rows too: an unreadable 1.2.3 must stay in the field as typed, so that
    // the agent can correct it.
    EXPECT_EQ(dialog.txtDeviatedRate->text(), QLatin1String(c.deviated));
    if (*c.message) {
      EXPECT_EQ(interaction.texts(), QStringList{QString::fromLatin1(c.message)});
      EXPECT_EQ(focused(dialog), QString::fromLatin1(c.field));
    } else {
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
  }
}

// The expectations run inside the answer, while ShowInfo is still waiting on the dialog. Capturing
// clerical by reference works because the call returns before the test's scope ends.
TEST_F(ClassEntryDialogs, ShowInfoDisplaysTheClassValues) {
  TTessaronClass& clerical = available(QStringLiteral("8810"));
  modals.answer(QStringLiteral("frmClassInfo"), [&](QDialog& d) {
    EXPECT_EQ(ModalScript::child<QLineEdit>(d, QStringLiteral("txtTitle"))->text(), clerical.GetDisplayPhrase());
    EXPECT_EQ(ModalScript::child<QLineEdit>(d, QStringLiteral("txtCode"))->text(), QStringLiteral("8810"));
    EXPECT_EQ(ModalScript::child<QLineEdit>(d, QStringLiteral("txtConstruction"))->text(), QStringLiteral("No"));
    EXPECT_TRUE(ModalScript::child<QLineEdit>(d, QStringLiteral("txtMinPremClass"))->text().isEmpty());
    ModalScript::clickButton(d, QStringLiteral("Button1"));
  });
  TClassWindowDialogs dialogs;
  EXPECT_FALSE(clerical.ShowInfo(dialogs, false));  // display only: nothing read back
}


// The answers follow the nesting of the dialogs: the list's Add button opens the entry dialog, and
// once that is done the list is answered again. The typed title loses its outer blanks and becomes
// upper case. The list row shows it without the asterisk that the class's display phrase carries.
TEST_F(ClassEntryDialogs, AddsAUserClass) {
  modals.click(QStringLiteral("frmUserClasses"), QStringLiteral("btnAddSubClass"));
  modals.answer(QStringLiteral("frmSubClass"), [](QDialog& d) {
    // The refusal leaves the entry dialog open, so the same answer goes on to fill it in and
    // clicks Done again.
    ModalScript::clickButton(d, QStringLiteral("btnDone"));  // refused: no title
    chooseParent(d, QStringLiteral("8810"));
    ModalScript::setText(d, QStringLiteral("txtTitle"), QStringLiteral("  Warehouse Night Crew "));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  modals.answer(QStringLiteral("frmUserClasses"), [](QDialog& d) {
    auto* list = ModalScript::child<TTVKListViewTypeSearch>(d, QStringLiteral("lstUserClasses"));
    ASSERT_EQ(list->Items().Count(), 1);
    EXPECT_EQ(list->Items().Text(0), QStringLiteral("WAREHOUSE NIGHT CREW\t8810"));
    // The new class is left as the selected row.
    EXPECT_EQ(list->ItemIndex(), 0);
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
  });
  EXPECT_TRUE(TfrmUserClasses::Execute(quote(), deleted));
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Please provide a Title or click Cancel")});
  int found = 0;
  // Walks the whole list instead of looking the class up, so that a second copy added by mistake
  // would be counted.
  for (const auto& item : *quote().AvailableClasses())
    if (item->IsUserSubClass()) {
      ++found;
      EXPECT_EQ(item->GetDisplayPhrase(), QStringLiteral("WAREHOUSE NIGHT CREW*"));
      EXPECT_EQ(item->ParentCode, QStringLiteral("8810"));
    }
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(deleted.empty());
}

// The rename changes the existing class in place, which is why crew, taken before the dialog ran,
// shows the new title afterwards.
TEST_F(ClassEntryDialogs, RenamesAUserClassKeepingItsParent) {
  TTessaronClass& crew = addNightCrew();
  modals.answer(QStringLiteral("frmUserClasses"), [](QDialog& d) {
    ModalScript::clickButton(d, QStringLiteral("btnEditSubClass"));  // the single row is taken
  });
  modals.answer(QStringLiteral("frmSubClass"), [](QDialog& d) {
    auto* list = ModalScript::child<QComboBox>(d, QStringLiteral("lstClasses"));
    // The parent can't be chosen again during an edit; the list is disabled and shows the current
    // one.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(list->currentText().startsWith(QStringLiteral("8810   ")));
    // The title comes up without the asterisk of the display phrase, so it can't be taken into the
    // new title.
    EXPECT_EQ(ModalScript::child<QLineEdit>(d, QStringLiteral("txtTitle"))->text(), QStringLiteral("WAREHOUSE NIGHT CREW"));
    ModalScript::setText(d, QStringLiteral("txtTitle"), QStringLiteral("Dock crew"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  modals.answer(QStringLiteral("frmUserClasses"), [](QDialog& d) {
    auto* list = ModalScript::child<TTVKListViewTypeSearch>(d, QStringLiteral("lstUserClasses"));
    ASSERT_EQ(list->Items().Count(), 1);
    EXPECT_EQ(list->Items().Text(0), QStringLiteral("DOCK CREW\t8810"));
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
  });
  EXPECT_TRUE(TfrmUserClasses::Execute(quote(), deleted));
  EXPECT_EQ(crew.GetDisplayPhrase(), QStringLiteral("DOCK CREW*"));
  EXPECT_EQ(crew.ParentCode, QStringLiteral("8810"));
}

// Deleting asks first, and the true queued here is the Yes. The class leaves the list while the
// dialog is open, and Execute then passes its ownership to the caller's vector.
TEST_F(ClassEntryDialogs, DeletesTheOnlyUserClass) {
  TTessaronClass& crew = addNightCrew();
  interaction.answers = {true};
  modals.answer(QStringLiteral("frmUserClasses"), [](QDialog& d) {
    ModalScript::clickButton(d, QStringLiteral("btnDeleteSubClass"));  // no row selected first
    EXPECT_EQ(ModalScript::child<TTVKListViewTypeSearch>(d, QStringLiteral("lstUserClasses"))->Items().Count(), 0);
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
  });
  EXPECT_TRUE(TfrmUserClasses::Execute(quote(), deleted));
  EXPECT_EQ(interaction.questions, QStringList{QStringLiteral("Are you sure you want to delete WAREHOUSE NIGHT CREW*?")});
  ASSERT_EQ(deleted.size(), 1u);  // handed over, freed by whoever still showed it
  // The same object must be handed over, not a copy, since other code may still point at it.
  EXPECT_EQ(deleted.front().get(), &crew);
  // Reading crew is valid here because the deleted vector owns it. The lookup may find nothing or
  // some other class; it just must not return this one.
  EXPECT_EQ(quote().FindAvailableClass(crew.Code, crew.SubCode) == &crew, false);
}

// Execute returns whether the quote's user classes were changed through the dialog, not which
// button closed it. The class added beforehand does not count as a change.
TEST_F(ClassEntryDialogs, ACloseWithoutChangeAnswersCancel) {
  addNightCrew();
  modals.click(QStringLiteral("frmUserClasses"), QStringLiteral("btnClose"));
  EXPECT_FALSE(TfrmUserClasses::Execute(quote(), deleted));

  interaction.answers = {false};  // a delete answered No changes nothing either
  // Answering No returns to the open list, so a second click is needed to close it.
  modals.click(QStringLiteral("frmUserClasses"), QStringLiteral("btnDeleteSubClass"));
  modals.click(QStringLiteral("frmUserClasses"), QStringLiteral("btnClose"));
  EXPECT_FALSE(TfrmUserClasses::Execute(quote(), deleted));
  EXPECT_TRUE(deleted.empty());
}

}  // namespace
