#pragma once
// The files a script names through its values: the script an Include brings in, the file of
// Get Name Value From File and the file of Translate. Every name is looked at once, through
// platform::openRegularFile, so a FIFO, a socket or a device is never waited on and what lies
// under a name that is not a regular file is told apart from nothing at all.
#include <QByteArray>
#include <QString>
#include <QStringList>

// What lies under a name a script gives.
struct TScriptFile {
  enum TKind { Readable, NotFound, Unreadable };
  TKind Kind = NotFound;
  QString Path;    // the name resolved
  QString Reason;  // why not Readable; empty for a name under which nothing lies
};

// The path, resolved without regard to case. A link to nothing is NotFound (with its reason);
// anything else that does not open as a regular file (a folder, a FIFO, a socket, a file the
// program may not read) is Unreadable.
TScriptFile ExamineScriptFile(const QString& path);

// How a data file holds its text: a name-value file is Windows-1252, where a NUL byte is no
// text; an XML file is the same unless it opens with a UTF-16 byte-order mark, whose text
// holds NUL bytes in every character below U+0100.
enum class TScriptText { Windows1252, Xml };

// A data file a command reads.
struct TScriptDataFile {
  bool Found = false;
  QString Path;      // the name read, resolved
  QByteArray Bytes;  // the whole file
  // One line per name passed over that holds something the command cannot take (not a
  // regular file, a file that cannot be opened for reading, a file holding a NUL byte):
  // "The file NAME cannot be read: WHY", as every reader names the file it refuses. The
  // command goes on as if nothing lay there.
  QStringList NotRead;
};

// The first of the names (each resolved without regard to case and made absolute; empty ones
// left out) that holds a file of text; a name under which nothing lies is passed over without
// a word.
TScriptDataFile ReadScriptDataFile(const QStringList& names, TScriptText text);
