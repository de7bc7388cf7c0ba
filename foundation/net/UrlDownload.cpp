#include "foundation/net/UrlDownload.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

bool DownloadUrlToFile(const QString& url, const QString& fileName, std::chrono::milliseconds timeLimit) {
  if (!QCoreApplication::instance()) return false;
  const QUrl address(url);
  if (!address.isValid() || address.isRelative() || fileName.isEmpty()) return false;
  // Only a regular file is replaced: a device or a folder under the name is left alone.
  const QFileInfo target(fileName);
  if (target.exists() && !target.isFile()) return false;

  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;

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
    if (!writeFailed && file.write(bytes) != bytes.size()) writeFailed = true;
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  limit.start(timeLimit);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  limit.stop();

  const QByteArray rest = reply->readAll();
  if (!writeFailed && file.write(rest) != rest.size()) writeFailed = true;
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const bool ok = !timedOut && !writeFailed && reply->error() == QNetworkReply::NoError &&
                  (!status.isValid() || status.toInt() < 300);
  delete reply;
  if (!ok) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
