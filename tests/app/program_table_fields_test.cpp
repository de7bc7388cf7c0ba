// What the agent types for the tables, in the program as main starts it: every edit of a
// window whose text goes into a table field takes no more characters than the field's
// width in the table's own header (one past it is refused where it is typed, with a
// beep), and the rate-file tools refuse ids that are not their columns' numbers and a
// destination that is there already, naming it and writing nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "ClassImportTable.h"
#include "DbfFieldBytes.h"
#include "RunningProgram.h"
#include "controls/Beep.h"
#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "platform/Paths.h"
#include "rating/ControlInterface.h"
#include "rating/ControlSpec.h"
#include "rating/QuoteInputs.h"
#include "rating/RateTableNames.h"
#include "rating/RateTableTags.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuote.h"
#include "rating/ui/WidgetInputControl.h"
#include "workspace/maintenance/BrokerStateCombos.h"
#include "workspace/ui/ClassInfo.h"
#include "workspace/ui/frmLoadCust.h"

namespace {

// Each test calls start() in its own body, not in SetUp(), so a test can still change the tables
// on disk first. The helpers below go through window(), so they are for use after start().
class ProgramTableFields : public RunningProgram {
 protected:
  void SetUp() override {
    RunningProgram::SetUp();
    // The rate-file tools are on the Utilities menu.
    folder.writeProgramIni(QStringLiteral("General"), QStringLiteral("DebugOptionsOn"), QStringLiteral("1"));
    // SetBeepFunction hands back the function it replaces, which is kept so that TearDown can put
    // it back. From here on a beep only adds one to the counter.
    previousBeep = kit::SetBeepFunction([this] { ++beeps; });
  }
  void TearDown() override {
    // The counting function holds this fixture's address, so it has to be taken out before the
    // fixture is gone. Otherwise a later beep would write into a destroyed object.
    kit::SetBeepFunction(previousBeep);
    RunningProgram::TearDown();
  }

  TTessaronDatabase& database() { return *window().AppInformation().Database; }
  QString dataFile(const char* name) {
    // The name is joined to the path with no separator between them, so DataPath has to end in
    // one. The lookup ignores case, so a test may write usrClass.dbf or WCCLASS.DBF however the
    // file is spelled on disk.
    return platform::resolveCaseInsensitive(window().AppInformation().DataPath + QLatin1String(name));
  }
  QString quoteFile(const char* name) {
    return platform::resolveCaseInsensitive(window().AppInformation().QuotePath + QLatin1String(name));
  }

  // Runs on for the whole test, so a check that expects an exact count sets it to zero just before
  // typing.
  int beeps = 0;
  std::function<void()> previousBeep;
};

// --- every edit of stored text and its field ---

TEST_F(ProgramTableFields, EveryEditOfStoredTextTakesWhatItsFieldHolds) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  struct TField {
    const char* edit;
    QString table;
    const char* field;
    // Taken off the header's width before the test types. If a field is 40 wide and 1 is reserved,
    // the edit must stop at 39, since the added character fills the last place.
    int reserved = 0;  // characters the writer adds: the "*" that marks a user class
  };
  struct TWindow {
    const char* dialog;
    // Called after the answer for the dialog is queued, because a modal dialog holds the call
    // until something closes it.
    std::function<void()> open;  // opens the window, whose answer is queued
    const char* close;
    std::vector<TField> fields;
    std::function<void(QDialog&)> prepare = nullptr;
  };
  const QString custgnrl = quoteFile("CUSTGNRL.DBF"), custLob = quoteFile("CUST_LOB.DBF");
  const QString wcclass = dataFile("WCCLASS.DBF"), hazards = dataFile("HAZ_CODE.DBF");
  const QString inputs = dataFile("WCINPUTS.DBF"), items = dataFile("INP_DATA.DBF");
  // The order of the rows matters. The first three use w, and the open step of frmAddNewFile
  // closes the quote windows, so a row that needs the quote has to stand above that one.
  const std::vector<TWindow> windows = {
      {"frmCustInfo",
       [&] { w.btnCustomer->click(); },
       "btnCancel",
       {{"txtCompany", custgnrl, "Company"},
        {"txtFirst", custgnrl, "First"},
        {"txtLast", custgnrl, "Last"},
        {"txtStreet", custgnrl, "Street"},
        {"txtCity", custgnrl, "City"},
        {"txtState", custgnrl, "State"},
        {"txtZip", custgnrl, "Zip"},
        {"txtLOBDescription", custLob, "Descript"},
        {"txtLOBStreet", custLob, "Street"},
        {"txtLOBCity", custLob, "City"},
        {"txtLOBZip", custLob, "Zip"}}},
      {"frmSubClass",
       [&] {
         // The answer for frmSubClass is already queued when this runs, and these clicks lead to
         // it: btnAdd opens the class list, which opens the user classes, which open the sub class
         // window. The two clicks for one dialog are queued in the order they are used, the way in
         // before the way out.
         modals.click(QStringLiteral("frmClassList"), QStringLiteral("btnUserClasses"));
         modals.click(QStringLiteral("frmUserClasses"), QStringLiteral("btnAddSubClass"));
         // After the sub class window: closed as they were opened.
         modals.click(QStringLiteral("frmUserClasses"), QStringLiteral("btnClose"));
         modals.click(QStringLiteral("frmClassList"), QStringLiteral("btnCancel"));
         w.btnAdd->click();
       },
       "btnCancel",
       {{"txtTitle", dataFile("usrClass.dbf"), "Phrase", 1}}},
      // The class information in its entry mode.
      {"frmClassInfo",
       [&] {
         // Qt keeps the current item and the selection apart, so both are set before the command
         // runs.
         w.lstClasses->setCurrentItem(w.lstClasses->topLevelItem(0));
         w.lstClasses->topLevelItem(0)->setSelected(true);
         w.mnuClassInfo->trigger();
       },
       "btnCancel",
       {{"txtTitle", wcclass, "C_PHRASE"},
        {"txtCode", wcclass, "C_CODE"},
        {"txtStateRate", wcclass, "C_STATE"},
        {"txtDeviatedRate", wcclass, "C_RATE"},
        {"txtLossConstant", wcclass, "C_LOSS_CON"},
        {"txtHazardCode", wcclass, "C_TABLE_H"},
        {"txtMinPrem", wcclass, "C_MIN"},
        {"txtMinPremClass", wcclass, "C_MINPREM"},
        {"txtMaxPremClass", wcclass, "C_MAXPREM"}},
       [](QDialog& d) {
         // The cast is unchecked. It relies on this step being run only for the dialog named in
         // the same row.
         auto& info = static_cast<TfrmClassInfo&>(d);
         TClassInfoValues values;
         // The values are read first so that the same ones go back in. Only the flag given to
         // SetValues changes the window, and the edits keep real contents until the loop clears
         // them.
         info.GetValues(values);
         info.SetValues(values, true);
       }},
      {"frmAddNewFile",
       [&] {
         closeQuoteWindows();
         window().mnuAddNewClassFile->trigger();
       },
       "Button2",
       {{"txtFileID", wcclass, "File_ID"}}},
      {"frmDeleteClassCodes", [&] { window().mnuDeleteClassCodes->trigger(); }, "btnCancel",
       {{"txtFileID", wcclass, "File_ID"}}},
      {"frmCopyHazardCodes",
       [&] { window().CopyHazardCodes1->trigger(); },
       "btnClose",
       {{"txtSourceID", hazards, "Broker_ID"},
        {"txtSourceID2", hazards, "State_ID"},
        {"txtSourceFile", hazards, "File_ID"},
        {"txtDestID", hazards, "Broker_ID"},
        {"txtDestID2", hazards, "State_ID"},
        {"txtDestFile", hazards, "File_ID"}}},
      {"frmCopyControls",
       [&] { window().CopyInputs1->trigger(); },
       "btnClose",
       {{"txtSourceID", inputs, "ID"},
        {"txtSourceID2", inputs, "ID2"},
        {"txtDestID", inputs, "ID"},
        {"txtDestID2", inputs, "ID2"}}},
  };
  // Copy Inputs writes ID 2 into INP_DATA's Year too: both hold as many.
  ASSERT_EQ(HeaderWidth(items, QStringLiteral("Year")), HeaderWidth(inputs, QStringLiteral("ID2")));
  // Inside this loop the name window means the row, not the fixture's window(). The functions
  // stored in the rows were written outside the loop and still call the fixture's.
  for (const TWindow& window : windows) {
    SCOPED_TRACE(window.dialog);
    // The function runs while window.open() below is waiting in the dialog, so the row and the
    // other names it captures by reference are still alive then.
    modals.answer(QLatin1String(window.dialog), [&](QDialog& d) {
      if (window.prepare) window.prepare(d);
      for (const TField& field : window.fields) {
        SCOPED_TRACE(field.edit);
        // The limit comes from the table's own header, not from a number written here, so the test
        // follows the table if a column is made wider.
        const int width = HeaderWidth(field.table, QLatin1String(field.field)) - field.reserved;
        ASSERT_GT(width, 0) << field.table.toStdString() << " " << field.field;
        auto* edit = ModalScript::child<QLineEdit>(d, QLatin1String(field.edit));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->clear();
        // Set to zero after the clearing, so that only the typing that follows is counted.
        beeps = 0;
        // One character too many is sent through key events, since the limit works on typing. With
        // a width of 3, four sevens are typed, 777 stays and one beep is counted. A digit suits
        // the number edits as well as the text ones.
        QTest::keyClicks(edit, QString(width + 1, QLatin1Char('7')));
        EXPECT_EQ(edit->text(), QString(width, QLatin1Char('7')));
        EXPECT_EQ(beeps, 1) << "the character past the width is refused with a beep";
      }
      ModalScript::clickButton(d, QLatin1String(window.close));
    });
    window.open();
  }
  // A character refused while typing gives a beep and no message box, so after all the windows
  // nothing may have been shown.
  EXPECT_TRUE(interaction->texts().isEmpty()) << qPrintable(interaction->texts().join(QLatin1Char('\n')));
}

// A text longer than its field that code put in (the quote's description copied from a
// longer company name) is refused on Done, naming the field, never cut on saving.
TEST_F(ProgramTableFields, ACopiedTextLongerThanItsFieldIsRefusedOnDone) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  const int width = HeaderWidth(quoteFile("CUST_LOB.DBF"), QStringLiteral("Descript"));
  // Five characters too many make the two numbers in the message differ. For a field of 30 it must
  // say 35 and 30, so swapped numbers would be noticed.
  const QString longer(width + 5, QLatin1Char('D'));
  modals.answer(QStringLiteral("frmCustInfo"), [&](QDialog& d) {
    auto* description = ModalScript::child<QLineEdit>(d, QStringLiteral("txtLOBDescription"));
    // Qt's own maxLength would cut a text set by code as well as a typed one. The check that
    // follows therefore also shows that the edit's limit works in another way and leaves the
    // excess for Done to find.
    description->setText(longer);  // as a copy does
    EXPECT_EQ(description->text(), longer) << "kept whole";
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
    // A refused Done must not close the window, or the agent would have nowhere to shorten the
    // text.
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(interaction->texts(),
              QStringList{QStringLiteral("Description / Location holds %1 characters; the customer tables can keep "
                                         "only %2.  Please shorten it.")
                              .arg(width + 5)
                              .arg(width)});
    // The focus goes to the edit at fault, so the agent can mend it at once.
    EXPECT_EQ(d.focusWidget(), description);
    // Closes the dialog without keeping the long text, which lets the click on btnCustomer return.
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  w.btnCustomer->click();
}

// Every field of the class information that goes into the class table is checked on
// Done: a text put in by code and longer than its field is refused, naming the field.
TEST_F(ProgramTableFields, EveryClassInformationFieldRefusesOnDoneATextLongerThanItsField) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  const QString wcclass = dataFile("WCCLASS.DBF");
  // The label is what the message calls the field, which is neither the edit's object name nor the
  // column's name, so all three are listed.
  const struct {
    const char* edit;
    const char* label;
    const char* field;
  } fields[] = {{"txtTitle", "Class Title", "C_PHRASE"},          {"txtCode", "Code", "C_CODE"},
                {"txtStateRate", "State Rate", "C_STATE"},        {"txtDeviatedRate", "Deviated Rate", "C_RATE"},
                {"txtLossConstant", "Loss Constant", "C_LOSS_CON"}, {"txtHazardCode", "Hazard Code", "C_TABLE_H"},
                {"txtMinPrem", "Min Premium", "C_MIN"},           {"txtMinPremClass", "Min Prem (Class)", "C_MINPREM"},
                {"txtMaxPremClass", "Max Prem (Class)", "C_MAXPREM"}};
  // The window is opened anew for each field, so just one text is too long at a time and the
  // message can only be about that one.
  for (const auto& field : fields) {
    SCOPED_TRACE(field.edit);
    const int width = HeaderWidth(wcclass, QLatin1String(field.field));
    ASSERT_GT(width, 0);
    // The messages add up over the passes, and the check below expects a list of exactly one.
    interaction->messages.clear();
    modals.answer(QStringLiteral("frmClassInfo"), [&](QDialog& d) {
      auto& info = static_cast<TfrmClassInfo&>(d);
      TClassInfoValues values;
      info.GetValues(values);
      info.SetValues(values, true);
      auto* edit = ModalScript::child<QLineEdit>(d, QLatin1String(field.edit));
      ASSERT_NE(edit, nullptr);
      edit->setText(QString(width + 1, QLatin1Char('7')));  // as code puts it in
      ModalScript::clickButton(d, QStringLiteral("Button1"));
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(interaction->texts(),
                QStringList{QStringLiteral("%1 holds %2 characters; the class tables can keep only %3.  Please "
                                           "shorten it.")
                                .arg(QLatin1String(field.label))
                                .arg(width + 1)
                                .arg(width)});
      ModalScript::clickButton(d, QStringLiteral("btnCancel"));
    });
    w.lstClasses->setCurrentItem(w.lstClasses->topLevelItem(0));
    w.lstClasses->topLevelItem(0)->setSelected(true);
    w.mnuClassInfo->trigger();
  }
}

// --- the rating inputs of the quote window ---

// A plain edit whose value the quote saves (Data_Field 40), on both rate sets of
// Massachusetts and of New Jersey.
void AddSavedNoteInput(const QString& dataFolder) {
  // Writes through a database object of its own, which ends with this function. The caller runs it
  // before start(), so the program finds the rows when it opens the table.
  auto writer = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  TCBTable& t = writer->AddTable(ratetables::WCINPUTS, dataFolder, id, true, ratetables::TagsOf(ratetables::WCINPUTS));
  // Two states with two rate sets each give four rows: 13/1, 13/2, 15/1 and 15/2. The note is then
  // there whichever of these sets a quote uses.
  for (const char* state : {"13", "15"})
    for (const char* rateSet : {"1", "2"}) {
      t.Append();
      t.PutString(QStringLiteral("ID"), QLatin1String(state));
      t.PutString(QStringLiteral("ID2"), QLatin1String(rateSet));
      t.PutString(QStringLiteral("Form_ID"), QStringLiteral("1"));
      t.PutString(QStringLiteral("Name"), QStringLiteral("txtNote"));
      // The first entry names std::pair so that the list's type is deduced from it, and the bare
      // braces after it take the same type. The values must therefore be int, hence the cast of
      // the input kind.
      for (const auto& [field, value] : {std::pair{"Index", 90}, {"Type", int(TInputKind::Edit)}, {"Left", 184},
                                         {"Top", 300}, {"Height", 21}, {"Width", 200}, {"Tab_Order", 90},
                                         {"Data_Field", 40}})
        t.PutInteger(QLatin1String(field), value);
      for (const char* flag : {"Active", "Enabled", "Visible"}) t.PutBoolean(QLatin1String(flag), true);
      t.Flush();
    }
}

// Every rating input the quote saves keeps its text in CUSTWCUI's TEXT: its edit takes no
// more than that field holds, though its row's Max_Length allows more (a character past
// the field is refused with a beep), and the longest text typed reopens whole.
TEST_F(ProgramTableFields, EveryRatingInputTheQuoteSavesTakesWhatItsFieldHolds) {
  // Has to come before Max_Length is set in every record, so that the new rows get the large limit
  // too, and before start().
  AddSavedNoteInput(folder.dataFolder());
  // Must be larger than the TEXT column, which is asserted below. Otherwise Max_Length would be
  // the limit that stops the typing and the column's width would not be tested.
  constexpr int kAllowed = 999;
  putInEveryRecord(platform::resolveCaseInsensitive(folder.dataFolder() + ratetables::WCINPUTS), "Max_Length",
                   QByteArray::number(kAllowed));
  start();
  const int width = HeaderWidth(quoteFile("CUSTWCUI.DBF"), QStringLiteral("TEXT"));
  ASSERT_GT(width, 5);
  ASSERT_LT(width, kAllowed);
  // Fills the field exactly. The prefix has five characters, so a width of 50 gives 5 + 45. This
  // is why the width is first asserted to be more than 5.
  const QString longest = QStringLiteral("Note:") + QString(width - 5, QLatin1Char('x'));
  const auto note = [](TfrmTessaronDetail& w) {
    TInputControl* control = w.Quote()->Inputs().Controls()->FindControlByName(QStringLiteral("txtNote"));
    // If the control is missing, a readable text comes back that cannot equal the expected note,
    // so the check fails with a clear reason and no null pointer is followed.
    return control ? control->Text() : QStringLiteral("(no txtNote)");
  };
  for (const char* state : {"MA", "NJ"}) {
    SCOPED_TRACE(state);
    TfrmTessaronDetail& w = quoteWithClassesIn(QLatin1String(state));
    int edits = 0;
    for (const auto& spec : w.Quote()->Inputs().Controls()->Specs) {
      // Either cast may give null, for a control that is no widget control or a widget that is no
      // line edit. Both cases end with edit null and are skipped below.
      const auto* control = dynamic_cast<const TWidgetInputControl*>(spec->Control.get());
      auto* edit = control ? qobject_cast<QLineEdit*>(control->Widget()) : nullptr;
      // (A masked edit's mask holds it to the mask's length.)
      if (spec->DataField < 1 || !edit || spec->Kind() == TInputKind::MaskEdit || !edit->isEnabled() ||
          edit->isReadOnly())
        continue;
      SCOPED_TRACE(spec->Name.toStdString());
      ++edits;
      ASSERT_EQ(spec->MaxLength, kAllowed);
      // Kept because the quote is saved later in this pass, and the typed sevens must not be saved
      // as a rating value.
      const QString before = edit->text();
      edit->setFocus();
      edit->clear();
      beeps = 0;
      // Letters go only into plain edits. The other kinds get digits, as a letter there could be
      // refused for what it is and not for its place past the width.
      const QChar typed = spec->Kind() == TInputKind::Edit ? QLatin1Char('x') : QLatin1Char('7');
      QTest::keyClicks(edit, QString(width + 1, typed));
      EXPECT_EQ(edit->text(), QString(width, typed));
      EXPECT_EQ(beeps, 1) << "the character past the field is refused with a beep";
      // The edit is full at this point, so without clearing it every character of the note would
      // be refused.
      edit->clear();
      if (spec->Name == QLatin1String("txtNote"))
        QTest::keyClicks(edit, longest);
      else
        edit->setText(before);  // the quote rates as it did
    }
    // The loop skips whatever does not fit its conditions, so without this count it could pass
    // having checked nothing.
    EXPECT_GE(edits, 4) << "the currency edits and the note";
    EXPECT_EQ(note(w), longest);
    window().mnuSaveQuote->trigger();
    // Read before the quote windows are closed, because w belongs to one of them and must not be
    // used afterwards.
    const qint32 id = w.Quote()->QuoteID();
    ASSERT_GT(id, 0);
    closeQuoteWindows();

    TfrmTessaronDetail* reopened = openStoredQuote(id);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(note(*reopened), longest) << "saved and reopened whole";
    closeQuoteWindows();
  }
  EXPECT_TRUE(interaction->texts().isEmpty()) << qPrintable(interaction->texts().join(QLatin1Char('\n')));
}

// --- the rate-file tools ---

// A class table to import, of three classes.
QString WriteClassFile(const QString& folder) {
  const QString file = folder + QStringLiteral("NEWCLASS.DBF");
  // Makes the table on disk first. The writer below then opens it by name and adds the rows.
  CreateClassImportTable(file);
  auto writer = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  TCBTable& t = writer->AddTable(QStringLiteral("NEWCLASS.DBF"), folder, id, true);
  for (const char* code : {"2003", "7380", "8810"}) {
    t.Append();
    t.PutString(QStringLiteral("C_PHRASE"), QStringLiteral("Imported"));
    t.PutString(QStringLiteral("C_CODE"), QLatin1String(code));
    t.PutString(QStringLiteral("C_CALCTYPE"), QStringLiteral("1"));
    t.PutDouble(QStringLiteral("C_RATE"), 1.5);
    t.Flush();
  }
  // The full path is returned because the test types it into the dialog's file edit.
  return file;
}

// Runs a list of refusals first, each through its real menu command and dialog, and compares the
// record counts after each one. A copy that is allowed comes last, so the refusals are known not
// to come from a tool that never copies.
TEST_F(ProgramTableFields, TheRateFileToolsRefuseAnExistingDestinationAndIdsThatAreNone) {
  start();
  closeQuoteWindows();
  const QString classFile = WriteClassFile(folder.path());
  struct TCase {
    const char* name;
    QAction* action;
    const char* dialog;
    std::vector<std::pair<const char*, QString>> fields;  // typed in order
    const char* button;
    QString message;
    const char* focus;  // the edit at fault
  };
  const QString copyInputsRefused = QStringLiteral(
      "The input set ID 13, ID 2 %1 already exists in table WCINPUTS.DBF: inputs are copied to a new ID and ID 2 only, "
      "so nothing was copied.");
  // The source ID is always 13, so inputs("1", "13", "2") asks to copy set 13/1 onto 13/2.
  const auto inputs = [](const char* source2, const char* dest, const char* dest2) {
    return std::vector<std::pair<const char*, QString>>{{"txtSourceID", QStringLiteral("13")},
                                                        {"txtSourceID2", QLatin1String(source2)},
                                                        {"txtDestID", QLatin1String(dest)},
                                                        {"txtDestID2", QLatin1String(dest2)}};
  };
  // Source broker 1 and state 13 are fixed, and so is the destination state. With hazards("1",
  // "1", "2") the copy goes from 1/13/1 to 1/13/2.
  const auto hazards = [](const char* file, const char* destBroker, const char* destFile) {
    return std::vector<std::pair<const char*, QString>>{
        {"txtSourceID", QStringLiteral("1")},     {"txtSourceID2", QStringLiteral("13")},
        {"txtSourceFile", QLatin1String(file)},   {"txtDestID", QLatin1String(destBroker)},
        {"txtDestID2", QStringLiteral("13")},     {"txtDestFile", QLatin1String(destFile)}};
  };
  const auto classFileAt = [&](const char* fileId) {
    return std::vector<std::pair<const char*, QString>>{{"txtFile", classFile}, {"txtFileID", QLatin1String(fileId)}};
  };
  // An entry that is no whole number puts the focus on its own edit. A destination already there,
  // or a source set that is missing, puts it on txtDestID, or on txtFileID for a class file. The
  // entry -2 fits the width but is refused, since a minus sign is no digit.
  const TCase cases[] = {
      {"Copy Inputs onto the next rate set", window().CopyInputs1, "frmCopyControls", inputs("1", "13", "2"), "btnCopy",
       copyInputsRefused.arg(2), "txtDestID"},
      {"Copy Inputs onto itself", window().CopyInputs1, "frmCopyControls", inputs("1", "13", "1"), "btnCopy",
       copyInputsRefused.arg(1), "txtDestID"},
      {"Copy Inputs from a set that is not there", window().CopyInputs1, "frmCopyControls", inputs("9", "40", "1"),
       "btnCopy", QStringLiteral("Table WCINPUTS.DBF has no input set ID 13, ID 2 9 to copy; nothing was copied."),
       "txtDestID"},
      {"Copy Inputs to an ID that is no number", window().CopyInputs1, "frmCopyControls", inputs("1", "zz", "2"),
       "btnCopy",
       QStringLiteral("Destination ID \"zz\" cannot be used: ID of WCINPUTS.DBF holds a whole number of at most 6 "
                      "digits."),
       "txtDestID"},
      {"Copy Inputs to a negative ID 2", window().CopyInputs1, "frmCopyControls", inputs("1", "40", "-2"), "btnCopy",
       QStringLiteral("Destination ID 2 \"-2\" cannot be used: ID2 of WCINPUTS.DBF holds a whole number of at most 6 "
                      "digits."),
       "txtDestID2"},
      {"Copy Hazard Codes onto the next rate set", window().CopyHazardCodes1, "frmCopyHazardCodes",
       hazards("1", "1", "2"), "btnCopy",
       QStringLiteral("Table HAZ_CODE.DBF already has hazard codes under broker 1, state 13, File ID 2: they are "
                      "copied to a new broker, state and File ID only, so nothing was copied."),
       "txtDestID"},
      {"Copy Hazard Codes to broker \"zz\"", window().CopyHazardCodes1, "frmCopyHazardCodes", hazards("1", "zz", "5"),
       "btnCopy",
       QStringLiteral("Destination Broker \"zz\" cannot be used: Broker_ID of HAZ_CODE.DBF holds a whole number of at "
                      "most 6 digits."),
       "txtDestID"},
      {"Copy Hazard Codes from a file of letters", window().CopyHazardCodes1, "frmCopyHazardCodes",
       hazards("one", "7", "5"), "btnCopy",
       QStringLiteral("Source File ID \"one\" cannot be used: File_ID of HAZ_CODE.DBF holds a whole number of at most "
                      "6 digits."),
       "txtSourceFile"},
      // "abcd" is typed: the edit takes the field's three characters, which are no number.
      {"Add New Class File as \"abcd\"", window().mnuAddNewClassFile, "frmAddNewFile", classFileAt("abcd"), "Button1",
       QStringLiteral("File ID \"abc\" cannot be used: File_ID of WCCLASS.DBF holds a whole number of at most 3 "
                      "digits."),
       "txtFileID"},
      {"Add New Class File onto class file 1", window().mnuAddNewClassFile, "frmAddNewFile", classFileAt("1"),
       "Button1",
       QStringLiteral("Table WCCLASS.DBF already has classes under broker 1, state 13, File ID 1: a class file is "
                      "added under a new File ID only (Delete Class Codes removes the old one), so nothing was "
                      "added."),
       "txtFileID"},
      {"Delete Class Codes of File ID \"x1\"", window().mnuDeleteClassCodes, "frmDeleteClassCodes",
       {{"txtFileID", QStringLiteral("x1")}}, "btnDelete",
       QStringLiteral("File ID \"x1\" cannot be used: File_ID of WCCLASS.DBF holds a whole number of at most 3 "
                      "digits."),
       "txtFileID"},
  };
  TTessaronDatabase& db = database();
  const auto counts = [&] {
    // INP_DATA is counted as well because Copy Inputs writes to it too. WCINPUTS has to stay
    // first, as the last check of the test reads before[0].
    return std::vector<int>{db.WCINPUTS->RecordCount(), db.INP_DATA->RecordCount(), db.HAZ_CODE->RecordCount(),
                            db.WCCLASS->RecordCount()};
  };
  const std::vector<int> before = counts();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    interaction->messages.clear();
    modals.answer(QLatin1String(c.dialog), [&](QDialog& d) {
      // Not every one of these dialogs has the combos, so they are set only where found. State 13
      // and broker 1 are the ones the expected messages name.
      if (auto* states = d.findChild<QComboBox*>(QStringLiteral("cmbStates"))) {
        ASSERT_TRUE(SelectId(*states, 13));
        ASSERT_TRUE(SelectId(*ModalScript::child<QComboBox>(d, QStringLiteral("cmbBrokers")), 1));
      }
      for (const auto& [name, text] : c.fields) {
        auto* edit = ModalScript::child<QLineEdit>(d, QLatin1String(name));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->clear();
        // Typed as keys and not set as text, so the width limit applies: of abcd only abc arrives,
        // and the message has to quote abc.
        QTest::keyClicks(edit, text);
      }
      if (QLatin1String(c.dialog) == QLatin1String("frmAddNewFile"))
        ModalScript::clickButton(d, QStringLiteral("Button3"));  // lists the classes
      ModalScript::clickButton(d, QLatin1String(c.button));
      ASSERT_TRUE(d.isVisible()) << "the window stays for the agent to mend it";
      EXPECT_EQ(interaction->texts(), QStringList{c.message});
      EXPECT_EQ(d.focusWidget(), ModalScript::child<QWidget>(d, QLatin1String(c.focus)));
      // Ends the dialog without needing to know its close button, which has different names in
      // these windows.
      d.reject();
    });
    c.action->trigger();
    EXPECT_EQ(counts(), before) << "nothing written";
    // Questions are recorded apart from messages. An empty list means the agent is not asked to
    // confirm something that would then be refused.
    EXPECT_TRUE(interaction->questions.isEmpty()) << "refused before anything is asked";
  }

  // A new pair is copied: every row of the source set.
  int sourceRows = 0;
  // Counts by adding 1 for each row that matches and 0 for the rest. Rows marked deleted are left
  // out, and the values are trimmed because DBF fields are padded with blanks.
  for (db.WCINPUTS->First(); !db.WCINPUTS->Eof(); db.WCINPUTS->Next())
    sourceRows += !db.WCINPUTS->Deleted() && db.WCINPUTS->GetString(QStringLiteral("ID")).trimmed() == QLatin1String("13") &&
                  db.WCINPUTS->GetString(QStringLiteral("ID2")).trimmed() == QLatin1String("1");
  // With no source rows the final check would hold even if nothing were copied.
  ASSERT_GT(sourceRows, 0);
  modals.answer(QStringLiteral("frmCopyControls"), [&](QDialog& d) {
    for (const auto& [name, text] : inputs("1", "40", "1")) ModalScript::setText(d, QLatin1String(name), text);
    ModalScript::clickButton(d, QStringLiteral("btnCopy"));
    d.reject();
  });
  window().CopyInputs1->trigger();
  // The count from before the refusals still serves, since each of them was shown to write
  // nothing. With 20 records, 6 of them in set 13/1, the table must now have 26.
  EXPECT_EQ(db.WCINPUTS->RecordCount(), before[0] + sourceRows);
}

}  // namespace
