// The e-mail plug-in stand-in: a module beside the program, loaded at run time. It builds
// one MIME message (the body file as text, the attachment in base64) and hands it to an
// SMTP server through libcurl. Settings: tvkEmail.ini beside the module (KELVOR_EMAIL_INI
// names another), section "SMTP": Host, Port, Security (none, starttls, tls), User,
// Password, From, To (when no recipient is given) and Timeout in seconds, which bounds the
// whole exchange. Without a Host nothing is contacted. An address, subject or attachment
// name holding a control character is refused before anything is sent. Every failure
// answers false with its reason on standard error and through tvkEmailLastReason; nothing
// is thrown across the entry points.
#include <curl/curl.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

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

bool HoldsControlCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

// The first of the fields that holds a control character (a line break would end the
// header or the SMTP command it stands in and start one of the sender's choosing).
QString FieldWithControlCharacter(const QList<std::pair<QString, QString>>& fields) {
  for (const auto& [field, text] : fields)
    if (HoldsControlCharacter(text)) return field;
  return QString();
}

QByteArray HeaderText(const QString& text) {
  bool ascii = true;
  for (QChar c : text)
    if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
  if (ascii) return text.toLatin1();
  return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// A file-name parameter: quoted as it stands when it is plain printable ASCII, else in the
// extended form of RFC 2231 (UTF-8, percent-encoded), so a '"' or a backslash cannot end it early.
QByteArray NameParameter(const char* parameter, const QString& name) {
  const bool plain = std::all_of(name.begin(), name.end(), [](QChar c) {
    return c.unicode() >= 32 && c.unicode() <= 126 && c != QLatin1Char('"') && c != QLatin1Char('\\');
  });
  if (plain) return QByteArray(parameter) + "=\"" + name.toLatin1() + '"';
  return QByteArray(parameter) + "*=UTF-8''" + name.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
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

// The reason for the last failed send of this thread, in the program's code page.
thread_local std::string lastReason;

bool Fail(const QString& reason) {
  std::fprintf(stderr, "tvkEmail: %s\n", qPrintable(reason));
  const QByteArray text = platform::toWindows1252(reason);
  lastReason.assign(text.constData(), size_t(text.size()));
  return false;
}

// Ends a send that runs past the time limit, whatever step it waits in.
int AbortAfterTimeLimit(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* limit = static_cast<const std::pair<QElapsedTimer, qint64>*>(user);
  return limit->first.elapsed() > limit->second ? 1 : 0;
}

// Failures after the whole message was handed over leave the outcome open: the server
// may have stored the message without its answer arriving. A refusal it answered is not.
bool OutcomeUnknown(CURLcode result, const Upload& upload) {
  return upload.sent == upload.data.size() && result != CURLE_WEIRD_SERVER_REPLY && result != CURLE_LOGIN_DENIED;
}

bool Send(const char* recipientText, const char* ccText, const char* subjectText, const char* bccText,
          const char* attachmentText, const char* bodyText) {
  lastReason.clear();
  const Settings s = ReadSettings();
  const QString refused = FieldWithControlCharacter({{QStringLiteral("recipient"), Text(recipientText)},
                                                      {QStringLiteral("Cc"), Text(ccText)},
                                                      {QStringLiteral("subject"), Text(subjectText)},
                                                      {QStringLiteral("Bcc"), Text(bccText)},
                                                      {QStringLiteral("attachment name"), QFileInfo(Text(attachmentText)).fileName()},
                                                      {QStringLiteral("From setting"), s.from},
                                                      {QStringLiteral("To setting"), s.to},
                                                      {QStringLiteral("User setting"), s.user}});
  if (!refused.isEmpty())
    return Fail(QStringLiteral("the %1 holds a line break or another control character, so nothing was sent").arg(refused));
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
    // A pipe or device would block the send or never end: only a regular file is read.
    QFile file(bodyPath);
    if (!QFileInfo(bodyPath).isFile() || !file.open(QIODevice::ReadOnly))
      return Fail(QStringLiteral("the message file \"%1\" cannot be read").arg(bodyPath));
    body = platform::fromWindows1252(file.readAll()).toUtf8();
  }
  QByteArray attachment;
  const QString attachmentPath = Text(attachmentText);
  if (!attachmentPath.isEmpty()) {
    QFile file(attachmentPath);
    if (!QFileInfo(attachmentPath).isFile() || !file.open(QIODevice::ReadOnly))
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
    const QString name = QFileInfo(attachmentPath).fileName();
    const bool pdf = attachmentPath.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    message += "--" + boundary + "\r\nContent-Type: " + QByteArray(pdf ? "application/pdf" : "application/octet-stream") +
               "; " + NameParameter("name", name) +
               "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; " +
               NameParameter("filename", name) + "\r\n\r\n";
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
  // The time limit holds for the whole exchange: libcurl's own limits leave the wait for
  // the answer to the message's end open, so a progress check ends that wait too.
  std::pair<QElapsedTimer, qint64> limit{QElapsedTimer(), qint64(s.timeout) * 1000};
  limit.first.start();
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(s.timeout));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(s.timeout));
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(s.timeout));
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortAfterTimeLimit);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &limit);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  const CURLcode result = curl_easy_perform(curl);
  if (result != CURLE_OK) {
    // A connection kept after a failure would say QUIT on cleanup and wait for a server
    // that already let the time limit pass: it is cut instead.
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
      shutdown(socket, SHUT_RDWR);
  }
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
  if (result != CURLE_OK && OutcomeUnknown(result, upload))
    return Fail(QStringLiteral("the server did not confirm the message; it may have been sent"));
  if (result != CURLE_OK) {
    // Past the time limit the progress check ends the send: it is the time-out it stands for.
    const CURLcode shown = result == CURLE_ABORTED_BY_CALLBACK ? CURLE_OPERATION_TIMEDOUT : result;
    return Fail(QStringLiteral("the server did not take the message: %1").arg(QString::fromUtf8(curl_easy_strerror(shown))));
  }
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

#ifndef TVKEMAIL_WITHOUT_REASON
TVKEMAIL_EXPORT const char* tvkEmailLastReason() { return lastReason.c_str(); }
#endif

#ifndef TVKEMAIL_WITHOUT_SEND
TVKEMAIL_EXPORT bool tvkTVKSendEmail(const char* recipient, const char* second, const char* subject, const char* fourth,
                                     const char* attachment, const char* body) {
  return GuardedSend(recipient, second, subject, fourth, attachment, body);
}
#endif
}
