// What an agent enters in the running program, started as main starts it: a class code
// typed into the class search after a click finds the class in both states; a quote from
// 29 February ends on 28 February of the next year wherever its expiration shows or is
// kept; and Create Distribution Data refuses, naming the INI file and the key, before it
// opens its window or copies anything when no installation builder can run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "RunningProgram.h"
#include "controls/DateEdit.h"
#include "controls/DirectoryEdit.h"
#include "controls/ListViewSorted.h"
#include "foundation/DateTime.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "rating/CustLOBInfo.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronCustDBO.h"
#include "rating/TessaronQuote.h"
#include "rating/TessaronQuoteDBInterface.h"
#include "workspace/ui/ClassList.h"
#include "workspace/ui/frmCustInfo.h"
#include "workspace/maintenance/frmDistribute.h"
#include "workspace/ui/frmEffectiveDate.h"

namespace {

using ProgramEntry = RunningProgram;

TEST_F(ProgramEntry, AClassCodeTypedIntoTheSearchAfterAClickFindsTheClass) {
  start();
  for (const QString& state : {QStringLiteral("MA"), QStringLiteral("NJ")}) {
    SCOPED_TRACE(state.toStdString());
    if (state != QLatin1String("MA")) {
      activeState(state);
      window().mnuNewQuote->trigger();
    }
    TfrmTessaronDetail& w = *window().ActiveQuoteWindow();
    modals.answer(QStringLiteral("frmClassList"), [this](QDialog& d) {
      auto& list = static_cast<TfrmClassList&>(d);
      list.lstAvailable->setFocus(Qt::MouseFocusReason);
      // The agent clicks at the right of the empty box, types the code and presses Return.
      QLineEdit* search = list.txtSearch;
      QTest::mouseClick(search, Qt::LeftButton, {}, QPoint(search->width() - 3, search->height() / 2));
      ASSERT_TRUE(search->hasFocus());
      modals.answer(QStringLiteral("frmEditClass"), [](QDialog& e) {
        auto* payroll = ModalScript::child<QLineEdit>(e, QStringLiteral("txtPayroll"));
        auto* employees = ModalScript::child<QLineEdit>(e, QStringLiteral("txtEmployees"));
        auto* close = ModalScript::child<QPushButton>(e, QStringLiteral("btnClose"));
        ASSERT_TRUE(payroll && employees && close);
        class_window_script::typeAndLeave(payroll, QStringLiteral("250000"), employees);
        class_window_script::typeAndLeave(employees, QStringLiteral("10"), close);
        close->click();
      });
      QTest::keyClicks(search, QStringLiteral("5403"));
      QTest::keyClick(search, Qt::Key_Return);
      EXPECT_EQ(modals.shown.last(), QStringLiteral("frmEditClass"));
      const TTessaronClass* carpentry = list.Quote()->FindAvailableClass(QStringLiteral("5403"), QString());
      ASSERT_NE(carpentry, nullptr);
      EXPECT_TRUE(list.Quote()->HasClass(*carpentry));
      list.btnCalculate->click();
    });
    w.btnAdd->click();
    ASSERT_EQ(w.Quote()->ActiveClasses().Count(), 1);
    EXPECT_EQ(w.Quote()->ActiveClasses()[0]->Code, QStringLiteral("5403"));
    EXPECT_EQ(w.Quote()->ActiveClasses()[0]->GetPayroll(), 250000);
  }
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ProgramEntry, AQuoteFrom29FebruaryEndsOn28FebruaryOfTheNextYear) {
  start();
  quoteWithClasses();
  // The date as the agent types it into the effective-date dialog; a date that needs
  // another class set opens the quote again in a window of its own.
  interaction->answers = {true};
  modals.answer(QStringLiteral("frmEffectiveDate"), [](QDialog& d) {
    auto& form = static_cast<TfrmEffectiveDate&>(d);
    form.txtDate->setFocus(Qt::TabFocusReason);
    form.txtDate->setText(QStringLiteral("02/29/2028"));
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
  });
  window().ActiveQuoteWindow()->btnChangeDate->click();
  TfrmTessaronDetail& w = *window().ActiveQuoteWindow();
  TTessaronQuote& quote = *w.Quote();
  ASSERT_EQ(quote.EffectiveDate(), EncodeDate(2028, 2, 29));
  EXPECT_EQ(quote.LOBInfo()->Expiration(), EncodeDate(2029, 2, 28));

  // The customer window's policy dates.
  QString shownExpiration;
  modals.answer(QStringLiteral("frmCustInfo"), [&](QDialog& d) {
    shownExpiration = static_cast<TfrmCustInfo&>(d).txtExpiration->text();
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  w.btnCustomer->click();
  EXPECT_EQ(shownExpiration, QStringLiteral("02/28/2029"));
  // What the ACORD form and the data files take.
  EXPECT_EQ(quote.GetDataItemText(38, 0), QStringLiteral("02/28/29"));
  EXPECT_EQ(quote.GetDataItemText(39, 0), QStringLiteral("02/28"));
  EXPECT_EQ(quote.GetDataItemText(55, 0), QStringLiteral("02/28/29"));

  // CUST_LOB as saved.
  window().mnuSaveQuote->trigger();
  ASSERT_GT(quote.QuoteID(), 0);
  TCustLOBInfo stored;
  ASSERT_TRUE(window().AppInformation().QuoteDB->GetCustDBO().LoadQuoteRecord(quote.QuoteID(), stored));
  EXPECT_EQ(stored.Effective(), EncodeDate(2028, 2, 29));
  EXPECT_EQ(stored.Expiration(), EncodeDate(2029, 2, 28));
}

TEST_F(ProgramEntry, CreateDistributionDataChecksTheBuilderBeforeItOpensOrCopiesAnything) {
  folder.writeProgramIni(QStringLiteral("General"), QStringLiteral("DebugOptionsOn"), QStringLiteral("1"));
  start();
  // The table tools run with no quote window open.
  window().ActiveQuoteWindow()->btnClose->click();
  ASSERT_EQ(quoteWindows(), 0);
  const QString settings = folder.windowsFolder() + QStringLiteral("Tessaron.ini");
  const QString builder = folder.path() + QStringLiteral("builder/");
  ASSERT_TRUE(QDir().mkpath(builder));
  const QString program = builder + QStringLiteral("wise.sh");
  const QString script = builder + QStringLiteral("kelvor.wse");
  const auto set = [&](const QString& key, const QString& value) {
    platform::IniFile ini(settings);
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Distribution"), key, value));
  };
  const QString shownSettings = platform::shownPath(settings);

  struct Case {
    const char* what;
    QString location, script;
    QString message;
  };
  const std::vector<Case> cases = {
      {"nothing set", QString(), QString(),
       "The setting \"WiseLocation\" of section \"Distribution\" in " + shownSettings + " is empty."},
      {"no script", program, QString(),
       "The setting \"WiseScript\" of section \"Distribution\" in " + shownSettings + " is empty."},
      {"a builder that is not there", program, script,
       "The installation builder's file " + platform::shownPath(program) + " (set in " + shownSettings +
           ") does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set(QStringLiteral("WiseLocation"), c.location);
    set(QStringLiteral("WiseScript"), c.script);
    interaction->messages.clear();
    window().CreateDistributionData1->trigger();
    ASSERT_EQ(interaction->messages.size(), 1u);
    EXPECT_EQ(interaction->messages[0].text, c.message);
    EXPECT_EQ(interaction->messages[0].type, TMsgDlgType::mtError);
    EXPECT_FALSE(modals.shown.contains(QStringLiteral("frmDistribute")));
  }

  // A builder there when the window opens and gone when Distribute is clicked: refused
  // too, and the destination is left as it was.
  for (const QString& file : {program, script}) {
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.write("#!/bin/sh\n");
  }
  QFile(program).setPermissions(QFile(program).permissions() | QFileDevice::ExeOwner);
  const QString destination = folder.path() + QStringLiteral("distribution/");
  interaction->messages.clear();
  modals.answer(QStringLiteral("frmDistribute"), [&](QDialog& d) {
    auto& form = static_cast<TfrmDistribute&>(d);
    form.txtDestination->setText(destination);
    ASSERT_TRUE(QFile::remove(program));
    form.btnDistribute->click();
    form.reject();
  });
  window().CreateDistributionData1->trigger();
  EXPECT_EQ(modals.shown.last(), QStringLiteral("frmDistribute"));
  EXPECT_EQ(interaction->texts(),
            QStringList{"The installation builder's file " + platform::shownPath(program) + " (set in " +
                        shownSettings + ") does not exist."});
  EXPECT_FALSE(QFileInfo::exists(destination));
}

}  // namespace
