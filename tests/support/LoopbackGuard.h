#pragma once
// Installed on a browser profile by every browser test (and macrotool): a request to any
// host but this machine's loopback is refused and recorded, so nothing reaches an outside
// address and a test can prove that nothing tried.
#include <QMutex>
#include <QStringList>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <cstdio>

class LoopbackGuard : public QWebEngineUrlRequestInterceptor {
 public:
  explicit LoopbackGuard(bool reportOnStderr = false) : report_(reportOnStderr) {}

  static bool IsLoopbackHost(const QString& host) {
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1") ||
           host == QLatin1String("[::1]");
  }

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    const QString scheme = url.scheme();
    const bool network = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                         scheme == QLatin1String("ws") || scheme == QLatin1String("wss") || scheme == QLatin1String("ftp");
    if (!network || IsLoopbackHost(url.host())) return;
    info.block(true);
    QMutexLocker lock(&mutex_);
    refused_ << url.toString();
    if (report_) std::fprintf(stderr, "Refused a request to another host: %s\n", qPrintable(url.host()));
  }

  QStringList Refused() const {
    QMutexLocker lock(&mutex_);
    return refused_;
  }

 private:
  bool report_;
  mutable QMutex mutex_;
  QStringList refused_;
};
