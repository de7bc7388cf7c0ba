/*
 * Drives the macro dialogs for showing variables and picking from a list, together with the
 * working copies behind the variable grid. A modal call blocks until its dialog closes, so the
 * tests queue handlers in ModalScript under the dialog's name first, and these act as the user
 * once the dialog opens. The results are then read from the return value, the caller's lists and,
 * for saving, the file written. The first test needs no widgets and works on the lists alone.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include "../../../controls/WidgetTestApp.h"
#include "QStringPrinter.h"
#include "ModalScript.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "web/macro/MacroDialogs.h"
#include "web/macro/ui/ListSelectForm.h"
#include "web/macro/ui/MacroVarLists.h"
#include "web/macro/ui/MacroWindowDialogs.h"
#include "web/macro/ui/frmMacroVarDisplay.h"

namespace {

const QString kVars = QStringLiteral("frmMacroVarDisplay");

// Column 1 holds the value. The cell must already exist, since item() returns null for an empty
// position and the result is used directly.
void setCell(QDialog& d, int row, int column, const QString& text) {
  ModalScript::child<QTableWidget>(d, QStringLiteral("grdValues"))->item(row, column)->setText(text);
}

TEST(MacroDialogs, VarListsRowsWriteBackAndFileNames) {
  QStringList in{QStringLiteral("A=1"), QStringLiteral("no equals")};
  QStringList out{QStringLiteral("X=a=b")};
  TMacroVarLists lists(in, out);
  ASSERT_EQ(lists.Rows().size(), 2u);
  EXPECT_EQ(lists.Rows()[1].first, QStringLiteral("no equals"));
  EXPECT_EQ(lists.SaveFileName(), QStringLiteral("DataIn.txt"));
  // Rows are merged into the working list by name instead of replacing it. A has an empty value
  // and is removed, the row with a blank name is dropped, B is added, and "no equals" stays
  // although no row mentions it.
  lists.WriteBack({{QStringLiteral("A"), QString()}, {QStringLiteral("  "), QStringLiteral("lost")},
                   {QStringLiteral("B"), QStringLiteral("2")}});
  EXPECT_EQ(lists.Working(0), (QStringList{QStringLiteral("no equals"), QStringLiteral("B=2")}));
  lists.Show(1);
  // The split is at the first equals sign, so X=a=b gives the name X and the value a=b.
  EXPECT_EQ(lists.Rows()[0].second, QStringLiteral("a=b"));
  EXPECT_EQ(lists.SaveFileName(), QStringLiteral("DataOut.txt"));
  EXPECT_EQ(in.size(), 2);  // nothing copied back before Commit
  lists.Commit();
  EXPECT_EQ(in, (QStringList{QStringLiteral("no equals"), QStringLiteral("B=2")}));
}

TEST(MacroDialogs, EditingAValueToEmptyAndSettingRemovesTheVariable) {
  KIT_REQUIRE_WIDGETS();
  QStringList in{QStringLiteral("IN=1")};
  QStringList out{QStringLiteral("KEEP=1"), QStringLiteral("DROP=2")};
  ModalScript script;
  // The handler runs inside ShowMacroVars below, while the dialog is open.
  script.answer(kVars, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Data Variables"));
    auto* choice = ModalScript::child<QComboBox>(d, QStringLiteral("lstListChoice"));
    EXPECT_EQ(choice->itemText(1), QStringLiteral("Data Out Values (takes precedence)"));
    setCell(d, 0, 1, QStringLiteral("changed"));  // in the data-in list
    choice->setCurrentIndex(1);                    // switching writes the grid back
    auto* grid = ModalScript::child<QTableWidget>(d, QStringLiteral("grdValues"));
    EXPECT_EQ(grid->rowCount(), 2);
    // Row 1 is DROP. Emptying its value is how a variable is deleted, which shows once btnSet
    // commits the lists.
    setCell(d, 1, 1, QString());
    ModalScript::clickButton(d, QStringLiteral("btnSet"));
  });
  // True means the edits were committed, and both lists have changed although the data-in list was
  // no longer on show when btnSet was clicked.
  EXPECT_TRUE(TfrmMacroVarDisplay::ShowMacroVars(in, out));
  EXPECT_EQ(in, QStringList{QStringLiteral("IN=changed")});
  EXPECT_EQ(out, QStringList{QStringLiteral("KEEP=1")});

  script.answer(kVars, [](QDialog& d) {
    setCell(d, 0, 1, QStringLiteral("ignored"));
    // Leaving through btnDone returns false and throws the edit away, so IN keeps the value from
    // the first round.
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  EXPECT_FALSE(TfrmMacroVarDisplay::ShowMacroVars(in, out));
  EXPECT_EQ(in, QStringList{QStringLiteral("IN=changed")});
}

TEST(MacroDialogs, SaveToFileProposesTheListsNameAndWritesTheGridFirst) {
  KIT_REQUIRE_WIDGETS();
  TempFolder folder;
  QStringList in{QStringLiteral("IN=1")};
  QStringList out{QStringLiteral("OUT=1")};
  const QString path = folder.file(QStringLiteral("saved.txt"));
  ModalScript script;
  script.answer(kVars, [&](QDialog& d) {
    ModalScript::child<QComboBox>(d, QStringLiteral("lstListChoice"))->setCurrentIndex(1);
    setCell(d, 0, 1, QStringLiteral("typed"));
    // Queued from within the outer handler because the save dialog opens during the btnSave click;
    // it has to be in place before that click.
    script.answer(QStringLiteral("dlgSave"), [&](QDialog& save) {
      auto& dialog = static_cast<QFileDialog&>(save);
      // The proposed path may carry a folder, so just the part after the last slash is compared.
      EXPECT_EQ(dialog.selectedFiles().value(0).section(QLatin1Char('/'), -1), QStringLiteral("DataOut.txt"));
      ModalScript::child<QLineEdit>(save, QStringLiteral("fileNameEdit"))->setText(path);
      save.done(QDialog::Accepted);
    });
    ModalScript::clickButton(d, QStringLiteral("btnSave"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  EXPECT_FALSE(TfrmMacroVarDisplay::ShowMacroVars(in, out));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file holds the value just typed, because the grid goes into the working list before
  // saving. The caller's list is untouched by this.
  EXPECT_EQ(file.readAll(), QByteArray("OUT=typed\r\n"));
  EXPECT_EQ(out, QStringList{QStringLiteral("OUT=1")});  // Cancel kept the list
}

TEST(MacroDialogs, ListSelectChoosesByIndex) {
  KIT_REQUIRE_WIDGETS();
  TMacroWindowDialogs dialogs;
  // Registers a pointer to a local object, which is why the test resets it to null before
  // returning.
  SetMacroDialogs(&dialogs);
  ModalScript script;
  // Three answers are queued for the same form and used up in order by the three ShowListSelect
  // calls below: OK, cancel, then a double click.
  script.answer(QStringLiteral("ListSelectForm"), [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Pick"));
    EXPECT_EQ(ModalScript::child<QLabel>(d, QStringLiteral("lblPrompt"))->text(), QStringLiteral("Choose one"));
    EXPECT_FALSE(ModalScript::child<QComboBox>(d, QStringLiteral("cboItems"))->isVisible());
    auto* list = ModalScript::child<QListWidget>(d, QStringLiteral("lstItems"));
    // The first row is current at opening although the index comes in as -1.
    EXPECT_EQ(list->currentRow(), 0);
    list->setCurrentRow(1);
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  script.click(QStringLiteral("ListSelectForm"), QStringLiteral("btnCancel"));
  script.answer(QStringLiteral("ListSelectForm"), [](QDialog& d) {
    auto* list = ModalScript::child<QListWidget>(d, QStringLiteral("lstItems"));
    // An empty title falls back to this default.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Item"));
    // A double click accepts the row by itself, without btnOK. The signal is emitted directly, so
    // no mouse position is needed.
    emit list->itemDoubleClicked(list->item(2));
  });
  const QStringList items{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  int index = -1;
  EXPECT_TRUE(MacroDialogs().ShowListSelect(items, QStringLiteral("Pick"), QStringLiteral("Choose one"), index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(MacroDialogs().ShowListSelect(items, QString(), QString(), index));
  EXPECT_TRUE(MacroDialogs().ShowListSelect(items, QString(), QString(), index));
  EXPECT_EQ(index, 2);
  SetMacroDialogs(nullptr);
}

TEST(MacroDialogs, NumbersOutOfRangeKeepTheDialogOpen) {
  KIT_REQUIRE_WIDGETS();
  // An empty message means the number is accepted. Text that is not a number is judged as 0, which
  // is why abc is reported as 0, and bounds of 0 and 0 switch the check off, so 99 passes.
  EXPECT_EQ(ListSelectRangeMessage(QStringLiteral("11"), 0, 10), QStringLiteral("11 is not in the valid data range"));
  EXPECT_EQ(ListSelectRangeMessage(QStringLiteral("abc"), 1, 0), QStringLiteral("0 is not in the valid data range"));
  EXPECT_EQ(ListSelectRangeMessage(QStringLiteral("99"), 0, 0), QString());
  RecordingInteraction interaction;
  TListSelectForm form;
  form.SetEditable(true, 3, QString());
  form.SetNumbersOnly(true, 0, 10);
  ModalScript script;
  // The first OK finds 11 above the limit of 10: the message is shown, the form stays open and the
  // text is selected so that typing replaces it. The second OK, with 7, closes the form.
  script.answer(QStringLiteral("ListSelectForm"), [&](QDialog& d) {
    auto* edit = ModalScript::child<QComboBox>(d, QStringLiteral("cboItems"))->lineEdit();
    typeText(edit, QStringLiteral("1x1"));  // the letter is refused
    EXPECT_EQ(edit->text(), QStringLiteral("11"));
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("11"));
    edit->setText(QStringLiteral("7"));
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  EXPECT_EQ(kit::RunModal(form), QDialog::Accepted);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("11 is not in the valid data range")});
  // The form is a local object run directly, so its text can still be read after it has closed.
  EXPECT_EQ(form.Text(), QStringLiteral("7"));
}

}  // namespace
