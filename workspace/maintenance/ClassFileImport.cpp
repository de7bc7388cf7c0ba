/*
 * Brings class rows from an outside table into the rate book in two stages. ReadClassFile opens
 * the table for reading and turns each row that is not deleted into a TImportedClass; AddClasses
 * refuses a target that has classes, checks the values with writeClass and then appends the rows
 * with the same function. The imported classes live in memory between the stages, so the outside
 * table is released before the rate book is written.
 */
#include "workspace/maintenance/ClassFileImport.h"

#include <QFileInfo>

#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "platform/XBaseConnection.h"
#include "rating/RateBookError.h"
#include "rating/SeekKey.h"

namespace {
QString upperText(TCBTable& table, const char* field) {
  return table.GetString(QString::fromLatin1(field)).trimmed().toUpper();
}

// Every number through the table's one reader: text that is not a number is refused,
// naming field, record and table, rather than imported as 0. A blank amount or flag is 0;
// a class has a calculation type.
TImportedClass readRow(TCBTable& source) {
  // Read first because the type decides how the class object is created; a blank is refused here.
  const qint32 calcType = source.ReadWhole(QStringLiteral("C_CALCTYPE"), false);
  TImportedClass row{TTessaronClass::Create<TCarrierSpecificTessaronClass>(quint8(calcType)), QString()};
  TCarrierSpecificTessaronClass& item = *row.Class;
  item.Phrase = upperText(source, "C_PHRASE");
  item.Code = upperText(source, "C_CODE");
  item.SubCode = upperText(source, "C_SUBCODE");
  item.HasConstructionCredit = upperText(source, "C_CONCRED") == QStringLiteral("Y");
  row.CarrierID = upperText(source, "C_CARID");
  item.IsSurvey = upperText(source, "SURVEY") == QStringLiteral("Y");
  item.StateRate = source.GetDouble(QStringLiteral("C_RATE"));
  // The outside table gives one rate, C_RATE, which serves as both the state's and the carrier's:
  // 2.35 there becomes 2.35 in each.
  item.CarrierRate = item.StateRate;
  item.MinimumPremium = source.GetInteger(QStringLiteral("C_MIN"));
  item.LossConstant = source.GetInteger(QStringLiteral("C_LOSS_CON"));
  item.TableH = source.GetInteger(QStringLiteral("C_TABLE_H"));
  // Reduced to a flag: blank or 0 gives 0, 3 gives 1.
  item.Special = source.ReadWhole(QStringLiteral("C_TER1"), true) != 0 ? 1 : 0;
  return row;
}

// Registers the table for the life of the scope, opened for reading only.
class TReadOnlyRegistration {
 public:
  TReadOnlyRegistration(TCBDatabase& database, const QFileInfo& file) : database_(database) {
    // The read-only setting belongs to the database's shared handle, so it is switched on just for
    // this opening and the previous value is put back on both the normal and the failing path;
    // otherwise it would also govern tables opened later.
    const int previous = database.Handle().readOnly(1);
    try {
      table_ = &database.AddTable(file.fileName(), file.absolutePath() + QLatin1Char('/'), id_, false);
      table_->Open();
    } catch (...) {
      database.Handle().readOnly(previous);
      // The destructor does not run when the constructor throws, so a table already registered is
      // removed here; id_ is still 0 if AddTable failed before giving an id.
      if (id_) database.RemoveTableQuietly(id_);
      throw;
    }
    database.Handle().readOnly(previous);
  }
  ~TReadOnlyRegistration() { database_.RemoveTableQuietly(id_); }
  TReadOnlyRegistration(const TReadOnlyRegistration&) = delete;
  TReadOnlyRegistration& operator=(const TReadOnlyRegistration&) = delete;
  TCBTable& Table() const { return *table_; }

 private:
  TCBDatabase& database_;
  TCBTable* table_ = nullptr;
  int id_ = 0;
};
}  // namespace

std::vector<TImportedClass> ReadClassFile(TCBDatabase& database, QString fileName) {
  fileName.remove(QLatin1Char('"'));
  const TReadOnlyRegistration registration(database, QFileInfo(fileName));
  TCBTable& source = registration.Table();
  source.SelectTag(QString());
  std::vector<TImportedClass> imported;
  for (source.First(); !source.Eof(); source.Next())
    if (!source.Deleted()) imported.push_back(readRow(source));
  return imported;
}

QString AddClassesRefusal(TCBTable& classes, const TClassFileTarget& target) {
  const QString key = KeyPart(target.BrokerID, 6) + KeyPart(target.StateID, 6) + KeyText(target.FileID, 3);
  // Deleted rows that are not packed yet can still turn up under the key, so the walk goes on to
  // the first live one. A key with deleted rows only is free.
  for (bool found = classes.Seek(key, QStringLiteral("PLAN_FILE")); found; found = classes.SeekNext(key))
    if (!classes.Deleted())
      return QStringLiteral("Table %1 already has classes under broker %2, state %3, File ID %4: a class file is "
                            "added under a new File ID only (Delete Class Codes removes the old one), so nothing "
                            "was added.")
          .arg(classes.FileName)
          .arg(target.BrokerID)
          .arg(target.StateID)
          .arg(target.FileID);
  return {};
}

namespace {

// Writes the class's row into the current record, or (check) only checks that each value
// fits its field whole, writing nothing.
void writeClass(TCBTable& classes, const TImportedClass& row, const TClassFileTarget& target, bool check) {
  const TCarrierSpecificTessaronClass& item = *row.Class;
  // One list of fields serves both passes, because these two helpers choose between check and
  // write; a field added below through them is checked as well.
  const auto text = [&](const char* field, const QString& value) {
    if (check)
      classes.CheckTextFits(QLatin1String(field), value);
    else
      classes.PutString(QLatin1String(field), value);
  };
  const auto number = [&](const char* field, double value, bool whole) {
    if (check)
      classes.CheckNumberFits(QLatin1String(field), value, whole);
    else if (whole)
      classes.PutInteger(QLatin1String(field), int(value));
    else
      classes.PutDouble(QLatin1String(field), value);
  };
  const auto yesNo = [](bool flag) { return flag ? QStringLiteral("Y") : QStringLiteral("N"); };
  text("Broker_ID", QString::number(target.BrokerID));
  text("State_ID", QString::number(target.StateID));
  text("File_ID", target.FileID);
  text("C_PHRASE", item.GetDisplayPhrase());
  // A zero is put before the type: 3 is stored as "03".
  text("C_CALCTYPE", QStringLiteral("0") + QString::number(item.CalcType));
  text("C_CODE", item.Code);
  text("C_SUBCODE", item.SubCode);
  if (!check) classes.PutBoolean(QStringLiteral("C_Accept"), target.Accept);
  number("C_Rate", item.CarrierRate, false);
  number("C_State", item.StateRate, false);
  number("C_Min", item.MinimumPremium, true);
  number("C_Loss_Con", item.LossConstant, true);
  number("C_Table_H", item.TableH, true);
  // readRow reads no value for this field and the next, so both are set to 0 in each new row.
  number("C_MaxPrem", 0, true);
  number("C_MinPrem", 0, true);
  text("C_ConCred", yesNo(item.HasConstructionCredit));
  text("C_carid", row.CarrierID);
  text("SURVEY", yesNo(item.IsSurvey));
  number("Special", item.Special, true);
}

}  // namespace

void AddClasses(TCBTable& classes, const std::vector<TImportedClass>& imported, const TClassFileTarget& target) {
  // Asked here as well, so a caller that skipped AddClassesRefusal still cannot add a second file
  // under the key.
  const QString refusal = AddClassesRefusal(classes, target);
  if (!refusal.isEmpty()) throw ERateBookError(refusal);
  // Every value is checked before the first row is added: a class file is added whole or
  // not at all, its rates never rounded to the table's decimals.
  for (const TImportedClass& row : imported) writeClass(classes, row, target, true);
  for (const TImportedClass& row : imported) {
    classes.Append();
    writeClass(classes, row, target, false);
    classes.Flush();
  }
}
