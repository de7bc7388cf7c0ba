#pragma once
// A folder read-only for root too. Root passes every permission check, but no one writes
// through a read-only mount: the test runs itself again in a child process inside a user
// and mount namespace of its own (unshare -rm), and there mounts the folder over itself
// read-only, so the machine never sees the mount. Where no such namespace or mount can be
// made, the test fails, saying why.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstring>

namespace private_mounts {

// Set in the child to the mount namespace of the process that started it.
inline constexpr char kStartedFrom[] = "KELVOR_PRIVATE_MOUNTS_FROM";

inline QString MountNamespace() { return QFile::symLinkTarget(QStringLiteral("/proc/self/ns/mnt")).section('/', -1); }

// Whether this process is a test run again in a mount namespace other than its starter's.
inline bool Inside() {
  const QString from = qEnvironmentVariable(kStartedFrom);
  return !from.isEmpty() && from != MountNamespace();
}

struct TChildRun {
  QString Unmade;  // why no such namespace could be made; empty when the test ran there
  bool Passed = false;
  QString Output;
};

// Runs the current test again in a child process in a user and mount namespace of its own.
inline TChildRun RunCurrentTestInside() {
  TChildRun run;
  const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
  if (unshare.isEmpty()) {
    run.Unmade = QStringLiteral("no unshare program (util-linux) to make a mount namespace with");
    return run;
  }
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kStartedFrom), MountNamespace());
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(unshare, {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                        QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("--"),
                        QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                        QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
  if (!child.waitForFinished(300000)) {
    child.kill();
    child.waitForFinished();
    run.Output = QStringLiteral("the test in its own mount namespace did not end: ") + child.readAll();
    return run;
  }
  run.Output = QString::fromLocal8Bit(child.readAll());
  if (run.Output.startsWith(QLatin1String("unshare:"))) {
    run.Unmade = QStringLiteral("no mount namespace of the test's own: ") + run.Output.trimmed();
  } else {
    run.Passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                 run.Output.contains(QLatin1String("[  PASSED  ] 1 test."));
  }
  return run;
}

// The folder mounted over itself read-only while this lives, inside the namespace only.
class TReadOnlyMount {
 public:
  explicit TReadOnlyMount(const QString& folder) : path_(QFile::encodeName(folder)) {
    if (!Inside()) {
      why_ = QStringLiteral("not in a mount namespace of the test's own");
    } else if (::mount(path_.constData(), path_.constData(), nullptr, MS_BIND, nullptr) != 0) {
      why_ = QStringLiteral("cannot mount %1 over itself: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    } else {
      mounted_ = true;
      if (::mount(nullptr, path_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        why_ = QStringLiteral("cannot make the mount of %1 read-only: %2")
                   .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
  }
  ~TReadOnlyMount() { Release(); }
  TReadOnlyMount(const TReadOnlyMount&) = delete;
  TReadOnlyMount& operator=(const TReadOnlyMount&) = delete;
  // Empty when the folder is read-only.
  const QString& Why() const { return why_; }
  void Release() {
    if (mounted_) ::umount2(path_.constData(), MNT_DETACH);
    mounted_ = false;
  }

 private:
  QByteArray path_;
  QString why_;
  bool mounted_ = false;
};

}  // namespace private_mounts
