#pragma once
// Removes one class file of the rate book: every WCCLASS row of a broker, state and file id.
#include <QString>
#include <QtGlobal>

class TCBTable;

// Marks deleted every row of the key (broker, state, file id) found on the tag
// "PLAN_FILE", packs the table and answers how many rows went; a key without rows still
// packs.
int DeleteClassCodes(TCBTable& classes, qint32 brokerID, qint32 stateID, const QString& fileID);

// "Process Complete" + two line breaks + the count + " records deleted".
QString ClassCodesDeletedMessage(int count);
