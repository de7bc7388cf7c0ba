#include "rating/QuoteFolderRepair.h"

#include <QFile>
#include <optional>

#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "foundation/DbfHeaderRepair.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "rating/RateTableFields.h"
#include "rating/RateTableNames.h"
#include "rating/RateTableTags.h"
#include "rating/TessaronQuoteDBInterface.h"

namespace {

// The quote (or, in CUSTGNRL, customer) number of a record as the file holds it, from
// as much of the record as there is: a text column cut after its digits and a blank
// still tells its number. None when the bytes do not tell one.
std::optional<qint32> numberIn(QFile& file, const xbase::DbfHeader& header, const xbase::FieldDesc& field,
                               qint64 record) {
  if (!file.seek(header.headerLength + record * header.recordLength + field.offset)) return std::nullopt;
  const QByteArray bytes = file.read(field.width);
  const bool whole = bytes.size() == field.width || (field.type == 'C' && bytes.trimmed().size() < bytes.size() &&
                                                     bytes.endsWith(' ') && !bytes.trimmed().isEmpty());
  qint32 value = 0;
  if (!whole || !TCBTable::WholeNumberProblem(bytes, false, value).isEmpty() || value < 1) return std::nullopt;
  return value;
}

// What the repair of a customer table cut short gives up: the records its header counts
// past the end of the file. Rows are appended as quotes are saved, so they are rows of
// the quote of the record cut (or of the last whole one) and of quotes saved after it.
QString givenUp(const QString& folder, const QString& table) {
  // (A table missing, not a file, or whose header cannot be trusted is told by the repair.)
  const QString path = platform::resolveCaseInsensitive(folder + table);
  TDbfHeaderFacts facts;
  try {
    facts = ReadDbfHeader(path);
  } catch (const EDbfHeaderError&) {
    return {};
  }
  platform::RegularFile opened = platform::openRegularFile(path);
  QFile file;
  if (!opened || !file.open(opened.Descriptor(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return {};
  opened.Release();  // the QFile closes it
  const xbase::DbfHeader& header = facts.Header;
  const qint64 held = facts.ComputedCount;
  if (qint64(facts.StoredCount) <= held) return {};
  const bool customers = table == ratetables::CUSTGNRL;
  const std::string column = table == ratetables::CUST_LOB ? "QUOTE_ID" : header.fields.front().name;
  const xbase::FieldDesc* field = &header.fields.front();
  for (const xbase::FieldDesc& f : header.fields)
    if (f.name == column) field = &f;
  std::optional<qint32> owner = numberIn(file, header, *field, held);
  if (!owner && held > 0) owner = numberIn(file, header, *field, held - 1);
  const QString records = qint64(facts.StoredCount) - held == 1
                              ? QStringLiteral("record %1").arg(held + 1)
                              : QStringLiteral("records %1 to %2").arg(held + 1).arg(facts.StoredCount);
  const QString whose =
      owner ? QStringLiteral("%1 %2 or of %3 saved after it")
                  .arg(customers ? QStringLiteral("customer") : QStringLiteral("quote"))
                  .arg(*owner)
                  .arg(customers ? QStringLiteral("customers") : QStringLiteral("quotes"))
            : QStringLiteral("the quotes saved last");
  return QStringLiteral("The repair of %1 gave up %2, which the file no longer held; any rows lost were of %3.")
      .arg(platform::shownPath(folder + table), records, whose);
}

}  // namespace

TTablePackReport RepairQuoteFolder(TTessaronQuoteDBInterface& store, TCBDatabase& database) {
  const QString& folder = store.QuoteFolder();
  // Every index is rebuilt from its table by the pack, and one that cannot be read at all
  // from the tags the store gives it; a table whose fields are not those the store uses is
  // damage the pack refuses to write over, named; both whether or not the store has opened
  // the table in this run.
  for (const QString& table : ratetables::CustomerTables) {
    database.DeclareTags(folder + table, ratetables::TagsOf(table));
    database.DeclareFields(folder + table, ratetables::FieldsOf(table));
  }
  QStringList lost;
  for (const QString& table : ratetables::CustomerTables) {
    const QString note = givenUp(folder, table);
    if (!note.isEmpty()) lost << note;
  }
  return RepairAndPackTables(folder, database, ratetables::CustomerTables, [&]() -> QStringList {
    // A missing table is told by the repair; without it the quotes cannot be looked at.
    for (const QString& table : ratetables::CustomerTables)
      if (!MissingTableProblem(folder, table).isEmpty()) return lost;
    const QStringList found = lost + store.GetCustDBO().QuotesNotWhole();
    if (found.isEmpty()) return {};
    return {QStringLiteral("Saved quotes have lost rows, or hold rows that cannot be read (reopen each quote named "
                           "and check it):\r\n\r\n") +
            found.join(QStringLiteral("\r\n"))};
  });
}
