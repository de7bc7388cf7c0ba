#pragma once
// Where the log file lies: "c:\Kelvor\Logs\" when "c:\Kelvor\" exists (else the program's
// folder), or the folder "AlternateLogFilePath" names when that folder exists.
#include <QString>

// The log file's own name: the program file's name without folder, extension ".log".
QString LogFileOwnName(const QString& programFileName);

// "c:\Kelvor\Logs\" (created when missing; "c:\Kelvor\" when that fails) while "c:\Kelvor\"
// exists, else the program's folder. A local path with a trailing '/'.
QString DefaultLogFolder(const QString& appPath);

// The preference as it is stored back: trimmed, with "\" appended unless empty or already
// ending with a folder separator.
QString NormalizeAlternateLogFilePath(const QString& alternateLogFilePath);

// The log file in the alternate folder (as the preference names it); "" when that folder
// is not given or does not exist.
QString AlternateLogFileName(const QString& programFileName, const QString& alternateLogFilePath);

// The full log file name: the alternate folder when it exists, else the default folder.
QString LogFileNameFor(const QString& programFileName, const QString& appPath, const QString& alternateLogFilePath);
