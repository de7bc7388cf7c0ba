#include "rating/ComboItemData.h"

#include "foundation/CBTable.h"
#include "rating/SeekKey.h"

TComboItemData TComboItemData::FromTable(TCBTable& table) {
  TComboItemData item;
  item.Text = table.GetString(QStringLiteral("Text")).trimmed();
  item.IsDefault = table.GetBoolean(QStringLiteral("Default"));
  item.Data1 = table.GetDouble(QStringLiteral("Data1"));
  item.Data2 = table.GetDouble(QStringLiteral("Data2"));
  item.ItemID = IntOrZero(table.GetString(QStringLiteral("ID")));
  item.CtrlID = IntOrZero(table.GetString(QStringLiteral("Ctrl_ID")));
  item.FormID = IntOrZero(table.GetString(QStringLiteral("Form_ID")));
  item.Year = IntOrZero(table.GetString(QStringLiteral("Year")));
  item.Index = IntOrZero(table.GetString(QStringLiteral("Index")));
  item.DataType = table.GetInteger(QStringLiteral("Data_Type"));
  return item;
}
