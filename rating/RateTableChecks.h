#pragma once
// The installed rate tables are read, never trusted: a table cut short, an index without
// the tags the loaders seek, or a number field holding text stops the quote with a
// message naming the table (and field), rather than rating from what is left of it.
#include <QString>

class TCBDatabase;
class TCBTable;

// Registers and opens one rate table of the folder with its declared tags, reading its
// numbers strictly (TCBTable::StrictNumbers). Raises ECBDBError, with nothing left
// registered, when the file is missing, its header is damaged (it miscounts the records
// the file holds, or disagrees with itself), a row's id in a key is not a whole number,
// or it cannot be opened. An index that lacks one of the declared tags is rebuilt from them.
TCBTable& AddRateTable(TCBDatabase& database, const QString& fileName, const QString& path, int& tableId);
