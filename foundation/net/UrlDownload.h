#pragma once
// Fetches an address (http, https, ftp or file) into a file. The caller decides which
// addresses may be asked, and, with a redirect check, where a redirect may lead.
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

// Asked before a redirect is followed, with the address asked and the one the answer
// sends to; false refuses the redirect: the download fails and nothing is written.
using TRedirectCheck = std::function<bool(const QUrl& from, const QUrl& to)>;

// Refuses a redirect to another host (another scheme, host or port than the address
// that redirects).
TRedirectCheck SameHostRedirectsOnly();

struct TDownloadOptions {
  std::chrono::milliseconds TimeLimit = std::chrono::seconds(30);
  // Empty: every redirect to an http or https address is followed, as a browser does
  // (at most 10 in a row). A redirect to any other scheme is always refused.
  TRedirectCheck AllowRedirect;
};

// Downloads the URL into the file; false when the download fails: no answer within the
// time limit, an error status, a refused redirect, an answer cut short (fewer bytes than
// its Content-Length, or a chunked body without its last chunk), or a file that cannot
// be written. The file is written whole or not at all (an earlier file stays as it was).
// The caller waits; events of the calling thread go on while it waits. Needs a
// QCoreApplication.
bool DownloadUrlToFile(const QString& url, const QString& fileName, const TDownloadOptions& options);
bool DownloadUrlToFile(const QString& url, const QString& fileName,
                       std::chrono::milliseconds timeLimit = std::chrono::seconds(30));
