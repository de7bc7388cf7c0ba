// The e-mail plug-in stand-in: a module beside the program, loaded at run time. It builds
// one MIME message (the body file as text, the attachment in base64) and hands it to an
// SMTP server through libcurl. Settings: tvkEmail.ini beside the module (KELVOR_EMAIL_INI
// names another), section "SMTP": Host, Port, Security (none, starttls, tls), User,
// Password, From, To (when no recipient is given) and Timeout in seconds. Without a Host
// nothing is contacted. Every failure answers false with its reason on standard error;
// nothing is thrown across the entry points.
#include <curl/curl.h>
#include <dlfcn.h>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/CodePage.h"
#include "platform/email/TvkEmailApi.h"

#define TVKEMAIL_EXPORT __attribute__((visibility("default")))

namespace {

struct Settings {
  QString host, security, user, password, from, to;
  int port = 0;
  int timeout = 30;
};

QString ModuleFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) && info.dli_fname)
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QLatin1Char('/');
  return QString();
}

Settings ReadSettings() {
  const QString named = qEnvironmentVariable("KELVOR_EMAIL_INI");
  QSettings ini(named.isEmpty() ? ModuleFolder() + QStringLiteral("tvkEmail.ini") : named, QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("SMTP"));
  Settings s;
  s.host = ini.value(QStringLiteral("Host")).toString().trimmed();
  s.security = ini.value(QStringLiteral("Security"), QStringLiteral("none")).toString().trimmed().toLower();
  s.user = ini.value(QStringLiteral("User")).toString();
  s.password = ini.value(QStringLiteral("Password")).toString();
  s.from = ini.value(QStringLiteral("From")).toString().trimmed();
  s.to = ini.value(QStringLiteral("To")).toString().trimmed();
  s.port = ini.value(QStringLiteral("Port"), 0).toInt();
  s.timeout = std::max(1, ini.value(QStringLiteral("Timeout"), 30).toInt());
  if (s.port <= 0) s.port = s.security == QLatin1String("tls") ? 465 : s.security == QLatin1String("starttls") ? 587 : 25;
  return s;
}

QString Text(const char* text) { return text ? platform::fromWindows1252(std::string_view(text)) : QString(); }

// The addresses of a list separated by ";" or ","; words without "@" are no address.
QStringList Addresses(const QString& list) {
  QStringList out;
  for (QString part : QString(list).replace(QLatin1Char(';'), QLatin1Char(',')).split(QLatin1Char(','))) {
    part = part.trimmed();
    if (part.contains(QLatin1Char('@'))) out << part;
  }
  return out;
}

QByteArray HeaderText(const QString& text) {
  bool ascii = true;
  for (QChar c : text)
    if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
  if (ascii) return text.toLatin1();
  return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

QByteArray Base64Lines(const QByteArray& data) {
  const QByteArray encoded = data.toBase64();
  QByteArray out;
  for (qsizetype i = 0; i < encoded.size(); i += 76) out += encoded.mid(i, 76) + "\r\n";
  return out;
}

struct Upload {
  QByteArray data;
  qsizetype sent = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  const size_t n = std::min<size_t>(size * count, size_t(upload->data.size() - upload->sent));
  std::memcpy(buffer, upload->data.constData() + upload->sent, n);
  upload->sent += qsizetype(n);
  return n;
}

bool Fail(const QString& reason) {
  std::fprintf(stderr, "tvkEmail: %s\n", qPrintable(reason));
  return false;
}

bool Send(const char* recipientText, const char* ccText, const char* subjectText, const char* bccText,
          const char* attachmentText, const char* bodyText) {
  const Settings s = ReadSettings();
  if (s.host.isEmpty()) return Fail(QStringLiteral("no SMTP host is set, so nothing was sent"));
  QStringList to = Addresses(Text(recipientText));
  if (to.isEmpty()) to = Addresses(s.to);
  if (to.isEmpty()) return Fail(QStringLiteral("the message has no recipient"));
  const QStringList cc = Addresses(Text(ccText));
  const QStringList bcc = Addresses(Text(bccText));
  const QString from = !s.from.isEmpty() ? s.from : !s.user.isEmpty() ? s.user : QStringLiteral("kelvorwc@localhost");

  QByteArray body;
  const QString bodyPath = Text(bodyText);
  if (!bodyPath.isEmpty()) {
    QFile file(bodyPath);
    if (!file.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("the message file \"%1\" cannot be read").arg(bodyPath));
    body = platform::fromWindows1252(file.readAll()).toUtf8();
  }
  QByteArray attachment;
  const QString attachmentPath = Text(attachmentText);
  if (!attachmentPath.isEmpty()) {
    QFile file(attachmentPath);
    if (!file.open(QIODevice::ReadOnly))
      return Fail(QStringLiteral("the attachment \"%1\" cannot be read").arg(attachmentPath));
    attachment = file.readAll();
  }

  const QByteArray boundary = "kelvor-" + QUuid::createUuid().toByteArray(QUuid::Id128);
  QByteArray message;
  message += "From: <" + from.toUtf8() + ">\r\n";
  message += "To: " + to.join(QStringLiteral(", ")).toUtf8() + "\r\n";
  if (!cc.isEmpty()) message += "Cc: " + cc.join(QStringLiteral(", ")).toUtf8() + "\r\n";
  message += "Subject: " + HeaderText(Text(subjectText)) + "\r\n";
  message += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
  message += "MIME-Version: 1.0\r\n";
  message += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  message += "--" + boundary + "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  message += Base64Lines(body);
  if (!attachmentPath.isEmpty()) {
    const QByteArray name = HeaderText(QFileInfo(attachmentPath).fileName());
    const bool pdf = attachmentPath.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    message += "--" + boundary + "\r\nContent-Type: " + QByteArray(pdf ? "application/pdf" : "application/octet-stream") +
               "; name=\"" + name + "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" +
               name + "\"\r\n\r\n";
    message += Base64Lines(attachment);
  }
  message += "--" + boundary + "--\r\n";

  CURL* curl = curl_easy_init();
  if (!curl) return Fail(QStringLiteral("the mail library could not start"));
  const QByteArray url = (s.security == QLatin1String("tls") ? "smtps://" : "smtp://") + s.host.toUtf8() + ':' +
                         QByteArray::number(s.port);
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  if (s.security == QLatin1String("starttls")) curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  const QByteArray user = s.user.toUtf8(), password = s.password.toUtf8();
  if (!s.user.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
  }
  const QByteArray mailFrom = '<' + from.toUtf8() + '>';
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailFrom.constData());
  curl_slist* recipients = nullptr;
  QList<QByteArray> kept;
  for (const QString& address : to + cc + bcc) {
    kept << '<' + address.toUtf8() + '>';
    recipients = curl_slist_append(recipients, kept.last().constData());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  Upload upload{message, 0};
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
  curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(s.timeout));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(s.timeout));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  const CURLcode result = curl_easy_perform(curl);
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
  if (result != CURLE_OK)
    return Fail(QStringLiteral("the server did not take the message: %1").arg(QString::fromUtf8(curl_easy_strerror(result))));
  return true;
}

bool GuardedSend(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f) noexcept {
  try {
    return Send(a, b, c, d, e, f);
  } catch (const std::exception& error) {
    return Fail(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    return Fail(QStringLiteral("an unknown error stopped the send"));
  }
}

}  // namespace

extern "C" {

TVKEMAIL_EXPORT void tvkEmailStart(std::intptr_t) {}

TVKEMAIL_EXPORT void tvkEmailStop() {}

// The second send entry the program looks up but never calls; it sends alike.
TVKEMAIL_EXPORT bool tvkSendEmail2(const char* recipient, const char* second, const char* subject, const char* fourth,
                                   const char* attachment, const char* body) {
  return GuardedSend(recipient, second, subject, fourth, attachment, body);
}

#ifndef TVKEMAIL_WITHOUT_SEND
TVKEMAIL_EXPORT bool tvkTVKSendEmail(const char* recipient, const char* second, const char* subject, const char* fourth,
                                     const char* attachment, const char* body) {
  return GuardedSend(recipient, second, subject, fourth, attachment, body);
}
#endif
}
