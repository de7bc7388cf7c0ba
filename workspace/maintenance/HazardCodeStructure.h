#pragma once
// One HAZ_CODE row in memory.
#include <QString>
#include <QtGlobal>

class TCBTable;

class THazardCodeStructure {
 public:
  qint32 Broker_ID = 0;
  qint32 State_ID = 0;
  qint32 File_ID = 0;
  qint32 Type = 0;
  qint32 Limit_ID = 0;
  qint32 Haz_Code = 0;
  double Value = 0;

  // The current row. Every id must be a whole number and the value a number (a blank
  // value is 0): anything else raises ECBDBError naming field, record and table.
  void LoadFromTable(TCBTable& table);
  // Into the current row, each whole number as its decimal text; flushes.
  void SaveToTable(TCBTable& table) const;
};

// Appends a copy of every HAZ_CODE row of the source broker, state and file id under the
// destination's, in the rows' order on the tag "BRK_ST_FIL". Every row is read before the
// first is written. Raises ERateBookError with CopyHazardCodesRefusal, copying nothing,
// when there is one.
void CopyHazardCodes(TCBTable& hazards, qint32 sourceBroker, qint32 sourceState, qint32 sourceFile,
                     qint32 destBroker, qint32 destState, qint32 destFile);
// Why that copy cannot be made: the source has no hazard codes, or the destination has
// some already (a second set under one key would be read as one); "" when it can.
QString CopyHazardCodesRefusal(TCBTable& hazards, qint32 sourceBroker, qint32 sourceState, qint32 sourceFile,
                               qint32 destBroker, qint32 destState, qint32 destFile);
