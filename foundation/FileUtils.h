#pragma once
// Paths, files and folders. "\" and "/" both separate folders; every file access goes
// through platform::resolveCaseInsensitive.
#include <QString>
#include <QStringList>
#include <memory>

// True when the path ends with "\" or "/".
bool EndsWithBackslash(const QString& path);
// The path with a separator appended unless it ends with one; "" stays "". The
// separator is the one the path already uses ("\" when it has none).
QString AddBackslash(const QString& path);
// The folder as this system names it: absolute, links followed and letters in the case the
// disk has, with no separator at the end (as written, made absolute, while it does not
// exist), so that two names of one folder compare equal.
QString CanonicalFolder(const QString& folder);
// Folder and file name without the extension: "c:\a.b\x.dbf" -> "c:\a.b\x".
QString StripFileExt(const QString& fileName);
// Copies the file, replacing an existing destination; false (with the reason in *error when
// given) when the copy fails, and the destination is then as it was before.
bool CopyFileTo(const QString& source, const QString& destination, QString* error = nullptr);
// Deletes the file; a missing file is no error. False only when the file stays.
bool DeleteFileIfExists(const QString& fileName);
// The names of the folder's entries that match the mask ("*.*", every entry, when the
// trimmed mask is empty), matched without regard to case, sorted by name. Folders are
// left out unless hidden or read-only (attributes beyond those of a plain folder).
// Null when nothing matches (or the folder does not exist).
std::unique_ptr<QStringList> ListFiles(const QString& folder, const QString& mask);

// The user's documents folder; raises Exception "Could not determine My Documents path".
QString GetMyDocumentsPath();
// The stand-in for the Windows folder, with a separator at the end.
QString GetWindowsDirPath();
// Creates a new empty file in the temporary folder, its name beginning with the prefix,
// and returns its path. A prefix of 4 characters or more raises Exception.
QString GetTempFile(const QString& prefix);

// The standard version-resource string key of an index (0 "CompanyName" ... 2
// "FileVersion" ... 9 "Comments"); "" for another index.
QString VersionInfoKey(int index);
// A file's version-resource string by key index. Linux files carry no version resource:
// only the running program answers, and only for "FileVersion" (the application
// version); everything else gives "".
QString GetVersionInfoString(const QString& fileName, int index);
// DownloadUrlToFile lives in foundation/net/UrlDownload.h, which links Qt's network access.
// A new GUID in braces, upper case: "{0F8FAD5B-D9CB-469F-A165-70867728950E}".
QString NewGuidString();
