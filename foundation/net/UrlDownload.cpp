#include "foundation/net/UrlDownload.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "platform/AtomicWrite.h"

bool DownloadUrlToFile(const QString& url, const QString& fileName, std::chrono::milliseconds timeLimit) {
  if (!QCoreApplication::instance()) return false;
  const QUrl address(url);
  if (!address.isValid() || address.isRelative() || fileName.isEmpty()) return false;
  // Written the way the program writes every file: a link is followed to its file; a link to
  // nothing, a missing folder, a device, a pipe or a folder under the name is left alone.
  platform::FileReplacement file(fileName);
  if (!file.IsOpen()) return false;

  QNetworkAccessManager manager;
  QNetworkRequest request(address);
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  bool writeFailed = false;
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    const QByteArray bytes = reply->readAll();
    if (!writeFailed && !file.Write(bytes)) writeFailed = true;
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  limit.start(timeLimit);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  limit.stop();

  const QByteArray rest = reply->readAll();
  if (!writeFailed && !file.Write(rest)) writeFailed = true;
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const bool ok = !timedOut && !writeFailed && reply->error() == QNetworkReply::NoError &&
                  (!status.isValid() || status.toInt() < 300);
  delete reply;
  return ok && file.Commit();  // a download that failed leaves no temporary file behind
}
