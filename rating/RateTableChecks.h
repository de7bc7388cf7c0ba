#pragma once
// The installed rate tables are read, never trusted: a table cut short, an index without
// the tags the loaders seek, or a number field holding text stops the quote with a
// message naming the table (and field), rather than rating from what is left of it.
#include <QString>

class TCBDatabase;
class TCBTable;

// Registers and opens one rate table of the folder with its declared tags. Raises
// ECBDBError, with nothing left registered, when the file is missing, ends before the
// records its header counts, or cannot be opened. An index that lacks one of the declared
// tags is rebuilt from them.
TCBTable& AddRateTable(TCBDatabase& database, const QString& fileName, const QString& path, int& tableId);

// Numbers of the current row. A blank field is 0, as the engine reads it; text that is
// not a number (e.g. "abc", or the stars of a number too wide for its field) raises
// ECBDBError naming the table, field and record instead of counting as 0.
double RateDouble(TCBTable& table, const QString& field);
int RateInteger(TCBTable& table, const QString& field);
int RateLong(TCBTable& table, const QString& field);
// The same check alone, for a row handed to an object that reads it itself.
void CheckRateNumber(TCBTable& table, const QString& field);
