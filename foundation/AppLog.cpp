#include "foundation/AppLog.h"
#include "platform/Paths.h"

void TAppLog::StartLogging(const TLogStart& start) {
  if (!logger_) logger_ = std::make_unique<TLoggerObj>(start.Program);
  logger_->SetFileName(start.LogFileName);
  if (preferences_) logger_->SetFlushInterval(preferences_->LogFlushInterval);
  logger_->SetActive(true);
  logList_ = std::make_unique<QStringList>();
  Log(QStringLiteral("Application Path: ") + platform::shownPath(start.AppPath));
  Log(QStringLiteral("Data Path: ") + platform::shownPath(start.DataPath));
  Log(QStringLiteral("Log File Name: ") + platform::shownPath(start.LogFileName));
  if (logger_->FlushInterval() > 0)
    Log(QStringLiteral("WARNING: Log Flush Interval is set to %1.  Affects speed.").arg(logger_->FlushInterval()));
  Log(QString());
}

void TAppLog::StopLogging() {
  if (logger_) logger_->SetActive(false);
}

void TAppLog::Log(const QString& text) {
  const QString line = LogPrefix + text;
  AddToLogList(line);
  if (logger_) logger_->Log(line);
}

void TAppLog::AddToLogList(const QString& line) {
  if (!logList_) return;
  // Without preferences the default length still applies, so the list cannot grow unbounded.
  const int length = preferences_ ? preferences_->LogListLength : TLogPreferences{}.LogListLength;
  // A length of 0 or below (typed into the INI file) keeps just the newest line.
  if (!logList_->isEmpty() && logList_->size() > length) logList_->removeFirst();
  logList_->append(line);
}
