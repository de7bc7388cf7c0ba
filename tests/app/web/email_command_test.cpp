// The E-Mail command of the running program: the main window with the program's own web
// services, the quote's PDF and message handed to the e-mail plug-in beside the program, an
// SMTP server on 127.0.0.1 (python3-aiosmtpd) taking it, and a send that did not go shown
// to the agent with the plug-in's reason.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "../../web/browser/BrowserTestKit.h"
#include "ClassWindowScript.h"
#include "ModalScript.h"
#include "RecordingInteraction.h"
#include "SampleCustomer.h"
#include "SmtpSink.h"
#include "WorkspaceFolder.h"
#include "app/web/ProgramWebServices.h"
#include "rating/TessaronQuote.h"
#include "workspace/WC_MDI.h"
#include "workspace/frmTessaronDetail.h"

namespace {

class EmailCommand : public ::testing::Test, private BrowserApplicationFirst {
 protected:
  void SetUp() override {
    previousIni = qgetenv("KELVOR_EMAIL_INI");
    qputenv("KELVOR_EMAIL_INI", QFile::encodeName(iniFile()));
    folder.writeProgramIni(QStringLiteral("Agency Info"), QStringLiteral("Name"), QStringLiteral("Smith & Sons Insurance"));
    // One active state: the program starts on a new Massachusetts quote.
    QFile about(folder.dataFolder() + QStringLiteral("About.ini"));
    ASSERT_TRUE(about.open(QIODevice::WriteOnly | QIODevice::Truncate));
    about.write("[Detail]\nActive_Broker=1\nActive_State=MA\n");
    about.close();
    window = TWC_MDI::Create(web);
    window->show();
    TfrmTessaronDetail* w = window->ActiveQuoteWindow();
    ASSERT_NE(w, nullptr);
    QueueClassEntries([this](const QString& name, ModalScript::Answer a) { modals.answer(name, std::move(a)); },
                      {{QStringLiteral("8810"), 120000, 4}});
    w->btnAdd->click();
    FillSampleCustomer(w->Quote()->Customer);
  }
  void TearDown() override {
    if (window) {
      for (QMdiSubWindow* sub : window->mdiArea->subWindowList()) delete sub;
      window.reset();
    }
    qputenv("KELVOR_EMAIL_INI", previousIni);
  }
  QString iniFile() const { return folder.path() + QStringLiteral("home/tvkEmail.ini"); }
  void writeIni(const QByteArray& text) {
    QFile ini(iniFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
  }

  WorkspaceFolder folder;
  RecordingInteraction interaction;
  ModalScript modals;
  TProgramWebServices web;
  std::unique_ptr<TWC_MDI> window;
  QByteArray previousIni;
};

TEST_F(EmailCommand, TheQuoteArrivesAtTheServerWithItsPdf) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  writeIni(QStringLiteral("[SMTP]\nHost=127.0.0.1\nPort=%1\nTo=customer@example.test\nTimeout=10\n")
               .arg(sink.Port())
               .toUtf8());
  window->mnuEmail->trigger();
  const QJsonObject message = sink.NextMessage();
  EXPECT_EQ(message.value("subject").toString(), QStringLiteral("Estimated Workers Compensation Quotation"));
  const QJsonArray attachments = message.value("attachments").toArray();
  ASSERT_EQ(attachments.size(), 1);
  EXPECT_EQ(attachments.first().toObject().value("filename").toString(), QStringLiteral("wcquote.pdf"));
  EXPECT_TRUE(interaction.texts().isEmpty()) << qPrintable(interaction.texts().join(QLatin1Char('\n')));
}

TEST_F(EmailCommand, ASendThatDidNotGoIsShownWithTheReason) {
  writeIni("[SMTP]\nTo=customer@example.test\n");
  window->mnuEmail->trigger();
  ASSERT_EQ(interaction.messages.size(), 1u) << qPrintable(interaction.texts().join(QLatin1Char('\n')));
  EXPECT_EQ(interaction.messages[0].text,
            QStringLiteral("The e-mail plug-in reports: no SMTP host is set, so nothing was sent"));
  EXPECT_EQ(interaction.messages[0].type, TMsgDlgType::mtError);
}

}  // namespace
