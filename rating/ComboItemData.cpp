/*
 * Copies the table's current row into an item of its own, which stays valid when the cursor moves
 * on.
 */
#include "rating/ComboItemData.h"

#include "foundation/CBTable.h"

TComboItemData TComboItemData::FromTable(TCBTable& table) {
  TComboItemData item;
  // Trimmed because items are looked up by text: SetStoredValue trims the stored value before it
  // searches.
  item.Text = table.GetString(QStringLiteral("Text")).trimmed();
  item.IsDefault = table.GetBoolean(QStringLiteral("Default"));
  item.Data1 = table.GetDouble(QStringLiteral("Data1"));
  item.Data2 = table.GetDouble(QStringLiteral("Data2"));
  // Its keys: never blank.
  item.ItemID = table.ReadWhole(QStringLiteral("ID"), false);
  item.CtrlID = table.ReadWhole(QStringLiteral("Ctrl_ID"), false);
  item.FormID = table.ReadWhole(QStringLiteral("Form_ID"), false);
  item.Year = table.ReadWhole(QStringLiteral("Year"), false);
  item.Index = table.ReadWhole(QStringLiteral("Index"), false);
  item.DataType = table.GetInteger(QStringLiteral("Data_Type"));
  return item;
}
