#pragma once
// Copying a file (optionally driving a progress control), and folder and path routines.
// "\" and "/" both separate folders; drive rules act on the text; files are reached
// through platform::resolveCaseInsensitive.
#include <QString>
#include <QtGlobal>

class QObject;

namespace kit {

// CopyFileEx without overwriting a read-only destination and without the file operator.
void CopyFile(const QString& source, const QString& destination, QObject* progress = nullptr);
// Copies source to destination (into it, under the source's name, when it is a folder),
// creating the destination's folders and giving it the source's time. The new contents go
// to a temporary file beside the destination, renamed over it only when complete.
// Raises EFOpenError "Cannot open file %s: <why>" (a FIFO, a folder or a link to nothing is
// never read from), EFCreateError "Cannot create file %s" (also
// for a read-only destination without overwriteReadOnly and for a copy onto the source
// itself), EReadError "Stream read error", EWriteError "Stream write error". With
// shellDialog the copy is the file operator's, and a failure is a silent EAbort.
void CopyFileEx(const QString& source, const QString& destination, bool overwriteReadOnly, QObject* progress,
                bool shellDialog);

// "" stays ""; a name ending in ":" or a separator stays; a single letter gets ":\";
// anything else gets a separator.
QString NormalDir(const QString& folder);
// Drops one trailing separator, except from a one-character name or a drive root (C:\).
QString RemoveBackSlash(const QString& folder);
bool DirExists(const QString& name);
// Creates the folder and every missing parent, up to the root; a trailing separator is
// ignored. False when it does not exist afterwards.
bool ForceDirectories(const QString& folder);
// The size of an existing file; -1 for a missing name or a folder.
qint64 GetFileSize(const QString& name);
bool HasAny(const QString& text, const QString& chars);
// Not empty and without any of < > " [ ] |.
bool ValidFileName(const QString& name);
// This system keeps no short names: a name found is its own long and short name, one not
// found gives "".
QString ShortToLongFileName(const QString& name);
QString LongToShortFileName(const QString& name);
QString ShortToLongPath(const QString& path);
QString LongToShortPath(const QString& path);
// The folder dialog on folder (in and out); true when a folder was chosen.
bool BrowseDirectory(QString& folder, const QString& title, int helpContext);

}  // namespace kit
