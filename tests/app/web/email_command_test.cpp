// The E-Mail command of the program as main starts it, with every service it installs: the
// quote's PDF and message handed to the e-mail plug-in beside the program, which asks the
// agent for the recipients in its own window, an SMTP server on 127.0.0.1
// (python3-aiosmtpd) taking it, and a send that did not go shown to the agent with the
// plug-in's reason.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTcpServer>

#include "EmailRecipientsWindow.h"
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
  QString iniFile() const { return QFileInfo(folder.path() + QStringLiteral("home/tvkEmail.ini")).absoluteFilePath(); }
  void writeIni(const QByteArray& text) {
    QFile ini(iniFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
  }
  void writeIni(int port, const QString& to = QString()) {
    writeIni(QStringLiteral("[SMTP]\nHost=127.0.0.1\nPort=%1\nTo=%2\nTimeout=10\n").arg(port).arg(to).toUtf8());
  }
  QString messages() const { return interaction->texts().join(QLatin1Char('\n')); }

  QByteArray previousIni;
  EmailRecipientsWindow recipients;
};

QJsonArray Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  QJsonArray out;
  for (const auto& [name, address] : pairs) out.append(QJsonArray{QString::fromUtf8(name), QString::fromUtf8(address)});
  return out;
}

TEST_F(EmailCommand, TheRecipientTypedInTheWindowReceivesTheQuoteWithItsPdf) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  writeIni(sink.Port(), QStringLiteral("office@example.test"));
  recipients.send(QStringLiteral("customer@example.test"));
  window().mnuEmail->trigger();
  // The window offered what goes out, To filled from the settings, over the main window.
  ASSERT_EQ(recipients.shown.size(), 1u);
  const EmailRecipientsWindow::Shown& shown = recipients.shown[0];
  EXPECT_EQ(shown.subject, QStringLiteral("Estimated Workers Compensation Quotation"));
  EXPECT_EQ(shown.attachment, QStringLiteral("wcquote.pdf"));
  EXPECT_EQ(shown.to, QStringLiteral("office@example.test"));
  EXPECT_EQ(shown.focus, QStringLiteral("txtTo"));
  EXPECT_TRUE(shown.sendIsDefault);
  ASSERT_NE(window().windowHandle(), nullptr);
  EXPECT_EQ(shown.transientParent, window().windowHandle());

  const QJsonObject message = sink.NextMessage();
  EXPECT_EQ(message.value("subject").toString(), QStringLiteral("Estimated Workers Compensation Quotation"));
  EXPECT_EQ(message.value("to").toArray(), QJsonArray{QStringLiteral("customer@example.test")});
  const QJsonArray attachments = message.value("attachments").toArray();
  ASSERT_EQ(attachments.size(), 1);
  EXPECT_EQ(attachments.first().toObject().value("filename").toString(), QStringLiteral("wcquote.pdf"));
  QFile pdf(attachments.first().toObject().value("path").toString());
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
  // Without a reader's address set, the body sends the customer nowhere.
  const QString body = message.value("body").toString();
  EXPECT_TRUE(body.contains(QStringLiteral("NOTE: The attached quote requires the FREE Adobe Acrobat Reader"))) << qPrintable(body);
  EXPECT_FALSE(body.contains(QStringLiteral("go to"))) << qPrintable(body);
  EXPECT_TRUE(interaction->texts().isEmpty()) << qPrintable(messages());
}

TEST_F(EmailCommand, CancelSendsNothingAndSaysNothing) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  writeIni(sink.Port(), QStringLiteral("office@example.test"));
  recipients.cancel();
  window().mnuEmail->trigger();
  EXPECT_EQ(recipients.shown.size(), 1u);
  EXPECT_TRUE(interaction->texts().isEmpty()) << qPrintable(messages());
  // The first message the server takes is the next one.
  recipients.send(QStringLiteral("second@example.test"));
  window().mnuEmail->trigger();
  EXPECT_EQ(sink.NextMessage().value("to").toArray(), QJsonArray{QStringLiteral("second@example.test")});
  EXPECT_TRUE(interaction->texts().isEmpty()) << qPrintable(messages());
}

TEST_F(EmailCommand, ASendThatDidNotGoIsShownWithTheReason) {
  writeIni("[SMTP]\nTo=customer@example.test\n");
  window().mnuEmail->trigger();
  // Without a server nothing can go: the agent is not asked for recipients first.
  EXPECT_TRUE(recipients.shown.empty());
  ASSERT_EQ(interaction->messages.size(), 1u) << qPrintable(messages());
  EXPECT_EQ(interaction->messages[0].text,
            QStringLiteral("The e-mail plug-in reports: no mail server is set, so nothing was sent: give the server's "
                           "name as Host= in section [SMTP] of ") +
                iniFile());
  EXPECT_EQ(interaction->messages[0].type, TMsgDlgType::mtError);
}

// A server that refuses the recipient and a port where none listens: the agent reads why.
TEST_F(EmailCommand, ARefusedRecipientAndAClosedPortShowTheirReasons) {
  {
    SmtpSink refusing(folder.path(), true);
    ASSERT_GT(refusing.Port(), 0);
    writeIni(refusing.Port());
    recipients.send(QStringLiteral("client@example.test"));
    window().mnuEmail->trigger();
    EXPECT_EQ(interaction->texts(), QStringList{QStringLiteral("The e-mail plug-in reports: the server refused "
                                                               "client@example.test: 550 No such user here")});
  }
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const int closedPort = probe.serverPort();
  probe.close();
  writeIni(closedPort);
  interaction->messages.clear();
  recipients.send(QStringLiteral("client@example.test"));
  window().mnuEmail->trigger();
  EXPECT_EQ(interaction->texts(),
            QStringList{QStringLiteral("The e-mail plug-in reports: the mail server 127.0.0.1 at port %1 refused the "
                                       "connection; check Host= and Port= in section [SMTP] of %2")
                            .arg(closedPort)
                            .arg(iniFile())});
}

// What the agent types in To and Cc reaches the server as written: display names, commas
// inside quotes, ";" between addresses, names beyond ASCII, and lists far longer than a
// header line may be.
TEST_F(EmailCommand, AddressListsTypedInTheWindowReachTheServerAsWritten) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  writeIni(sink.Port());
  QStringList many;
  QJsonArray manyPairs, manyEnvelope;
  for (int i = 1; i <= 300; ++i) {
    many << QStringLiteral("Customer Number %1 <customer%1@example.test>").arg(i);
    manyPairs.append(QJsonArray{QStringLiteral("Customer Number %1").arg(i), QStringLiteral("customer%1@example.test").arg(i)});
    manyEnvelope.append(QStringLiteral("customer%1@example.test").arg(i));
  }
  const struct {
    const char* label;
    QString to, cc;
    QJsonArray toHeader, ccHeader, envelope;
  } cases[] = {
      {"a quoted comma", QStringLiteral("\"Doe, John\" <jd@example.test>"), QString(),
       Pairs({{"Doe, John", "jd@example.test"}}), QJsonArray(), QJsonArray{"jd@example.test"}},
      {"a display name", QStringLiteral("John Doe <jd@example.test>"), QString(), Pairs({{"John Doe", "jd@example.test"}}),
       QJsonArray(), QJsonArray{"jd@example.test"}},
      {"lists in To and Cc", QStringLiteral("jd@example.test; \"O'Brien, Pat \\\"PJ\\\"\" <pat@example.test>"),
       QStringLiteral("Smith & Sons <office@example.test>, Jos\u00e9 N\u00fa\u00f1ez <jose@example.test>"),
       Pairs({{"", "jd@example.test"}, {"O'Brien, Pat \"PJ\"", "pat@example.test"}}),
       Pairs({{"Smith & Sons", "office@example.test"}, {"Jos\u00e9 N\u00fa\u00f1ez", "jose@example.test"}}),
       QJsonArray{"jd@example.test", "pat@example.test", "office@example.test", "jose@example.test"}},
      {"300 recipients", many.join(QStringLiteral(", ")), QStringLiteral("Copy <customer7@example.test>"), manyPairs,
       Pairs({{"Copy", "customer7@example.test"}}), manyEnvelope},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    recipients.send(c.to, c.cc);
    window().mnuEmail->trigger();
    ASSERT_TRUE(interaction->texts().isEmpty()) << qPrintable(messages());
    const QJsonObject message = sink.NextMessage();
    const QJsonObject headers = message.value("headers").toObject();
    EXPECT_EQ(headers.value("to").toArray(), c.toHeader);
    EXPECT_EQ(headers.value("cc").toArray(), c.ccHeader);
    EXPECT_EQ(message.value("to").toArray(), c.envelope);
    EXPECT_LE(message.value("longest_header_line").toInt(), 998);
    EXPECT_EQ(message.value("header_lines_too_long").toArray(), QJsonArray());
  }
}

// A list the window cannot read keeps it open, saying why, until the agent mends it.
TEST_F(EmailCommand, TheWindowKeepsAListItCannotReadUntilItIsMended) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  writeIni(sink.Port());
  recipients.send(QStringLiteral("John Doe jd@example.test"));
  recipients.send(QStringLiteral("customer@example.test"), QStringLiteral("\"Doe, John <jd@example.test>"));
  recipients.send(QString(), QString());
  recipients.send(QStringLiteral("John Doe <jd@example.test>"));
  window().mnuEmail->trigger();
  ASSERT_EQ(recipients.shown.size(), 1u);
  EXPECT_EQ(recipients.shown[0].errors,
            QStringList({QStringLiteral("To: \"John Doe jd@example.test\" is not an e-mail address: an address needs a "
                                        "name, an \"@\" and a domain, as in name@example.com"),
                         QStringLiteral("Cc: \"\"Doe, John <jd@example.test>\" is not an e-mail address: a quotation "
                                        "mark is not closed"),
                         QStringLiteral("Type the address of at least one recipient in To.")}));
  EXPECT_EQ(sink.NextMessage().value("headers").toObject().value("to").toArray(), Pairs({{"John Doe", "jd@example.test"}}));
  EXPECT_TRUE(interaction->texts().isEmpty()) << qPrintable(messages());
}

// The message opens with the customer's first name as the agent typed it, in letters no
// 8-bit code page holds all of: it reaches the server whole, with a Message-ID of the
// sender's domain and every header line within its length.
TEST_F(EmailCommand, TheCustomersNameInAnyLettersReachesTheServerWhole) {
  SmtpSink sink(folder.path(), false);
  ASSERT_GT(sink.Port(), 0);
  writeIni(QStringLiteral("[SMTP]\nHost=127.0.0.1\nPort=%1\nTimeout=10\nFrom=Smith & Sons Insurance "
                          "<agency@smith-sons.example.test>\n")
               .arg(sink.Port())
               .toUtf8());
  const QString name = QStringLiteral("Jos\u00e9 \u0141\u00f3d\u017a \u20ac");
  interaction->answers = {false};  // keep the letters the tables cannot hold: the quote is not saved
  modals.answer(QStringLiteral("frmCustInfo"), [&](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtFirst"), name);
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  window().ActiveQuoteWindow()->btnCustomer->click();
  ASSERT_EQ(window().ActiveQuoteWindow()->Quote()->Customer().FirstName(), name);
  recipients.send(QStringLiteral("customer@example.test"));
  window().mnuEmail->trigger();
  const QJsonObject message = sink.NextMessage();
  const QString body = message.value("body").toString();
  EXPECT_TRUE(body.startsWith(QStringLiteral("To: ") + name + QStringLiteral("\r\n"))) << qPrintable(body);
  EXPECT_TRUE(message.value("message_id").toString().endsWith(QStringLiteral("@smith-sons.example.test>")))
      << qPrintable(message.value("message_id").toString());
  EXPECT_EQ(message.value("header_lines_too_long").toArray(), QJsonArray());
  EXPECT_TRUE(interaction->texts().isEmpty()) << qPrintable(messages());
}

}  // namespace
