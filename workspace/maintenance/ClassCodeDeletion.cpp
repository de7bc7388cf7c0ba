/*
 * Deletes one class file by a walk along its index key, then packs. Rows are only marked inside
 * the loop, because packing moves records and would upset the search; the final Pack removes them.
 */
#include "workspace/maintenance/ClassCodeDeletion.h"

#include "foundation/CBTable.h"
#include "rating/SeekKey.h"

int DeleteClassCodes(TCBTable& classes, qint32 brokerID, qint32 stateID, const QString& fileID) {
  const QString key = KeyPart(brokerID, 6) + KeyPart(stateID, 6) + KeyText(fileID, 3);
  int count = 0;
  bool found = classes.Seek(key, QStringLiteral("PLAN_FILE"));
  while (found) {
    // A row deleted before (not packed yet) is not counted again.
    if (!classes.Deleted()) {
      ++count;
      classes.Delete();
    }
    found = classes.SeekNext(key);
  }
  classes.Pack();
  return count;
}

QString ClassCodesDeletedMessage(int count) {
  return QStringLiteral("Process Complete\n\n%1 records deleted").arg(count);
}
