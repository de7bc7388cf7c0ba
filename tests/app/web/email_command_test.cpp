// The E-Mail command of the program as main starts it, with every service it installs: the
// quote's PDF and message handed to the e-mail plug-in beside the program, an SMTP server
// on 127.0.0.1 (python3-aiosmtpd) taking it, and a send that did not go shown to the agent
// with the plug-in's reason.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QJsonArray>

#include "RunningProgram.h"
#include "SmtpSink.h"

namespace {

class EmailCommand : public RunningProgram {
 protected:
  void SetUp() override {
    RunningProgram::SetUp();
    previousIni = qgetenv("KELVOR_EMAIL_INI");
    qputenv("KELVOR_EMAIL_INI", QFile::encodeName(iniFile()));
    // The program starts on a new Massachusetts quote.
    start();
    quoteWithClasses({{QStringLiteral("8810"), 120000, 4}});
  }
  void TearDown() override {
    RunningProgram::TearDown();
    qputenv("KELVOR_EMAIL_INI", previousIni);
  }
  QString iniFile() const { return folder.path() + QStringLiteral("home/tvkEmail.ini"); }
  void writeIni(const QByteArray& text) {
    QFile ini(iniFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
  }

  QByteArray previousIni;
};

TEST_F(EmailCommand, TheQuoteArrivesAtTheServerWithItsPdf) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  writeIni(QStringLiteral("[SMTP]\nHost=127.0.0.1\nPort=%1\nTo=customer@example.test\nTimeout=10\n")
               .arg(sink.Port())
               .toUtf8());
  window().mnuEmail->trigger();
  const QJsonObject message = sink.NextMessage();
  EXPECT_EQ(message.value("subject").toString(), QStringLiteral("Estimated Workers Compensation Quotation"));
  const QJsonArray attachments = message.value("attachments").toArray();
  ASSERT_EQ(attachments.size(), 1);
  EXPECT_EQ(attachments.first().toObject().value("filename").toString(), QStringLiteral("wcquote.pdf"));
  EXPECT_TRUE(interaction->texts().isEmpty()) << qPrintable(interaction->texts().join(QLatin1Char('\n')));
}

TEST_F(EmailCommand, ASendThatDidNotGoIsShownWithTheReason) {
  writeIni("[SMTP]\nTo=customer@example.test\n");
  window().mnuEmail->trigger();
  ASSERT_EQ(interaction->messages.size(), 1u) << qPrintable(interaction->texts().join(QLatin1Char('\n')));
  EXPECT_EQ(interaction->messages[0].text,
            QStringLiteral("The e-mail plug-in reports: no SMTP host is set, so nothing was sent"));
  EXPECT_EQ(interaction->messages[0].type, TMsgDlgType::mtError);
}

}  // namespace
