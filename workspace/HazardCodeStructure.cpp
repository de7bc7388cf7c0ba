/*
 * Moves hazard code rows between a table and a plain structure, and uses that structure to copy
 * all rows of one broker, state and file to another. The copy first collects the source rows in
 * memory, already relabelled, and appends them afterwards. Identifiers are stored as text and held
 * as integers, while Value is a number in both.
 */
#include "workspace/HazardCodeStructure.h"

#include <vector>

#include "foundation/CBTable.h"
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

void THazardCodeStructure::LoadFromTable(TCBTable& table) {
  Broker_ID = IntOrZero(table.GetString(kBroker));
  State_ID = IntOrZero(table.GetString(kState));
  File_ID = IntOrZero(table.GetString(kFile));
  Type = IntOrZero(table.GetString(kType));
  Limit_ID = IntOrZero(table.GetString(kLimit));
  Haz_Code = IntOrZero(table.GetString(kCode));
  Value = table.GetDouble(kValue);
}

void THazardCodeStructure::SaveToTable(TCBTable& table) const {
  table.PutString(kBroker, QString::number(Broker_ID));
  table.PutString(kState, QString::number(State_ID));
  table.PutString(kFile, QString::number(File_ID));
  table.PutString(kType, QString::number(Type));
  table.PutString(kLimit, QString::number(Limit_ID));
  table.PutString(kCode, QString::number(Haz_Code));
  table.PutDouble(kValue, Value);
  // Flushed per row, so each saved row is written out before the next is appended.
  table.Flush();
}

void CopyHazardCodes(TCBTable& hazards, qint32 sourceBroker, qint32 sourceState, qint32 sourceFile,
                     qint32 destBroker, qint32 destState, qint32 destFile) {
  // The parts must stand in the order of the index: broker, state, file.
  const QString key = KeyPart(sourceBroker, 6) + KeyPart(sourceState, 6) + KeyPart(sourceFile, 6);
  // Reads the record the table currently stands on, so its answer changes with each Next.
  const auto sameSource = [&] {
    return TrimControls(hazards.GetString(kBroker)) == QString::number(sourceBroker) &&
           TrimControls(hazards.GetString(kState)) == QString::number(sourceState) &&
           TrimControls(hazards.GetString(kFile)) == QString::number(sourceFile);
  };
  // Appending during the walk would move the table off its current record, and with equal source
  // and destination the walk could meet its own copies.
  std::vector<THazardCodeStructure> kept;
  if (hazards.Seek(key, QStringLiteral("BRK_ST_FIL"))) {
    // Seek only finds the start; the index keeps rows of one source together, so the first
    // differing row ends the walk.
    for (; !hazards.Eof() && sameSource(); hazards.Next()) {
      if (hazards.Deleted()) continue;
      THazardCodeStructure row;
      row.LoadFromTable(hazards);
      row.Broker_ID = destBroker;
      row.State_ID = destState;
      row.File_ID = destFile;
      kept.push_back(row);
    }
  }
  for (const THazardCodeStructure& row : kept) {
    hazards.Append();
    row.SaveToTable(hazards);
  }
}
