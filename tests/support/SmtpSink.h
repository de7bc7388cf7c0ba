#pragma once
// The e-mail tests' SMTP server (tests/tools/smtp_sink.py, python3-aiosmtpd) on 127.0.0.1,
// for one test: started on a free port, stopped when its input closes.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class SmtpSink {
 public:
  SmtpSink(const QString& folder, bool refuseRecipients, int holdDataSeconds = 0) {
    QStringList arguments{QStringLiteral(KELVOR_SOURCE_DIR "/tests/tools/smtp_sink.py"), folder};
    if (refuseRecipients) arguments << QStringLiteral("--refuse-rcpt");
    if (holdDataSeconds > 0) arguments << QStringLiteral("--hold-data") << QString::number(holdDataSeconds);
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
  // Waits for the server's report of a taken message: its summary (each encoded word of its
  // headers decoded on its own, as a reader must).
  QJsonObject NextMessage() {
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(20000)) return {};
    const QString line = QString::fromUtf8(process_.readLine()).trimmed();
    QFile file(line.section(QLatin1Char(' '), 1));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(line);
    const QByteArray json = file.readAll();
    const QJsonObject summary = QJsonDocument::fromJson(json).object();
    EXPECT_FALSE(summary.isEmpty()) << json.constData();
    // Every encoded word of every message decodes on its own.
    EXPECT_EQ(summary.value(QStringLiteral("undecodable_encoded_words")).toArray(), QJsonArray()) << json.constData();
    return summary;
  }

 private:
  QProcess process_;
  int port_ = 0;
};
