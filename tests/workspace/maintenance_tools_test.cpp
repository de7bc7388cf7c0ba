// The rate-file maintenance windows on a copy of the demonstration rate book: deleting a
// class file, importing one, copying hazard codes and inputs, and building an
// installation set with a stand-in builder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include "../controls/WidgetTestApp.h"
#include "ClassImportTable.h"
#include "DbfFieldBytes.h"
#include "QStringPrinter.h"
#include "ModalScript.h"
#include "RecordingInteraction.h"
#include "WorkspaceFolder.h"
#include "controls/DirectoryEdit.h"
#include "controls/ModalRunner.h"
#include "controls/FilenameEdit.h"
#include "foundation/CBTable.h"
#include "foundation/Exception.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "rating/ControlInterface.h"
#include "rating/RateTableNames.h"
#include "rating/RateTableTags.h"
#include "rating/SeekKey.h"
#include "rating/TessaronCustDBO.h"
#include "rating/TessaronDatabase.h"
#include "workspace/StateChoice.h"
#include "workspace/TableCommands.h"
#include "workspace/maintenance/BrokerStateCombos.h"
#include "workspace/maintenance/ClassFileImport.h"
#include "workspace/maintenance/Distribution.h"
#include "workspace/maintenance/HazardCodeStructure.h"
#include "workspace/maintenance/frmAddNewFile.h"
#include "workspace/maintenance/frmCopyControls.h"
#include "workspace/maintenance/frmCopyHazardCodes.h"
#include "workspace/maintenance/frmDeleteClassCodes.h"
#include "workspace/maintenance/frmDistribute.h"

namespace {

// Fixture for the window tests: each test gets a folder of its own with the rate book opened on
// it, fills a window's fields and combos, clicks its buttons, and then checks the tables, the
// files and the messages that interaction gathered. The distribution tests also need
// prepareBuilder, called before form. Tables are read back through countKey, or through a separate
// reader for files outside the program's database.
class MaintenanceTools : public ::testing::Test, WithWidgetTestApp {
 protected:
  void SetUp() override { database = TCBDatabase::CreateDatabase<TTessaronDatabase>(folder.dataFolder()); }

  // The live rows of a key on a tag.
  static int countKey(TCBTable& table, const QString& tag, const QString& key) {
    // Seek chooses the tag and the first row of the key, and SeekNext goes on from there, so the
    // walk moves the table's current record. An absent key gives 0. Rows marked deleted can still
    // be met under their key, hence the check.
    int count = 0;
    for (bool found = table.Seek(key, tag); found; found = table.SeekNext(key))
      if (!table.Deleted()) ++count;
    return count;
  }
  // Builds a key for WCCLASS's PLAN_FILE tag. The file id goes in as text here, while the
  // BRK_ST_FIL keys of HAZ_CODE take all three ids through KeyPart.
  static QString classKey(int broker, int state, const QString& file) {
    return KeyPart(broker, 6) + KeyPart(state, 6) + KeyText(file, 3);
  }
  // An outside class table in the fixture's import/, with the rows write appends.
  QString classFileToImport(const std::function<void(TCBTable&)>& write) {
    const QString importFolder = folder.path() + "import/";
    EXPECT_TRUE(QDir().mkpath(importFolder));
    const QString file = importFolder + "NEWCLASS.DBF";
    CreateClassImportTable(file);
    // The table is opened through a database of its own, so it is never registered with the
    // fixture's one, and that writer ends with this function, before a test takes the file's
    // bytes.
    auto writer = TCBDatabase::CreateDatabase<TCBDatabase>();
    int id = 0;
    write(writer->AddTable("NEWCLASS.DBF", importFolder, id, true));
    return file;
  }
  // A class of carrier "k1" with a minimum premium of 250, a loss constant of 15 and
  // hazard code 3.
  static void appendClass(TCBTable& t, const char* phrase, const char* code, const char* calc, double rate,
                          const char* ter1, const char* conCred) {
    // The values are stored just as given, stray blanks, lower case and all, so a test can see
    // what the import makes of them: "k1" and "y" here are expected as "K1" and "Y" in the class
    // table.
    t.Append();
    t.PutString("C_PHRASE", phrase);
    t.PutString("C_CODE", code);
    t.PutString("C_CALCTYPE", calc);
    t.PutString("C_CARID", "k1");
    t.PutString("C_CONCRED", conCred);
    t.PutString("SURVEY", "y");
    t.PutDouble("C_RATE", rate);
    t.PutInteger("C_MIN", 250);
    t.PutInteger("C_LOSS_CON", 15);
    t.PutInteger("C_TABLE_H", 3);
    t.PutString("C_TER1", ter1);
    t.Flush();
  }
  static void setEdit(QLineEdit* edit, const QString& text) {
    // Replaces the whole text as typing over a selection does, so a validator on the edit has its
    // say. An empty text clears the edit.
    edit->selectAll();
    edit->insert(text);
  }

  // A stand-in builder in the fixture's builder/: it records its arguments one per line
  // in args.txt and makes Setup.exe beside its script. The customer tables are registered
  // as in the program.
  void prepareBuilder() {
    // Must run before form is used for a distribution, since the callback given to the window goes
    // through store, which is made at the end of this function. A failed ASSERT leaves only this
    // function: the calling test goes on, with store still null.
    builder = folder.path() + "builder/";
    ASSERT_TRUE(QDir().mkpath(builder));
    QFile program(builder + "wise.sh");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The script's path arrives glued to the switch: "/c/tmp/a/kelvor.wse" loses its "/c" and
    // Setup.exe lands in /tmp/a. The printf repeats its format for each argument, which gives
    // args.txt one line per argument.
    program.write("#!/bin/sh\n"
                  "dir=$(dirname \"$0\")\n"
                  "printf '%s\\n' \"$@\" > \"$dir/args.txt\"\n"
                  "script=${1#/c}\n"
                  "echo setup > \"$(dirname \"$script\")/Setup.exe\"\n");
    program.close();
    // Without the owner's execute bit the file could not be started as a program.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    QFile script(builder + "kelvor.wse");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("; installation script\n");
    script.close();
    platform::IniFile ini("Tessaron.ini");
    ASSERT_TRUE(ini.WriteString("Distribution", "WiseLocation", builder + "wise.sh"));
    ASSERT_TRUE(ini.WriteString("Distribution", "WiseScript", builder + "kelvor.wse"));
    // Built on *database, so it has to be let go before that database is replaced or destroyed. It
    // also registers the customer tables there, which raises the database's table count.
    store = std::make_unique<TTessaronCustDBO>(*database, folder.dataFolder());
  }

  // The first two folders are the same one here, and the third is the fixture's root above it. A
  // destination in any of them is expected to be refused.
  TDistributionFolders folders() const { return {folder.dataFolder(), folder.dataFolder(), folder.path()}; }
  // State comes first, then broker: form(13, 1) is Massachusetts for broker 1. The callback looks
  // up store when it is called, not now, so a store made anew later is the one used.
  std::unique_ptr<TfrmDistribute> form(int state, int broker) {
    return std::make_unique<TfrmDistribute>(nullptr, state, broker, *database, folders(),
                                            [this](const QString& f) { store->DeleteTableFiles(f); });
  }
  // The click runs its handler before returning, so messages and files can be checked straight
  // after this call.
  void distribute(TfrmDistribute& window, const QString& destination) {
    setEdit(window.txtDestination, destination);
    window.btnDistribute->click();
  }
  // Reads the class table of a finished set through a reader of its own, leaving the program's
  // tables alone. Each row adds "broker/state" to plans, so 54 rows of broker 1 in state 13 leave
  // the single entry "1/13". The tag names are returned in upper case for comparing.
  QStringList destClasses(const QString& dest, QSet<QString>* plans) {
    auto reader = TCBDatabase::CreateDatabase<TCBDatabase>();
    int id = 0;
    TCBTable& t = reader->AddTable("WCCLASS.DBF", dest, id, true);
    QStringList tags;
    for (t.First(); !t.Eof(); t.Next())
      plans->insert(t.GetString("Broker_ID").trimmed() + "/" + t.GetString("State_ID").trimmed());
    for (const TCBTagInfo& tag : t.KnownTags()) tags << tag.Name.toUpper();
    return tags;
  }


  void TearDown() override { store.reset(); }

  // Members are destroyed from the last to the first, so the order matters: store goes before the
  // database it was built on, and the database before the folder its files lie in.
  RecordingInteraction interaction;
  WorkspaceFolder folder;
  std::unique_ptr<TTessaronDatabase> database;
  QString builder;
  std::unique_ptr<TTessaronCustDBO> store;
};

// The same delete is clicked three times, answered No, Yes and Yes in turn, and the three closing
// messages are compared together at the end.
TEST_F(MaintenanceTools, DeletesClassCodes) {
  TfrmDeleteClassCodes form(nullptr, *database);
  EXPECT_EQ(form.windowTitle(), "Delete Class Clodes");
  ASSERT_TRUE(SelectId(*form.cmbBrokers, 1));
  ASSERT_TRUE(SelectId(*form.cmbStates, 13));
  // Nothing was typed here: choosing the broker and the state is enough for the window to propose
  // a file id.
  EXPECT_EQ(form.txtFileID->text(), "1");
  TCBTable& classes = *database->WCCLASS;
  const int before = classes.RecordCount();

  // Anything but Yes deletes nothing.
  interaction.yesNoCancelAnswers = {TQuestionAnswer::No, TQuestionAnswer::Yes, TQuestionAnswer::Yes};
  form.btnDelete->click();
  EXPECT_EQ(interaction.questions.value(0), "Are you sure you want to delete the Kelvor Demonstration Agency class "
                                            "codes for Massachusetts [File ID 1]?");
  EXPECT_EQ(classes.RecordCount(), before);
  form.btnDelete->click();
  // File 2 of the same broker and state keeps its 54 rows, so the delete goes by the whole key and
  // not by the plan alone. The record count falls by 54 as well, which shows the rows packed out
  // of the table and not merely marked.
  EXPECT_EQ(countKey(classes, "PLAN_FILE", classKey(1, 13, "1")), 0);
  EXPECT_EQ(countKey(classes, "PLAN_FILE", classKey(1, 13, "2")), 54);
  EXPECT_EQ(classes.RecordCount(), before - 54);
  // A key without rows still packs and reports none.
  form.btnDelete->click();
  EXPECT_EQ(interaction.texts(), QStringList({"Operation Cancelled", "Process Complete\n\n54 records deleted",
                                              "Process Complete\n\n0 records deleted"}));
}

TEST_F(MaintenanceTools, ImportsClassFileWithoutTouchingIt) {
  // Each row brings something the import has to settle: blanks and lower case in the phrase, a
  // calculation type of one digit, a credit flag in lower case or empty, and a territory field
  // that is empty, "1" or "0".
  const QString source = classFileToImport([](TCBTable& t) {
    appendClass(t, "  bakery  ", "2003", " 1", 4.25, "", "N");
    appendClass(t, "Drivers", "7380", "2", 310, "1", "y");
    appendClass(t, "Office", "8810", "1", 0.31, "0", "");
  });
  const QByteArray bytes = readBytes(source);

  TfrmAddNewFile form(nullptr, *database);
  // Button3 reads the file into the list and Button1 adds what is listed, so pressing both on an
  // empty form must give one refusal each and change nothing.
  form.Button1->click();
  form.Button3->click();
  // The quotes round the path and the blanks round the file id must be dropped: the file is found
  // all the same, and the rows are later sought under file id 3.
  setEdit(form.txtFile, '"' + source + '"');
  setEdit(form.txtFileID, " 3 ");
  ASSERT_TRUE(SelectId(*form.cmbStates, 13));
  form.Button3->click();
  ASSERT_EQ(form.lstClasses->count(), 3);
  EXPECT_EQ(form.lstClasses->item(0)->text(), "BAKERY");
  form.Button1->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(interaction.texts(), QStringList({"No Classes exist to Add",
                                              "Please Complete the form before attempting to add a file",
                                              "Add Table Method Complete"}));

  // The source is read as it lies: same bytes, no index made beside it, not registered.
  EXPECT_EQ(readBytes(source), bytes);
  EXPECT_EQ(QFileInfo(source).dir().entryList(QDir::Files), QStringList({"NEWCLASS.DBF"}));
  // Nine are the rate book's own tables. The class file would have made it ten had the import
  // registered it.
  EXPECT_EQ(database->TableCount(), 9);

  TCBTable& classes = *database->WCCLASS;
  struct Expected {
    QString code, calc, phrase, conCred;
    double rate;
    int special;
  };
  // What the three rows become: " 1" is padded to "01", phrases are trimmed and put in capitals,
  // an empty credit flag turns into "N", and only the territory "1" sets Special.
  const Expected expected[] = {{"2003", "01", "BAKERY", "N", 4.25, 0},
                               {"7380", "02", "DRIVERS", "Y", 310, 1},
                               {"8810", "01", "OFFICE", "N", 0.31, 0}};
  const QString key = classKey(1, 13, "3");
  int i = 0;
  for (bool found = classes.Seek(key, "PLAN_FILE"); found; found = classes.SeekNext(key), ++i) {
    // Stops before expected[i] is read past its end if the key has too many rows. The check after
    // the loop catches too few.
    ASSERT_LT(i, 3);
    SCOPED_TRACE(i);
    EXPECT_EQ(classes.GetString("C_CODE").trimmed(), expected[i].code);
    EXPECT_EQ(classes.GetString("C_CALCTYPE"), expected[i].calc);
    EXPECT_EQ(classes.GetString("C_PHRASE").trimmed(), expected[i].phrase);
    EXPECT_EQ(classes.GetString("C_CONCRED"), expected[i].conCred);
    EXPECT_EQ(classes.GetString("SURVEY"), "Y");
    EXPECT_EQ(classes.GetString("C_CARID").trimmed(), "K1");
    EXPECT_DOUBLE_EQ(classes.GetDouble("C_RATE"), expected[i].rate);
    // The import puts the file's one rate into both C_RATE and C_STATE.
    EXPECT_DOUBLE_EQ(classes.GetDouble("C_STATE"), expected[i].rate);
    EXPECT_EQ(classes.GetInteger("Special"), expected[i].special);
    EXPECT_EQ(classes.GetInteger("C_MIN"), 250);
    EXPECT_EQ(classes.GetInteger("C_LOSS_CON"), 15);
    EXPECT_EQ(classes.GetInteger("C_TABLE_H"), 3);
    EXPECT_TRUE(classes.GetBoolean("C_ACCEPT"));
  }
  EXPECT_EQ(i, 3);
}

// A class file is added whole or not at all: a rate with more decimals than the class
// table keeps is refused naming it, never rounded, before any class is added.
TEST_F(MaintenanceTools, AClassFileWhoseRateTheClassTableCannotHoldWholeAddsNothing) {
  // The sound class comes first on purpose: adding row by row would have stored Bakery before
  // Office was refused. The rate of Office is then put as text over the 0, so that the file holds
  // exactly the digits 0.3125.
  const QString source = classFileToImport([](TCBTable& t) {
    appendClass(t, "Bakery", "2003", "1", 4.25, "", "N");
    appendClass(t, "Office", "8810", "1", 0, "", "N");
    t.PutString("C_RATE", "0.3125");
    t.Flush();
  });
  TCBTable& classes = *database->WCCLASS;
  // The whole file is compared, so even a row that was added and then marked deleted would show.
  const QByteArray before = readBytes(folder.dataFolder() + "WCCLASS.DBF");
  try {
    AddClasses(classes, ReadClassFile(*database, source), {1, 13, "3", true});
    // Reached only when nothing was raised. Without it a silent import would pass this block.
    ADD_FAILURE() << "added";
  } catch (const ECBDBError& error) {
    EXPECT_EQ(error.Message(), "Field C_Rate of table WCCLASS.DBF cannot hold 0.3125 whole: it keeps 2 decimals, and it "
                               "would be stored as 0.31.");
  }
  EXPECT_EQ(countKey(classes, "PLAN_FILE", classKey(1, 13, "3")), 0);
  EXPECT_EQ(readBytes(folder.dataFolder() + "WCCLASS.DBF"), before);
}

// Every number and id the rate-file tools read from a table goes through the tables' one
// reader: a field holding "X1", NUL bytes or "1x" is refused, naming field, record and
// table, and nothing is written; before, such an id or amount was read as 0 (a class file
// imported with no minimum, a set distributed with broker 0's classes).
TEST_F(MaintenanceTools, EveryStoredNumberTheToolsReadIsANumberOrRefused) {
  const QString classFile =
      classFileToImport([](TCBTable& t) { appendClass(t, "Bakery", "2003", "1", 4.25, "1", "N"); });
  const QString data = folder.dataFolder();
  // Gives the path under the name's spelling on disk, as the bytes are damaged and restored
  // through plain file access.
  const auto file = [&](const QString& name) { return platform::resolveCaseInsensitive(data + name); };
  // The rate tables opened as they lie, without the checks of the program's own open, so
  // that the tool's reader meets the damage itself.
  const auto asTheyLie = [&](const std::function<void(TCBTable& inputs, TCBTable& items, TCBTable& hazards,
                                                      TCBTable& plans)>& use) {
    // The tables belong to this reader and are gone when the call ends, so use must not keep the
    // references. Each round opens the file anew and so meets the damage just written.
    auto reader = TCBDatabase::CreateDatabase<TCBDatabase>();
    std::vector<TCBTable*> tables;
    // The order of these names must match the indexes used below and the order of use's
    // parameters.
    for (const QString& name : {ratetables::WCINPUTS, ratetables::INP_DATA, ratetables::HAZ_CODE, ratetables::WCPLAN}) {
      int id = 0;
      tables.push_back(&reader->AddTable(name, data, id, true, ratetables::TagsOf(name)));
    }
    use(*tables[0], *tables[1], *tables[2], *tables[3]);
  };
  prepareBuilder();
  const QString dest = folder.path() + "dest/";
  struct TReader {
    const char* name;
    QString file;
    std::vector<const char*> fields;
    std::function<QString()> read;  // the message shown or raised
  };
  // Turns the outcome of a read into a text. If nothing is raised, the text returned cannot match
  // the expected message, so a tool that accepts a damaged field fails the test.
  const auto raised = [](const std::function<void()>& read) {
    try {
      read();
    } catch (const Exception& e) {
      return e.Message();
    }
    return QStringLiteral("(read without a word)");
  };
  // Copy Inputs reads the set's inputs, then their list items.
  const auto copyInputs = [&] {
    // ID 13 with ID 2 of 1 is a set that has inputs, which CopiesInputsInArgumentOrder also
    // copies, so there are rows for the reader to meet. Two entries below share this function: one
    // damages the inputs, the other only their list items.
    return raised([&] {
      asTheyLie([](TCBTable& inputs, TCBTable& items, TCBTable&, TCBTable&) {
        TControlInterface::CopyControls(inputs, items, 13, 1, 40, 1);
      });
    });
  };
  const TReader readers[] = {
      {"Add New Class File",
       classFile,
       {"C_CALCTYPE", "C_RATE", "C_MIN", "C_LOSS_CON", "C_TABLE_H", "C_TER1"},
       [&] { return raised([&] { ReadClassFile(*database, classFile); }); }},
      // (The tool finds its rows by their key: a row whose key id is damaged is under no
      // key, and the rate tables' open refuses it, below.)
      {"Copy Hazard Codes",
       file(ratetables::HAZ_CODE),
       {"Type", "Limit_ID", "Haz_Code", "Value"},
       [&] {
         // The same copy that CopiesHazardCodesUnderAnotherFile makes on sound data: broker 1,
         // state 13, file 1 to broker 7, state 13, file 3.
         return raised([&] {
           asTheyLie([](TCBTable&, TCBTable&, TCBTable& hazards, TCBTable&) { CopyHazardCodes(hazards, 1, 13, 1, 7, 13, 3); });
         });
       }},
      {"the rate tables' open, for the hazard codes' keys",
       file(ratetables::HAZ_CODE),
       {"Broker_ID", "State_ID", "File_ID"},
       [&] { return raised([&] { TCBDatabase::CreateDatabase<TTessaronDatabase>(data); }); }},
      {"Copy Inputs",
       file(ratetables::WCINPUTS),
       {"Index", "Type", "Max_Length"},
       copyInputs},
      {"Copy Inputs' list items",
       file(ratetables::INP_DATA),
       {"Data1", "Data_Type"},
       copyInputs},
      {"the list of states",
       file(ratetables::WCPLAN),
       {"Broker_ID", "State_ID"},
       [&] {
         return raised([&] { asTheyLie([](TCBTable&, TCBTable&, TCBTable&, TCBTable& plans) { StatePlansOf(plans, 1, true); }); });
       }},
      {"Choose Active State",
       file(ratetables::WCPLAN),
       {"State_ID"},
       [&] {
         return raised(
             [&] { asTheyLie([](TCBTable&, TCBTable&, TCBTable&, TCBTable& plans) { SetActivePlans(plans, {"13"}); }); });
       }},
      // The window, on the rate database opened again over the damaged table.
      {"Create Distribution Data",
       file(ratetables::WCKEYS),
       {"Key", "Sub_Broker", "Sub_State"},
       [&] {
         // The window works on the fixture's own database, so that has to be opened again after
         // the damage; store was built on the old one and goes first. Earlier messages are cleared
         // because this window shows its error instead of raising it, and the text returned must
         // come from this round alone.
         store.reset();
         database = TCBDatabase::CreateDatabase<TTessaronDatabase>(data);
         store = std::make_unique<TTessaronCustDBO>(*database, data);
         interaction.messages.clear();
         distribute(*form(15, 6), dest);
         EXPECT_FALSE(QFileInfo::exists(dest)) << "nothing made";
         return interaction.texts().join(QLatin1Char('\n'));
       }},
  };
  for (const TReader& reader : readers) {
    SCOPED_TRACE(reader.name);
    const QByteArray sound = readBytes(reader.file);
    for (const char* field : reader.fields) {
      // A width of 0 would mean the field was not found, and the round would then test nothing.
      // The width also sizes the run of NUL bytes.
      const int width = HeaderWidth(reader.file, QLatin1String(field));
      ASSERT_GT(width, 0) << field;
      // Each pair is the text stored and the text the message should show. NUL bytes are shown as
      // the visible sign U+2400, one per byte, so a field three wide gives three of them. "1x" is
      // there because a reader that stops at the first bad character would take it for 1.
      const std::pair<QByteArray, QString> texts[] = {
          {"X1", "X1"}, {QByteArray(width, '\0'), QString(width, QChar(0x2400))}, {"1x", "1x"}};
      for (const auto& [text, shown] : texts) {
        SCOPED_TRACE(field + (" " + shown).toStdString());
        // With all records damaged it does not matter which one the tool reads first.
        putInEveryRecord(reader.file, field, text);
        // Taken after the damage, so comparing with it later shows whether the tool itself wrote
        // to the file.
        const QByteArray damaged = readBytes(reader.file);
        const QString message = reader.read();
        const QString table = QFileInfo(reader.file).fileName();
        // The record number and the end of the sentence are left open, as they differ between
        // readers. The start is compared without regard to case because a message may spell a
        // field its own way, as with C_Rate for C_RATE.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Field %1 of record ").arg(QLatin1String(field)), Qt::CaseInsensitive) &&
                    message.contains(QStringLiteral(" in table %1 holds \"%2\", which is not a").arg(table, shown)))
            << message.toStdString();
        EXPECT_EQ(readBytes(reader.file), damaged) << "nothing written";
        writeBytes(reader.file, sound);
      }
    }
  }
}

// Source and destination are filled alike, so the copy must be refused before any question is
// asked. Copying onto the same key would raise the count taken beforehand. The first click, on the
// empty form, gives the other message.
TEST_F(MaintenanceTools, HazardCodesAreNeverCopiedOntoThemselves) {
  TCBTable& hazards = *database->HAZ_CODE;
  const QString source = KeyPart(1, 6) + KeyPart(13, 6) + KeyPart(1, 6);
  const int before = countKey(hazards, "BRK_ST_FIL", source);
  ASSERT_GT(before, 0);
  TfrmCopyHazardCodes form(nullptr, *database);
  form.btnCopy->click();
  for (QLineEdit* edit : {form.txtSourceID, form.txtDestID}) setEdit(edit, "1");
  for (QLineEdit* edit : {form.txtSourceID2, form.txtDestID2}) setEdit(edit, "13");
  for (QLineEdit* edit : {form.txtSourceFile, form.txtDestFile}) setEdit(edit, "1");
  form.btnCopy->click();
  EXPECT_EQ(countKey(hazards, "BRK_ST_FIL", source), before);
  EXPECT_TRUE(interaction.questions.isEmpty());
  EXPECT_EQ(interaction.texts(),
            QStringList({"Please complete all fields",
                         "Table HAZ_CODE.DBF already has hazard codes under broker 1, state 13, File ID 1: they are "
                         "copied to a new broker, state and File ID only, so nothing was copied."}));
  // After the refusal the cursor is put on the first destination field, the one to change.
  EXPECT_EQ(form.focusWidget(), form.txtDestID);
}

// The ids are typed with a leading blank, a trailing blank and a leading zero, and must still be
// taken as the numbers 1, 13 and 3.
TEST_F(MaintenanceTools, CopiesHazardCodesUnderAnotherFile) {
  TCBTable& hazards = *database->HAZ_CODE;
  const int before = countKey(hazards, "BRK_ST_FIL", KeyPart(1, 6) + KeyPart(13, 6) + KeyPart(1, 6));
  TfrmCopyHazardCodes form(nullptr, *database);
  setEdit(form.txtSourceID, " 1");
  setEdit(form.txtSourceID2, "13 ");
  setEdit(form.txtSourceFile, "1");
  setEdit(form.txtDestID, "7");
  setEdit(form.txtDestID2, "13");
  setEdit(form.txtDestFile, "03");  // written, and sought, as 3
  form.btnCopy->click();
  EXPECT_EQ(countKey(hazards, "BRK_ST_FIL", KeyPart(7, 6) + KeyPart(13, 6) + KeyPart(3, 6)), before);
  EXPECT_EQ(interaction.texts(), QStringList({"Copy Complete"}));
}

// Only the click on the empty form leaves a message; the copy that succeeds says nothing, so the
// single text expected below belongs to the first click.
TEST_F(MaintenanceTools, CopiesInputsInArgumentOrder) {
  TCBTable& inputs = *database->WCINPUTS;
  const int sourceRows = countKey(inputs, "ID_INDEX", KeyPart(13, 6) + KeyPart(1, 6));
  ASSERT_GT(sourceRows, 0);
  TfrmCopyControls form(nullptr, *database);
  form.btnCopy->click();
  setEdit(form.txtSourceID, "13");
  setEdit(form.txtSourceID2, "1");
  setEdit(form.txtDestID, "40");
  setEdit(form.txtDestID2, "3");
  form.btnCopy->click();
  EXPECT_EQ(interaction.texts(), QStringList({"Form is incomplete...unable to copy"}));
  // ID and ID 2 of each side stay together.
  EXPECT_EQ(countKey(inputs, "ID_INDEX", KeyPart(40, 6) + KeyPart(3, 6)), sourceRows);
  // Seeks by the ID alone, without an ID 2: a row here would mean that the destination's ID 2 of 3
  // had been written as its ID.
  EXPECT_EQ(countKey(inputs, "ID_INDEX", KeyPart(3, 6)), 0);
  EXPECT_EQ(countKey(inputs, "ID_INDEX", KeyPart(13, 6) + KeyPart(1, 6)), sourceRows);
}

// The proposed name follows the state's abbreviation for broker 1 and changes as soon as another
// state is chosen, while broker 6 gets plain setup.exe.
TEST_F(MaintenanceTools, DistributionSetupNameFollowsBrokerAndState) {
  prepareBuilder();
  auto window = form(15, 1);
  EXPECT_EQ(window->txtSetupName->text(), "NJSetup32.exe");
  ASSERT_TRUE(SelectId(*window->cmbStates, 13));
  EXPECT_EQ(window->txtSetupName->text(), "MASetup32.exe");
  auto other = form(15, 6);
  EXPECT_EQ(other->txtSetupName->text(), "setup.exe");
  // Ids of 0 and -1 leave both combos on their first entry, not on no entry at all.
  auto none = form(0, -1);
  EXPECT_EQ(none->cmbBrokers->currentIndex(), 0);
  EXPECT_EQ(none->cmbStates->currentIndex(), 0);
}

TEST_F(MaintenanceTools, DistributionRefusesTheProgramsFoldersAndAFullOne) {
  prepareBuilder();
  const QString full = folder.path() + "full/";
  ASSERT_TRUE(QDir().mkpath(full));
  // The unnamed QFile closes at the end of the statement and leaves an empty file behind, which is
  // enough to make the folder count as full.
  QFile(full + "old.txt").open(QIODevice::WriteOnly);
  auto window = form(13, 1);
  // In order: the data folder, the root, a folder not yet made inside the data folder, a folder
  // with a file in it, and no folder at all. One window takes them all, so it must stay usable
  // after each refusal.
  for (const QString& destination : {folder.dataFolder(), folder.path(), folder.dataFolder() + "set", full, QString()})
    distribute(*window, destination);
  const QStringList texts = interaction.texts();
  ASSERT_EQ(texts.size(), 5);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(texts[i].startsWith("The distribution cannot be written into the program's own")) << texts[i].toStdString();
  EXPECT_EQ(texts[3], "The distribution folder must be empty: " + full);
  EXPECT_EQ(texts[4], "Please choose the folder for the distribution.");
  // Only the builder writes args.txt, so its absence shows that the builder was never started. The
  // next check shows that the refused folder was not made either.
  EXPECT_FALSE(QFileInfo::exists(builder + "args.txt"));
  EXPECT_FALSE(QFileInfo::exists(folder.dataFolder() + "set"));
}

// The windows' choosers: the class file to add is one that is there (a missing name keeps
// Qt's file dialog open), while the distribution's folder may be a new one, made there
// with the dialog's New Folder or named and made by the distribution.
TEST_F(MaintenanceTools, TheFileAndFolderChoosersTakeWhatTheirWindowsNeed) {
  TfrmAddNewFile add(nullptr, *database);
  bool shown = false;
  // The runner stands in for running a dialog: it gets the dialog, looks at it and returns the
  // result. The cast relies on the chooser opening a QFileDialog. The flag shown is needed because
  // the checks inside would pass unnoticed if no dialog came up.
  kit::SetModalRunner([&](QDialog& d) {
    shown = true;
    auto& dialog = static_cast<QFileDialog&>(d);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    return int(QDialog::Rejected);
  });
  add.txtFile->ButtonClick();
  EXPECT_TRUE(shown);

  auto distribute = form(13, 1);
  const QString fresh = folder.path() + "new set";
  kit::SetModalRunner([&](QDialog& d) {
    auto& dialog = static_cast<QFileDialog&>(d);
    EXPECT_FALSE(dialog.testOption(QFileDialog::ReadOnly)) << "the New Folder button is there";
    // The folder does not exist, so this accept succeeds only if the dialog takes a new name. The
    // path then reaches the edit, as checked below.
    dialog.selectFile(fresh);
    d.accept();
    return d.result();
  });
  distribute->txtDestination->ButtonClick();
  // The runner would otherwise outlast this test and keep references to its local variables.
  kit::SetModalRunner(nullptr);
  EXPECT_EQ(distribute->txtDestination->text(), fresh);
  EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join('|').toStdString();
}

// The set for broker 1 and Massachusetts, as a reviewer finds it in the kept fixture.
TEST_F(MaintenanceTools, Distributes) {
  prepareBuilder();
  const QString dest = folder.path() + "dest/";
  {
    // The block ends the ini object before the file's bytes are taken as the state to be restored.
    platform::IniFile own(folder.dataFolder() + "nqoption.ini");
    ASSERT_TRUE(own.WriteString("General", "InfoLabel", "Agency's own"));
  }
  const QByteArray ownOptions = readBytes(folder.dataFolder() + "nqoption.ini");
  auto window = form(13, 1);
  EXPECT_EQ(window->txtSetupName->text(), "MASetup32.exe");
  distribute(*window, dest);
  EXPECT_EQ(interaction.texts(), QStringList({"Click when the installation builder is done"}));
  EXPECT_TRUE(window->isEnabled());

  const platform::IniFile about(dest + "about.ini");
  EXPECT_EQ(about.ReadString("Detail", "Active_Broker", ""), "1");
  EXPECT_EQ(about.ReadString("Detail", "Active_State", ""), "MA");
  EXPECT_EQ(about.ReadString("Detail", "Active_State_Name", ""), "Massachusetts");
  QSet<QString> plans;
  // The tag is expected among the set's own ones, so the class table is delivered with its index,
  // and the rows must all belong to broker 1 in state 13.
  EXPECT_TRUE(destClasses(dest, &plans).contains("PLAN_FILE"));
  EXPECT_EQ(plans, QSet<QString>({"1/13"}));
  for (const char* table : {"CUSTGNRL.DBF", "CUST_LOB.DBF", "CUSTWCCL.DBF"})
    EXPECT_FALSE(QFileInfo::exists(dest + table)) << table;
  for (const char* table : {"WCPLAN.DBF", "HAZ_CODE.DBF", "WCKEYS.DBF"})
    EXPECT_TRUE(QFileInfo::exists(dest + table)) << table;

  // A single line means a single argument, the switch and the script's path joined without a
  // blank.
  EXPECT_EQ(readBytes(builder + "args.txt"), ("/c" + builder + "kelvor.wse\n").toUtf8());
  // Setup.exe is renamed rather than copied, so the builder's own name must be gone.
  EXPECT_TRUE(QFileInfo::exists(builder + "MASetup32.exe"));
  EXPECT_FALSE(QFileInfo::exists(builder + "Setup.exe"));
  // The agency's own options are back as they were.
  EXPECT_EQ(readBytes(folder.dataFolder() + "nqoption.ini"), ownOptions);
  // The program's tables are open again.
  EXPECT_TRUE(database->WCCLASS->IsOpen());
  // The nine rate tables and the customer tables that prepareBuilder registered. A table of the
  // set left registered would raise the count.
  EXPECT_EQ(database->TableCount(), 17);
}

// Broker 6 in New Jersey has its classes under broker 1, so the set's about.ini must name broker 6
// while its class rows stay under "1/15".
TEST_F(MaintenanceTools, DistributionForAPlanBorrowingClassesKeepsItsOwnIds) {
  prepareBuilder();
  const QString dest = folder.path() + "dest/";
  auto window = form(15, 6);
  distribute(*window, dest);
  const platform::IniFile about(dest + "about.ini");
  EXPECT_EQ(about.ReadString("Detail", "Active_Broker", ""), "6");
  EXPECT_EQ(about.ReadString("Detail", "Active_State", ""), "NJ");
  QSet<QString> plans;
  destClasses(dest, &plans);
  EXPECT_EQ(plans, QSet<QString>({"1/15"}));
  // setup.exe keeps the builder's name; no options file is left behind.
  EXPECT_TRUE(QFileInfo::exists(builder + "Setup.exe"));
  // This test never wrote an options file, so the one needed for the set must not stay in the data
  // folder. Distributes covers the other case, where an existing file is put back.
  EXPECT_FALSE(QFileInfo::exists(folder.dataFolder() + "nqoption.ini"));
}

}  // namespace
