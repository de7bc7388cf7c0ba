#pragma once
// Writes the rate book's tables from their text form with the program's xBase engine: the
// .dbf with every row, and the production index (.mdx) with the file's tags.
#include <QList>
#include <QString>

#include "RateBookSource.h"

namespace ratebook {

// Writes one table into the folder, replacing its files there (in any spelling), then
// reopens it to check that every row and every tag is there. Throws ERateBookSource naming
// the source file and line of what the engine refused.
void writeTable(const TableSource& table, const QString& folder);
// Every table, into a folder that is created when missing.
void writeRateBook(const QList<TableSource>& tables, const QString& folder);

}  // namespace ratebook
