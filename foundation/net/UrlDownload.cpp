#include "foundation/net/UrlDownload.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <memory>

#include "platform/AtomicWrite.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr int kMostRedirects = 10;

void InitialiseCurl() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

bool IsWebAddress(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

int DefaultPort(const QUrl& url) { return url.scheme() == QLatin1String("https") ? 443 : 80; }

struct TBody {
  CURL* Curl = nullptr;
  platform::FileReplacement* File = nullptr;
  bool WriteFailed = false;
};

// Only the answer that is the file goes into it: a redirect's or an error's own page does not.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& body = *static_cast<TBody*>(user);
  const size_t bytes = size * count;
  long status = 0;
  curl_easy_getinfo(body.Curl, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 300) return bytes;
  if (!body.File->Write(QByteArray::fromRawData(data, qsizetype(bytes)))) {
    body.WriteFailed = true;
    return 0;
  }
  return bytes;
}

// One request, run while the calling thread's events go on. libcurl checks the framing:
// an answer that ends before its Content-Length, or a chunked body that ends without its
// last chunk, is an error (CURLE_PARTIAL_FILE), never a whole file.
CURLcode Perform(CURL* curl) {
  CURLM* multi = curl_multi_init();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  curl_multi_add_handle(multi, curl);
  CURLcode result = CURLE_FAILED_INIT;
  bool done = false;
  QEventLoop loop;
  const auto step = [&] {
    // Waits briefly for the sockets, so the loop neither spins nor holds events back.
    curl_multi_poll(multi, nullptr, 0, 10, nullptr);
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) done = true;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      result = message->data.result;
      done = true;
    }
    if (done) loop.quit();
  };
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, step);
  step();
  if (!done) {
    poll.start(0);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  curl_multi_remove_handle(multi, curl);
  curl_multi_cleanup(multi);
  return result;
}

}  // namespace

TRedirectCheck SameHostRedirectsOnly() {
  return [](const QUrl& from, const QUrl& to) {
    return from.scheme() == to.scheme() && from.host().compare(to.host(), Qt::CaseInsensitive) == 0 &&
           from.port(DefaultPort(from)) == to.port(DefaultPort(to));
  };
}

bool DownloadUrlToFile(const QString& url, const QString& fileName, milliseconds timeLimit) {
  TDownloadOptions options;
  options.TimeLimit = timeLimit;
  return DownloadUrlToFile(url, fileName, options);
}

bool DownloadUrlToFile(const QString& url, const QString& fileName, const TDownloadOptions& options) {
  if (!QCoreApplication::instance()) return false;
  QUrl address(url);
  if (!address.isValid() || address.isRelative() || fileName.isEmpty()) return false;
  // Written the way the program writes every file: a link is followed to its file; a link to
  // nothing, a missing folder, a device, a pipe or a folder under the name is left alone.
  platform::FileReplacement file(fileName);
  if (!file.IsOpen()) return false;
  InitialiseCurl();
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  TBody body{curl.get(), &file};
  const Clock::time_point deadline = Clock::now() + options.TimeLimit;
  bool whole = false;
  for (int redirects = 0; curl && redirects <= kMostRedirects; ++redirects) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    CURL* c = curl.get();
    const QByteArray encoded = address.toEncoded();
    curl_easy_setopt(c, CURLOPT_URL, encoded.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps,file");
    // Redirects are followed here, one by one, so that the caller sees where each leads.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(left.count()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    if (Perform(c) != CURLE_OK || body.WriteFailed) break;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    const bool web = IsWebAddress(address);
    if (web && status >= 300 && status < 400) {
      char* location = nullptr;
      curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
      const QUrl next = location ? QUrl::fromEncoded(QByteArray(location)) : QUrl();
      // Never from the web onto a local file or another scheme.
      if (!next.isValid() || !IsWebAddress(next)) break;
      if (options.AllowRedirect && !options.AllowRedirect(address, next)) break;
      address = next;
      continue;
    }
    whole = !web || (status >= 200 && status < 300);
    break;
  }
  // An unfinished replacement leaves the name as it was.
  return whole && file.Commit();
}
