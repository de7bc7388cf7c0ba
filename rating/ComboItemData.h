#pragma once
// One list item of a rating-input drop-down (a row of INP_DATA), kept with its entry.
// Data_Type says how the item turns a premium into an amount (see
// TControlInterface::ApplyListFactor).
#include <QString>
#include <QtGlobal>

class TCBTable;

struct TComboItemData {
  QString Text;
  bool IsDefault = false;
  double Data1 = 0;
  double Data2 = 0;
  qint32 ItemID = 0;
  qint32 CtrlID = 0;
  qint32 FormID = 0;
  qint32 Year = 0;
  qint32 Index = 0;
  qint32 DataType = 0;

  // The current row of INP_DATA.
  static TComboItemData FromTable(TCBTable& table);
};
