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
  item.CarrierRate = item.StateRate;
  item.MinimumPremium = source.GetInteger(QStringLiteral("C_MIN"));
  item.LossConstant = source.GetInteger(QStringLiteral("C_LOSS_CON"));
  item.TableH = source.GetInteger(QStringLiteral("C_TABLE_H"));
  item.Special = source.ReadWhole(QStringLiteral("C_TER1"), true) != 0 ? 1 : 0;
  return row;
}

// Registers the table for the life of the scope, opened for reading only.
class TReadOnlyRegistration {
 public:
  TReadOnlyRegistration(TCBDatabase& database, const QFileInfo& file) : database_(database) {
    const int previous = database.Handle().readOnly(1);
    try {
      table_ = &database.AddTable(file.fileName(), file.absolutePath() + QLatin1Char('/'), id_, false);
      table_->Open();
    } catch (...) {
      database.Handle().readOnly(previous);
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

void AddClasses(TCBTable& classes, const std::vector<TImportedClass>& imported, const TClassFileTarget& target) {
  const QString refusal = AddClassesRefusal(classes, target);
  if (!refusal.isEmpty()) throw ERateBookError(refusal);
  const auto yesNo = [](bool flag) { return flag ? QStringLiteral("Y") : QStringLiteral("N"); };
  for (const TImportedClass& row : imported) {
    const TCarrierSpecificTessaronClass& item = *row.Class;
    classes.Append();
    classes.PutString(QStringLiteral("Broker_ID"), QString::number(target.BrokerID));
    classes.PutString(QStringLiteral("State_ID"), QString::number(target.StateID));
    classes.PutString(QStringLiteral("File_ID"), target.FileID);
    classes.PutString(QStringLiteral("C_PHRASE"), item.GetDisplayPhrase());
    classes.PutString(QStringLiteral("C_CALCTYPE"), QStringLiteral("0") + QString::number(item.CalcType));
    classes.PutString(QStringLiteral("C_CODE"), item.Code);
    classes.PutString(QStringLiteral("C_SUBCODE"), item.SubCode);
    classes.PutBoolean(QStringLiteral("C_Accept"), target.Accept);
    classes.PutDouble(QStringLiteral("C_Rate"), item.CarrierRate);
    classes.PutDouble(QStringLiteral("C_State"), item.StateRate);
    classes.PutInteger(QStringLiteral("C_Min"), item.MinimumPremium);
    classes.PutInteger(QStringLiteral("C_Loss_Con"), item.LossConstant);
    classes.PutInteger(QStringLiteral("C_Table_H"), item.TableH);
    classes.PutInteger(QStringLiteral("C_MaxPrem"), 0);
    classes.PutInteger(QStringLiteral("C_MinPrem"), 0);
    classes.PutString(QStringLiteral("C_ConCred"), yesNo(item.HasConstructionCredit));
    classes.PutString(QStringLiteral("C_carid"), row.CarrierID);
    classes.PutString(QStringLiteral("SURVEY"), yesNo(item.IsSurvey));
    classes.PutInteger(QStringLiteral("Special"), item.Special);
    classes.Flush();
  }
}
