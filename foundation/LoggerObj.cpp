/*
 * Collects log lines in memory and writes them out as one complete Windows-1252 file. The first
 * accepted line triggers the machine block, then each line goes through the counter, which calls
 * Flush once the interval is reached; the destructor flushes whatever the interval left over.
 * Lines stay in memory after a flush, since the next one rewrites the file from the beginning.
 * Header, time stamp and network source settings therefore have to be made before the first line
 * if the block is to follow them.
 */
#include "foundation/LoggerObj.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include "foundation/ApplicationFileName.h"
#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

namespace {

constexpr int kMaxFolderText = 260;  // the folders were always reported in a MAX_PATH buffer
const QString kMarker = QStringLiteral("---< MachineInfo >---");

QString orDefault(const QString& value, const char* fallback) {
  return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

}  // namespace

TLogProgram TLogProgram::Current() {
  TLogProgram program;
  program.FileName = ApplicationFilePath();
  // Without an application object the version stays empty, and the block shows "UnknownVersion".
  if (QCoreApplication::instance()) program.Version = QCoreApplication::applicationVersion();
  return program;
}

std::optional<TNetworkIdentity> SystemNetworkIdentity() {
  TNetworkIdentity id;
  id.UserName = qEnvironmentVariable("USER");
  if (id.UserName.isEmpty()) {
    // getpwuid gives null for a user id without an entry; the name then stays empty.
    if (const passwd* pw = ::getpwuid(::geteuid())) id.UserName = QString::fromLocal8Bit(pw->pw_name);
  }
  const QString host = QSysInfo::machineHostName();
  // The host name is split at its first dot: "pc7.office.lan" gives computer "pc7" and domain
  // "office.lan".
  id.ComputerName = host.section(QLatin1Char('.'), 0, 0);
  id.UserDomain = host.section(QLatin1Char('.'), 1);
  if (id.UserDomain.isEmpty()) {
    char buffer[256] = {};
    // One byte is held back so that the zero-filled buffer still ends in a terminator.
    if (::getdomainname(buffer, sizeof buffer - 1) == 0) {
      const QString domain = QString::fromLocal8Bit(buffer);
      // Linux reports "(none)" when no domain name has been set, which counts as empty here.
      if (domain != QLatin1String("(none)")) id.UserDomain = domain;
    }
  }
  return id;
}

TLoggerObj::TLoggerObj(TLogProgram program) : program_(std::move(program)) { InitDefaults(); }

TLoggerObj::~TLoggerObj() { Flush(); }

void TLoggerObj::InitDefaults() {
  const QFileInfo exe(program_.FileName);
  // An empty program name gives an empty log name, and Flush then writes nothing and reports
  // success.
  fileName_ = program_.FileName.isEmpty()
                  ? QString()
                  : exe.path() + QLatin1Char('/') +
                        (exe.suffix().isEmpty() ? exe.fileName() : exe.completeBaseName()) + QStringLiteral(".log");
  timeStamps_ = true;
  header_ = true;
  tempDir_ = QDir::toNativeSeparators(QDir::tempPath()).left(kMaxFolderText);
  winDir_ = platform::windowsFolder().left(kMaxFolderText);
  flushInterval_ = 0;
  counter_ = 0;
  active_ = true;
}

void TLoggerObj::Log(const QString& text) {
  if (!active_) return;
  if (lines_.isEmpty() && header_) WriteMachineInfo();
  QString line = text;
  if (!text.isEmpty() && timeStamps_)
    line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + QLatin1Char(' ') + text;
  lines_.append(line);
  CountAndFlush(1);
}

void TLoggerObj::WriteMachineInfo() {
  const bool stamps = timeStamps_;
  timeStamps_ = false;
  // Appending directly makes lines_ non-empty before the first Log call below; otherwise Log would
  // enter this method again without end.
  lines_.append(QString());  // not counted
  Log(QStringLiteral("[MachineInfo]"));
  Log(kMarker);
  Log(QStringLiteral("Application=%1").arg(program_.FileName));
  Log(QStringLiteral("ApplicationVersion=%1").arg(orDefault(program_.Version, "UnknownVersion")));
  std::optional<TNetworkIdentity> network = networkSource_ ? networkSource_() : std::nullopt;
  if (!network) {
    Log(QStringLiteral("Network information not available."));
    network = TNetworkIdentity{};
  }
  Log(QStringLiteral("UserDomain=%1").arg(orDefault(network->UserDomain, "UnnamedDomain")));
  Log(QStringLiteral("ComputerName=%1").arg(orDefault(network->ComputerName, "UnnamedComputer")));
  Log(QStringLiteral("UserName=%1").arg(orDefault(network->UserName, "UnnamedUser")));
  Log(QStringLiteral("WinDir=%1").arg(winDir_));
  Log(QStringLiteral("TempDir=%1").arg(tempDir_));
  // With the line end Flush adds, this leaves an empty line after the closing marker, though it is
  // a single entry in lines_.
  Log(kMarker + QStringLiteral("\r\n"));
  Log(QStringLiteral("[Log]"));
  timeStamps_ = stamps;
}

bool TLoggerObj::Flush() {
  if (fileName_.isEmpty() || lines_.isEmpty()) return true;
  QByteArray bytes;
  for (const QString& line : lines_) bytes += platform::toWindows1252(line) + "\r\n";
  return platform::writeFileAtomically(platform::resolveCaseInsensitive(fileName_), bytes);
}

void TLoggerObj::SetFlushInterval(int n) {
  flushInterval_ = n;
  counter_ = 0;
}

void TLoggerObj::CountAndFlush(int n) {
  if (flushInterval_ <= 0) return;
  // Lines of the machine block count too, so a small interval can write the file while the block
  // is still being built.
  counter_ += n;
  if (counter_ >= flushInterval_) {
    counter_ = 0;
    Flush();
  }
}
