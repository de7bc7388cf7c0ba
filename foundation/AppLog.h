#pragma once
// The log side of the application information: the prefix put before every line, the
// in-memory list of the latest lines, and the log file writer. The application information
// holds one and forwards its StartLogging, StopLogging and Log to it, passing the log
// preferences it read from the program's INI file.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "foundation/LoggerObj.h"

// The "Preferences" keys that govern the log.
struct TLogPreferences {
  int LogListLength = 1000;   // "LogListLength"
  int LogFlushInterval = 0;   // "LogFlushInterval"
};

// What StartLogging writes at the head of the log.
struct TLogStart {
  QString LogFileName;
  QString AppPath;
  QString DataPath;
  TLogProgram Program = TLogProgram::Current();
};

class TAppLog {
 public:
  TAppLog() = default;
  // Writes the log file out (through the logger's destruction).
  ~TAppLog() = default;

  // The preferences in force; none until the program's INI file has been read.
  void SetPreferences(std::optional<TLogPreferences> preferences) { preferences_ = preferences; }
  const std::optional<TLogPreferences>& Preferences() const { return preferences_; }

  void StartLogging(const TLogStart& start);
  void StopLogging();
  // LogPrefix + text into the list and the file; does nothing before StartLogging.
  void Log(const QString& text);
  void AddToLogList(const QString& line);

  QString LogPrefix;
  const QStringList* LogList() const { return logList_.get(); }
  TLoggerObj* Logger() const { return logger_.get(); }

 private:
  std::optional<TLogPreferences> preferences_;
  std::unique_ptr<QStringList> logList_;
  std::unique_ptr<TLoggerObj> logger_;
};
