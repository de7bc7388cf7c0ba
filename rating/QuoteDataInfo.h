#pragma once
// One field of the Massachusetts application document: its number, the quote data item it
// came from (0 for a class-table cell) and its text.
#include <QString>
#include <QtGlobal>
#include <vector>

struct TQuoteDataInfo {
  qint32 FieldNo = 0;
  qint32 DataItem = 0;
  QString Value;
};

using TQuoteDataInfoList = std::vector<TQuoteDataInfo>;
