#include "rating/TessaronCustDBO.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <QFileInfo>
#include <functional>
#include <tuple>

#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "foundation/FileUtils.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MoneyFormat.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtils.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "rating/ClassEntryChecks.h"
#include "rating/CustInfo.h"
#include "rating/CustLOBInfo.h"
#include "rating/MultiEntryTessaronClass.h"
#include "rating/QuoteSaveJournal.h"
#include "rating/RateTableFields.h"
#include "rating/RateTableNames.h"
#include "rating/RateTableTags.h"
#include "rating/SeekKey.h"
#include "rating/TessaronQuote.h"

namespace {

// Quote numbers are 10 wide in every key of these tables.
QString quoteKey(qint32 quoteID) { return KeyPart(quoteID, 10); }
// CUSTGNRL's tag is STR(Cust_Num,10).
QString customerKey(qint32 custNum) { return KeyPartRight(custNum, 10); }
QString number(qint64 value) { return QString::number(value); }

// Every row whose key begins with the key, under the tag; the action may change the row
// (but not its key under this tag).
void forEachMatch(TCBTable& table, const QString& tag, const QString& key, const std::function<void()>& action) {
  if (!table.Seek(key, tag)) return;
  do action();
  while (table.SeekNext(key));
}

// Moves to the first live row of the key; false when there is none.
bool seekLive(TCBTable& table, const QString& tag, const QString& key) {
  if (!table.Seek(key, tag)) return false;
  do
    if (!table.Deleted()) return true;
  while (table.SeekNext(key));
  return false;
}

// Moves to a row of the key, live first, else a deleted one (which is then recalled);
// appends a blank row when there is none.
void seekOrAppend(TCBTable& table, const QString& tag, const QString& key) {
  if (seekLive(table, tag, key)) return;
  if (table.Seek(key, tag)) {
    table.Recall();
    return;
  }
  table.Append();
}

// Every number of these tables is written whole by the store: read through the one reader
// (TCBTable::ReadWhole), a blank one is damage as much as text is.
qint32 storedWhole(TCBTable& table, const QString& field) { return table.ReadWhole(field, false); }

// Every key (a quote, customer, field, class or entry number, a type) is the number's
// digits as the store writes them: read through the one reader of keys (TCBTable::ReadKey),
// a key written otherwise (" 7", "07", "1x", NUL bytes, a blank) is damage too, as no seek
// of the store would ever find its row.
qint32 storedKey(TCBTable& table, const QString& field) { return table.ReadKey(field); }

// A quote or customer number: a key of at least 1.
qint32 storedNumber(TCBTable& table, const QString& field) {
  const qint32 value = storedKey(table, field);
  if (value < 1) table.RefuseValue(field, QStringLiteral("not a quote or customer number"));
  return value;
}

// Whether a tag of the table holds the class code (the deviation and payroll-entry rows
// are found by it).
bool codeInKey(const TCBTable& table) {
  const TCBTagList tags = ratetables::TagsOf(table.FileName);
  return std::any_of(tags.begin(), tags.end(),
                     [](const TCBTagInfo& tag) { return tag.Expression.contains(QLatin1String("CODE"), Qt::CaseInsensitive); });
}

// A class code as the store writes it: a code of characters that print, and a sub-code
// that is blank or prints too. A blank code or a control byte anywhere in it (NUL bytes, a
// tab) names no class: damage, not a class the rate book has dropped. Where a tag holds
// the code, a blank before it is damage too: the store writes it trimmed, and no seek for
// the class finds the row.
void checkClassCode(TCBTable& table) {
  const bool keyed = codeInKey(table);
  for (const char* column : {"Code", "Sub_Code"}) {
    const QString field = QLatin1String(column);
    const QString stored = table.GetString(field);
    if (platform::holdsControlCharacter(stored) || (field == QLatin1String("Code") && stored.trimmed().isEmpty()))
      table.RefuseValue(field, QStringLiteral("not a class code"));
    if (keyed && stored.startsWith(QLatin1Char(' ')) && !stored.trimmed().isEmpty()) {
      QByteArray shown = platform::toWindows1252(stored);
      while (shown.endsWith(' ')) shown.chop(1);
      table.RefuseValue(field, shown, QStringLiteral("a class code with a blank before it, which no seek finds"));
    }
  }
}

// What a quote's rows in one table hold that the store never writes: for each live row
// of the quote, its keys read as keys and its class code read as a code (withCode), one
// sentence per row.
QStringList damagedRows(TCBTable& table, const QString& tag, qint32 quoteID, std::initializer_list<const char*> keys,
                        bool withCode) {
  QStringList found;
  forEachMatch(table, tag, quoteKey(quoteID), [&] {
    if (table.Deleted()) return;
    try {
      for (const char* key : keys) storedKey(table, QLatin1String(key));
      if (withCode) checkClassCode(table);
    } catch (const ECBDBError& error) {
      found << error.Message();
    }
  });
  return found;
}

// A row's values in the order of the table's fields (ratetables::FieldsOf), as the save
// journal keeps them: each field's text as stored, blanks around it aside (a put pads it
// again), so that a row the store wrote goes back byte for byte whatever its field's
// decimals.
QVariantList readRow(TCBTable& table) {
  QVariantList row;
  for (const TCBFieldInfo& column : ratetables::FieldsOf(table.FileName)) row << table.GetString(column.Name).trimmed();
  return row;
}

// A row every column of which is blank: one another copy has appended and not yet written
// (or one a save that failed left), not damage.
bool blankRow(TCBTable& table) {
  for (const TCBFieldInfo& column : ratetables::FieldsOf(table.FileName))
    if (!table.GetString(column.Name).trimmed().isEmpty()) return false;
  return true;
}

void writeRow(TCBTable& table, const QVariantList& row) {
  const TCBFieldList columns = ratetables::FieldsOf(table.FileName);
  for (size_t i = 0; i < columns.size() && int(i) < row.size(); ++i) {
    const QString& name = columns[i].Name;
    const QVariant& value = row[int(i)];
    if (value.typeId() == QMetaType::QString) {
      table.PutString(name, value.toString());
      continue;
    }
    // (A journal written before rows were kept as their text holds typed values.)
    switch (columns[i].Kind) {
      case TCBFieldKind::Text: table.PutString(name, value.toString()); break;
      case TCBFieldKind::Whole: table.PutLong(name, value.toInt()); break;
      case TCBFieldKind::Number: table.PutDouble(name, value.toDouble()); break;
      case TCBFieldKind::Logical: table.PutBoolean(name, value.toBool()); break;
      case TCBFieldKind::Date: table.PutDate(name, value.toDouble()); break;
    }
  }
}

std::vector<QVariantList> liveRows(TCBTable& table, const QString& tag, const QString& key) {
  std::vector<QVariantList> rows;
  forEachMatch(table, tag, key, [&] {
    if (!table.Deleted()) rows.push_back(readRow(table));
  });
  return rows;
}

// Marks every live row of the key deleted; a class row gets index "0" first, so that no
// deleted row ever shares a key with a live one under "ID_INDEX".
void deleteRows(TCBTable& table, const QString& tag, const QString& key, bool zeroIndex = false) {
  forEachMatch(table, tag, key, [&] {
    if (table.Deleted()) return;
    if (zeroIndex) table.PutString(QStringLiteral("Index"), QStringLiteral("0"));
    table.Delete();
    table.Flush();
  });
}

// Rows whose key column is blank: appended by a save whose next write failed. Only done
// while no other copy has the table open (right after a rebuild under exclusive access),
// as another copy's append is blank for a moment too.
void deleteBlankRows(TCBTable& table) {
  const QString key = ratetables::FieldsOf(table.FileName).front().Name;
  table.SelectTag(QString());
  for (table.First(); !table.Eof(); table.Next()) {
    if (table.Deleted() || !table.GetString(key).trimmed().isEmpty()) continue;
    table.Delete();
    table.Flush();
  }
}

void appendRows(TCBTable& table, const std::vector<QVariantList>& rows) {
  for (const QVariantList& row : rows) {
    table.Append();
    writeRow(table, row);
    table.Flush();
  }
}

}  // namespace

TTessaronCustDBO::TTessaronCustDBO(TCBDatabase& database, QString quoteFolder)
    : database_(database), folder_(std::move(quoteFolder)) {
  tableNames_ = {QStringLiteral("CUSTGNRL"), QStringLiteral("CUSTWCUI"), QStringLiteral("CUSTWCCL"),
                 QStringLiteral("CUSTMPR"),  QStringLiteral("CUST_LOB"), QStringLiteral("CUSTPLAN"),
                 QStringLiteral("CUSTDEVS"), QStringLiteral("CUSTMISC")};
  const auto add = [this](const QString& fileName) {
    int id = 0;
    TCBTable* table =
        &database_.AddTable(fileName, folder_, id, true, ratetables::TagsOf(fileName), ratetables::FieldsOf(fileName));
    tableIds_.push_back(id);
    return table;
  };
  try {
    CUSTGNRL = add(ratetables::CUSTGNRL);
    CUSTWCUI = add(ratetables::CUSTWCUI);
    CUSTWCCL = add(ratetables::CUSTWCCL);
    CUSTMPR = add(ratetables::CUSTMPR);
    CUSTDEVS = add(ratetables::CUSTDEVS);
    CUST_LOB = add(ratetables::CUST_LOB);
    CUSTPLAN = add(ratetables::CUSTPLAN);
    CUSTMISC = add(ratetables::CUSTMISC);
  } catch (...) {
    for (int id : tableIds_) database_.RemoveTable(id);
    throw;
  }
}

TTessaronCustDBO::~TTessaronCustDBO() {
  // A change that cannot be written any more is lost with the table; the save that made
  // it has reported its failure.
  for (int id : tableIds_) database_.RemoveTableQuietly(id);
}

std::vector<TCBTable*> TTessaronCustDBO::tables() const {
  return {CUSTGNRL, CUSTWCUI, CUSTWCCL, CUSTMPR, CUST_LOB, CUSTDEVS, CUSTPLAN, CUSTMISC};
}

// --- customers and quote headers

namespace {

using TColumnTexts = std::vector<std::pair<QString, QString>>;

// The texts as they are written: those of storedForms as the tables hold them.
TColumnTexts asStored(TColumnTexts texts, const QSet<QString>& storedForms) {
  for (auto& [field, text] : texts)
    if (storedForms.contains(text)) text = platform::fromWindows1252(platform::toWindows1252(text));
  return texts;
}

// The text columns a customer's row is written with, in order.
TColumnTexts customerTexts(const TCustInfo& customer, const QSet<QString>& storedForms) {
  return asStored({{QStringLiteral("Company"), customer.Company()}, {QStringLiteral("First"), customer.FirstName()},
                   {QStringLiteral("Last"), customer.LastName()},   {QStringLiteral("Street"), customer.Street()},
                   {QStringLiteral("City"), customer.City()},       {QStringLiteral("State"), customer.State()},
                   {QStringLiteral("Zip"), customer.Zip()},         {QStringLiteral("Phone"), customer.Phone()},
                   {QStringLiteral("Work"), customer.WorkPhone()},  {QStringLiteral("Fax"), customer.Fax()},
                   {QStringLiteral("Notes"), customer.Notes()}},
                  storedForms);
}

// The agent's text columns of a quote header's row, in order.
TColumnTexts headerTexts(const TCustLOBInfo& header, const QSet<QString>& storedForms) {
  return asStored({{QStringLiteral("Street"), header.Street},
                   {QStringLiteral("City"), header.City},
                   {QStringLiteral("State"), header.State},
                   {QStringLiteral("Zip"), header.Zip},
                   {QStringLiteral("Descript"), header.Description()},
                   {QStringLiteral("Policy_Num"), header.PolicyNum()},
                   {QStringLiteral("Company"), header.Company()}},
                  storedForms);
}

}  // namespace

void TTessaronCustDBO::CheckTexts(const TCustInfo& customer, const TCustLOBInfo& header,
                                  const QSet<QString>& storedForms) const {
  for (const auto& [field, text] : customerTexts(customer, storedForms)) CUSTGNRL->CheckText(field, text);
  for (const auto& [field, text] : headerTexts(header, storedForms)) CUST_LOB->CheckText(field, text);
}

void TTessaronCustDBO::SaveCustomer(TCustInfo& customer, const QSet<QString>& storedForms) {
  TCBTable& t = *CUSTGNRL;
  const TColumnTexts texts = customerTexts(customer, storedForms);
  for (const auto& [field, text] : texts) t.CheckText(field, text);
  seekOrAppend(t, QStringLiteral("ID_TAG"), customerKey(customer.ID()));
  t.PutLong(QStringLiteral("Cust_Num"), customer.ID());
  for (const auto& [field, text] : texts) t.PutString(field, text);
  // A save is on disk when it reports success.
  t.Flush();
  customer.SetStored(true);
}

void TTessaronCustDBO::LoadCustomer(TCustInfo& customer) {
  TCBTable& t = *CUSTGNRL;
  try {
    if (!SeekCustomer(customer.ID())) return;
  } catch (const ECBDBError&) {
    return;  // a row whose number is damaged is no customer's (the quote's load says so)
  }
  const auto text = [&t](const char* name) { return t.GetString(QLatin1String(name)).trimmed(); };
  customer.SetCompany(text("Company"));
  customer.SetFirstName(text("First"));
  customer.SetLastName(text("Last"));
  customer.SetStreet(text("Street"));
  customer.SetCity(text("City"));
  customer.SetState(text("State"));
  customer.SetZip(text("Zip"));
  customer.SetPhone(text("Phone"));
  customer.SetWorkPhone(text("Work"));
  customer.SetFax(text("Fax"));
  customer.SetCustID(text("Cust_ID"));
  customer.SetNotes(text("Notes"));
  customer.ClearUnstoredTexts();
  customer.SetStored(true);
}

bool TTessaronCustDBO::SeekCustomer(qint32 custNum) {
  TCBTable& t = *CUSTGNRL;
  if (!seekLive(t, QStringLiteral("ID_TAG"), customerKey(custNum))) return false;
  // (The tag holds the engine's reading of the number: "1x" is found as customer 1.)
  storedNumber(t, QStringLiteral("Cust_Num"));
  return true;
}

bool TTessaronCustDBO::CustomerExists(qint32 custNum) {
  return CUSTGNRL->Seek(customerKey(custNum), QStringLiteral("ID_TAG")) ||
         CUST_LOB->Seek(quoteKey(custNum), QStringLiteral("CUST_ID"));
}

void TTessaronCustDBO::SaveQuoteRecord(const TCustLOBInfo& header, const QSet<QString>& storedForms) {
  TCBTable& t = *CUST_LOB;
  const TColumnTexts texts = headerTexts(header, storedForms);
  for (const auto& [field, text] : texts) t.CheckText(field, text);
  const QString key = quoteKey(header.QuoteID());
  // One row per quote: the quote's row is rewritten even when it was saved under another
  // customer, and any second live row of the number is marked deleted.
  bool written = false;
  forEachMatch(t, QStringLiteral("QUOTE_ID"), key, [&] {
    if (t.Deleted()) return;
    if (written) {
      t.Delete();
      t.Flush();
    }
    written = true;
  });
  if (!seekLive(t, QStringLiteral("QUOTE_ID"), key)) {
    if (t.Seek(key, QStringLiteral("QUOTE_ID")))
      t.Recall();
    else
      t.Append();
  }
  t.PutString(QStringLiteral("Cust_Num"), number(header.CustNum()));
  t.PutString(QStringLiteral("Quote_ID"), number(header.QuoteID()));
  t.PutLong(QStringLiteral("LOB"), header.LOB());
  for (const auto& [field, text] : texts) t.PutString(field, text);
  t.PutDate(QStringLiteral("Effective"), header.Effective());
  t.PutDate(QStringLiteral("Expiration"), header.Expiration());
  t.Flush();
}

bool TTessaronCustDBO::QuoteRecordExists(qint32 custNum, qint32 quoteID) {
  return seekLive(*CUST_LOB, QStringLiteral("CUST_QUOTE"), quoteKey(custNum) + quoteKey(quoteID));
}

bool TTessaronCustDBO::QuoteNumberUsed(qint32 quoteID) {
  const QString key = quoteKey(quoteID);
  return CUST_LOB->Seek(key, QStringLiteral("QUOTE_ID")) || CUSTPLAN->Seek(key, QStringLiteral("ID")) ||
         CUSTWCCL->Seek(key, QStringLiteral("ID")) || CUSTWCUI->Seek(key, QStringLiteral("ID"));
}

namespace {
void readHeader(TCBTable& t, TCustLOBInfo& header) {
  const auto text = [&t](const char* name) { return t.GetString(QLatin1String(name)).trimmed(); };
  header.SetQuoteID(storedNumber(t, QStringLiteral("Quote_ID")));
  header.SetCustNum(storedNumber(t, QStringLiteral("Cust_Num")));
  header.SetLOB(qint16(storedWhole(t, QStringLiteral("LOB"))));
  header.Street = text("Street");
  header.City = text("City");
  header.State = text("State");
  header.Zip = text("Zip");
  header.SetDescription(text("Descript"));
  header.SetPolicyNum(text("Policy_Num"));
  header.SetCompany(text("Company"));
  header.SetEffective(t.GetDate(QStringLiteral("Effective")));
  header.SetExpiration(t.GetDate(QStringLiteral("Expiration")));
}
}  // namespace

bool TTessaronCustDBO::LoadQuoteRecord(qint32 quoteID, TCustLOBInfo& header) {
  if (!seekLive(*CUST_LOB, QStringLiteral("QUOTE_ID"), quoteKey(quoteID))) return false;
  readHeader(*CUST_LOB, header);
  return true;
}

std::vector<std::unique_ptr<TCustLOBInfo>> TTessaronCustDBO::LoadQuoteRecords(qint32 custNum) {
  std::vector<std::unique_ptr<TCustLOBInfo>> headers;
  TCBTable& t = *CUST_LOB;
  forEachMatch(t, QStringLiteral("CUST_ID"), quoteKey(custNum), [&] {
    if (t.Deleted()) return;
    auto header = std::make_unique<TCustLOBInfo>();
    try {
      readHeader(t, *header);
    } catch (const ECBDBError&) {
      return;  // a header whose numbers cannot be read is told with the rows of no quote
    }
    headers.push_back(std::move(header));
  });
  return headers;
}

QStringList TTessaronCustDBO::HeaderProblems(qint32 quoteID) {
  TCustLOBInfo header;
  try {
    if (!LoadQuoteRecord(quoteID, header)) return {};
  } catch (const ECBDBError& error) {
    return {error.Message()};
  }
  QStringList problems;
  // Every quote is saved with both dates: a blank one is as lost as one that is no date.
  TCBTable& headers = *CUST_LOB;
  for (const char* field : {"Effective", "Expiration"}) {
    const QString name = QLatin1String(field);
    if (headers.GetDate(name) != NullDate) continue;
    try {
      headers.RefuseValue(name, QStringLiteral("not a date"));
    } catch (const ECBDBError& error) {
      problems << error.Message();
    }
  }
  try {
    if (!SeekCustomer(header.CustNum()))
      problems << NoRowMessage(*CUSTGNRL, QStringLiteral("row of its customer, %1,").arg(header.CustNum()), quoteID);
  } catch (const ECBDBError& error) {
    problems << error.Message();
  }
  return problems;
}

// --- plan

void TTessaronCustDBO::SavePlan(qint32 quoteID, qint32 planID) {
  TCBTable& t = *CUSTPLAN;
  seekOrAppend(t, QStringLiteral("ID"), quoteKey(quoteID));
  t.PutString(QStringLiteral("ID"), number(quoteID));
  t.PutLong(QStringLiteral("PLAN"), planID);
  t.Flush();
}

qint32 TTessaronCustDBO::LoadPlan(qint32 quoteID) {
  if (!seekLive(*CUSTPLAN, QStringLiteral("ID"), quoteKey(quoteID)))
    throw ECBDBError(NoRowMessage(*CUSTPLAN, QStringLiteral("plan row"), quoteID));
  const qint32 plan = storedWhole(*CUSTPLAN, QStringLiteral("PLAN"));
  if (plan < 1) CUSTPLAN->RefuseValue(QStringLiteral("PLAN"), QStringLiteral("not a plan number"));
  return plan;
}

qint32 TTessaronCustDBO::LoadSavedPlan(qint32 quoteID, qint32 defaultPlan) {
  try {
    return LoadPlan(quoteID);
  } catch (const ECBDBError&) {
    // The quote opens on the plan it was asked for; its load says that the plan was lost.
    return defaultPlan;
  }
}

// --- rating-input values

void TTessaronCustDBO::SaveControlText(qint32 quoteID, qint32 fieldID, const QString& text) {
  SaveControlValue(quoteID, fieldID, text, false);
}

void TTessaronCustDBO::SaveControlLogical(qint32 quoteID, qint32 fieldID, bool flag) {
  SaveControlValue(quoteID, fieldID, QString(), flag);
}

void TTessaronCustDBO::SaveControlValue(qint32 quoteID, qint32 fieldID, const QString& text, bool flag) {
  TCBTable& t = *CUSTWCUI;
  seekOrAppend(t, QStringLiteral("ID_FIELD"), quoteKey(quoteID) + KeyPart(fieldID, 3));
  t.PutString(QStringLiteral("ID"), number(quoteID));
  t.PutString(QStringLiteral("FIELD_ID"), number(fieldID));
  t.PutString(QStringLiteral("TEXT"), text);
  t.PutBoolean(QStringLiteral("LOGICAL"), flag);
  t.Flush();
}

namespace {
// The current input row's text (without the field's blanks: a tab or a line break stays,
// for the input to refuse) and flag.
TTessaronCustDBO::TStoredInput readInput(TCBTable& t) {
  TTessaronCustDBO::TStoredInput input;
  input.Text = TrimBlanks(t.GetString(QStringLiteral("TEXT")));
  input.Flag = t.GetBoolean(QStringLiteral("LOGICAL"));
  return input;
}
}  // namespace

bool TTessaronCustDBO::LoadControlValue(qint32 quoteID, qint32 fieldID, bool& flag, QString& text) {
  TCBTable& t = *CUSTWCUI;
  if (!seekLive(t, QStringLiteral("ID_FIELD"), quoteKey(quoteID) + KeyPart(fieldID, 3))) return false;
  storedKey(t, QStringLiteral("FIELD_ID"));
  const TStoredInput input = readInput(t);
  text = input.Text;
  flag = input.Flag;
  return true;
}

std::map<qint32, TTessaronCustDBO::TStoredInput> TTessaronCustDBO::LoadControlValues(qint32 quoteID,
                                                                                  QStringList& lost) {
  std::map<qint32, TStoredInput> inputs;
  TCBTable& t = *CUSTWCUI;
  // Every live row of the quote, its field number read as a key: a row whose number is
  // damaged is said, not passed over as an input with no row.
  forEachMatch(t, QStringLiteral("ID"), quoteKey(quoteID), [&] {
    if (t.Deleted()) return;
    qint32 field = 0;
    try {
      field = storedKey(t, QStringLiteral("FIELD_ID"));
    } catch (const ECBDBError& error) {
      lost << error.Message();
      return;
    }
    // (The first row of a number, as LoadControlValue finds it.)
    if (inputs.count(field)) return;
    try {
      inputs[field] = readInput(t);
    } catch (const ECBDBError& error) {
      inputs[field].Error = error.Message();
    }
  });
  return inputs;
}

// --- classes

void TTessaronCustDBO::SaveClasses(qint32 quoteID, const std::vector<const TTessaronClass*>& classes) {
  TCBTable& t = *CUSTWCCL;
  deleteRows(t, QStringLiteral("ID"), quoteKey(quoteID), true);
  int index = 0;
  for (const TTessaronClass* item : classes) {
    t.Append();
    t.PutString(QStringLiteral("ID"), number(quoteID));
    t.PutString(QStringLiteral("Index"), number(++index));
    t.PutString(QStringLiteral("CODE"), item->Code.trimmed());
    t.PutString(QStringLiteral("SUB_CODE"), item->SubCode.trimmed());
    t.PutLong(QStringLiteral("PAYROLL"), item->GetPayroll());
    t.PutLong(QStringLiteral("EMPLOYEES"), item->Employees);
    t.Flush();
    if (auto* multi = dynamic_cast<const TMultiEntryTessaronClass*>(item))
      SavePayrollEntries(quoteID, *multi);
    else
      SaveDeviation(quoteID, *item);
  }
}

std::vector<TTessaronCustDBO::TStoredClass> TTessaronCustDBO::LoadClasses(qint32 quoteID) {
  std::vector<TStoredClass> classes;
  TCBTable& t = *CUSTWCCL;
  const auto codeOfRow = [&t] {
    TStoredClass stored;
    stored.Code = t.GetString(QStringLiteral("Code")).trimmed();
    stored.SubCode = t.GetString(QStringLiteral("Sub_Code")).trimmed();
    return stored;
  };
  // The highest index of the quote's live rows: a row whose index is damaged must not
  // hide the classes after it. Such a row is told instead of passed over in silence.
  // (Index 0 is a row an earlier save had not yet marked deleted.)
  int last = 0;
  std::vector<TStoredClass> unreadable;
  forEachMatch(t, QStringLiteral("ID"), quoteKey(quoteID), [&] {
    if (t.Deleted()) return;
    try {
      const qint32 index = storedKey(t, QStringLiteral("Index"));
      if (index < 0) t.RefuseValue(QStringLiteral("Index"), QStringLiteral("not a class number"));
      last = std::max(last, index);
    } catch (const ECBDBError& error) {
      TStoredClass stored = codeOfRow();
      stored.Error = error.Message();
      unreadable.push_back(stored);
    }
  });
  // The classes of the rows read so far: the store never writes two rows of one class,
  // so a second row of a class is damage, named; the first stands.
  QSet<QString> held;
  for (int index = 1; index <= last; ++index) {
    // A deleted row is passed over: the next index is tried.
    if (!seekLive(t, QStringLiteral("ID_INDEX"), quoteKey(quoteID) + KeyPart(index, 3))) continue;
    TStoredClass stored = codeOfRow();
    try {
      checkClassCode(t);
      const QString item = stored.Code.toUpper() + QChar(0) + stored.SubCode.toUpper();
      if (held.contains(item)) {
        stored.Repeated = true;
        t.RefuseValue(QStringLiteral("Code"), QStringLiteral("a class an earlier row of the quote holds, and the row "
                                                             "is not restored"));
      }
      held.insert(item);
      stored.Payroll = storedWhole(t, QStringLiteral("Payroll"));
      stored.Employees = storedWhole(t, QStringLiteral("Employees"));
    } catch (const ECBDBError& error) {
      stored.Error = error.Message();
    }
    classes.push_back(stored);
  }
  classes.insert(classes.end(), unreadable.begin(), unreadable.end());
  return classes;
}

void TTessaronCustDBO::SaveDeviation(qint32 quoteID, const TTessaronClass& item) {
  TCBTable& t = *CUSTDEVS;
  seekOrAppend(t, QStringLiteral("ID_CODE"),
               quoteKey(quoteID) + KeyText(item.Code, 10) + KeyText(item.SubCode, 10));
  t.PutString(QStringLiteral("ID"), number(quoteID));
  t.PutString(QStringLiteral("CODE"), item.Code.trimmed());
  t.PutString(QStringLiteral("SUB_CODE"), item.SubCode.trimmed());
  t.PutDouble(QStringLiteral("Deviation"), item.Deviation);
  t.Flush();
}

bool TTessaronCustDBO::LoadDeviation(qint32 quoteID, const QString& code, const QString& subCode, double& deviation) {
  TCBTable& t = *CUSTDEVS;
  if (!seekLive(t, QStringLiteral("ID_CODE"), quoteKey(quoteID) + KeyText(code, 10) + KeyText(subCode, 10)))
    return false;
  deviation = t.ReadNumber(QStringLiteral("Deviation"), false);
  return true;
}

void TTessaronCustDBO::SavePayrollEntries(qint32 quoteID, const TMultiEntryTessaronClass& item) {
  TCBTable& t = *CUSTMPR;
  const int count = int(item.Items.size());
  const QString key = quoteKey(quoteID) + KeyText(item.Code, 4) + KeyText(item.SubCode, 4);
  const auto write = [&](int entry) {
    t.PutString(QStringLiteral("ID"), number(quoteID));
    t.PutString(QStringLiteral("CODE"), item.Code.trimmed());
    t.PutString(QStringLiteral("SUB_CODE"), item.SubCode.trimmed());
    t.PutString(QStringLiteral("Index"), number(entry));
    t.PutLong(QStringLiteral("Payroll"), item.GetEntryPayroll(entry));
    t.Flush();
  };
  int counter = 1;
  forEachMatch(t, QStringLiteral("ID"), key, [&] {
    if (counter <= count) {
      if (t.Deleted()) t.Recall();
      write(counter++);
    } else if (!t.Deleted()) {
      t.Delete();
      t.Flush();
    }
  });
  for (; counter <= count; ++counter) {
    t.Append();
    write(counter);
  }
}

std::vector<std::pair<int, qint32>> TTessaronCustDBO::LoadPayrollEntries(qint32 quoteID, const QString& code,
                                                                         const QString& subCode) {
  std::vector<std::pair<int, qint32>> entries;
  TCBTable& t = *CUSTMPR;
  forEachMatch(t, QStringLiteral("ID"), quoteKey(quoteID) + KeyText(code, 4) + KeyText(subCode, 4), [&] {
    if (!t.Deleted()) entries.emplace_back(storedKey(t, QStringLiteral("Index")), storedWhole(t, QStringLiteral("Payroll")));
  });
  return entries;
}

QStringList TTessaronCustDBO::ClassRowsNotWhole(qint32 quoteID, const std::vector<TStoredClass>& stored) {
  QStringList found;
  const QString key = quoteKey(quoteID);
  for (const TStoredClass& row : stored) {
    if (row.Repeated) found << row.Error;
    if (!row.Error.isEmpty()) continue;  // told where it is read
    if (seekLive(*CUSTDEVS, QStringLiteral("ID_CODE"), key + KeyText(row.Code, 10) + KeyText(row.SubCode, 10)) ||
        seekLive(*CUSTMPR, QStringLiteral("ID"), key + KeyText(row.Code, 4) + KeyText(row.SubCode, 4)))
      continue;
    const QString named = QStringLiteral("deviation row of class ") +
                          platform::visibleText(platform::toWindows1252(row.Code)) +
                          (row.SubCode.isEmpty() ? QString()
                                                 : QStringLiteral(" sub-code ") +
                                                       platform::visibleText(platform::toWindows1252(row.SubCode)));
    found << NoRowMessage(*CUSTDEVS, named, quoteID).chopped(1) +
                 QStringLiteral(": the class keeps the deviation of the rating program.");
  }
  return found;
}

namespace {

// The stored deviation has three decimals: the rate book's own carrier rate stands unless
// the quote was deviated from it.
bool sameDeviation(double a, double b) { return std::fabs(a - b) < 0.0005; }

TTessaronClass* findClass(const TClassList& list, const QString& code, const QString& subCode) {
  for (const auto& item : list)
    if (item->Code.toUpper() == code.toUpper() && item->SubCode.toUpper() == subCode.toUpper()) return item.get();
  return nullptr;
}

}  // namespace

QStringList TTessaronCustDBO::RestoreClasses(qint32 quoteID, const TClassList& available, TActiveClassList& active,
                                             QStringList* changed) {
  QStringList missing, lost;
  const std::vector<TStoredClass> stored = LoadClasses(quoteID);
  // A deviation or territory row whose class code is damaged is found by no class: told,
  // not left behind in silence. So are a class's second row and its rows gone.
  lost << damagedRows(*CUSTDEVS, QStringLiteral("ID_CODE"), quoteID, {}, true)
       << damagedRows(*CUSTMPR, QStringLiteral("ID"), quoteID, {}, true) << ClassRowsNotWhole(quoteID, stored);
  // Every quote is saved with a class: none at all is rows lost.
  if (stored.empty())
    lost << NoRowMessage(*CUSTWCCL, QStringLiteral("class row"), quoteID);
  for (const TStoredClass& stored : stored) {
    if (stored.Repeated) continue;  // (named above; the first row stands)
    TTessaronClass* item = findClass(available, stored.Code, stored.SubCode);
    if (!stored.Error.isEmpty()) {
      lost << (item ? item->GetDisplayPhrase()
                    : QStringLiteral("Class ") + platform::visibleText(platform::toWindows1252(stored.Code))) +
                  QStringLiteral(" is not restored: ") + stored.Error;
      continue;
    }
    if (!item) {
      missing << stored.Code;
      continue;
    }
    if (item->IsSurvey && stored.Payroll == 0) {
      ShowInformation(QStringLiteral("'If Any' option is no longer permitted for ") + item->GetDisplayPhrase() +
                      QStringLiteral(" so the class will not be restored on the quote"));
      continue;
    }
    // (Restoring onto a list that holds the class already adds it no second time.)
    if (active.IndexOf(item) >= 0) continue;
    // A payroll or count the class entry refuses typed is refused so: its message, and
    // the class is not put on the quote.
    if (const auto refusal = StoredClassRefusal(stored.Payroll, stored.Employees)) {
      ShowInformation(refusal->Message + QStringLiteral(": ") + item->GetDisplayPhrase() +
                      QStringLiteral(" was stored with a payroll of ") + FormatDollars(stored.Payroll) +
                      QStringLiteral(" and %1 employees, so the class will not be restored on the quote")
                          .arg(stored.Employees));
      if (changed)
        *changed << QStringLiteral("%1 was left off (table %2).").arg(item->GetDisplayPhrase(), CUSTWCCL->FileName);
      continue;
    }
    item->SetPayroll(stored.Payroll);
    item->SetEmployees(stored.Employees);
    const QString deviation = RestoreDeviation(quoteID, *item, changed);
    if (!deviation.isEmpty()) lost << deviation;
    if (auto* multi = dynamic_cast<TMultiEntryTessaronClass*>(item)) {
      const QString entries = RestorePayrollEntries(quoteID, *multi);
      if (!entries.isEmpty()) lost << entries;
      // Entries the contractor entry refuses typed (more than a class holds, together).
      if (const auto refusal = PayrollTotalRefusal(multi->EntryTotal())) {
        ShowInformation(*refusal + QStringLiteral(": ") + item->GetDisplayPhrase() +
                        QStringLiteral(" was stored so, and the class will not be restored on the quote"));
        for (const auto& entry : multi->Items) multi->SetEntryPayroll(entry.Index, 0);
        if (changed)
          *changed << QStringLiteral("%1 was left off (table %2).").arg(item->GetDisplayPhrase(), CUSTMPR->FileName);
        continue;
      }
      const QString unbroken = multi->TakeTotalWithoutEntries(stored.Payroll);
      if (!unbroken.isEmpty()) ShowInformation(unbroken);
    }
    active.Add(item);
  }
  if (!missing.isEmpty())
    ShowInformation(
        QStringLiteral("The below classes are no longer provided by the rating program and will not be restored on "
                       "the quote:\r\r") +
        missing.join(QStringLiteral(", ")));
  return lost;
}

QString TTessaronCustDBO::RestoreDeviation(qint32 quoteID, TTessaronClass& item, QStringList* changed) {
  double deviation = 1.0;
  try {
    if (!LoadDeviation(quoteID, item.Code, item.SubCode, deviation)) return QString();
  } catch (const ECBDBError& error) {
    return item.GetDisplayPhrase() + QStringLiteral(" keeps the rate of the rating program: ") + error.Message();
  }
  // A number the deviations grid would not take typed (a sign, an exponent) is refused as
  // its Done refuses it, and the class keeps the rating program's rate.
  const QString text = CUSTDEVS->GetString(QStringLiteral("Deviation")).trimmed();
  if (!IsDeviationNumber(text)) {
    ShowInformation(InvalidDeviationMessage(item.GetDisplayPhrase()));
    if (changed)
      *changed << QStringLiteral("The stored deviation %1 of %2 was not restored (table %3).")
                      .arg(text, item.GetDisplayPhrase(), CUSTDEVS->FileName);
    return QString();
  }
  if (!sameDeviation(deviation, item.Deviation)) item.SetDeviation(deviation);
  return QString();
}

QString TTessaronCustDBO::RestorePayrollEntries(qint32 quoteID, TMultiEntryTessaronClass& item) {
  for (const auto& entry : item.Items) item.SetEntryPayroll(entry.Index, 0);
  try {
    for (const auto& [index, payroll] : LoadPayrollEntries(quoteID, item.Code, item.SubCode)) {
      // A row the class has no entry for would drop its payroll without a word.
      if (std::none_of(item.Items.begin(), item.Items.end(), [&](const auto& entry) { return entry.Index == index; }))
        throw ECBDBError(QStringLiteral("Table %1 holds payroll entry %2 of %3, which has no such entry.")
                             .arg(CUSTMPR->FileName)
                             .arg(index)
                             .arg(item.GetDisplayPhrase()));
      item.SetEntryPayroll(index, payroll);
    }
  } catch (const ECBDBError& error) {
    for (const auto& entry : item.Items) item.SetEntryPayroll(entry.Index, 0);
    return item.GetDisplayPhrase() + QStringLiteral(" is not restored by territory: ") + error.Message();
  }
  return QString();
}

// --- other values

void TTessaronCustDBO::SaveMiscValue(qint32 quoteID, int type, const QString& text, int index) {
  TCBTable& t = *CUSTMISC;
  seekOrAppend(t, QStringLiteral("ALL_TAG"), quoteKey(quoteID) + KeyPart(type, 10) + KeyPart(index, 10));
  t.PutString(QStringLiteral("Quote_ID"), number(quoteID));
  t.PutString(QStringLiteral("Type"), number(type));
  t.PutString(QStringLiteral("Index"), number(index));
  t.PutString(QStringLiteral("Value"), text.trimmed());
  t.Flush();
}

void TTessaronCustDBO::LoadMiscValue(qint32 quoteID, int type, QString& text, const QString& defaultText,
                                     int index) {
  text = StoredMiscValue(quoteID, type, index).value_or(defaultText);
}

std::optional<QString> TTessaronCustDBO::StoredMiscValue(qint32 quoteID, int type, int index) {
  TCBTable& t = *CUSTMISC;
  // Every live row of the quote, its type and index read as keys: a row whose key is
  // damaged raises, rather than leave the value looked for missing without a word.
  std::optional<QString> value;
  forEachMatch(t, QStringLiteral("ALL_TAG"), quoteKey(quoteID), [&] {
    if (t.Deleted()) return;
    const qint32 rowType = storedKey(t, QStringLiteral("Type"));
    const qint32 rowIndex = storedKey(t, QStringLiteral("Index"));
    // (Blanks are the field's; a tab or a NUL byte is the value's, for its reader to judge.)
    if (!value && rowType == type && rowIndex == index) value = TrimBlanks(t.GetString(QStringLiteral("Value")));
  });
  return value;
}

bool TTessaronCustDBO::MiscValueExists(qint32 quoteID, int type, int index) {
  return CUSTMISC->Seek(quoteKey(quoteID) + KeyPart(type, 10) + KeyPart(index, 10), QStringLiteral("ALL_TAG"));
}

// --- removing

QStringList TTessaronCustDBO::DamagedTables() const {
  QStringList damaged;
  for (TCBTable* table : tables()) {
    if (table->IsOpen()) table->RecordCount();  // looks at the file again
    const QString message = table->DamagedMessage();
    if (!message.isEmpty()) damaged << message;
  }
  return damaged;
}

void TTessaronCustDBO::RefuseWritesWhenDamaged() const {
  const QStringList damaged = DamagedTables();
  if (!damaged.isEmpty()) throw ECBDBError(damaged.join(QStringLiteral("\r\n\r\n")));
}

QStringList TTessaronCustDBO::RowsOfNoQuote() {
  // Each table under a tag whose key starts with the row's quote (or customer) number,
  // ten wide: only the keys are looked at, and only a suspect row is read. A text column's
  // number starts the key (a blank before it hides the row from every seek). CUSTGNRL's
  // tag holds only the engine's reading of its number column (STR(), which reads "1x" as
  // 1): each of its rows is read.
  const std::tuple<TCBTable*, const char*, const char*> keyed[] = {
      {CUSTGNRL, "ID_TAG", "Cust_Num"}, {CUST_LOB, "QUOTE_ID", "Quote_ID"}, {CUSTPLAN, "ID", "ID"},
      {CUSTWCUI, "ID", "ID"},           {CUSTWCCL, "ID", "ID"},             {CUSTDEVS, "ID_CODE", "ID"},
      {CUSTMPR, "ID", "ID"},            {CUSTMISC, "ALL_TAG", "Quote_ID"}};
  QStringList lost;
  for (const auto& [table, tag, column] : keyed) {
    std::vector<long> suspects;
    const bool numberColumn = table == CUSTGNRL;
    table->ForEachKey(QLatin1String(tag), [&](std::string_view key, long recno) {
      key = key.substr(0, 10);
      if (numberColumn || !TCBTable::PlainlyAnId(key) || key.front() == ' ') suspects.push_back(recno);
    });
    const QString field = QLatin1String(column);
    for (long recno : suspects) {
      if (!table->Go(recno) || table->Deleted()) continue;
      try {
        storedNumber(*table, field);
      } catch (const ECBDBError& error) {
        if (!blankRow(*table)) lost << error.Message();
      }
    }
  }
  return lost;
}

QStringList TTessaronCustDBO::QuotesNotWhole() {
  QStringList found;
  std::vector<qint32> quotes;
  TCBTable& headers = *CUST_LOB;
  headers.SelectTag(QString());
  for (headers.First(); !headers.Eof(); headers.Next()) {
    if (headers.Deleted()) continue;
    try {
      storedNumber(headers, QStringLiteral("Cust_Num"));
      quotes.push_back(storedNumber(headers, QStringLiteral("Quote_ID")));
    } catch (const ECBDBError& error) {
      found << error.Message();
    }
  }
  for (const qint32 quoteID : quotes) found << QuoteProblems(quoteID);
  found << RowsOfNoQuote();
  found.removeDuplicates();
  return found;
}

QString TTessaronCustDBO::NoRowMessage(const TCBTable& table, const QString& row, qint32 quoteID) {
  return QStringLiteral("Table %1 holds no %2 of quote %3.").arg(table.FileName, row).arg(quoteID);
}

QStringList TTessaronCustDBO::MissingRows(qint32 quoteID, qint32 custNum) {
  QStringList missing;
  const QString key = quoteKey(quoteID);
  if (!seekLive(*CUSTPLAN, QStringLiteral("ID"), key)) missing << NoRowMessage(*CUSTPLAN, QStringLiteral("plan row"), quoteID);
  if (!seekLive(*CUSTWCCL, QStringLiteral("ID"), key)) missing << NoRowMessage(*CUSTWCCL, QStringLiteral("class row"), quoteID);
  // (Its key read as keys are: a row whose type or index is damaged is named.)
  try {
    if (!StoredMiscValue(quoteID, DownPaymentType, 0))
      missing << NoRowMessage(*CUSTMISC, QStringLiteral("down payment row"), quoteID);
  } catch (const ECBDBError& error) {
    missing << error.Message();
  }
  if (!seekLive(*CUSTGNRL, QStringLiteral("ID_TAG"), customerKey(custNum)))
    missing << NoRowMessage(*CUSTGNRL, QStringLiteral("row of its customer, %1,").arg(custNum), quoteID);
  return missing;
}

QStringList TTessaronCustDBO::QuoteProblems(qint32 quoteID, TCustLOBInfo* header) {
  QStringList problems = HeaderProblems(quoteID);
  if (!problems.isEmpty()) return problems;
  TCustLOBInfo own;
  TCustLOBInfo& read = header ? *header : own;
  if (!LoadQuoteRecord(quoteID, read)) return {};
  return MissingRows(quoteID, read.CustNum()) + DamagedRowsOf(quoteID) + ClassRowsNotWhole(quoteID, LoadClasses(quoteID));
}

QStringList TTessaronCustDBO::DamagedRowsOf(qint32 quoteID) {
  QStringList found = damagedRows(*CUSTPLAN, QStringLiteral("ID"), quoteID, {"ID"}, false);
  found << damagedRows(*CUSTWCUI, QStringLiteral("ID"), quoteID, {"ID", "FIELD_ID"}, false)
        << damagedRows(*CUSTWCCL, QStringLiteral("ID"), quoteID, {"ID", "Index"}, true)
        << damagedRows(*CUSTDEVS, QStringLiteral("ID_CODE"), quoteID, {"ID"}, true)
        << damagedRows(*CUSTMPR, QStringLiteral("ID"), quoteID, {"ID", "Index"}, true)
        << damagedRows(*CUSTMISC, QStringLiteral("ALL_TAG"), quoteID, {"Quote_ID", "Type", "Index"}, false);
  return found;
}

void TTessaronCustDBO::DeleteQuote(qint32 quoteID) {
  RefuseWritesWhenDamaged();
  // Under the quote's save journal: a save of it running in another copy ends first (its
  // rows deleted halfway would leave neither the quote nor its deletion), an unfinished
  // one is put back first (left for later, it would bring the deleted quote back), and a
  // delete cut short is put back as a save would be. (No customer row is written back:
  // the customer stays as it is.)
  TQuoteSaveJournal journal(folder_, *this, quoteID, 0);
  const QString key = quoteKey(quoteID);
  deleteRows(*CUST_LOB, QStringLiteral("QUOTE_ID"), key);
  deleteRows(*CUSTWCUI, QStringLiteral("ID"), key);
  deleteRows(*CUSTWCCL, QStringLiteral("ID"), key, true);
  deleteRows(*CUSTMPR, QStringLiteral("ID"), key);
  deleteRows(*CUSTDEVS, QStringLiteral("ID_CODE"), key);
  deleteRows(*CUSTMISC, QStringLiteral("ALL_TAG"), key);
  FlushAll();
  journal.Commit();
}

void TTessaronCustDBO::DeleteCustomer(qint32 custNum) {
  RefuseWritesWhenDamaged();
  // The quote numbers first: deleting a quote moves CUST_LOB to another tag.
  std::vector<qint32> quotes;
  forEachMatch(*CUST_LOB, QStringLiteral("CUST_ID"), quoteKey(custNum), [&] {
    if (!CUST_LOB->Deleted()) quotes.push_back(storedNumber(*CUST_LOB, QStringLiteral("Quote_ID")));
  });
  for (qint32 quoteID : quotes) DeleteQuote(quoteID);
  // After the quotes: putting back an unfinished save of one of them may write the
  // customer's row.
  deleteRows(*CUSTGNRL, QStringLiteral("ID_TAG"), customerKey(custNum));
}

void TTessaronCustDBO::EmptyAllTables() {
  RefuseWritesWhenDamaged();
  for (TCBTable* table : tables()) table->Zap();
  // An unfinished save's rows would otherwise come back into the empty tables.
  TQuoteSaveJournal::DropAll(folder_);
  for (TCBTable* table : tables()) database_.PackTable(*table);
}

QStringList TTessaronCustDBO::PackAllTables() {
  // A table cut short is repaired by the pack command, not packed over here.
  RefuseWritesWhenDamaged();
  QStringList held;
  QStringList failures;
  for (TCBTable* table : tables()) {
    try {
      if (database_.PackTableUnlessHeld(*table)) continue;
      held << table->FileName;
    } catch (const ECBDBError& e) {
      // Not another copy's hold (a temporary name taken by a link or a FIFO, a full disk):
      // its own reason is told, and the other tables are still packed.
      failures << e.Message();
    }
    table->Open();
  }
  if (!failures.isEmpty()) throw ECBDBError(failures.join(QStringLiteral("\r\n\r\n")));
  return held;
}

void TTessaronCustDBO::DeleteTableFiles(const QString& folder) {
  const QString path = AddBackslash(folder);
  for (const QString& name : tableNames_)
    for (const char* extension : {".dbf", ".mdx", ".dbt"}) {
      const QString file = platform::resolveCaseInsensitive(path + name + QLatin1String(extension));
      if (QFileInfo(file).isFile()) QFile::remove(file);
    }
  // Unfinished saves belong to the deleted tables.
  TQuoteSaveJournal::DropAll(path);
}

// --- putting a quote back

TStoredQuoteRows TTessaronCustDBO::ReadQuoteRows(qint32 quoteID, qint32 custNum) {
  TStoredQuoteRows rows;
  rows.QuoteID = quoteID;
  rows.CustNum = custNum;
  if (custNum > 0 && seekLive(*CUSTGNRL, QStringLiteral("ID_TAG"), customerKey(custNum))) {
    rows.HasCustomer = true;
    rows.Customer = readRow(*CUSTGNRL);
  }
  const QString key = quoteKey(quoteID);
  if (seekLive(*CUSTPLAN, QStringLiteral("ID"), key)) {
    rows.HasPlan = true;
    rows.Plan = readRow(*CUSTPLAN);
  }
  rows.Headers = liveRows(*CUST_LOB, QStringLiteral("QUOTE_ID"), key);
  rows.Controls = liveRows(*CUSTWCUI, QStringLiteral("ID"), key);
  rows.Classes = liveRows(*CUSTWCCL, QStringLiteral("ID"), key);
  rows.Deviations = liveRows(*CUSTDEVS, QStringLiteral("ID_CODE"), key);
  rows.Entries = liveRows(*CUSTMPR, QStringLiteral("ID"), key);
  rows.Misc = liveRows(*CUSTMISC, QStringLiteral("ALL_TAG"), key);
  return rows;
}

void TTessaronCustDBO::WriteQuoteRows(const TStoredQuoteRows& rows) {
  RefuseWritesWhenDamaged();
  if (rows.HasCustomer) {
    seekOrAppend(*CUSTGNRL, QStringLiteral("ID_TAG"), customerKey(rows.CustNum));
    writeRow(*CUSTGNRL, rows.Customer);
    CUSTGNRL->Flush();
  } else if (rows.CustNum > 0) {
    // The customer was new with the save that failed.
    deleteRows(*CUSTGNRL, QStringLiteral("ID_TAG"), customerKey(rows.CustNum));
  }
  const QString key = quoteKey(rows.QuoteID);
  if (rows.HasPlan) {
    seekOrAppend(*CUSTPLAN, QStringLiteral("ID"), key);
    writeRow(*CUSTPLAN, rows.Plan);
    CUSTPLAN->Flush();
  }
  deleteRows(*CUST_LOB, QStringLiteral("QUOTE_ID"), key);
  appendRows(*CUST_LOB, rows.Headers);
  deleteRows(*CUSTWCUI, QStringLiteral("ID"), key);
  appendRows(*CUSTWCUI, rows.Controls);
  deleteRows(*CUSTWCCL, QStringLiteral("ID"), key, true);
  appendRows(*CUSTWCCL, rows.Classes);
  deleteRows(*CUSTDEVS, QStringLiteral("ID_CODE"), key);
  appendRows(*CUSTDEVS, rows.Deviations);
  deleteRows(*CUSTMPR, QStringLiteral("ID"), key);
  appendRows(*CUSTMPR, rows.Entries);
  deleteRows(*CUSTMISC, QStringLiteral("ALL_TAG"), key);
  appendRows(*CUSTMISC, rows.Misc);
}

void TTessaronCustDBO::FlushAll() {
  for (TCBTable* table : tables()) table->Flush();
}

void TTessaronCustDBO::Reopen(bool rebuild) {
  for (TCBTable* table : tables()) {
    try {
      table->Close();
    } catch (const ECBDBError&) {
      // The change that could not be written is dropped with the close.
    }
  }
  for (TCBTable* table : tables()) {
    if (rebuild) {
      try {
        table->Reindex();
        deleteBlankRows(*table);
        continue;
      } catch (const ECBDBError&) {
        // Held by another copy, or the disk still refuses: the index stays as it is.
      }
    }
    table->Open();
  }
}
