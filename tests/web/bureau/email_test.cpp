// E-mail through the plug-in, against a real SMTP server on 127.0.0.1 (python3-aiosmtpd):
// the message as it arrives, refusals and a closed port, and the loader's errors and use
// count.
#include <gtest/gtest.h>

#include <QWidget>  // before the widget test kit
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>

#include "../../controls/WidgetTestApp.h"
#include "../../foundation/QStringPrinter.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "foundation/Exception.h"
#include "web/bureau/TvkEmailIntf.h"

namespace {

const QString kSubject = QStringLiteral("Estimated Workers Compensation Quotation");

// The SMTP server of one test: started on a free port, stopped when its input closes.
class SmtpSink {
 public:
  SmtpSink(const QString& folder, bool refuseRecipients) {
    QStringList arguments{QStringLiteral(KELVOR_SOURCE_DIR "/tests/tools/smtp_sink.py"), folder};
    if (refuseRecipients) arguments << QStringLiteral("--refuse-rcpt");
    process_.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!process_.waitForStarted(10000)) return;
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(20000)) return;
    port_ = process_.readLine().trimmed().toInt();
  }
  ~SmtpSink() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000)) process_.kill();
  }
  int Port() const { return port_; }
  // Waits for the server's report of a taken message: its summary.
  QJsonObject NextMessage() {
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(20000)) return {};
    const QString line = QString::fromUtf8(process_.readLine()).trimmed();
    QFile file(line.section(QLatin1Char(' '), 1));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(line);
    const QByteArray json = file.readAll();
    const QJsonObject summary = QJsonDocument::fromJson(json).object();
    EXPECT_FALSE(summary.isEmpty()) << json.constData();
    return summary;
  }

 private:
  QProcess process_;
  int port_ = 0;
};

class Email : public ::testing::Test {
 protected:
  Email() {
    widgetTestApp();
    qputenv("KELVOR_PROGRAM_DIR", KELVOR_BINARY_DIR "/program");
    qputenv("KELVOR_EMAIL_INI", folder.file(QStringLiteral("tvkEmail.ini")).toUtf8());
  }
  ~Email() override {
    qunsetenv("KELVOR_PROGRAM_DIR");
    qunsetenv("KELVOR_EMAIL_INI");
  }
  void WriteIni(int port, int timeoutSeconds = 10) {
    QFile ini(folder.file(QStringLiteral("tvkEmail.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[SMTP]\nHost=127.0.0.1\nPort=%1\nSecurity=none\nFrom=agency@example.test\n"
                             "To=customer@example.test\nTimeout=%2\n")
                  .arg(port)
                  .arg(timeoutSeconds)
                  .toUtf8());
  }
  // A one-page PDF drawn by the test, and a Windows-1252 body with an "é".
  void WriteFiles() {
    QPdfWriter writer(pdf);
    QPainter painter(&writer);
    painter.drawRect(100, 100, 2000, 1000);
    painter.end();
    QFile file(body);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Your quote is attached.\r\nCaf\xE9 owners welcome.\r\n");
  }

  TempFolder folder;
  RecordingInteraction interaction;
  QString pdf = folder.file(QStringLiteral("wcquote.pdf"));
  QString body = folder.file(QStringLiteral("message.txt"));
};

}  // namespace

TEST_F(Email, TheServerReceivesSubjectBodyAndTheAttachmentByteForByte) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  WriteIni(sink.Port());
  WriteFiles();
  ASSERT_TRUE(SendEmail("", "", kSubject, "", pdf, body));
  const QJsonObject message = sink.NextMessage();
  EXPECT_EQ(message.value("subject").toString(), kSubject);
  EXPECT_EQ(message.value("to").toArray().first().toString(), QStringLiteral("customer@example.test"));
  EXPECT_EQ(message.value("body").toString(), QStringLiteral("Your quote is attached.\r\nCaf\u00e9 owners welcome.\r\n"));
  const QJsonArray attachments = message.value("attachments").toArray();
  ASSERT_EQ(attachments.size(), 1);
  const QJsonObject attachment = attachments.first().toObject();
  EXPECT_EQ(attachment.value("filename").toString(), QStringLiteral("wcquote.pdf"));
  QFile sent(pdf), received(attachment.value("path").toString());
  ASSERT_TRUE(sent.open(QIODevice::ReadOnly) && received.open(QIODevice::ReadOnly));
  EXPECT_EQ(received.readAll(), sent.readAll());
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {attachment.value("path").toString()});
  ASSERT_TRUE(pdfinfo.waitForFinished(20000));
  EXPECT_EQ(pdfinfo.exitCode(), 0);
  const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << qPrintable(info);
  // A subject beyond ASCII travels encoded and arrives as written; "0" is no Cc address.
  ASSERT_TRUE(SendEmail("agent@example.test", "0", QStringLiteral("Devis n\u00b0 7"), "0", QString(), QString()));
  const QJsonObject second = sink.NextMessage();
  EXPECT_EQ(second.value("subject").toString(), QStringLiteral("Devis n\u00b0 7"));
  EXPECT_EQ(second.value("to").toArray().size(), 1);
  EXPECT_TRUE(interaction.messages.empty());
  EXPECT_FALSE(TtvkEmailIntf::LibraryEntriesHeld());
}

TEST_F(Email, RefusalsAndAClosedPortAnswerFalseWithinTheTimeLimit) {
  {
    SmtpSink refusing(folder.path(), true);
    ASSERT_GT(refusing.Port(), 0);
    WriteIni(refusing.Port(), 5);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(SendEmail("", "", kSubject, "", QString(), QString()));
    EXPECT_LT(elapsed.elapsed(), 5000);
  }
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const int closedPort = probe.serverPort();
  probe.close();
  WriteIni(closedPort, 5);
  QElapsedTimer elapsed;
  elapsed.start();
  EXPECT_FALSE(SendEmail("", "", kSubject, "", QString(), QString()));
  EXPECT_LT(elapsed.elapsed(), 6000);
  // Without a host nothing is contacted; an unreadable body file is refused.
  QFile ini(folder.file(QStringLiteral("tvkEmail.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[SMTP]\nTo=customer@example.test\n");
  ini.close();
  EXPECT_FALSE(SendEmail("", "", kSubject, "", QString(), QString()));
  WriteIni(closedPort, 5);
  EXPECT_FALSE(SendEmail("", "", kSubject, "", QString(), folder.file(QStringLiteral("missing.txt"))));
  EXPECT_TRUE(interaction.messages.empty());
}

TEST_F(Email, TheLoaderReportsAMissingPluginOrEntryAndCountsItsUsers) {
  qputenv("KELVOR_PROGRAM_DIR", folder.path().toUtf8());
  try {
    SendEmail("", "", kSubject, "", QString(), QString());
    ADD_FAILURE() << "sent without a plug-in";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Attempt to access TVK Send Email library when plugin not available"));
  }
  qputenv("KELVOR_PROGRAM_DIR", KELVOR_BINARY_DIR "/tests/email_incomplete");
  EXPECT_FALSE(SendEmail("", "", kSubject, "", QString(), QString()));
  EXPECT_EQ(interaction.texts(), QStringList{"tvkSendEmailPortal: Routine not valid. - tvkTVKSendEmail"});
  EXPECT_FALSE(TtvkEmailIntf::LibraryEntriesHeld());

  // The library stays while any object uses it; the last one clears every entry.
  qputenv("KELVOR_PROGRAM_DIR", KELVOR_BINARY_DIR "/program");
  WriteIni(1);
  {
    auto first = std::make_unique<TtvkEmailIntf>();
    TtvkEmailIntf second;
    first->SendEmail("", "", kSubject, "", QString(), QString());  // no host: false, but loaded
    second.SendEmail("", "", kSubject, "", QString(), QString());
    EXPECT_EQ(TtvkEmailIntf::LibraryUseCount(), 2);
    first.reset();
    EXPECT_EQ(TtvkEmailIntf::LibraryUseCount(), 1);
    EXPECT_TRUE(TtvkEmailIntf::LibraryEntriesHeld());
  }
  EXPECT_EQ(TtvkEmailIntf::LibraryUseCount(), 0);
  EXPECT_FALSE(TtvkEmailIntf::LibraryEntriesHeld());
}
