// Downloads from the tests' loopback page server: a file arrives whole; a 404, a server
// that never answers and a destination that cannot be written give false and leave
// whatever was under the name as it was.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <chrono>

#include "FileBytes.h"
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
  void SetUp() override {
    EnsureApplication();
    // Large enough to arrive in several pieces.
    for (int i = 0; i < 20000; ++i) body_ += QByteArray::number(i) + '\n';
    server_.AddHandler([this](const TestPageServer::Request& request) -> std::optional<TestPageServer::Response> {
      if (request.Path == QStringLiteral("/rates.txt")) {
        TestPageServer::Response response;
        response.ContentType = "text/plain";
        response.Body = body_;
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
  TempFolder temp_;
  TestPageServer server_{temp_.path()};
  QByteArray body_;
};

TEST_F(UrlDownload, AFileArrivesWhole) {
  const QString target = temp_.file(QStringLiteral("rates.txt"));
  writeBytes(target, "old");
  EXPECT_TRUE(DownloadUrlToFile(server_.Url(QStringLiteral("/rates.txt")), target));
  EXPECT_EQ(readBytes(target), body_);
  EXPECT_EQ(server_.RequestedPaths(), QStringList{QStringLiteral("/rates.txt")});
}

TEST_F(UrlDownload, FailuresLeaveTheEarlierFile) {
  const QString target = temp_.file(QStringLiteral("kept.txt"));
  writeBytes(target, "earlier");
  // 404; a server that holds its answer past the time limit; nothing listening.
  EXPECT_FALSE(DownloadUrlToFile(server_.Url(QStringLiteral("/missing")), target));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(DownloadUrlToFile(server_.Url(QStringLiteral("/rates.txt?delay=60000")), target, 300ms));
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
