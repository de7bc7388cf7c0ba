#pragma once
// Installed on a browser profile by every browser test (and macrotool and the browser
// benchmark): a request to any host but this machine's loopback is refused and recorded,
// so nothing reaches an outside address and a test can prove that nothing tried. The
// browser suite of such a program starts through StartSealedBrowserSuite(), which keeps
// Chromium's own network stack on loopback too.
#include <QMutex>
#include <QStringList>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>

#include "LoopbackHost.h"
#include "web/browser/BrowserOptions.h"
#include "web/browser/BrowserSupport.h"

class LoopbackGuard : public QWebEngineUrlRequestInterceptor {
 public:
  explicit LoopbackGuard(bool reportOnStderr = false) : report_(reportOnStderr) {}

  static bool IsLoopbackHost(const QString& host) { return ::IsLoopbackHost(host); }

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

  // Chromium follows a redirect before the interceptor is asked about its target, so a
  // refused redirect has already opened a socket to it (or asked a resolver for its name).
  // With these settings every address but loopback goes to a loopback port that refuses
  // the connection (bound for the life of the program, never listening, so nothing else
  // can take it); no name is looked up, the proxy being asked for it instead.
  static TProxySettings SealedProxy() {
    static const int port = [] {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t length = sizeof address;
      if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
          ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 9;  // the discard port: nothing serves it on a test machine
      return int(ntohs(address.sin_port));
    }();
    TProxySettings proxy;
    proxy.Address = QStringLiteral("127.0.0.1");
    proxy.Port = port;
    // "<-loopback>" drops Chromium's own exceptions (which also let link-local addresses
    // through); the guard's loopback names are the only ones reached directly.
    proxy.Bypass = QStringLiteral("<-loopback>;127.0.0.1;localhost;[::1]");
    return proxy;
  }

  // WebRTC goes around the proxy: its UDP (STUN, TURN, host candidates) and the multicast
  // DNS names it gives local addresses. With these flags it sends no UDP that does not go
  // through the proxy, which refuses everything but loopback, and announces no names.
  static QByteArray SealedWebRtcFlags() {
    return QByteArrayLiteral("--force-webrtc-ip-handling-policy=disable_non_proxied_udp "
                             "--disable-features=WebRtcHideLocalIpsWithMdns");
  }

  // The browser suite's start-up for a program under the guard, before its application
  // object exists.
  static void StartSealedBrowserSuite() {
    BrowserSuiteStartup(SealedProxy());
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + ' ' + SealedWebRtcFlags()).trimmed());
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
