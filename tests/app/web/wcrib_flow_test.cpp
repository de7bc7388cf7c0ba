// The bureau submission as an agent runs it in the program as main starts it, from the
// quote window's Submit button through the program's own web services: the submission
// dialog, the macro browser running the shipped MA_WCRIB script on an imitation of the
// bureau's site on this machine, the quote answering the script's requests, the completion
// dialog and the page it logs; and the refusal, before anything changes, when the bureau's
// address is not set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "BureauSite.h"
#include "RunningProgram.h"
#include "foundation/Shell.h"
#include "platform/Paths.h"
#include "rating/TessaronQuote.h"

namespace {

constexpr int kRunLimitMs = 60000;
const QString kSubmissionLog =
    QStringLiteral("/webapps/maintenance/GeneralDiagnostic.htm?topic=WCSubmit&user=Smith%20%26%20Sons%20Insurance");

class WcribFlow : public RunningProgram {
 protected:
  void SetUp() override {
    RunningProgram::SetUp();
    folder.writeProgramIni(QStringLiteral("Web"), QStringLiteral("BureauServer"), server.Origin());
    previousOpener = SetShellOpener([this](const QString& file, const QString&, const QString&, int) {
      opened << file;
      return 42;
    });
  }
  void TearDown() override {
    RunningProgram::TearDown();
    SetShellOpener(std::move(previousOpener));
  }

  // The program as main starts it, on a new MA quote with a customer and three classes.
  TfrmTessaronDetail& quoteWithThreeClasses() {
    start();
    classes = {{QStringLiteral("8810"), 120000, 4}, {QStringLiteral("5403"), 250000, 10}, {QStringLiteral("7380"), 80000, 2}};
    return quoteWithClasses(classes);
  }

  // The agent's entries in the submission dialog.
  void answerSubmission() {
    modals.answer(QStringLiteral("frmWCRIBSubmit"), [](QDialog& d) {
      ModalScript::setText(d, QStringLiteral("txtUserID"), QStringLiteral("smithsons"));
      ModalScript::setText(d, QStringLiteral("txtPassword"), QStringLiteral("harbor-9"));
      ModalScript::setText(d, QStringLiteral("txtTaxID"), QStringLiteral("041234567"));
      ModalScript::setText(d, QStringLiteral("txtLocations"), QStringLiteral("2"));
      if (auto* type = ModalScript::child<QComboBox>(d, QStringLiteral("lstBizType")))
        type->setCurrentText(QStringLiteral("Corporation"));
      ModalScript::clickButton(d, QStringLiteral("btnLookupQ"));
    });
  }

  // The macro browser: the run goes on by itself; the answer only waits for it. With
  // closesItself the window must close without help; otherwise it must still be open once
  // the run finished, and the test closes it.
  void answerMacroBrowser(bool closesItself, const QString& completionButton) {
    // The script's own computed names count as missing; the form finds none to ask for
    // and closes by itself.
    modals.answer(QStringLiteral("frmCollectMacroData"),
                  [](QDialog& d) { EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, kRunLimitMs)); });
    // The agent reads the dialog while it records the submission with the maker.
    modals.answer(QStringLiteral("frmWCRIBComplete"), [this, completionButton](QDialog& d) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return maintenanceRequests().contains(kSubmissionLog); }, 20000))
          << maintenanceRequests().join(QLatin1Char(' ')).toStdString();
      ModalScript::clickButton(d, completionButton);
    });
    modals.answer(QStringLiteral("frmMacroBrowser"), [this, closesItself](QDialog& d) {
      if (closesItself) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, kRunLimitMs)) << "the window stayed open";
        if (d.isVisible()) d.reject();
        return;
      }
      auto* progress = d.findChild<QLabel*>(QStringLiteral("lblProgress"));
      ASSERT_NE(progress, nullptr);
      EXPECT_TRUE(QTest::qWaitFor([&] { return progress->text() == QLatin1String("Finished"); }, kRunLimitMs))
          << progress->text().toStdString();
      EXPECT_TRUE(d.isVisible()) << "the window closed by itself";
      stayedOpen = d.isVisible();
      d.reject();
    });
  }

  QStringList maintenanceRequests() const {
    QStringList out;
    for (const auto& r : server.Requests())
      if (r.Path.startsWith(QLatin1String(BureauSite::MaintenancePath))) out << r.Path + QLatin1Char('?') + r.Query;
    return out;
  }

  void expectTheQuoteOnTheSite(TTessaronQuote& quote) {
    ASSERT_EQ(site.Logins().size(), 1);
    EXPECT_EQ(site.Logins()[0].UserName, QStringLiteral("smithsons"));
    EXPECT_EQ(site.Logins()[0].Password, QStringLiteral("harbor-9"));
    ASSERT_EQ(site.Applications().size(), 1);
    const BureauSite::Application application = site.Applications()[0];
    const std::pair<const char*, QString> applicant[] = {
        {"ApplicantName", QStringLiteral("Pier Cafe")}, {"ContactFirst", QStringLiteral("Dana")},
        {"ContactLast", QStringLiteral("Reyes")},       {"MailStreet", QStringLiteral("9 Wharf St")},
        {"MailCity", QStringLiteral("Salem")},          {"MailState", QStringLiteral("MA")},
        {"MailZip", QStringLiteral("01970")},           {"TaxId", QStringLiteral("041234567")},
        {"LocationCount", QStringLiteral("2")},         {"BusinessType", QStringLiteral("CO")},
        {"AgencyName", QStringLiteral("Smith & Sons Insurance")}};
    for (const auto& [field, value] : applicant)
      EXPECT_EQ(application.Value(QString::fromLatin1(field)), value) << field;
    // The classes in the quote's order, each as the quote exports it.
    const auto& active = quote.GetActiveClasses();
    ASSERT_EQ(active.Count(), int(classes.size()));
    ASSERT_EQ(application.Classes.size(), qsizetype(classes.size()));
    for (int i = 0; i < int(classes.size()); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(application.Classes[i].Code, active[i]->Code.trimmed());
      QString payroll = application.Classes[i].Payroll;
      payroll.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
      EXPECT_EQ(payroll, QString::number(active[i]->GetPayroll()));
      EXPECT_EQ(application.Classes[i].Payroll, quote.GetDataItemText(137, i + 1));
    }
    EXPECT_EQ(site.ApplicationNumbers(), QStringList{QStringLiteral("WC-100001")});
  }

  BureauSite site{server};
  std::vector<TClassEntry> classes;
  QStringList opened;
  ShellOpener previousOpener;
  bool stayedOpen = false;
};

TEST_F(WcribFlow, TheDefaultBrowserChoiceSubmitsTheQuoteAndClosesTheWindow) {
  TfrmTessaronDetail& w = quoteWithThreeClasses();
  interaction->answers = {true};  // the effective date moves to tomorrow
  answerSubmission();
  answerMacroBrowser(true, QStringLiteral("btnDefaultBrowser"));
  w.btnSubmit->click();

  ASSERT_EQ(interaction->questions.size(), 1);
  EXPECT_TRUE(interaction->questions[0].startsWith(QStringLiteral("The WCRIB requires the Effective Date")));
  const QStringList submission{QStringLiteral("frmWCRIBSubmit"), QStringLiteral("frmMacroBrowser"),
                               QStringLiteral("frmCollectMacroData"), QStringLiteral("frmWCRIBComplete")};
  EXPECT_EQ(modals.shown.mid(modals.shown.indexOf(submission[0])), submission);
  expectTheQuoteOnTheSite(*w.Quote());
  EXPECT_EQ(opened, QStringList{server.Origin() + QLatin1String(BureauSite::LoginPath)});
  EXPECT_EQ(maintenanceRequests().count(kSubmissionLog), 1);
  EXPECT_TRUE(interaction->messages.empty()) << interaction->texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WcribFlow, TheInternalBrowserChoiceLeavesTheWindowOpen) {
  TfrmTessaronDetail& w = quoteWithThreeClasses();
  interaction->answers = {true};
  answerSubmission();
  answerMacroBrowser(false, QStringLiteral("btnInternalBrowser"));
  w.btnSubmit->click();

  EXPECT_TRUE(stayedOpen);
  expectTheQuoteOnTheSite(*w.Quote());
  EXPECT_TRUE(opened.isEmpty());
}

// With no bureau address set the program refuses the submission before it changes
// anything: no date is offered or moved, no dialog or browser window opens, and the error
// names the program's INI file and the key to set.
TEST_F(WcribFlow, TheProgramRefusesASubmissionWithoutABureauServerBeforeItChangesAnything) {
  folder.writeProgramIni(QStringLiteral("Web"), QStringLiteral("BureauServer"), QString());
  TfrmTessaronDetail& w = quoteWithThreeClasses();
  const TDateTime effective = w.Quote()->EffectiveDate();
  const qint32 modified = w.Quote()->Modified();
  const QStringList shownBefore = modals.shown;
  interaction->answers = {true};  // a Yes to the date question would move the date
  w.btnSubmit->click();

  EXPECT_TRUE(interaction->questions.isEmpty()) << interaction->questions.join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(interaction->messages.size(), 1u);
  EXPECT_EQ(interaction->messages[0].text, QStringLiteral("The setting \"BureauServer\" of section \"Web\" in ") +
                                               platform::shownPath(folder.path() + QStringLiteral("kelvorwc.ini")) +
                                               QStringLiteral(" is empty."));
  EXPECT_EQ(interaction->messages[0].type, TMsgDlgType::mtError);
  EXPECT_EQ(modals.shown, shownBefore);
  EXPECT_EQ(w.Quote()->EffectiveDate(), effective);
  EXPECT_EQ(w.Quote()->Modified(), modified);
  int visible = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) visible += top->isVisible() && top != &window();
  EXPECT_EQ(visible, 0) << "a window was left open";
  EXPECT_TRUE(site.Logins().empty());
}

}  // namespace
