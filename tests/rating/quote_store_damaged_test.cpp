// A customer table cut short (a crash or an interrupted copy) or a text that would split
// a stored row: the quote store refuses to write, names why, and leaves every table's
// bytes as they were; the pack command's header repair accepts the loss.
#include <gtest/gtest.h>

#include <QDir>

#include "DbfFieldBytes.h"
#include "QuoteStoreFixture.h"
#include "foundation/TablePacking.h"
#include "platform/Paths.h"
#include "platform/XBaseTable.h"
#include "rating/RateTableTags.h"
#include "rating/RateTableFields.h"
#include "rating/RateTableNames.h"


class QuoteStoreDamaged : public QuoteStoreFixture {
 protected:
  TTessaronQuote& quote() {
    TTessaronQuote& q = newQuote(QStringLiteral("MA"));
    add(q, QStringLiteral("8810"), 120000);
    q.CalculatePremium();
    return q;
  }

  // Every customer table's bytes, by file name.
  std::map<QString, QByteArray> tableBytes() {
    std::map<QString, QByteArray> out;
    for (const QString& name : store->GetCustDBO().TableNames()) {
      QFile f(platform::resolveCaseInsensitive(dataFolder() + name + QStringLiteral(".DBF")));
      EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
      out[name] = f.readAll();
    }
    return out;
  }

  // A Massachusetts quote of every kind of row: classes with a deviation and with payroll
  // entries, rating inputs, the down payment. Saved.
  TTessaronQuote& savedQuoteOfEveryRow() {
    TTessaronQuote& q = newQuote(QStringLiteral("MA"));
    add(q, QStringLiteral("8810"), 250000, 4).SetDeviation(0.875);
    auto* multi = dynamic_cast<TMultiEntryTessaronClass*>(q.FindAvailableClass(QStringLiteral("0908"), QString()));
    EXPECT_NE(multi, nullptr) << "0908 is entered by contractor type";
    if (multi) {
      multi->SetEntryPayroll(1, 4000);
      multi->SetEntryPayroll(2, 6000);
      multi->SetEmployees(2);
      q.AddClass(*multi);
    }
    setText(q, "txtExpMod", QStringLiteral("1.17"));
    q.Customer().SetCompany(QStringLiteral("Harbor Tool"));
    q.CalculatePremium();
    EXPECT_TRUE(store->SaveQuote(q)) << interaction.texts().join("|").toStdString();
    return q;
  }

  // The bytes put into the field of the current record as another xBase program writes
  // them (a number column takes them right-aligned), past the store's own writers, and
  // flushed with the index keys they give.
  static void overwrite(TCBTable& table, const QString& field, const QByteArray& bytes) {
    xbase::Field* f = table.Data()->field(field);
    ASSERT_NE(f, nullptr) << field.toStdString();
    ASSERT_EQ(f->assignN(bytes.constData(), int(bytes.size())), 0);
    table.Flush();
  }

  // What the store tells of the quote: the quotes not whole (the load window's warning),
  // its header, and, when it still opens, what its reopening could not read. The reopened
  // quote is then read in part, and saving it is refused with the tables left as they were.
  QStringList toldOf(qint32 quoteID) {
    TTessaronCustDBO& rows = store->GetCustDBO();
    QStringList told = rows.QuotesNotWhole();
    TCustLOBInfo header;
    bool found = false;
    try {
      found = rows.LoadQuoteRecord(quoteID, header);
    } catch (const ECBDBError& error) {
      told << error.Message();
    }
    if (!found) return told;
    const auto before = tableBytes();
    TTessaronQuote& reopened = reopen(quoteID);
    EXPECT_TRUE(reopened.PartlyRestored());
    told << reopened.Unrestored();
    EXPECT_FALSE(store->SaveQuote(reopened));
    EXPECT_EQ(tableBytes(), before);
    return told;
  }

  // CUST_LOB loses its last record and a half, as `truncate` would leave it.
  void cutQuoteHeaders() {
    TCBTable& headers = *store->GetCustDBO().CUST_LOB;
    const int record = headers.Data()->recordLength();
    QFile f(platform::resolveCaseInsensitive(dataFolder() + QStringLiteral("CUST_LOB.DBF")));
    ASSERT_TRUE(f.resize(f.size() - 1 - record - record / 2));
  }
};


TEST_F(QuoteStoreDamaged, ATableCutShortIsListedAsDamagedAndNeverWritten) {
  std::vector<TTessaronQuote*> saved;
  for (int i = 0; i < 3; ++i) {
    saved.push_back(&quote());
    ASSERT_TRUE(store->SaveQuote(*saved.back()));
  }
  cutQuoteHeaders();
  TTessaronCustDBO& tables = store->GetCustDBO();
  const QStringList damaged = tables.DamagedTables();
  ASSERT_EQ(damaged.size(), 1);
  EXPECT_TRUE(damaged[0].contains(QStringLiteral("CUST_LOB.DBF is damaged: its header counts 3 records but the file "
                                                 "holds only 1 (records 2 to 3 are missing)")))
      << damaged[0].toStdString();
  EXPECT_TRUE(damaged[0].contains(QStringLiteral("Pack and Reindex Data"))) << damaged[0].toStdString();
  const auto before = tableBytes();

  // A new quote, the first (whose header row the file still holds), deletes.
  interaction.messages.clear();
  EXPECT_FALSE(store->SaveQuote(quote()));
  EXPECT_FALSE(store->SaveQuote(*saved[0]));
  ASSERT_EQ(interaction.messages.size(), 2u);
  for (const auto& message : interaction.messages) {
    EXPECT_EQ(message.type, TMsgDlgType::mtError);
    EXPECT_TRUE(message.text.startsWith(QStringLiteral("The quote could not be saved.")));
    EXPECT_TRUE(message.text.endsWith(damaged[0])) << message.text.toStdString();
  }
  EXPECT_THROW(tables.DeleteQuote(saved[0]->QuoteID()), ECBDBError);
  EXPECT_THROW(tables.DeleteCustomer(saved[0]->Customer().ID()), ECBDBError);
  EXPECT_THROW(tables.PackAllTables(), ECBDBError);
  EXPECT_EQ(tableBytes(), before);
  // What the file holds still reads.
  TCustLOBInfo header;
  EXPECT_TRUE(tables.LoadQuoteRecord(saved[0]->QuoteID(), header));

  // The pack command's repair gives up the missing headers; saving goes on.
  RepairAndPackTables(dataFolder(), *database);
  EXPECT_TRUE(tables.DamagedTables().isEmpty());
  interaction.messages.clear();
  TTessaronQuote& again = quote();
  ASSERT_TRUE(store->SaveQuote(again)) << interaction.texts().join("|").toStdString();
  EXPECT_EQ(snapshotOf(reopen(again.QuoteID())), snapshotOf(again));
}

TEST_F(QuoteStoreDamaged, ATextHoldingALineBreakIsRefusedNamingItsField) {
  TTessaronQuote& first = quote();
  ASSERT_TRUE(store->SaveQuote(first));
  const auto before = tableBytes();
  struct Case {
    const char* field;
    std::function<void(TTessaronQuote&)> spoil;
  };
  const std::vector<Case> cases = {
      {"Company", [](TTessaronQuote& q) { q.Customer().SetCompany(QStringLiteral("Harbor\r\nEvil Co")); }},
      {"City", [](TTessaronQuote& q) { q.Customer().SetCity(QStringLiteral("Salem\tMA")); }},
      {"Descript", [](TTessaronQuote& q) { q.LOBInfo()->SetDescription(QStringLiteral("Nursery\nand more")); }},
      // Nor a character the tables' code page cannot hold, which would be stored as "?".
      {"Company", [](TTessaronQuote& q) { q.Customer().SetCompany(QString::fromUtf8("日本 Corp")); }},
      {"Street", [](TTessaronQuote& q) { q.LOBInfo()->Street = QString::fromUtf8("12 Łódź Road"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    for (bool saved : {false, true}) {
      TTessaronQuote& q = saved ? reopen(first.QuoteID()) : quote();
      c.spoil(q);
      interaction.messages.clear();
      EXPECT_FALSE(store->SaveQuote(q));
      ASSERT_EQ(interaction.messages.size(), 1u);
      EXPECT_TRUE(interaction.messages[0].text.contains(QStringLiteral("Field %1 of table").arg(c.field)))
          << interaction.messages[0].text.toStdString();
      EXPECT_EQ(tableBytes(), before);
    }
  }
}

// Every kind of stored value a quote is reopened from, damaged: the quote still opens,
// says which value of which table it could not read (never taking a default for it in
// silence), and is not saved over the stored one. The last cases damage the quote number
// of a row, which makes the row belong to no quote that can be told: every quote then
// says so.
TEST_F(QuoteStoreDamaged, AStoredValueThatCannotBeReadIsToldAndNeverSavedOver) {
  TTessaronCustDBO& rows = store->GetCustDBO();
  const auto key = [](qint32 id) { return QString::number(id).leftJustified(10); };
  // Writes a text into the field of the quote's first row under the tag, or (empty
  // field) marks the quote's rows under it deleted.
  const auto spoil = [&](TCBTable* table, const char* tag, const QString& rowKey, const char* field,
                         const QString& text) {
    ASSERT_TRUE(table->Seek(rowKey, QLatin1String(tag))) << table->FileName.toStdString();
    if (!*field) {
      do {
        table->Delete();
        table->Flush();
      } while (table->SeekNext(rowKey));
      return;
    }
    table->PutString(QLatin1String(field), text);
    table->Flush();
  };
  const QString nul = QString(QChar(0));
  const struct {
    const char* what;
    std::function<void(qint32)> damage;
    QString lost;
  } cases[] = {
      {"plan 6x", [&](qint32 q) { spoil(rows.CUSTPLAN, "ID", key(q), "PLAN", "6x"); },
       "in table CUSTPLAN.DBF holds \"6x\", which is not a whole number."},
      {"plan X6", [&](qint32 q) { spoil(rows.CUSTPLAN, "ID", key(q), "PLAN", "X6"); },
       "in table CUSTPLAN.DBF holds \"X6\", which is not a whole number."},
      {"plan of NUL bytes", [&](qint32 q) { spoil(rows.CUSTPLAN, "ID", key(q), "PLAN", nul.repeated(6)); },
       "Field PLAN"},
      {"plan blank", [&](qint32 q) { spoil(rows.CUSTPLAN, "ID", key(q), "PLAN", ""); },
       "holds \"\", which is not a number."},
      {"plan row missing", [&](qint32 q) { spoil(rows.CUSTPLAN, "ID", key(q), "", ""); },
       "Table CUSTPLAN.DBF holds no plan row of quote %1."},
      {"payroll", [&](qint32 q) { spoil(rows.CUSTWCCL, "ID", key(q), "PAYROLL", "12x4"); },
       "in table CUSTWCCL.DBF holds \"12x4\", which is not a whole number."},
      {"employees blank", [&](qint32 q) { spoil(rows.CUSTWCCL, "ID", key(q), "EMPLOYEES", ""); },
       "Field Employees"},
      {"class number of NUL bytes", [&](qint32 q) { spoil(rows.CUSTWCCL, "ID", key(q), "Index", nul.repeated(3)); },
       "Field Index"},
      {"no class row", [&](qint32 q) { spoil(rows.CUSTWCCL, "ID", key(q), "", ""); },
       "Table CUSTWCCL.DBF holds no class row of quote %1."},
      {"deviation", [&](qint32 q) { spoil(rows.CUSTDEVS, "ID_CODE", key(q), "Deviation", "#.#"); },
       "in table CUSTDEVS.DBF holds \"#.#\", which is not a number."},
      {"down payment", [&](qint32 q) { spoil(rows.CUSTMISC, "ALL_TAG", key(q), "Value", "thirty"); },
       "The stored down payment of thirty (table CUSTMISC.DBF) is not a number"},
      {"down payment row missing", [&](qint32 q) { spoil(rows.CUSTMISC, "ALL_TAG", key(q), "", ""); },
       "Table CUSTMISC.DBF holds no down payment row of quote %1"},
      {"input value", [&](qint32 q) { spoil(rows.CUSTWCUI, "ID_FIELD", key(q) + "2  ", "TEXT", "abc"); },
       "The stored value of abc for txtExpMod (table CUSTWCUI.DBF) is not a valid value"},
      {"effective date", [&](qint32 q) { spoil(rows.CUST_LOB, "QUOTE_ID", key(q), "Effective", "2026AB05"); },
       "Field Effective of record %1 in table CUST_LOB.DBF holds \"2026AB05\", which is not a date."},
      {"customer row missing", [&](qint32 q) { spoil(rows.CUSTGNRL, "ID_TAG", QString::number(q).rightJustified(10), "", ""); },
       "Table CUSTGNRL.DBF holds no row of its customer, %1, of quote %1."},
      {"a class row's quote number of NUL bytes",
       [&](qint32 q) { spoil(rows.CUSTWCCL, "ID", key(q), "ID", nul.repeated(10)); },
       "Field ID of record"},
      {"an input row's quote number 1x", [&](qint32 q) { spoil(rows.CUSTWCUI, "ID", key(q), "ID", "1x"); },
       "holds \"1x\", which is not a whole number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTessaronQuote& saved = quote();
    saved.Customer().SetCompany(QStringLiteral("Harbor Tool"));
    ASSERT_TRUE(store->SaveQuote(saved)) << interaction.texts().join("|").toStdString();
    const qint32 id = saved.QuoteID();
    c.damage(id);
    const auto before = tableBytes();
    interaction.messages.clear();
    TTessaronQuote& reopened = reopen(id);
    const QString lost = QString(c.lost).replace(QLatin1String("%1"), QString::number(id));
    EXPECT_TRUE(reopened.PartlyRestored());
    EXPECT_TRUE(reopened.Unrestored().join("|").contains(lost))
        << lost.toStdString() << "\n" << reopened.Unrestored().join("|").toStdString();
    ASSERT_FALSE(interaction.messages.empty());
    EXPECT_TRUE(interaction.texts().join("|").contains(
        QStringLiteral("Part of the stored quote could not be read and was not restored:")));
    interaction.messages.clear();
    EXPECT_FALSE(store->SaveQuote(reopened));
    EXPECT_TRUE(interaction.texts().join("|").contains(QString(lost).replace("&", "&&")))
        << interaction.texts().join("|").toStdString();
    EXPECT_EQ(tableBytes(), before);
  }
}

// Every key of every customer table (each number column of each of their tags, and a
// payroll entry's number), written in a way the store never writes it: text, NUL bytes,
// a blank, a blank before the digits or a leading zero. No seek of the store finds such a
// row, so it would be passed over in silence (a New Jersey PPAP whose field number read
// "1x" reopened without its adjustment; a class row whose quote number was blank took
// its class off the quote). Each is told naming its table, record and field, and the quote
// is read in part, as a quote whose down-payment row is missing.
TEST_F(QuoteStoreDamaged, EveryKeyOfEveryCustomerTableIsReadAsTheNumberTheStoreWrites) {
  enterConstructionByContractor();
  TTessaronCustDBO& rows = store->GetCustDBO();
  struct TKey {
    TCBTable* table;
    QString tag, field;
  };
  std::vector<TKey> keys;
  for (TCBTable* table : {rows.CUSTGNRL, rows.CUSTWCUI, rows.CUSTWCCL, rows.CUSTMPR, rows.CUSTDEVS, rows.CUST_LOB,
                          rows.CUSTPLAN, rows.CUSTMISC}) {
    for (const TCBTagInfo& tag : ratetables::TagsOf(table->FileName))
      for (QString part : tag.Expression.split(QLatin1Char('+'))) {
        if (part.startsWith(QLatin1String("STR("))) part = part.mid(4).section(QLatin1Char(','), 0, 0);
        const bool known = std::any_of(keys.begin(), keys.end(), [&](const TKey& k) {
          return k.table == table && k.field.compare(part, Qt::CaseInsensitive) == 0;
        });
        // (A class code is text.)
        if (!known && !part.contains(QLatin1String("CODE"), Qt::CaseInsensitive)) keys.push_back({table, tag.Name, part});
      }
  }
  keys.push_back({rows.CUSTMPR, QStringLiteral("ID"), QStringLiteral("Index")});
  ASSERT_EQ(keys.size(), 14u);

  int told = 0;
  for (const TKey& key : keys) {
    const bool numberColumn = key.table->Data()->field(key.field)->type() == 'N';
    for (const QByteArray& damage : {QByteArray("1x"), QByteArray(3, '\0'), QByteArray(), QByteArray(" %1"),
                                     QByteArray("0%1")}) {
      // (A number column holds its digits right-aligned: blanks before them are its own.)
      if (numberColumn && damage.startsWith(' ')) continue;
      const std::string name = (key.table->FileName + QLatin1Char(' ') + key.field).toStdString() + " \"" +
                               damage.toStdString() + "\"";
      SCOPED_TRACE(name);
      const TTessaronQuote& saved = savedQuoteOfEveryRow();
      const qint32 id = saved.QuoteID();
      const QString first = key.table == rows.CUSTGNRL ? QString::number(saved.Customer().ID()).rightJustified(10)
                                                         : QString::number(id).leftJustified(10);
      ASSERT_TRUE(key.table->Seek(first, key.tag));
      const long record = key.table->Data()->recNo();
      const QByteArray original = key.table->GetString(key.field).toLatin1();
      QByteArray bytes = damage;
      bytes.replace("%1", original.trimmed());
      overwrite(*key.table, key.field, bytes);
      const QString lost = QStringLiteral("Field %1 of record %2 in table %3 holds ")
                               .arg(key.field)
                               .arg(record)
                               .arg(key.table->FileName);
      const QString all = toldOf(id).join(QLatin1Char('|'));
      EXPECT_TRUE(all.contains(lost, Qt::CaseInsensitive)) << lost.toStdString() << "\n" << all.toStdString();
      ++told;
      // Put back for the next case, whose quote is read whole but for its own damage.
      ASSERT_TRUE(key.table->Go(record));
      overwrite(*key.table, key.field, original);
      ASSERT_TRUE(store->GetCustDBO().QuotesNotWhole().isEmpty());
    }
  }
  EXPECT_EQ(told, 14 * 5 - 1);
}

// A stored class's deviation, payroll, employee count and code, as another program may
// leave them. What the class windows refuse typed (a deviation with a sign or an exponent,
// a payroll below 0, a negative count) is refused with their message as the quote
// reopens: the class keeps the rating program's rate, or is left off, and the quote tells
// what changed. A code or sub-code that names no class (blank, NUL or other control bytes),
// in a class, deviation or territory row, is damage: the quote is read in part, and nothing
// is said of classes the rate book dropped.
TEST_F(QuoteStoreDamaged, AStoredClassMeetsTheChecksOfTheClassWindows) {
  enterConstructionByContractor();
  const QString phrase = newQuote(QStringLiteral("MA")).FindAvailableClass(QStringLiteral("8810"), QString())->GetDisplayPhrase();
  const double rateBooks = newQuote(QStringLiteral("MA")).FindAvailableClass(QStringLiteral("8810"), QString())->Deviation;
  const double enteredRateBooks =
      newQuote(QStringLiteral("MA")).FindAvailableClass(QStringLiteral("0908"), QString())->Deviation;
  const QString noLongerProvided = QStringLiteral("The below classes are no longer provided by the rating program");
  const QString storedAs = QStringLiteral(": %1 was stored with a payroll of %2 and %3 employees, so the class will "
                                          "not be restored on the quote");
  const QString entered = newQuote(QStringLiteral("MA")).FindAvailableClass(QStringLiteral("0908"), QString())->GetDisplayPhrase();
  enum TRow { Class, Deviation, Entry };  // 8810's in CUSTWCCL or CUSTDEVS, 0908's first in CUSTMPR
  const struct {
    const char* what;
    TRow row;
    const char* field;
    QByteArray stored;
    QString message;  // what the checks say; "" nothing
    bool on;          // the class is on the reopened quote
    double deviation;  // its deviation then (0: the rating program's)
    const char* lost;  // the quote is read in part naming this; "" it is whole
  } cases[] = {
      {"deviation -99999", Deviation, "Deviation", "-99999", QStringLiteral("Please provide a valid deviation for ") + phrase,
       true, 0, ""},
      {"deviation 1e5", Deviation, "Deviation", "1e5", QStringLiteral("Please provide a valid deviation for ") + phrase, true,
       0, ""},
      {"deviation 1.5", Deviation, "Deviation", "1.5", "", true, 1.5, ""},
      {"payroll -99999", Class, "PAYROLL", "-99999",
       QStringLiteral("Minimum Payroll of $0 required for this class") + storedAs.arg(phrase, "$-99,999", "4"), false, 0,
       ""},
      {"employees -3", Class, "EMPLOYEES", "-3",
       QStringLiteral("Please enter number of employees") + storedAs.arg(phrase, "$250,000", "-3"), false, 0, ""},
      {"employees 0", Class, "EMPLOYEES", "0", "", true, 0.875, ""},
      {"code of NUL bytes", Class, "CODE", QByteArray(4, '\0'), "", false, 0, "in table CUSTWCCL.DBF holds \"\u2400\u2400\u2400\u2400\", which is not a class code."},
      {"code holding a tab", Class, "CODE", "88\t10", "", false, 0, "which is not a class code."},
      {"code blank", Class, "CODE", "", "", false, 0, "holds \"\", which is not a class code."},
      {"sub-code of NUL bytes", Class, "SUB_CODE", QByteArray(10, '\0'), "", false, 0,
       "in table CUSTWCCL.DBF holds \"\u2400\u2400\u2400\u2400\u2400\u2400\u2400\u2400\u2400\u2400\", which is not a class code."},
      // A deviation or territory row that no class finds for its damaged code is told too.
      {"deviation's code of NUL bytes", Deviation, "CODE", QByteArray(10, '\0'), "", true, 0,
       "in table CUSTDEVS.DBF holds \"\u2400\u2400\u2400\u2400\u2400\u2400\u2400\u2400\u2400\u2400\", which is not a class code."},
      {"deviation's sub-code holding a control byte", Deviation, "SUB_CODE", "\x01", "", true, 0,
       "in table CUSTDEVS.DBF holds \"\u2401\", which is not a class code."},
      {"territory entry's code holding a control byte", Entry, "CODE", "09\x7f" "8", "", true, 0,
       "in table CUSTMPR.DBF holds \"09\u2421" "8\", which is not a class code."},
      {"payroll entries beyond a class's payroll together", Entry, "Payroll", "2147483647",
       QStringLiteral("The payrolls add up to $2,147,489,647, more than the largest payroll of a class, "
                      "$2,147,483,647.  Please enter smaller payrolls.: ") +
           entered + QStringLiteral(" was stored so, and the class will not be restored on the quote"),
       false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TTessaronQuote& saved = savedQuoteOfEveryRow();
    const QString key = QString::number(saved.QuoteID()).leftJustified(10);
    TTessaronCustDBO& rows = store->GetCustDBO();
    TCBTable& table = c.row == Deviation ? *rows.CUSTDEVS : c.row == Entry ? *rows.CUSTMPR : *rows.CUSTWCCL;
    if (c.row == Deviation) {
      ASSERT_TRUE(table.Seek(key + QStringLiteral("8810").leftJustified(20), QStringLiteral("ID_CODE")));
    } else if (c.row == Entry) {
      ASSERT_TRUE(table.Seek(key + QStringLiteral("0908    "), QStringLiteral("ID")));
    } else {
      ASSERT_TRUE(table.Seek(key, QStringLiteral("ID")));
      while (table.GetString(QStringLiteral("CODE")).trimmed() != QLatin1String("8810")) ASSERT_TRUE(table.SeekNext(key));
    }
    overwrite(table, QLatin1String(c.field), c.stored);
    interaction.messages.clear();
    TTessaronQuote& reopened = reopen(saved.QuoteID());
    const QString shown = interaction.texts().join(QLatin1Char('|'));
    const QString code = c.row == Entry ? QStringLiteral("0908") : QStringLiteral("8810");
    TTessaronClass* item = reopened.FindAvailableClass(code, QString());
    EXPECT_EQ(reopened.HasClass(*item), c.on);
    if (c.on) {
      EXPECT_DOUBLE_EQ(item->Deviation, c.deviation != 0 ? c.deviation : c.row == Entry ? enteredRateBooks : rateBooks);
    }
    EXPECT_FALSE(shown.contains(noLongerProvided)) << shown.toStdString();
    EXPECT_EQ(reopened.ReopenChanges().isEmpty(), c.message.isEmpty()) << reopened.ReopenChanges().join("|").toStdString();
    if (!c.message.isEmpty()) {
      EXPECT_TRUE(interaction.texts().contains(c.message)) << shown.toStdString();
    }
    EXPECT_EQ(reopened.PartlyRestored(), *c.lost != 0) << reopened.Unrestored().join("|").toStdString();
    EXPECT_TRUE(reopened.Unrestored().join(QLatin1Char('|')).contains(QString::fromUtf8(c.lost)));
    // The other class is there.
    const QString other = c.row == Entry ? QStringLiteral("8810") : QStringLiteral("0908");
    EXPECT_TRUE(reopened.HasClass(*reopened.FindAvailableClass(other, QString())));
  }
}

// The flag of a stored check box (New Jersey plan 6's managed care): T, t, Y and y check
// it, F, N, "?" and a blank leave it unchecked, as a new box is; an "X" or a NUL is no
// flag, and the quote is read in part rather than rated without the credit.
TEST_F(QuoteStoreDamaged, AStoredFlagIsALogicalValueOrDamage) {
  const struct {
    QByteArray stored;
    bool checked;
    bool damaged;
  } cases[] = {{"T", true, false}, {"y", true, false}, {"F", false, false}, {"n", false, false},
               {"?", false, false}, {" ", false, false}, {"X", false, true}, {QByteArray(1, '\0'), false, true}};
  TTessaronQuote& quote = newQuote(QStringLiteral("NJ"), EncodeDate(2026, 8, 1), 6);
  add(quote, QStringLiteral("8810"), 250000, 4);
  TInputControl* box = quote.Inputs().ControlByName(QStringLiteral("chkManagedCare"));
  ASSERT_NE(box, nullptr);
  box->Click();
  quote.CalculatePremium();
  ASSERT_TRUE(store->SaveQuote(quote));
  TCBTable& inputs = *store->GetCustDBO().CUSTWCUI;
  const QString key = QString::number(quote.QuoteID()).leftJustified(10) +
                      QString::number(quote.Inputs().Controls()->FindSpecByControl(box)->DataField).leftJustified(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    ASSERT_TRUE(inputs.Seek(key, QStringLiteral("ID_FIELD")));
    overwrite(inputs, QStringLiteral("LOGICAL"), c.stored);
    TTessaronQuote& reopened = reopen(quote.QuoteID());
    EXPECT_EQ(reopened.Inputs().ControlByName(QStringLiteral("chkManagedCare"))->Checked(), c.checked);
    EXPECT_EQ(reopened.PartlyRestored(), c.damaged);
    if (c.damaged) {
      EXPECT_TRUE(reopened.Unrestored().join(QLatin1Char('|')).contains(
          QStringLiteral("chkManagedCare has not been restored: Field LOGICAL of record ")))
          << reopened.Unrestored().join("|").toStdString();
    }
  }
}

// As before: a class row marked deleted is passed over (the next index is read), and an
// input without a row keeps the value a new quote shows; neither is damage.
TEST_F(QuoteStoreDamaged, ADeletedClassRowAndAnInputWithoutARowAreNoDamage) {
  enterConstructionByContractor();
  TTessaronQuote& saved = savedQuoteOfEveryRow();
  TTessaronCustDBO& rows = store->GetCustDBO();
  const QString key = QString::number(saved.QuoteID()).leftJustified(10);
  ASSERT_TRUE(rows.CUSTWCCL->Seek(key + QStringLiteral("1  "), QStringLiteral("ID_INDEX")));
  const QString gone = rows.CUSTWCCL->GetString(QStringLiteral("CODE")).trimmed();
  rows.CUSTWCCL->Delete();
  rows.CUSTWCCL->Flush();
  const qint32 expMod = saved.Inputs().Controls()->FindSpecByName(QStringLiteral("txtExpMod"))->DataField;
  ASSERT_TRUE(rows.CUSTWCUI->Seek(key + QString::number(expMod).leftJustified(3), QStringLiteral("ID_FIELD")));
  rows.CUSTWCUI->Delete();
  rows.CUSTWCUI->Flush();
  interaction.messages.clear();
  TTessaronQuote& reopened = reopen(saved.QuoteID());
  EXPECT_FALSE(reopened.PartlyRestored()) << reopened.Unrestored().join("|").toStdString();
  EXPECT_TRUE(reopened.ReopenChanges().isEmpty());
  EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join("|").toStdString();
  EXPECT_EQ(reopened.GetActiveClasses().Count(), saved.GetActiveClasses().Count() - 1);
  EXPECT_FALSE(reopened.HasClass(*reopened.FindAvailableClass(gone, QString())));
  EXPECT_EQ(reopened.Inputs().ControlByName(QStringLiteral("txtExpMod"))->Text(),
            newQuote(QStringLiteral("MA")).Inputs().ControlByName(QStringLiteral("txtExpMod"))->Text());
}

// Every field the store reads or writes in each of its tables, of another type or missing
// (the tables are the program's, so every command it runs must say so): the store names
// table and field among its damaged tables, refuses every write, leaves every byte as it
// was, and the quote does not reopen as if it were whole.
TEST_F(QuoteStoreDamaged, AFieldOfAnotherTypeOrMissingIsNamedAndNeverWritten) {
  TTessaronQuote& saved = quote();
  ASSERT_TRUE(store->SaveQuote(saved));
  const qint32 quoteID = saved.QuoteID();
  TTessaronQuote& unsaved = quote();
  store.reset();
  std::map<QString, QByteArray> sound;
  for (const QString& file : QDir(dataFolder()).entryList({QStringLiteral("CUST*")}, QDir::Files))
    sound[file] = readBytes(dataFolder() + file);
  int cases = 0;
  for (const QString& table : ratetables::CustomerTables) {
    for (const TCBFieldInfo& field : ratetables::FieldsOf(table)) {
      for (const bool missing : {false, true}) {
        SCOPED_TRACE((table + QLatin1Char(' ') + field.Name + (missing ? " missing" : " retyped")).toStdString());
        ++cases;
        store.reset();
        for (const auto& [file, bytes] : sound) writeBytes(dataFolder() + file, bytes);
        const char other = field.Kind == TCBFieldKind::Text ? 'N' : 'C';
        if (missing)
          renameField(dataFolder() + table, field.Name, "ZZ_RENAMED");
        else
          setFieldType(dataFolder() + table, field.Name, other);
        store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
        TTessaronCustDBO& tables = store->GetCustDBO();
        const QStringList damaged = tables.DamagedTables();
        ASSERT_EQ(damaged.size(), 1) << damaged.join("|").toStdString();
        const QString held = other == 'N' ? "a number (type N)" : "character text (type C)";
        const QString what = missing ? "it has no field " + field.Name
                                     : QStringLiteral("its field %1 holds %2").arg(field.Name.toUpper(), held);
        EXPECT_TRUE(damaged[0].startsWith(QStringLiteral("Table %1%2 is damaged: %3").arg(dataFolder(), table, what)))
            << damaged[0].toStdString();
        const auto before = tableBytes();
        interaction.messages.clear();
        EXPECT_FALSE(store->SaveQuote(unsaved));
        EXPECT_TRUE(interaction.texts().join("|").contains(damaged[0])) << interaction.texts().join("|").toStdString();
        EXPECT_THROW(tables.DeleteQuote(quoteID), ECBDBError);
        EXPECT_THROW(tables.PackAllTables(), ECBDBError);
        // Reopened, the quote is read in part naming the table, or not read at all.
        QString read;
        try {
          TCustLOBInfo header;
          if (!tables.LoadQuoteRecord(quoteID, header)) throw ECBDBError(tables.DamagedTables().join("|"));
          TTessaronQuote& reopened = makeQuote(header);
          store->LoadQuote(reopened);
          EXPECT_TRUE(reopened.PartlyRestored());
          read = reopened.Unrestored().join("|");
        } catch (const Exception& error) {
          read = error.Message();
        }
        EXPECT_TRUE(read.contains(damaged[0])) << read.toStdString();
        EXPECT_EQ(tableBytes(), before);
      }
    }
  }
  EXPECT_EQ(cases, 100);
}

// A number with more decimals than its field holds is refused where it is written, never
// rounded: the save fails naming table, field and value, and the quote as last saved
// reopens as it was.
TEST_F(QuoteStoreDamaged, ADeviationItsFieldCannotHoldWholeIsRefusedAndTheSavedQuoteKept) {
  TTessaronQuote& q = newQuote(QStringLiteral("MA"));
  add(q, QStringLiteral("8810"), 120000).SetDeviation(0.875);
  q.CalculatePremium();
  ASSERT_TRUE(store->SaveQuote(q));
  const QuoteSnapshot saved = snapshotOf(reopen(q.QuoteID()));
  store.reset();
  setFieldDecimals(dataFolder() + ratetables::CUSTDEVS, QStringLiteral("Deviation"), 0);
  store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
  EXPECT_TRUE(store->GetCustDBO().DamagedTables().isEmpty());

  q.FindAvailableClass(QStringLiteral("8810"), QString())->SetPayroll(150000);
  q.CalculatePremium();
  interaction.messages.clear();
  EXPECT_FALSE(store->SaveQuote(q));
  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_EQ(interaction.messages[0].text,
            "The quote could not be saved.  The quote as it was last saved is kept.\r\rField Deviation of table "
            "CUSTDEVS.DBF cannot hold 0.875 whole: it keeps 0 decimals, and it would be stored as 1.");
  EXPECT_EQ(snapshotOf(reopen(q.QuoteID())), saved);
  // Nor is a new quote's number left holding half a quote.
  TTessaronQuote& other = newQuote(QStringLiteral("MA"));
  add(other, QStringLiteral("8810"), 50000).SetDeviation(0.9);
  other.CalculatePremium();
  EXPECT_FALSE(store->SaveQuote(other));
  TCustLOBInfo header;
  EXPECT_FALSE(store->GetCustDBO().LoadQuoteRecord(other.QuoteID(), header));
}

// A text the agent, asked, chose to keep is stored as the tables hold it, "?" for each
// character they cannot hold, as the agent was told; the quote itself keeps it as typed.
// Another such text is still refused.
TEST_F(QuoteStoreDamaged, OnlyATextTheAgentKeptIsStoredAsTheTablesHoldIt) {
  TTessaronQuote& q = quote();
  const QString typed = QString::fromUtf8("日本 Corp");
  q.Customer().SetCompany(typed);
  q.LOBInfo()->SetDescription(typed);
  q.AcceptStoredForms({typed});
  ASSERT_TRUE(store->SaveQuote(q)) << interaction.texts().join("|").toStdString();
  EXPECT_EQ(q.Customer().Company(), typed);
  TTvkRatingClient stored;
  stored.SetID(q.Customer().ID());
  store->GetCustDBO().LoadCustomer(stored);
  EXPECT_EQ(stored.Company(), "?? Corp");
  TCustLOBInfo header;
  ASSERT_TRUE(store->GetCustDBO().LoadQuoteRecord(q.QuoteID(), header));
  EXPECT_EQ(header.Description(), "?? Corp");

  const auto before = tableBytes();
  q.Customer().SetCity(QString::fromUtf8("Łódź"));
  interaction.messages.clear();
  EXPECT_FALSE(store->SaveQuote(q));
  EXPECT_TRUE(interaction.texts().join("|").contains(QString::fromUtf8("Field City of table CUSTGNRL.DBF cannot hold "
                                                                       "\"Łódź\": the table's code page (Windows-1252) "
                                                                       "has no Ł ź")))
      << interaction.texts().join("|").toStdString();
  EXPECT_EQ(tableBytes(), before);
}
