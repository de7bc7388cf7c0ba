#pragma once
// The text work of the scrape commands, apart from any page: rows in comma form, the
// output index, a cell's lines, and the MID / CSV / LINE formatting options. Numbers in
// the options convert strictly ("'<text>' is not a valid integer value").
#include <QString>
#include <QStringList>
#include <functional>

// The cells joined by ","; a cell with a character 1-32, a double quote or a comma in
// double quotes (its quotes doubled); one empty cell gives a pair of double quotes.
QString CommaRowText(const QStringList& cells);

// The first index a scrape writes (ValueName_n): 1, or the "OUTPUT_INDEX=" number of the
// upper-cased formatting, passed through substitute first.
int ScrapeOutputIndex(const QString& upperFormatting, const std::function<QString(const QString&)>& substitute);

// A cell's text cut into lines: line ends and "|" separate, blanks survive.
QStringList CellLines(const QString& text);

// The value after the formatting options of the upper-cased formatting text.
QString ApplyScrapeFormatting(const QString& value, const QString& upperFormatting);
