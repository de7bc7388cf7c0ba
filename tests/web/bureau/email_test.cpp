// E-mail through the plug-in, against a real SMTP server on 127.0.0.1 (python3-aiosmtpd):
// the message as it arrives (its recipients asked in the plug-in's window when none is
// given), its text files in the plug-ins' encoding, subjects, senders and file names
// folded and encoded within the line lengths, refusals and a closed port, settings that
// are no setting, texts that would smuggle protocol lines, a server that holds its answer,
// the reasons shown, and the loader's errors and use count.
#include <gtest/gtest.h>

#include <QWidget>  // before the widget test kit
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <sys/stat.h>

#include "../../controls/WidgetTestApp.h"
#include "EmailRecipientsWindow.h"
#include "QStringPrinter.h"
#include "RecordingInteraction.h"
#include "SmtpSink.h"
#include "TempFolder.h"
#include "foundation/Exception.h"
#include "platform/PluginText.h"
#include "web/bureau/TvkEmailIntf.h"

namespace {

const QString kSubject = QStringLiteral("Estimated Workers Compensation Quotation");
const QString kReports = QStringLiteral("The e-mail plug-in reports: ");
// A body in the customer's own letters, beyond any one 8-bit code page.
const QString kBody = QStringLiteral("Dear Jos\u00e9,\r\nyour quote for the \u0141\u00f3d\u017a bakery is attached: "
                                     "\u20ac 12,345.\r\n");

}  // namespace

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
  // A one-page PDF drawn by the test, and the body written as the program writes it.
  void WriteFiles() {
    QPdfWriter writer(pdf);
    QPainter painter(&writer);
    painter.drawRect(100, 100, 2000, 1000);
    painter.end();
    QFile file(body);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(platform::pluginTextBytes(kBody));
  }

  QString iniPath() { return QFileInfo(folder.file(QStringLiteral("tvkEmail.ini"))).absoluteFilePath(); }

  const bool applicationStarted = (widgetTestApp(), true);  // before the recipient window's filter
  TempFolder folder;
  RecordingInteraction interaction;
  EmailRecipientsWindow recipients;
  QString pdf = folder.file(QStringLiteral("wcquote.pdf"));
  QString body = folder.file(QStringLiteral("message.txt"));
};

TEST_F(Email, TheServerReceivesSubjectBodyAndTheAttachmentByteForByte) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  WriteIni(sink.Port());
  WriteFiles();
  // No recipient: the window asks, To filled from the settings.
  recipients.send();
  ASSERT_TRUE(SendEmail("", "", kSubject, "", pdf, body));
  ASSERT_EQ(recipients.shown.size(), 1u);
  EXPECT_EQ(recipients.shown[0].to, QStringLiteral("customer@example.test"));
  EXPECT_EQ(recipients.shown[0].attachment, QStringLiteral("wcquote.pdf"));
  const QJsonObject message = sink.NextMessage();
  EXPECT_EQ(message.value("subject").toString(), kSubject);
  EXPECT_EQ(message.value("to").toArray().first().toString(), QStringLiteral("customer@example.test"));
  EXPECT_EQ(message.value("body").toString(), kBody);
  // Every header line within its length, and a Message-ID of the sender's domain.
  EXPECT_EQ(message.value("header_lines_too_long").toArray(), QJsonArray());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^<[0-9a-f]{32}@example\\.test>$"))
                  .match(message.value("message_id").toString())
                  .hasMatch())
      << qPrintable(message.value("message_id").toString());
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
    recipients.send();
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
  recipients.send();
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
  // A pipe as the attachment is refused at once instead of blocking the send.
  const QString fifo = folder.file(QStringLiteral("quote.pdf"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(SendEmail("", "", kSubject, "", fifo, QString()));
  // A body in another code page would arrive garbled: it is refused.
  QFile windowsBody(body);
  ASSERT_TRUE(windowsBody.open(QIODevice::WriteOnly));
  windowsBody.write("Caf\xE9 owners welcome.\r\n");
  windowsBody.close();
  EXPECT_FALSE(SendEmail("", "", kSubject, "", QString(), body));
  // Each refusal reached the agent with the plug-in's reason.
  const QStringList texts = interaction.texts();
  ASSERT_EQ(texts.size(), 6) << qPrintable(texts.join(QLatin1Char('\n')));
  EXPECT_EQ(texts[0], kReports + QStringLiteral("the server refused customer@example.test: 550 No such user here"));
  EXPECT_EQ(texts[1], kReports + QStringLiteral("the mail server 127.0.0.1 at port %1 refused the connection; check "
                                                "Host= and Port= in section [SMTP] of %2")
                                     .arg(closedPort)
                                     .arg(iniPath()));
  EXPECT_EQ(texts[2], kReports + QStringLiteral("no mail server is set, so nothing was sent: give the server's name as "
                                                "Host= in section [SMTP] of %1")
                                     .arg(iniPath()));
  EXPECT_EQ(texts[3], kReports + QStringLiteral("the message file \"%1\" cannot be read: No such file or directory")
                                     .arg(folder.file(QStringLiteral("missing.txt"))));
  EXPECT_EQ(texts[4], kReports + QStringLiteral("the attachment \"%1\" cannot be read: it is a FIFO (named pipe), not a "
                                                "regular file")
                                     .arg(fifo));
  EXPECT_EQ(texts[5], kReports + QStringLiteral("the message file \"%1\" is not UTF-8 text, so nothing was sent").arg(body));
  for (const auto& message : interaction.messages) EXPECT_EQ(message.type, TMsgDlgType::mtError);
}

TEST_F(Email, TextsHoldingLineBreaksAreRefusedBeforeAnythingIsSent) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  WriteIni(sink.Port());
  WriteFiles();
  const struct {
    const char* recipient;
    const char* cc;
    const char* subject;
    const char* bcc;
    QString attachment;
    const char* field;
  } cases[] = {
      {"to@example.test>\r\nRCPT TO:<smuggled@evil.test", "", "Quote", "", QString(), "recipient"},
      {"", "cc@example.test\r\nBcc: hidden@evil.test", "Quote", "", QString(), "Cc"},
      {"", "", "Quote", "bcc@example.test\nDATA", QString(), "Bcc"},
      {"", "", "Quote\r\nBcc: hidden@evil.test", "", QString(), "subject"},
      {"to@example.test\t", "", "Quote", "", QString(), "recipient"},
      {"", "", "Quote", "", folder.file(QStringLiteral("quote\r\nX-Evil: 1.pdf")), "attachment name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    interaction.messages.clear();
    EXPECT_FALSE(SendEmail(c.recipient, c.cc, c.subject, c.bcc, c.attachment, body));
    EXPECT_EQ(interaction.texts(), QStringList{kReports + QStringLiteral("the %1 holds a line break or another control "
                                                                         "character, so nothing was sent")
                                                              .arg(QLatin1String(c.field))});
  }
  // Nothing of the refused sends reached the server: the first message it takes is the
  // next one, whose attachment name holding '"' arrives whole.
  const QString quoted = folder.file(QStringLiteral("evil\"name.pdf"));
  ASSERT_TRUE(QFile::copy(pdf, quoted));
  interaction.messages.clear();
  recipients.send();
  ASSERT_TRUE(SendEmail("", "", QStringLiteral("After the refusals"), "", quoted, body));
  const QJsonObject message = sink.NextMessage();
  EXPECT_EQ(message.value("subject").toString(), QStringLiteral("After the refusals"));
  EXPECT_EQ(message.value("to").toArray(), QJsonArray{QStringLiteral("customer@example.test")});
  const QJsonArray attachments = message.value("attachments").toArray();
  ASSERT_EQ(attachments.size(), 1);
  EXPECT_EQ(attachments.first().toObject().value("filename").toString(), QStringLiteral("evil\"name.pdf"));
  EXPECT_TRUE(interaction.messages.empty());
}

// Subjects the program and the bureau's feedback hand over, and senders the settings name,
// arrive as written, whatever their length; no header line passes 78 characters (76 with
// an encoded word).
TEST_F(Email, LongSubjectsAndNamedSendersArriveWholeWithinTheLineLimit) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  QString words, oneWord, accented;
  for (int i = 0; i < 1000; ++i) words += QStringLiteral("Quote ");
  words = words.trimmed();  // 5,999 characters of short words
  oneWord = QString(1200, QLatin1Char('x'));
  for (int i = 0; i < 200; ++i) accented += QStringLiteral("Caf\u00e9 M\u00fcller \u2013 Stra\u00dfe ");
  const struct {
    QString subject, from;
    QJsonArray fromHeader;
  } cases[] = {
      {words, QStringLiteral("agency@example.test"), QJsonArray{QJsonArray{"", "agency@example.test"}}},
      {oneWord, QStringLiteral("Smith & Sons Insurance <agency@example.test>"),
       QJsonArray{QJsonArray{"Smith & Sons Insurance", "agency@example.test"}}},
      {accented.trimmed(), QStringLiteral("\"Smith, Agent\" <agent@example.test>"),
       QJsonArray{QJsonArray{"Smith, Agent", "agent@example.test"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.toStdString());
    QFile ini(folder.file(QStringLiteral("tvkEmail.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[SMTP]\nHost=127.0.0.1\nPort=%1\nTimeout=10\nFrom=\"%2\"\n")
                  .arg(sink.Port())
                  .arg(QString(c.from).replace(QLatin1Char('"'), QLatin1String("\\\"")))
                  .toUtf8());
    ini.close();
    ASSERT_TRUE(SendEmail("customer@example.test", "", c.subject, "", QString(), QString()))
        << qPrintable(interaction.texts().join(QLatin1Char('\n')));
    const QJsonObject message = sink.NextMessage();
    EXPECT_EQ(message.value("subject").toString(), c.subject);
    EXPECT_EQ(message.value("headers").toObject().value("from").toArray(), c.fromHeader);
    EXPECT_EQ(message.value("header_lines_too_long").toArray(), QJsonArray());
  }
  // A list the host hands over whole is read whole: one it cannot read sends nothing.
  EXPECT_FALSE(SendEmail("John Doe jd@example.test", "", kSubject, "", QString(), QString()));
  EXPECT_EQ(interaction.texts(),
            QStringList{kReports + QStringLiteral("To: \"John Doe jd@example.test\" is not an e-mail address: an "
                                                  "address needs a name, an \"@\" and a domain, as in "
                                                  "name@example.com")});
  EXPECT_TRUE(recipients.shown.empty());
}

// The lists a host hands over (the bureau's feedback names its support address) are read
// as the mail standard writes them, groups and comments too; one that cannot be read
// sends nothing and names the entry and why.
TEST_F(Email, ListsTheHostHandsOverAreReadWhole) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  WriteIni(sink.Port());
  const struct {
    const char *to, *cc;
    QStringList envelope;  // empty: refused with the reason
    QString reason;
  } cases[] = {
      {"Team: a@example.test, \"B, Bee\" <b@example.test>;", "", {"a@example.test", "b@example.test"}, {}},
      {"jd@example.test (John Doe), ,; other@example.test", "0", {"jd@example.test", "other@example.test"}, {}},
      // The ";" closing a group ends it; the next address follows.
      {"Team: a@example.test; c@example.test", "", {"a@example.test", "c@example.test"}, {}},
      {"Team: a@example.test, b@example.test;, Office: ; c@example.test", "",
       {"a@example.test", "b@example.test", "c@example.test"}, {}},
      {"\"john doe\"@example.test", "A@Example.test, a@example.test", {"\"john doe\"@example.test", "A@Example.test"}, {}},
      {"John <jd@example.test", "", {}, "To: \"John <jd@example.test\" is not an e-mail address: a \"<\" is not closed by \">\""},
      {"ok@example.test", "Jos\xe9@example.test", {}, "Cc: \"Jos\u00e9@example.test\" is not an e-mail address: a mail address "
                                                     "is written in unaccented letters, digits and signs such as . - _ +"},
      {"a@example.test b@example.test", "", {}, "To: \"a@example.test b@example.test\" is not an e-mail address: put a \",\" "
                                              "between two addresses"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    interaction.messages.clear();
    const bool sent = SendEmail(QString::fromLatin1(c.to), QString::fromLatin1(c.cc), kSubject, "", QString(), QString());
    if (c.envelope.isEmpty()) {
      EXPECT_FALSE(sent);
      EXPECT_EQ(interaction.texts(), QStringList{kReports + c.reason});
      continue;
    }
    ASSERT_TRUE(sent) << qPrintable(interaction.texts().join(QLatin1Char('\n')));
    EXPECT_EQ(sink.NextMessage().value("to").toArray(), QJsonArray::fromStringList(c.envelope));
  }
  EXPECT_TRUE(recipients.shown.empty());
}

// An attachment's name, however long and whatever its letters (those the entry points'
// code page holds), arrives as it was, its header lines folded and split within the line
// lengths.
TEST_F(Email, AttachmentNamesOfAnyLengthArriveWholeWithinTheLineLimit) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  WriteIni(sink.Port());
  WriteFiles();
  const QString names[] = {QStringLiteral("wcquote.pdf"),
                           QStringLiteral("Quote for the bakery of Jos\u00e9 M\u00fcller in K\u00f6ln.pdf"),
                           QString(120, QLatin1Char('q')) + QStringLiteral(".pdf"),
                           QStringLiteral("Devis \u20ac ") + QString(80, QChar(0x00e9)) + QStringLiteral(" \"final\".pdf")};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString path = folder.file(QStringLiteral("named/") + name);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(pdf, path));
    ASSERT_TRUE(SendEmail("customer@example.test", "", kSubject, "", path, body))
        << qPrintable(interaction.texts().join(QLatin1Char('\n')));
    const QJsonObject message = sink.NextMessage();
    const QJsonArray attachments = message.value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments.first().toObject().value("filename").toString(), name);
    EXPECT_EQ(message.value("body").toString(), kBody);
    EXPECT_EQ(message.value("header_lines_too_long").toArray(), QJsonArray());
  }
}

// The settings file is the plug-in's text too: a sender named in any letters arrives as
// written, a file in another code page is refused, and a setting that is no time limit,
// port or kind of security is refused naming it, where it once became another value.
TEST_F(Email, SettingsAreReadAsWrittenOrRefusedNamingTheSetting) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  const auto write = [&](const QByteArray& text) {
    QFile ini(folder.file(QStringLiteral("tvkEmail.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[SMTP]\nHost=127.0.0.1\nPort=" + QByteArray::number(sink.Port()) + "\n" + text);
  };
  write(platform::pluginTextBytes(QStringLiteral("From=Jos\u00e9 \u0141\u00f3d\u017a <agency@example.test>\n")));
  ASSERT_TRUE(SendEmail("customer@example.test", "", kSubject, "", QString(), QString()))
      << qPrintable(interaction.texts().join(QLatin1Char('\n')));
  const QJsonObject message = sink.NextMessage();
  const QJsonArray sender{QStringLiteral("Jos\u00e9 \u0141\u00f3d\u017a"), QStringLiteral("agency@example.test")};
  EXPECT_EQ(message.value("headers").toObject().value("from").toArray(), QJsonArray{sender});
  // Without Timeout= the default limit holds, and the message goes.
  EXPECT_EQ(message.value("header_lines_too_long").toArray(), QJsonArray());

  const struct {
    QByteArray line;
    QString reason;
  } refused[] = {
      {"From=Jos\xe9 <agency@example.test>\n", QStringLiteral("the settings file %1 is not UTF-8 text; save it as UTF-8")},
      {"Timeout=0\n", QStringLiteral("the setting Timeout= in section [SMTP] of %1 is \"0\", which is not a positive "
                                     "number of seconds")},
      {"Timeout=\n", QStringLiteral("the setting Timeout= in section [SMTP] of %1 is \"\", which is not a positive "
                                    "number of seconds")},
      {"Timeout=-5\n", QStringLiteral("the setting Timeout= in section [SMTP] of %1 is \"-5\", which is not a "
                                      "positive number of seconds")},
      {"Timeout=abc\n", QStringLiteral("the setting Timeout= in section [SMTP] of %1 is \"abc\", which is not a "
                                       "positive number of seconds")},
      {"Security=tsl\n", QStringLiteral("the setting Security= in section [SMTP] of %1 is \"tsl\", which is not none, "
                                        "starttls or tls")},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.line.toStdString());
    write(c.line);
    interaction.messages.clear();
    EXPECT_FALSE(SendEmail("customer@example.test", "", kSubject, "", QString(), QString()));
    EXPECT_EQ(interaction.texts(), QStringList{kReports + c.reason.arg(iniPath()) + QStringLiteral(", so nothing was sent")});
  }
  // A port that is no port is refused alike (written after the host's own Port=).
  QFile ini(folder.file(QStringLiteral("tvkEmail.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ini.write("[SMTP]\nHost=127.0.0.1\nPort=smtp\n");
  ini.close();
  interaction.messages.clear();
  EXPECT_FALSE(SendEmail("customer@example.test", "", kSubject, "", QString(), QString()));
  EXPECT_EQ(interaction.texts(), QStringList{kReports + QStringLiteral("the setting Port= in section [SMTP] of %1 is "
                                                                       "\"smtp\", which is not a port number from 1 to "
                                                                       "65535, so nothing was sent")
                                                            .arg(iniPath())});
  // The server saw none of the refused sends.
  write("Timeout=10\n");
  ASSERT_TRUE(SendEmail("customer@example.test", "", QStringLiteral("After the refusals"), "", QString(), QString()));
  EXPECT_EQ(sink.NextMessage().value("subject").toString(), QStringLiteral("After the refusals"));
}

TEST_F(Email, AServerHoldingItsAnswerPastTheTimeLimitMayHaveTheMessage) {
  SmtpSink holding(folder.path(), false, 10);
  ASSERT_GT(holding.Port(), 0);
  WriteIni(holding.Port(), 2);
  WriteFiles();
  recipients.send();
  QElapsedTimer elapsed;
  elapsed.start();
  EXPECT_FALSE(SendEmail("", "", kSubject, "", pdf, body));
  EXPECT_LT(elapsed.elapsed(), 4000);
  EXPECT_EQ(interaction.texts(),
            QStringList{kReports + QStringLiteral("the server did not confirm the message; it may have been sent")});
  // It had: a retry would send it twice.
  EXPECT_EQ(holding.NextMessage().value("subject").toString(), kSubject);
}

TEST_F(Email, APluginWithoutTheReasonEntryStillReportsTheFailure) {
  qputenv("KELVOR_PROGRAM_DIR", KELVOR_BINARY_DIR "/tests/email_four_entries");
  QFile ini(folder.file(QStringLiteral("tvkEmail.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[SMTP]\nTo=customer@example.test\n");
  ini.close();
  EXPECT_FALSE(SendEmail("", "", kSubject, "", QString(), QString()));
  EXPECT_EQ(interaction.texts(),
            QStringList{QStringLiteral("The e-mail plug-in did not send the message and gave no reason.")});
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
  recipients.send();
  recipients.send();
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
