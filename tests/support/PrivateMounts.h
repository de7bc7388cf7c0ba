#pragma once
// A folder no one may write into, made for real. A user other than root is kept out by the
// folder's mode. Root passes every permission check, so the test runs itself again in a
// child process: inside a user and mount namespace of its own (unshare -rm), where the
// folder is mounted over itself read-only and the machine never sees the mount; or, where
// no such namespace can be made, as the unprivileged user "nobody" (setpriv), whom the
// folder's mode keeps out. Where neither can be made, the test fails, saying why. Setting
// KELVOR_PRIVATE_MOUNTS_AS_NOBODY (any value) skips the namespace and runs as "nobody", so a
// machine that can make a namespace tests the other way too (a twin test sets it).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <optional>

namespace private_mounts {

// Set in the child to the mount namespace of the process that started it.
inline constexpr char kStartedFrom[] = "KELVOR_PRIVATE_MOUNTS_FROM";

inline QString MountNamespace() { return QFile::symLinkTarget(QStringLiteral("/proc/self/ns/mnt")).section('/', -1); }

// Whether this process is a test run again in a mount namespace other than its starter's.
inline bool InOwnNamespace() {
  const QString from = qEnvironmentVariable(kStartedFrom);
  return !from.isEmpty() && from != MountNamespace();
}

// Whether a folder can be made read-only for this process: it is not root (the folder's
// mode keeps it out), or it runs in a mount namespace of its own.
inline bool Inside() { return ::geteuid() != 0 || InOwnNamespace(); }

struct TChildRun {
  QString Unmade;  // why the test could not be run again so; empty when it ran
  bool Passed = false;
  QString Output;
};

// Runs the command (the current test's program and filter after it) and reads how it ended.
inline TChildRun RunChild(const QString& program, QStringList arguments, const QProcessEnvironment& environment) {
  TChildRun run;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  arguments << QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))
            << QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name());
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(program, arguments);
  if (!child.waitForFinished(300000)) {
    child.kill();
    child.waitForFinished();
    run.Output = QStringLiteral("the test run again did not end: ") + child.readAll();
    return run;
  }
  run.Output = QString::fromLocal8Bit(child.readAll());
  run.Passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
               run.Output.contains(QLatin1String("[  PASSED  ] 1 test."));
  return run;
}

// Runs the current test again where a folder can be made read-only for it: in a user and
// mount namespace of its own, else as "nobody".
inline TChildRun RunCurrentTestInside() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kStartedFrom), MountNamespace());
  QStringList unmade;
  const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
  if (unshare.isEmpty()) {
    unmade << QStringLiteral("no unshare program (util-linux) to make a mount namespace with");
  } else if (qEnvironmentVariableIsEmpty("KELVOR_PRIVATE_MOUNTS_AS_NOBODY")) {
    TChildRun run = RunChild(unshare,
                             {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                              QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("--")},
                             environment);
    if (!run.Output.startsWith(QLatin1String("unshare:"))) return run;
    unmade << QStringLiteral("no mount namespace of the test's own: ") + run.Output.trimmed();
  }
  // As "nobody", in a home of its own (the program writes its settings there); the folders
  // the test makes lie under the shared temporary folder, which lets every user in.
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (setpriv.isEmpty()) {
    TChildRun run;
    run.Unmade = (unmade << QStringLiteral("no setpriv program (util-linux) to run as another user")).join("; ");
    return run;
  }
  const QByteArray home = QFile::encodeName(QDir::tempPath()) + "/kelvor-nobody-XXXXXX";
  QByteArray made = home;
  if (!::mkdtemp(made.data()) || ::chown(made.constData(), 65534, 65534) != 0) {
    TChildRun run;
    run.Unmade = (unmade << QStringLiteral("no home for the user nobody")).join("; ");
    return run;
  }
  environment.insert(QStringLiteral("HOME"), QFile::decodeName(made));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QFile::decodeName(made));
  environment.insert(QStringLiteral("TMPDIR"), QDir::tempPath());
  TChildRun run = RunChild(setpriv,
                           {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups"), QStringLiteral("--")},
                           environment);
  QDir(QFile::decodeName(made)).removeRecursively();
  return run;
}

// The folder read-only while this lives: by its mode for a user other than root, else
// mounted over itself read-only, inside the namespace only.
class TReadOnlyMount {
 public:
  explicit TReadOnlyMount(const QString& folder) : path_(QFile::encodeName(folder)) {
    struct stat info {};
    if (::geteuid() != 0) {
      if (::stat(path_.constData(), &info) != 0 || ::chmod(path_.constData(), 0555) != 0)
        why_ = QStringLiteral("cannot make %1 read-only: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
      else
        mode_ = info.st_mode & 07777;
    } else if (!Inside()) {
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
    if (mode_) ::chmod(path_.constData(), *mode_);
    mode_.reset();
  }

 private:
  QByteArray path_;
  QString why_;
  bool mounted_ = false;
  std::optional<mode_t> mode_;  // the mode to put back
};

}  // namespace private_mounts
