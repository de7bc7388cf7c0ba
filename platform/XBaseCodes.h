#pragma once
// Results of the engine's calls. 0 is success, a positive value is a result that is not
// an error (end of file, a seek that stopped after the key, a lock held by someone else),
// a negative value is an error whose message the connection keeps.

namespace xbase {

constexpr int kSuccess = 0;
// Positive results.
constexpr int kAfter = 2;    // DBX_AFTER: a seek found no match and stands on the next greater key
constexpr int kEof = 3;      // DBX_EOF: past the last record
constexpr int kBof = 4;      // DBX_BOF: a skip went before the first record
constexpr int kEntry = 5;    // DBX_ENTRY: the record asked for does not exist
constexpr int kLocked = 50;  // DBX_LOCKED: another process holds the lock (after every attempt)

// Errors.
constexpr int kErrOpen = -10;        // the file cannot be opened or created
constexpr int kErrRead = -20;        // reading failed or came up short
constexpr int kErrWrite = -30;       // writing failed (disk full, write fault)
constexpr int kErrFormat = -40;      // the file is not a table this engine can read
constexpr int kErrIndex = -50;       // the index file is damaged or foreign
constexpr int kErrLock = -60;        // a lock could not be taken or was lost
constexpr int kErrFieldName = -70;   // no field of that name
constexpr int kErrTagName = -80;     // no tag of that name
constexpr int kErrFieldWidth = -90;  // a number does not fit its field
constexpr int kErrFieldType = -100;  // the value does not suit the field's type
constexpr int kErrExpression = -110; // a tag expression that cannot be evaluated
constexpr int kErrParameter = -120;  // a call with an argument it cannot use
constexpr int kErrLimit = -130;      // an engine limit (XBaseLimits.h) was exceeded
constexpr int kErrClosed = -140;     // the table was closed
constexpr int kErrShared = -150;     // another process has the table open exclusively
constexpr int kErrNeedExclusive = -160;  // pack needs the table to itself
constexpr int kErrReadOnly = -170;   // the table was opened for reading, or its files cannot be written
constexpr int kErrShort = -180;      // the header miscounts the records the file holds: no record is written

// Access modes (dbxAccessMode).
constexpr int kAccessShared = 0;     // other processes may open, read and write
constexpr int kAccessExclusive = 1;  // no other process may open the table
constexpr int kAccessQuery = -5;     // asks for the mode without changing it

}  // namespace xbase
