/*
 * Makes bulk changes to a table, walking it from the first row and flushing once at the end.
 */
#include "workspace/TableCommands.h"

#include "foundation/CBTable.h"

void SetActivePlans(TCBTable& plans, const QStringList& stateIds) {
  const QString stateField = QStringLiteral("State_ID");
  // Reads each State_ID before anything is written, so a value that is not a whole number raises
  // its error while the Active flags are still unchanged.
  for (plans.First(); !plans.Eof(); plans.Next()) plans.ReadWhole(stateField, false);
  // Rows outside stateIds are set inactive, so an empty list turns every plan off. Ids compare as
  // text: "7" matches 7, "07" does not.
  for (plans.First(); !plans.Eof(); plans.Next())
    plans.PutBoolean(QStringLiteral("Active"),
                     stateIds.contains(QString::number(plans.ReadWhole(stateField, false))));
  plans.Flush();
}

void UppercaseClassTexts(TCBTable& classes) {
  for (classes.First(); !classes.Eof(); classes.Next())
    for (const char* field : {"C_PHRASE", "C_CODE", "C_SUBCODE"}) {
      const QString name = QString::fromLatin1(field);
      const QString text = classes.GetString(name);
      // Texts already in capitals are not written again.
      if (text != text.toUpper()) classes.PutString(name, text.toUpper());
    }
  classes.Flush();
}
