/*
 * Checks how the data a macro still lacks is worked out and then asked for. MissingDataRows
 * compares the macro's data requests with the data-in list, and the form turns the resulting rows
 * into input fields and hands back NAME=value lines. The fixture supplies the macro and the
 * data-in list, and the handlers queued in its ModalScript play the user. They call build before
 * touching a field, because fields are looked up by the variable's id.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "../../../controls/WidgetTestApp.h"
#include "QStringPrinter.h"
#include "ModalScript.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "web/macro/Macro.h"
#include "web/macro/MacroGeneralCommands.h"
#include "web/webmacro/ui/MacroDataRows.h"
#include "web/webmacro/ui/frmCollectMacroData.h"

namespace {

const QString kForm = QStringLiteral("frmCollectMacroData");

// A macro needing NAME (always asked), PASS (password), LIMIT (options) and NAME again.
class CollectData : public ::testing::Test {
 protected:
  CollectData() {
    SetInteraction(&interaction);
    need(QStringLiteral("NAME"), QStringLiteral("Insured name"), true);
    need(QStringLiteral("PASS"), QStringLiteral("Password"), false).Password = true;
    need(QStringLiteral("LIMIT"), QStringLiteral("Limit"), false).Options = QStringLiteral(" 500 ;1,000");
    need(QStringLiteral("NAME"), QStringLiteral("again"), true);
  }
  // The registered pointer refers to a member of this fixture, so it is cleared before that member
  // goes away.
  ~CollectData() override { SetInteraction(nullptr); }

  // Adds one data request to the macro. The returned reference stays valid after the move because
  // the command itself stays on the heap, now held by the macro, so the constructor can still set
  // Password or Options through it.
  TExternalData& need(const QString& id, const QString& description, bool always) {
    auto command = std::make_unique<TMacroReqDataCommand>(&macro);
    command->ExternalData.ExternalDataID = id;
    command->ExternalData.Description = description;
    command->ExternalData.Always = always;
    TExternalData& data = command->ExternalData;
    macro.AddCommand(std::move(command));
    return data;
  }
  static void build(QDialog& d) { static_cast<TfrmCollectMacroData&>(d).BuildRows(); }

  RecordingInteraction interaction;
  TMacro macro;
  // PASS is listed without a value, to show that an empty entry still counts as missing.
  QStringList dataIn{QStringLiteral("PASS=")};
  ModalScript script;
};

TEST_F(CollectData, RowsAreTheMissingVariablesOnceEach) {
  // With false, just the requests marked Always are considered, which leaves NAME, and its second
  // request adds no row. With true, PASS and LIMIT join it, making three.
  EXPECT_EQ(MissingDataRows(macro, dataIn, false).size(), 1);
  const auto all = MissingDataRows(macro, dataIn, true);
  ASSERT_EQ(all.size(), 3);
  EXPECT_EQ(all[1].ExternalDataID, QStringLiteral("PASS"));  // present but empty
  // Always does not override a value that is already there: NAME=x removes the row.
  EXPECT_TRUE(MissingDataRows(macro, {QStringLiteral("NAME=x")}, false).isEmpty());
  // The result is six tenths of the argument, rounded to the nearest whole number; cutting off the
  // fraction would give 234 here.
  EXPECT_EQ(CollectInputLeft(391), 235);  // 234.6
  EXPECT_EQ(CollectInputLeft(395), 237);  // 237.0
  // Options are separated by semicolons and trimmed, so the comma in 1,000 is part of the value.
  EXPECT_EQ(CollectOptions(QStringLiteral(" 500 ;1,000")), (QStringList{QStringLiteral("500"), QStringLiteral("1,000")}));
}

TEST_F(CollectData, AnEmptyFieldIsABlankAfterTheWarningIsAccepted) {
  KIT_REQUIRE_WIDGETS();
  // One answer for each btnDone click. NAME is left empty, so both clicks bring up the warning;
  // the first answer refuses it and the second accepts it.
  interaction.answers = {false, true};
  script.answer(kForm, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Required Information"));
    build(d);
    EXPECT_EQ(ModalScript::child<QLineEdit>(d, QStringLiteral("PASS"))->echoMode(), QLineEdit::Password);
    ModalScript::child<QComboBox>(d, QStringLiteral("LIMIT"))->setCurrentIndex(1);
    ModalScript::setText(d, QStringLiteral("PASS"), QStringLiteral(" secret "));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));  // No: stays open
    ModalScript::clickButton(d, QStringLiteral("btnDone"));  // Yes: closes
  });
  QStringList collected;
  ASSERT_TRUE(CollectMacroData(macro, dataIn, true, collected));
  // The empty NAME comes back as a single blank, while the blanks around the typed password are
  // trimmed. LIMIT is the second option, index 1.
  EXPECT_EQ(collected, (QStringList{QStringLiteral("NAME= "), QStringLiteral("PASS=secret"), QStringLiteral("LIMIT=1,000")}));
  ASSERT_EQ(interaction.questions.size(), 2u);
  EXPECT_TRUE(interaction.questions[0].startsWith(QStringLiteral("You will be prompted to enter any missing data")));
}

TEST_F(CollectData, RememberSkipsPasswordsAndLoadFillsTheRows) {
  KIT_REQUIRE_WIDGETS();
  TempFolder folder;
  const QString path = folder.file(QStringLiteral("answers.txt"));
  // Queues the reply to a file dialog, so it must be called before the click that opens that
  // dialog. The path is captured by value because the handler runs after pick has returned.
  auto pick = [&](const QString& dialog) {
    script.answer(dialog, [path](QDialog& file) {
      ModalScript::child<QLineEdit>(file, QStringLiteral("fileNameEdit"))->setText(path);
      file.done(QDialog::Accepted);
    });
  };
  script.answer(kForm, [&](QDialog& d) {
    build(d);
    ModalScript::setText(d, QStringLiteral("NAME"), QStringLiteral("Smith & Sons"));
    ModalScript::setText(d, QStringLiteral("PASS"), QStringLiteral("secret"));
    pick(QStringLiteral("SaveDialog1"));
    ModalScript::clickButton(d, QStringLiteral("btnRemember"));
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  // Starts with an old entry to show that cancelling empties the list instead of leaving earlier
  // results in it.
  QStringList collected{QStringLiteral("OLD=1")};
  EXPECT_FALSE(CollectMacroData(macro, dataIn, true, collected));
  EXPECT_TRUE(collected.isEmpty());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file was written by btnRemember, so cancelling afterwards does not undo it. PASS keeps its
  // line but loses its value, and LIMIT has its first option because nobody changed it.
  EXPECT_EQ(file.readAll(), QByteArray("NAME=Smith & Sons\r\nPASS=\r\nLIMIT=500\r\n"));
  file.close();

  script.answer(kForm, [&](QDialog& d) {
    build(d);
    pick(QStringLiteral("OpenDialog1"));
    ModalScript::clickButton(d, QStringLiteral("btnLoad"));
    EXPECT_EQ(ModalScript::child<QLineEdit>(d, QStringLiteral("NAME"))->text(), QStringLiteral("Smith & Sons"));
    // The saved file has no password, so it is typed again; an empty field would bring up the
    // warning.
    ModalScript::setText(d, QStringLiteral("PASS"), QStringLiteral("x"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  ASSERT_TRUE(CollectMacroData(macro, dataIn, true, collected));
  EXPECT_EQ(collected.value(0), QStringLiteral("NAME=Smith & Sons"));
}

}  // namespace
