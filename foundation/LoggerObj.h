#pragma once
// The application log file. Lines are kept in memory and the whole log is rewritten to the
// file every FlushInterval lines (0: only when the logger is destroyed). The file starts with
// a block describing the machine and the user.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The running program as the log names it.
struct TLogProgram {
  QString FileName;  // full name of the program file
  QString Version;   // its file version; empty when it has none
  // The running executable and the version the application object carries.
  static TLogProgram Current();
};

// Who and where the program runs, for the machine block. Empty values are shown as
// "UnnamedDomain", "UnnamedComputer", "UnnamedUser".
struct TNetworkIdentity {
  QString UserDomain;
  QString ComputerName;
  QString UserName;
};

// User from $USER (else the password database), host from the system's host name, domain
// from the host's full name (else the system's domain name, else empty).
std::optional<TNetworkIdentity> SystemNetworkIdentity();

class TLoggerObj {
 public:
  using TNetworkSource = std::function<std::optional<TNetworkIdentity>()>;

  explicit TLoggerObj(TLogProgram program = TLogProgram::Current());
  // Writes the log out one last time.
  ~TLoggerObj();
  TLoggerObj(const TLoggerObj&) = delete;
  TLoggerObj& operator=(const TLoggerObj&) = delete;

  // Adds a line, stamped "yyyy-mm-dd hh:nn:ss.zzz " unless empty; nothing while not Active.
  void Log(const QString& text);
  // Rewrites the whole file with every line logged so far. Writes also after logging was
  // switched off, so that the lines of a run always reach the file at close. Returns false
  // when the file could not be written (the lines stay, for the next flush).
  bool Flush();
  void CountAndFlush(int n);

  void SetFlushInterval(int n);
  void SetActive(bool flag) { active_ = flag; }
  void SetFileName(const QString& name) { fileName_ = name; }
  void SetTimeStamps(bool flag) { timeStamps_ = flag; }
  void SetHeader(bool flag) { header_ = flag; }
  // Where the machine block takes its user, computer and domain from (tests replace it).
  void SetNetworkSource(TNetworkSource source) { networkSource_ = std::move(source); }

  const QString& FileName() const { return fileName_; }
  bool TimeStamps() const { return timeStamps_; }
  bool Header() const { return header_; }
  const QStringList& Lines() const { return lines_; }
  const QString& TempDir() const { return tempDir_; }
  const QString& WinDir() const { return winDir_; }
  int FlushInterval() const { return flushInterval_; }
  int Counter() const { return counter_; }
  bool Active() const { return active_; }

 private:
  void InitDefaults();
  void WriteMachineInfo();

  TLogProgram program_;
  QString fileName_;
  bool timeStamps_ = true;
  bool header_ = true;
  QStringList lines_;
  QString tempDir_;
  QString winDir_;
  int flushInterval_ = 0;
  int counter_ = 0;
  bool active_ = true;
  TNetworkSource networkSource_ = SystemNetworkIdentity;
};
