/*
 * Copies the hazard code rows of one broker, state and file id under another such key of the same
 * table. One walk over the rows of a key, ForEachHazardCode, serves both the test whether a key
 * has rows and the collecting of the source rows. The copy goes through memory: rows are loaded
 * into THazardCodeStructure objects, given the new key, and appended once the walk is over. The
 * checks and the copy move the cursor of the table passed in, so a caller cannot rely on its
 * position afterwards.
 */
#include "workspace/maintenance/HazardCodeStructure.h"

#include <vector>

#include "foundation/CBTable.h"
#include "rating/RateBookError.h"
#include "rating/RateTableRows.h"
#include "rating/SeekKey.h"

namespace {
const QString kBroker = QStringLiteral("Broker_ID");
const QString kState = QStringLiteral("State_ID");
const QString kFile = QStringLiteral("File_ID");
const QString kType = QStringLiteral("Type");
const QString kLimit = QStringLiteral("Limit_ID");
const QString kCode = QStringLiteral("Haz_Code");
const QString kValue = QStringLiteral("Value");
}  // namespace

// Works on the row the cursor stands on, so the caller positions the table first; CopyHazardCodes
// calls it from inside the walk.
void THazardCodeStructure::LoadFromTable(TCBTable& table) {
  Broker_ID = table.ReadWhole(kBroker, false);
  State_ID = table.ReadWhole(kState, false);
  File_ID = table.ReadWhole(kFile, false);
  Type = table.ReadWhole(kType, false);
  Limit_ID = table.ReadWhole(kLimit, false);
  Haz_Code = table.ReadWhole(kCode, false);
  Value = table.GetDouble(kValue);
}

// Adding a row is left to the caller: without an Append before it, the values replace those of the
// row the cursor stands on.
void THazardCodeStructure::SaveToTable(TCBTable& table) const {
  table.PutString(kBroker, QString::number(Broker_ID));
  table.PutString(kState, QString::number(State_ID));
  table.PutString(kFile, QString::number(File_ID));
  table.PutString(kType, QString::number(Type));
  table.PutString(kLimit, QString::number(Limit_ID));
  table.PutString(kCode, QString::number(Haz_Code));
  table.PutDouble(kValue, Value);
  table.Flush();
}

namespace {

// Calls read on every live row of the broker, state and file id, in the tag's order.
template <typename Read>
void ForEachHazardCode(TCBTable& hazards, qint32 broker, qint32 state, qint32 file, Read read) {
  const QString key = KeyPart(broker, 6) + KeyPart(state, 6) + KeyPart(file, 6);
  // The seek only finds where the rows of the key begin. The end is found by comparing the
  // columns: for 1, 5, 2 the walk stops at the first row where any of the three differs.
  const auto sameKey = [&] {
    return IdColumnIs(hazards, kBroker, broker) && IdColumnIs(hazards, kState, state) &&
           IdColumnIs(hazards, kFile, file);
  };
  if (!hazards.Seek(key, QStringLiteral("BRK_ST_FIL"))) return;
  // A deleted row is passed over but does not end the walk. read must leave the cursor and the key
  // columns as they are, because Next and sameKey go on from there.
  for (; !hazards.Eof() && sameKey(); hazards.Next())
    if (!hazards.Deleted()) read();
}

// A key whose rows are all deleted counts as empty, since found is set for live rows only.
bool HasHazardCodes(TCBTable& hazards, qint32 broker, qint32 state, qint32 file) {
  bool found = false;
  ForEachHazardCode(hazards, broker, state, file, [&] { found = true; });
  return found;
}

QString HazardSetName(qint32 broker, qint32 state, qint32 file) {
  return QStringLiteral("broker %1, state %2, File ID %3").arg(broker).arg(state).arg(file);
}

}  // namespace

QString CopyHazardCodesRefusal(TCBTable& hazards, qint32 sourceBroker, qint32 sourceState, qint32 sourceFile,
                               qint32 destBroker, qint32 destState, qint32 destFile) {
  if (!HasHazardCodes(hazards, sourceBroker, sourceState, sourceFile))
    return QStringLiteral("Table %1 has no hazard codes under %2 to copy; nothing was copied.")
        .arg(hazards.FileName, HazardSetName(sourceBroker, sourceState, sourceFile));
  // This also refuses a copy onto itself: with 1, 5, 2 as both source and destination the first
  // check passes and this one stops it.
  if (HasHazardCodes(hazards, destBroker, destState, destFile))
    return QStringLiteral("Table %1 already has hazard codes under %2: they are copied to a new broker, state and "
                          "File ID only, so nothing was copied.")
        .arg(hazards.FileName, HazardSetName(destBroker, destState, destFile));
  return {};
}

void CopyHazardCodes(TCBTable& hazards, qint32 sourceBroker, qint32 sourceState, qint32 sourceFile,
                     qint32 destBroker, qint32 destState, qint32 destFile) {
  // Asked again here, so the rule holds for a caller that did not ask first.
  const QString refusal =
      CopyHazardCodesRefusal(hazards, sourceBroker, sourceState, sourceFile, destBroker, destState, destFile);
  if (!refusal.isEmpty()) throw ERateBookError(refusal);
  std::vector<THazardCodeStructure> kept;
  // Only the three key fields change; type, limit, hazard code and value stay as read. Appending
  // inside this walk would move the cursor the walk depends on, hence the list.
  ForEachHazardCode(hazards, sourceBroker, sourceState, sourceFile, [&] {
    THazardCodeStructure row;
    row.LoadFromTable(hazards);
    row.Broker_ID = destBroker;
    row.State_ID = destState;
    row.File_ID = destFile;
    kept.push_back(row);
  });
  for (const THazardCodeStructure& row : kept) {
    hazards.Append();
    row.SaveToTable(hazards);
  }
}
