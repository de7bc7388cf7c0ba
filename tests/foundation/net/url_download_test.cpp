// Downloads from the tests' loopback page server: a file arrives whole; a 404, a server
// that never answers, an answer cut short, a refused redirect and a destination that
// cannot be written give false and leave whatever was under the name as it was. Every
// download here goes through the tests' guard: no redirect leads off loopback.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <chrono>
#include <map>

#include "FileBytes.h"
#include "LoopbackHost.h"
#include "PageServer.h"
#include "TempFolder.h"
#include "foundation/net/UrlDownload.h"

namespace {

using namespace std::chrono_literals;

void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "foundation_net_tests";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}

class UrlDownload : public ::testing::Test {
 protected:
  // Before the fixture's page server starts its event loop.
  static void SetUpTestSuite() { EnsureApplication(); }
  void SetUp() override {
    // Large enough to arrive in several pieces.
    for (int i = 0; i < 20000; ++i) body_ += QByteArray::number(i) + '\n';
    server_.AddHandler([this](const TestPageServer::Request& request) -> std::optional<TestPageServer::Response> {
      if (request.Path == QStringLiteral("/rates.txt")) {
        TestPageServer::Response response;
        response.ContentType = "text/plain";
        response.Body = body_;
        return response;
      }
      // Raw answers, framed whole or cut: after "hellowor" (the chunk of "world" is short and
      // the last chunk never comes), chunks without the last one, a whole chunked body, and
      // a body shorter than its Content-Length.
      static const std::map<QString, QByteArray> raw = {
          {QStringLiteral("/cut-chunked"),
           "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n5\r\nwor"},
          {QStringLiteral("/chunks-without-end"),
           "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n5\r\nworld\r\n"},
          {QStringLiteral("/chunked"),
           "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n5\r\nworld\r\n0\r\n\r\n"},
          {QStringLiteral("/cut-length"), "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhelloworld"}};
      if (const auto answer = raw.find(request.Path); answer != raw.end()) {
        TestPageServer::Response response;
        response.Raw = answer->second;
        return response;
      }
      if (request.Path.startsWith(QStringLiteral("/to/"))) {
        TestPageServer::Response response;
        response.Status = 302;
        response.Location = request.Path.mid(4).toUtf8();
        response.Location.replace("PORT", QByteArray::number(server_.Port()));
        return response;
      }
      if (request.Path == QStringLiteral("/missing")) {
        TestPageServer::Response response;
        response.Status = 404;
        response.Body = "not here";
        return response;
      }
      return std::nullopt;
    });
  }
  // The tests' guard: a redirect may lead to loopback only.
  static TDownloadOptions Guarded() {
    TDownloadOptions options;
    options.AllowRedirect = [](const QUrl&, const QUrl& to) { return IsLoopbackHost(to.host()); };
    return options;
  }
  bool Download(const QString& path, const QString& target, TDownloadOptions options = Guarded()) {
    return DownloadUrlToFile(server_.Url(path), target, options);
  }
  TempFolder temp_;
  TestPageServer server_{temp_.path()};
  QByteArray body_;
};

TEST_F(UrlDownload, AFileArrivesWhole) {
  const QString target = temp_.file(QStringLiteral("rates.txt"));
  writeBytes(target, "old");
  EXPECT_TRUE(Download(QStringLiteral("/rates.txt"), target));
  EXPECT_EQ(readBytes(target), body_);
  EXPECT_EQ(server_.RequestedPaths(), QStringList{QStringLiteral("/rates.txt")});
  EXPECT_TRUE(Download(QStringLiteral("/chunked"), target));
  EXPECT_EQ(readBytes(target), "helloworld");
}

// The answers end before their framing says they are whole: a chunk cut short, chunks
// without the last one, fewer bytes than the Content-Length. Many times over, as the end of
// the answer and the close of the connection may come in either order.
TEST_F(UrlDownload, AnAnswerCutShortIsNeverTakenAsWhole) {
  const QString target = temp_.file(QStringLiteral("kept.txt"));
  writeBytes(target, "earlier");
  for (const char* path : {"/cut-chunked", "/chunks-without-end", "/cut-length"}) {
    SCOPED_TRACE(path);
    for (int run = 0; run < 50; ++run) {
      ASSERT_FALSE(Download(QString::fromLatin1(path), target)) << "run " << run;
      ASSERT_EQ(readBytes(target), "earlier") << "run " << run;
    }
  }
  EXPECT_EQ(QDir(temp_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.txt")});
}

// A redirect is followed as a browser would, unless the caller's check refuses where it
// leads; a refused redirect asks nothing of its target.
TEST_F(UrlDownload, TheCallerDecidesWhereARedirectMayLead) {
  const QString target = temp_.file(QStringLiteral("rates.txt"));
  const QString sameHost = QStringLiteral("/to/http://127.0.0.1:PORT/rates.txt");
  const QString otherHost = QStringLiteral("/to/http://localhost:PORT/rates.txt");
  TDownloadOptions sameHostOnly = Guarded();
  sameHostOnly.AllowRedirect = SameHostRedirectsOnly();
  EXPECT_TRUE(Download(sameHost, target, sameHostOnly));
  EXPECT_EQ(readBytes(target), body_);

  writeBytes(target, "earlier");
  std::vector<std::pair<QUrl, QUrl>> asked;
  TDownloadOptions recording;
  recording.AllowRedirect = [&](const QUrl& from, const QUrl& to) {
    asked.emplace_back(from, to);
    return false;
  };
  for (const TDownloadOptions& refusing : {sameHostOnly, recording}) {
    const qsizetype before = server_.RequestedPaths().size();
    EXPECT_FALSE(Download(otherHost, target, refusing));
    EXPECT_EQ(server_.RequestedPaths().mid(before), QStringList{otherHost});
    EXPECT_EQ(readBytes(target), "earlier");
  }
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, QUrl(server_.Url(otherHost)));
  EXPECT_EQ(asked[0].second, QUrl(QStringLiteral("http://localhost:%1/rates.txt").arg(server_.Port())));
  // The guard refuses an address off loopback before anything connects to it, and no
  // redirect leads from the web onto a local file.
  EXPECT_FALSE(Download(QStringLiteral("/to/http://192.0.2.1/rates.txt"), target));
  EXPECT_FALSE(Download(QStringLiteral("/to/file:///etc/hostname"), target, TDownloadOptions()));
  EXPECT_EQ(readBytes(target), "earlier");
  // Without a check, a redirect to another host is followed.
  EXPECT_TRUE(Download(otherHost, target, TDownloadOptions()));
  EXPECT_EQ(readBytes(target), body_);
}

TEST_F(UrlDownload, FailuresLeaveTheEarlierFile) {
  const QString target = temp_.file(QStringLiteral("kept.txt"));
  writeBytes(target, "earlier");
  // 404; a server that holds its answer past the time limit; nothing listening.
  EXPECT_FALSE(Download(QStringLiteral("/missing"), target));
  const auto start = std::chrono::steady_clock::now();
  TDownloadOptions shortWait = Guarded();
  shortWait.TimeLimit = 300ms;
  EXPECT_FALSE(Download(QStringLiteral("/rates.txt?delay=60000"), target, shortWait));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
  EXPECT_FALSE(DownloadUrlToFile(QStringLiteral("http://127.0.0.1:1/rates.txt"), target));
  EXPECT_FALSE(DownloadUrlToFile(QStringLiteral("not a url"), target));
  EXPECT_EQ(readBytes(target), "earlier");
  EXPECT_EQ(QDir(temp_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.txt")});
}

TEST_F(UrlDownload, ADestinationThatCannotBeWritten) {
  const QString url = server_.Url(QStringLiteral("/rates.txt"));
  EXPECT_FALSE(DownloadUrlToFile(url, temp_.file(QStringLiteral("no-such-folder/rates.txt"))));
  EXPECT_FALSE(QFileInfo::exists(temp_.file(QStringLiteral("no-such-folder"))));
  EXPECT_FALSE(DownloadUrlToFile(url, temp_.path()));  // a folder
  EXPECT_FALSE(DownloadUrlToFile(url, QStringLiteral("/dev/full")));
  EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
  EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
  // A link to nothing is left so; a link to a file has that file replaced.
  ASSERT_TRUE(QFile::link(QStringLiteral("absent.txt"), temp_.file(QStringLiteral("dangling.txt"))));
  EXPECT_FALSE(DownloadUrlToFile(url, temp_.file(QStringLiteral("dangling.txt"))));
  EXPECT_FALSE(QFileInfo::exists(temp_.file(QStringLiteral("absent.txt"))));
  writeBytes(temp_.file(QStringLiteral("target.txt")), "old");
  ASSERT_TRUE(QFile::link(QStringLiteral("target.txt"), temp_.file(QStringLiteral("link.txt"))));
  EXPECT_TRUE(DownloadUrlToFile(url, temp_.file(QStringLiteral("link.txt"))));
  EXPECT_TRUE(QFileInfo(temp_.file(QStringLiteral("link.txt"))).isSymLink());
  EXPECT_EQ(readBytes(temp_.file(QStringLiteral("target.txt"))), body_);
}

}  // namespace
