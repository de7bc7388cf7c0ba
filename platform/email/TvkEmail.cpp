// The e-mail plug-in stand-in: a module beside the program, loaded at run time. It builds
// one MIME message (the body file as text, the attachment in base64) and hands it to an
// SMTP server through libcurl. The body file and the settings file are UTF-8 (the
// plug-ins' text files, platform/PluginText.h). Settings: tvkEmail.ini beside the module
// (KELVOR_EMAIL_INI names another), section "SMTP": Host, Port, Security (none, starttls,
// tls), User, Password, From, To (what the recipient window starts with) and Timeout in
// seconds, which bounds the whole exchange; a Port, Security or Timeout that is none is
// refused, naming it. Without a Host nothing is contacted. A message without a recipient
// asks the agent for To and Cc in a small window, transient for the window tvkEmailStart
// was given. Addresses are read as mail address lists, every header line folded to 78
// characters (76 with encoded words), and the message given a Message-ID of the sender's
// domain. An address, subject or attachment name holding a control character is refused
// before anything is sent. Every failure answers false with its
// reason on standard error and through tvkEmailLastReason (kTvkEmailCancelled when the
// agent cancelled); nothing is thrown across the entry points.
#include <curl/curl.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <QApplication>
#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/CodePage.h"
#include "platform/PluginText.h"
#include "platform/RegularFile.h"
#include "platform/email/AddressList.h"
#include "platform/email/MailHeader.h"
#include "platform/email/TvkEmailApi.h"
#include "platform/email/frmEmailRecipients.h"

#define TVKEMAIL_EXPORT __attribute__((visibility("default")))

namespace {

struct Settings {
  QString file;  // where they were read, named in the reasons that send the agent there
  QString unreadable;  // why the file that is there cannot be read
  QString host, security, user, password, from, to;
  int port = 0;
  int timeout = 30;
  QString error;  // why the settings cannot be used; "" when they can
};

// A whole number from 1 to most, in digits; false (value unchanged) for any other text.
bool WholeNumber(const QString& text, int most, int& value) {
  bool ok = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
  });
  const int number = ok ? text.toInt(&ok) : 0;
  if (!ok || number < 1 || number > most) return false;
  value = number;
  return true;
}

QString ModuleFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) && info.dli_fname)
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QLatin1Char('/');
  return QString();
}

// A value as written: the INI reader splits one holding commas (an address list) into a
// list, joined back here with separator (", " between addresses, "," in a password).
QString Value(const QSettings& ini, const QString& key, const QString& fallback = QString(),
              const QString& separator = QStringLiteral(", ")) {
  const QVariant value = ini.value(key, fallback);
  return value.typeId() == QMetaType::QStringList ? value.toStringList().join(separator) : value.toString();
}

Settings ReadSettings() {
  const QString named = qEnvironmentVariable("KELVOR_EMAIL_INI");
  Settings s;
  s.file = QFileInfo(named.isEmpty() ? ModuleFolder() + QStringLiteral("tvkEmail.ini") : named).absoluteFilePath();
  // Opened as every file the program reads; the settings reader then reads that very file.
  // It is one of the plug-in's text files: UTF-8, as the INI reader takes it. One written in
  // another code page would garble the names in it.
  const platform::RegularFile file = platform::openRegularFile(s.file);
  if (!file && !file.Missing()) s.unreadable = file.Message();
  if (file) {
    QFile bytes;
    QString text;
    if (bytes.open(file.Descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) &&
        !platform::pluginTextFromBytes(bytes.readAll(), text)) {
      s.error = QStringLiteral("the settings file %1 is not UTF-8 text; save it as UTF-8").arg(s.file);
      return s;
    }
  }
  QSettings ini(file ? QStringLiteral("/proc/self/fd/%1").arg(file.Descriptor()) : QString(), QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("SMTP"));
  s.host = Value(ini, QStringLiteral("Host")).trimmed();
  s.security = Value(ini, QStringLiteral("Security"), QStringLiteral("none")).trimmed().toLower();
  if (s.security.isEmpty()) s.security = QStringLiteral("none");
  s.user = Value(ini, QStringLiteral("User"), QString(), QStringLiteral(","));
  s.password = Value(ini, QStringLiteral("Password"), QString(), QStringLiteral(","));
  s.from = Value(ini, QStringLiteral("From")).trimmed();
  s.to = Value(ini, QStringLiteral("To")).trimmed();
  const auto refuse = [&](const char* key, const QString& what) {
    s.error = QStringLiteral("the setting %1= in section [SMTP] of %2 is \"%3\", which is not %4")
                  .arg(QLatin1String(key), s.file, Value(ini, QLatin1String(key)), what);
  };
  // A value that is not a time limit, a port or a kind of security is refused rather
  // than replaced: a limit of 1 second, another port or a message sent unencrypted
  // would each go unnoticed. Absent, each has its default; an empty Port= or 0 is the
  // security's own port.
  const QString timeout = Value(ini, QStringLiteral("Timeout")).trimmed();
  const QString port = Value(ini, QStringLiteral("Port")).trimmed();
  if (ini.contains(QStringLiteral("Timeout")) && !WholeNumber(timeout, 24 * 60 * 60, s.timeout))
    refuse("Timeout", QStringLiteral("a positive number of seconds"));
  else if (!QStringList{QStringLiteral("none"), QStringLiteral("starttls"), QStringLiteral("tls")}.contains(s.security))
    refuse("Security", QStringLiteral("none, starttls or tls"));
  else if (!port.isEmpty() && port != QLatin1String("0") && !WholeNumber(port, 65535, s.port))
    refuse("Port", QStringLiteral("a port number from 1 to 65535"));
  if (s.port <= 0) s.port = s.security == QLatin1String("tls") ? 465 : s.security == QLatin1String("starttls") ? 587 : 25;
  return s;
}

QString Text(const char* text) { return text ? platform::fromWindows1252(std::string_view(text)) : QString(); }

// The window a message without a recipient is asked for in, transient for it.
std::intptr_t hostWindow = 0;

// A host may hand "0" for an argument it leaves empty.
QString Argument(const char* text) {
  const QString value = Text(text).trimmed();
  return value == QLatin1String("0") ? QString() : value;
}

// The first of the fields that holds a control character (a line break would end the
// header or the SMTP command it stands in and start one of the sender's choosing).
QString FieldWithControlCharacter(const QList<std::pair<QString, QString>>& fields) {
  for (const auto& [field, text] : fields)
    if (platform::holdsControlCharacter(text)) return field;
  return QString();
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

// The address of an envelope command ("RCPT TO:<a@b> ..."), as it was sent.
QString CommandAddress(const QByteArray& command) {
  const qsizetype open = command.indexOf('<'), close = command.indexOf('>', open);
  return open >= 0 && close > open ? QString::fromUtf8(command.mid(open + 1, close - open - 1)) : QString();
}

bool IsRefusal(const QByteArray& reply) {
  return reply.size() >= 3 && (reply[0] == '4' || reply[0] == '5') && std::isdigit(uchar(reply[1])) &&
         std::isdigit(uchar(reply[2]));
}

// The server's refusal that stopped the exchange and the command it answered: the reason a
// failure names (the QUIT that follows does not hide it).
struct TExchange {
  QByteArray command, refusedCommand, refusal;
};

int Trace(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  auto* exchange = static_cast<TExchange*>(user);
  const QByteArray text = QByteArray(data, qsizetype(size)).trimmed();
  if (type == CURLINFO_HEADER_OUT) exchange->command = text.left(600);
  if (type != CURLINFO_HEADER_IN || text.isEmpty()) return 0;
  if (IsRefusal(text)) {
    exchange->refusal = text.split('\n').last().trimmed().left(600);
    exchange->refusedCommand = exchange->command;
  } else if (!exchange->command.startsWith("QUIT")) {
    // The exchange went on (a HELO after a refused EHLO): that refusal stopped nothing.
    exchange->refusal.clear();
    exchange->refusedCommand.clear();
  }
  return 0;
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

// Why a send the server or the network stopped did not go: the server's own answer where
// it gave one, the host and port and the settings file where it could not be reached.
QString FailureReason(const Settings& s, CURLcode result, long osError, const TExchange& exchange) {
  const QString server = QStringLiteral("the mail server %1 at port %2").arg(s.host).arg(s.port);
  const QString check = QStringLiteral("; check Host= and Port= in section [SMTP] of %1").arg(s.file);
  if (result == CURLE_COULDNT_RESOLVE_HOST)
    return QStringLiteral("the mail server %1 is not known on this network; check Host= in section [SMTP] of %2")
        .arg(s.host, s.file);
  if (result == CURLE_COULDNT_CONNECT)
    return (osError == ECONNREFUSED ? server + QStringLiteral(" refused the connection")
                                    : QStringLiteral("could not connect to ") + server +
                                          (osError ? QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(int(osError))))
                                                   : QString())) +
           check;
  const QString reply = QString::fromUtf8(exchange.refusal);
  if (!exchange.refusal.isEmpty()) {
    if (result == CURLE_LOGIN_DENIED)
      return QStringLiteral("the server refused the User= and Password= of section [SMTP] in %1: %2").arg(s.file, reply);
    if (exchange.refusedCommand.startsWith("RCPT TO:"))
      return QStringLiteral("the server refused %1: %2").arg(CommandAddress(exchange.refusedCommand), reply);
    if (exchange.refusedCommand.startsWith("MAIL FROM:"))
      return QStringLiteral("the server refused the sender %1: %2").arg(CommandAddress(exchange.refusedCommand), reply);
    return QStringLiteral("the server did not take the message: ") + reply;
  }
  // Past the time limit the progress check ends the send: it is the time-out it stands for.
  if (result == CURLE_ABORTED_BY_CALLBACK || result == CURLE_OPERATION_TIMEDOUT)
    return server + QStringLiteral(" did not answer within %1 seconds").arg(s.timeout) + check;
  return QStringLiteral("the server did not take the message: %1").arg(QString::fromUtf8(curl_easy_strerror(result)));
}

// The recipients the agent gives in the window, To filled from the settings; false with
// the reason when there is none to ask or the agent cancelled.
bool AskForRecipients(const Settings& s, const QString& subject, const QString& attachmentPath, const QString& cc,
                      QList<tvkemail::TMailbox>& to, QList<tvkemail::TMailbox>& copies, QString& reason) {
  const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!application || QThread::currentThread() != application->thread()) {
    reason = QStringLiteral("the message has no recipient, and there is no window to ask for one");
    return false;
  }
  const tvkemail::TRecipientsAnswer answer =
      tvkemail::AskRecipients(hostWindow, subject, QFileInfo(attachmentPath).fileName(), s.to, cc);
  if (!answer.Send) {
    reason = QString::fromLatin1(kTvkEmailCancelled);
    return false;
  }
  to = answer.To;
  copies = answer.Cc;
  return true;
}

bool Send(const char* recipientText, const char* ccText, const char* subjectText, const char* bccText,
          const char* attachmentText, const char* bodyText) {
  lastReason.clear();
  const Settings s = ReadSettings();
  if (!s.error.isEmpty()) return Fail(s.error + QStringLiteral(", so nothing was sent"));
  const QString refused = FieldWithControlCharacter({{QStringLiteral("recipient"), Text(recipientText)},
                                                      {QStringLiteral("Cc"), Text(ccText)},
                                                      {QStringLiteral("subject"), Text(subjectText)},
                                                      {QStringLiteral("Bcc"), Text(bccText)},
                                                      {QStringLiteral("attachment name"), QFileInfo(Text(attachmentText)).fileName()},
                                                      {QStringLiteral("From setting"), s.from},
                                                      {QStringLiteral("To setting"), s.to},
                                                      {QStringLiteral("User setting"), s.user}});
  if (!s.unreadable.isEmpty()) return Fail(s.unreadable);
  if (!refused.isEmpty())
    return Fail(QStringLiteral("the %1 holds a line break or another control character, so nothing was sent").arg(refused));
  if (s.host.isEmpty())
    return Fail(QStringLiteral("no mail server is set, so nothing was sent: give the server's name as Host= in "
                               "section [SMTP] of %1")
                    .arg(s.file));
  // The sender: From=, else a User= that is an address, else the program's own name.
  QList<tvkemail::TMailbox> from{{QString(), QStringLiteral("kelvorwc@localhost")}};
  if (!s.from.isEmpty()) {
    const tvkemail::TAddressList sender = tvkemail::ParseAddressList(s.from);
    if (!sender.Error.isEmpty() || sender.Mailboxes.size() != 1)
      return Fail(QStringLiteral("the sender set as From= in section [SMTP] of %1 is not one e-mail address%2")
                      .arg(s.file, sender.Error.isEmpty() ? QString() : QStringLiteral(": ") + sender.Error));
    from = sender.Mailboxes;
  } else if (const tvkemail::TAddressList user = tvkemail::ParseAddressList(s.user);
             user.Error.isEmpty() && user.Mailboxes.size() == 1) {
    from = user.Mailboxes;
  }
  const QString subject = Text(subjectText);

  QByteArray body;
  const QString bodyPath = Text(bodyText);
  if (!bodyPath.isEmpty()) {
    // A pipe or device would block the send or never end: only a regular file is read.
    const platform::FileBytes file = platform::readRegularFile(bodyPath);
    if (!file.Read) return Fail(QStringLiteral("the message file \"%1\" cannot be read: %2").arg(bodyPath, file.Reason));
    QString text;
    if (!platform::pluginTextFromBytes(file.Bytes, text))
      return Fail(QStringLiteral("the message file \"%1\" is not UTF-8 text, so nothing was sent").arg(bodyPath));
    body = text.toUtf8();
  }
  QByteArray attachment;
  const QString attachmentPath = Text(attachmentText);
  if (!attachmentPath.isEmpty()) {
    const platform::FileBytes file = platform::readRegularFile(attachmentPath);
    if (!file.Read) return Fail(QStringLiteral("the attachment \"%1\" cannot be read: %2").arg(attachmentPath, file.Reason));
    attachment = file.Bytes;
  }

  // The lists the host gave, each read whole: a fault in one sends nothing.
  const auto list = [](const char* field, const QString& text, QList<tvkemail::TMailbox>& out) {
    const tvkemail::TAddressList parsed = tvkemail::ParseAddressList(text);
    if (!parsed.Error.isEmpty()) return Fail(QLatin1String(field) + QStringLiteral(": ") + parsed.Error);
    out = parsed.Mailboxes;
    return true;
  };
  QList<tvkemail::TMailbox> to, cc, bcc;
  if (!list("Bcc", Argument(bccText), bcc)) return false;
  if (Argument(recipientText).isEmpty()) {
    QString reason;
    if (!AskForRecipients(s, subject, attachmentPath, Argument(ccText), to, cc, reason)) return Fail(reason);
  } else if (!list("To", Argument(recipientText), to) || !list("Cc", Argument(ccText), cc)) {
    return false;
  }
  if (to.isEmpty()) return Fail(QStringLiteral("the message has no recipient"));

  const QByteArray boundary = "kelvor-" + QUuid::createUuid().toByteArray(QUuid::Id128);
  QByteArray message;
  message += tvkemail::AddressHeader("From", from);
  message += tvkemail::AddressHeader("To", to);
  if (!cc.isEmpty()) message += tvkemail::AddressHeader("Cc", cc);
  message += tvkemail::TextHeader("Subject", subject);
  message += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
  message += tvkemail::MessageIdHeader(from.first().Address);
  message += "MIME-Version: 1.0\r\n";
  message += tvkemail::ParameterHeader("Content-Type", "multipart/mixed", {{"boundary", QString::fromLatin1(boundary)}});
  message += "\r\n--" + boundary + "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  message += Base64Lines(body);
  if (!attachmentPath.isEmpty()) {
    const QString name = QFileInfo(attachmentPath).fileName();
    const bool pdf = attachmentPath.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    message += "--" + boundary + "\r\n";
    message += tvkemail::ParameterHeader("Content-Type", pdf ? "application/pdf" : "application/octet-stream",
                                         {{"name", name}});
    message += "Content-Transfer-Encoding: base64\r\n";
    message += tvkemail::ParameterHeader("Content-Disposition", "attachment", {{"filename", name}}) + "\r\n";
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
  const QByteArray mailFrom = '<' + from.first().Address.toLatin1() + '>';
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailFrom.constData());
  curl_slist* recipients = nullptr;
  QList<QByteArray> kept;
  QStringList envelope;
  for (const tvkemail::TMailbox& mailbox : to + cc + bcc)
    if (!envelope.contains(mailbox.Address, Qt::CaseInsensitive)) envelope << mailbox.Address;
  for (const QString& address : envelope) {
    kept << '<' + address.toLatin1() + '>';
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
  TExchange exchange;
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, Trace);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  const CURLcode result = curl_easy_perform(curl);
  long osError = 0;
  curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osError);
  if (result != CURLE_OK) {
    // A connection kept after a failure would say QUIT on cleanup and wait for a server
    // that already let the time limit pass: it is cut instead.
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
      shutdown(socket, SHUT_RDWR);
  }
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
  if (result != CURLE_OK && exchange.refusal.isEmpty() && OutcomeUnknown(result, upload))
    return Fail(QStringLiteral("the server did not confirm the message; it may have been sent"));
  if (result != CURLE_OK) return Fail(FailureReason(s, result, osError, exchange));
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

TVKEMAIL_EXPORT void tvkEmailStart(std::intptr_t mainWindow) { hostWindow = mainWindow; }

TVKEMAIL_EXPORT void tvkEmailStop() { hostWindow = 0; }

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
