// A damaged installed rate book, end to end through the window-free quote: the quote is
// either refused with a message naming the table (and field), and no total, or rated
// exactly as from the undamaged tables when the damage touches nothing it reads.
#include <gtest/gtest.h>

#include <QtEndian>
#include <functional>

#include "DbfFieldBytes.h"
#include "StateQuoteFixture.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "rating/RateTableNames.h"

namespace {

// Cuts the file in the middle of its middle record.
void cutMidRecord(const QString& file) {
  QByteArray bytes = readBytes(file);
  const TDbfLayout layout = layoutOf(bytes);
  ASSERT_GE(layout.count, 2u);
  bytes.truncate(layout.headerLength + (layout.count / 2) * layout.recordLength + layout.recordLength / 2);
  writeBytes(file, bytes);
}

// The header counts records the file does not hold.
void countPastTheEnd(const QString& file) {
  QByteArray bytes = readBytes(file);
  qToLittleEndian<quint32>(layoutOf(bytes).count + 5, reinterpret_cast<uchar*>(bytes.data()) + 4);
  writeBytes(file, bytes);
}

}  // namespace

class DamagedRateBook : public StateQuoteFixture {
 protected:
  QString file(const char* name) const { return dataFolder() + QLatin1String(name); }
  // A new copy of the demonstration tables for the next case.
  void fresh() {
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    SetUp();
  }

  TQuoteResult rate(const char* state, qint32 plan) {
    TQuoteRequest r = request(QLatin1String(state), plan);
    r.Payrolls = {cls("5403", 250000), cls("8810", 120000)};
    return RunQuote(r);
  }

  struct TCase {
    const char* name;
    std::function<void()> damage;
    QStringList named;  // what the message names; empty: the damage is harmless
    const char* onlyState = nullptr;  // the one state whose plan reads the damaged rows
  };

  // Massachusetts plan 1 and New Jersey plan 6, each before and after the damage.
  void check(const TCase& c) {
    SCOPED_TRACE(c.name);
    const std::pair<const char*, qint32> quotes[] = {{"MA", 1}, {"NJ", 6}};
    std::vector<TQuoteResult> before;
    for (const auto& [state, plan] : quotes) {
      before.push_back(rate(state, plan));
      ASSERT_TRUE(before.back().Rated) << state << ": " << before.back().Error.toStdString();
    }
    c.damage();
    for (size_t i = 0; i < std::size(quotes); ++i) {
      SCOPED_TRACE(quotes[i].first);
      const TQuoteResult after = rate(quotes[i].first, quotes[i].second);
      if (c.named.isEmpty() || (c.onlyState && qstrcmp(c.onlyState, quotes[i].first) != 0)) {
        ASSERT_TRUE(after.Rated) << after.Error.toStdString();
        EXPECT_EQ(termMap(after.Terms), termMap(before[i].Terms));
        continue;
      }
      EXPECT_FALSE(after.Rated);
      EXPECT_TRUE(after.Terms.empty());
      for (const QString& part : c.named) EXPECT_TRUE(after.Error.contains(part)) << after.Error.toStdString();
    }
  }
};

TEST_F(DamagedRateBook, NumberFieldsHoldingTextStopTheQuote) {
  const auto text = [this](const char* table, const char* field, QByteArray value) {
    return [=, this] { putInEveryRecord(file(table), field, value); };
  };
  const TCase cases[] = {
      {"class rate", text("WCCLASS.DBF", "C_RATE", "abc"), {"WCCLASS.DBF", "C_RATE", "\"abc\""}},
      {"bureau rate", text("WCCLASS.DBF", "C_STATE", "1.2.3"), {"WCCLASS.DBF", "C_STATE"}},
      {"minimum premium", text("WCCLASS.DBF", "C_MIN", "abc"), {"WCCLASS.DBF", "C_Min"}},
      // A whole-number read would take 303 and 3 from these.
      {"minimum premium with a fraction", text("WCCLASS.DBF", "C_MIN", "303.9"),
       {"WCCLASS.DBF", "C_Min", "\"303.9\", which is not a whole number"}},
      {"minimum premium with an exponent", text("WCCLASS.DBF", "C_MIN", "3.1e2"),
       {"WCCLASS.DBF", "C_Min", "not a whole number"}},
      {"negative class rate", text("WCCLASS.DBF", "C_RATE", "-1.5"), {"WCCLASS.DBF", "C_RATE", "a negative rate"}},
      {"number holding a NUL byte", text("WCPREM.DBF", "ASSESSMENT", QByteArray("1\0", 2)),
       {"WCPREM.DBF", "ASSESSMENT", QString::fromUtf8("\"1\u2400\", which is not a number")}},
      {"number too wide for its field", text("WCPREM.DBF", "ASSESSMENT", "**********"),
       {"WCPREM.DBF", "ASSESSMENT", "not a number"}},
      {"rating factor", text("WCPREM.DBF", "EXP_CNT_HI", "abc"), {"WCPREM.DBF", "EXP_CNT_HI"}},
      {"plan record", text("WCPLAN.DBF", "MAX_TOTAL", "abc"), {"WCPLAN.DBF", "MAX_TOTAL"}},
      {"discount band", text("PREMDISC.DBF", "Discount", "abc"), {"PREMDISC.DBF", "Discount"}},
      {"list item amount", text("INP_DATA.DBF", "Data1", "abc"), {"INP_DATA.DBF", "Data1"}},
      {"input value", text("WCINPUTS.DBF", "Value", "abc"), {"WCINPUTS.DBF", "Value"}},
      {"down-payment percentage", text("WCDOWN.DBF", "Percent", "abc"), {"WCDOWN.DBF", "Percent"}},
      // A key's id that is not a whole number: the row would be found by no seek (or,
      // in an index part read through STR(), would be read as index 0).
      {"input index X1", text("WCINPUTS.DBF", "Index", "X1"), {"WCINPUTS.DBF", "Index", "\"X1\", which is not a whole number"}},
      {"input index of NUL bytes", text("WCINPUTS.DBF", "Index", QByteArray(3, '\0')), {"WCINPUTS.DBF", "Index"}},
      {"input index blank", text("WCINPUTS.DBF", "Index", ""), {"WCINPUTS.DBF", "Index"}},
      {"input index 1x", text("WCINPUTS.DBF", "Index", "1x"), {"WCINPUTS.DBF", "Index"}},
      {"discount schedule id X1", text("PREMDISC.DBF", "ID1", "X1"), {"PREMDISC.DBF", "ID1", "\"X1\""}},
      {"down-payment id of NUL bytes", text("WCDOWN.DBF", "ID2", QByteArray(6, '\0')), {"WCDOWN.DBF", "ID2"}},
      {"class plan id blank", text("WCCLASS.DBF", "Broker_ID", ""), {"WCCLASS.DBF", "Broker_ID"}},
      // Ids outside the keys, and bounds kept as text: never read as 0, nor as a row no
      // value finds.
      {"calculation type X1", text("WCCLASS.DBF", "C_CALCTYPE", "X1"),
       {"Field C_CALCTYPE of record ", " in table WCCLASS.DBF holds \"X1\", which is not a whole number."}},
      {"calculation type blank", text("WCCLASS.DBF", "C_CALCTYPE", ""), {"WCCLASS.DBF", "C_CALCTYPE"}},
      {"plan key's broker 1x", text("WCKEYS.DBF", "Sub_Broker", "1x"), {"WCKEYS.DBF", "Sub_Broker", "\"1x\""}, "NJ"},
      {"plan key's state blank", text("WCKEYS.DBF", "Sub_State", ""), {"WCKEYS.DBF", "Sub_State"}, "NJ"},
      {"plan key's kind of NUL bytes", text("WCKEYS.DBF", "Key", QByteArray(3, '\0')), {"WCKEYS.DBF", "Key"}, "NJ"},
      // A number column under STR() in a key: the engine's key holds its reading of the
      // text (" 1x" as 1), so the tier row of file 0 would be found by no seek.
      // (Refused as the rate book opens the table, whichever plan reads it.)
      {"tier file number 1x", text("tierprem.dbf", "File_No", " 1x"), {"tierprem.dbf", "File_No", "\"1x\""}},
      {"tier file number of NUL bytes", text("tierprem.dbf", "File_No", QByteArray(3, '\0')),
       {"tierprem.dbf", "File_No"}},
      {"tier file number blank", text("tierprem.dbf", "File_No", ""), {"tierprem.dbf", "File_No"}},
      {"tier bound X1", text("tierprem.dbf", "From", "X1"), {"tierprem.dbf", "From", "\"X1\", which is not a"}, "NJ"},
      // Neither plan reads these.
      {"unread column", text("WCCLASS.DBF", "C_MAXPREM", "abc"), {}},
      {"blank number", text("WCCLASS.DBF", "C_MAXPREM", ""), {}},
  };
  for (const TCase& c : cases) {
    check(c);
    fresh();
  }
}

// Every logical column of every rate table, holding a byte no logical value is (an "X", a
// NUL) in every record: the quote stops naming table, field and byte, or, where neither
// plan reads the column, rates as before; never is the byte read as false (an assessment
// taken as a flat amount, a list's default item lost). "?" and a blank are logical values
// (false): read as such, never refused.
TEST_F(DamagedRateBook, ALogicalFieldHoldingAnotherByteStopsTheQuote) {
  const std::pair<const char*, qint32> quotes[] = {{"MA", 1}, {"NJ", 6}};
  std::map<QString, std::map<QString, qint32>> before;
  for (const auto& [state, plan] : quotes) before[QLatin1String(state)] = termMap(rate(state, plan).Terms);
  const QDir folder(dataFolder());
  int logicals = 0, stopped = 0;
  for (const QString& name : folder.entryList({QStringLiteral("*.dbf")}, QDir::Files)) {
    if (ratetables::CustomerTables.contains(name, Qt::CaseInsensitive)) continue;
    const QString path = folder.filePath(name);
    const QByteArray original = readBytes(path);
    const TDbfLayout layout = layoutOf(original);
    for (int at = 32; at + 32 <= layout.headerLength && original[at] != '\r'; at += 32) {
      if (original[at + 11] != 'L') continue;
      const QByteArray field(original.constData() + at);
      ++logicals;
      for (const QByteArray& byte : {QByteArray("X"), QByteArray(1, '\0'), QByteArray("?"), QByteArray(" ")}) {
        const bool logical = byte == "?" || byte == " ";
        SCOPED_TRACE((name + QLatin1Char(' ') + QLatin1String(field) + " \"" + byte.toHex() + "\"").toStdString());
        putInEveryRecord(path, field.constData(), byte);
        bool read = false;
        for (const auto& [state, plan] : quotes) {
          const TQuoteResult after = rate(state, plan);
          if (logical) {
            EXPECT_FALSE(after.Error.contains(QStringLiteral("which is not a logical value"))) << after.Error.toStdString();
            continue;
          }
          if (!after.Rated) {
            read = true;
            EXPECT_TRUE(after.Error.startsWith(QStringLiteral("Field %1 of record ").arg(QLatin1String(field)),
                                               Qt::CaseInsensitive))
                << after.Error.toStdString();
            EXPECT_TRUE(after.Error.contains(QStringLiteral(" in table %1 holds \"%2\", which is not a logical value")
                                                 .arg(name, platform::visibleText(byte))))
                << after.Error.toStdString();
          } else {
            EXPECT_EQ(termMap(after.Terms), before[QLatin1String(state)]) << state;
          }
        }
        stopped += read;
        writeBytes(path, original);
      }
    }
  }
  EXPECT_EQ(logicals, 33);
  // The plans read most of them: the plan's flags, the inputs', the list items' defaults,
  // the assessment's, the tiers'.
  EXPECT_GE(stopped, 2 * 20);
}

TEST_F(DamagedRateBook, TablesCutShortOrWithABadIndex) {
  const TCase cases[] = {
      {"shared table cut mid-record", [this] { cutMidRecord(file("WCINPUTS.DBF")); },
       {"WCINPUTS.DBF", "damaged"}},
      {"rate-book table cut mid-record", [this] { cutMidRecord(file("PREMDISC.DBF")); },
       {"PREMDISC.DBF", "damaged"}},
      {"header counts past the end", [this] { countPastTheEnd(file("WCCLASS.DBF")); },
       {"WCCLASS.DBF", "damaged"}},
      {"key column missing", [this] {
         replaceTable(QStringLiteral("WCPREM"),
                        sourceTable(QStringLiteral("WCPREM"))
                            .replace(QStringLiteral("File_ID:C"), QStringLiteral("Set_ID:C"))
                            .remove(QStringLiteral("#tag ID_INDEX Broker_ID+State_ID+File_ID\n")));
       },
       {"WCPREM.DBF", "File_ID"}},
      {"rate column missing", [this] {
         replaceTable(QStringLiteral("WCPREM"), sourceTable(QStringLiteral("WCPREM"))
                                                      .replace(QStringLiteral("Terror:N"), QStringLiteral("Terr:N")));
       },
       {"WCPREM.DBF", "Terror"}},
      // A set copied onto itself: the window would show one copy of the input and the quote
      // rate from the other.
      {"input set naming a control twice", [this] {
         QString inputs = sourceTable(QStringLiteral("WCINPUTS"));
         QStringList doubled;
         for (const QString& line : inputs.split(QLatin1Char('\n')))
           if (line.contains(QLatin1String(",txtExpMod,"))) doubled << line;
         ASSERT_EQ(doubled.size(), 4);
         replaceTable(QStringLiteral("WCINPUTS"), inputs + QLatin1Char('\n') + doubled.join(QLatin1Char('\n')) +
                                                      QLatin1Char('\n'));
       },
       {"WCINPUTS.DBF", "names the control \"txtExpMod\" twice in the input set ID 1"}},
      // The index is rebuilt from the tags the program declares.
      {"index missing", [this] { ASSERT_TRUE(QFile::remove(file("WCCLASS.mdx"))); }, {}},
      {"index garbage", [this] { writeBytes(file("WCPREM.mdx"), QByteArray(4096, '\x5a')); }, {}},
      {"index of another table", [this] {
         ASSERT_TRUE(QFile::remove(file("WCCLASS.mdx")));
         ASSERT_TRUE(QFile::copy(file("WCPLAN.mdx"), file("WCCLASS.mdx")));
       },
       {}},
  };
  for (const TCase& c : cases) {
    check(c);
    fresh();
  }
}

// A field the quote reads, of another type or missing, in a table of the shared database
// and in one of the rate book's: the quote stops with the rate-table damage message,
// naming table and field, rather than rating from what the field seems to hold.
TEST_F(DamagedRateBook, AFieldOfAnotherTypeOrMissingStopsTheQuote) {
  const auto retype = [this](const char* table, const char* field, char type) {
    return [=, this] { setFieldType(file(table), QLatin1String(field), type); };
  };
  const auto rename = [this](const char* table, const char* field) {
    return [=, this] { renameField(file(table), QLatin1String(field), "RENAMED"); };
  };
  const QString install = QStringLiteral(".  Install the rate tables again.");
  const TCase cases[] = {
      {"assessment flag as text", retype("WCPREM.DBF", "ASS_PERCNT", 'C'),
       {"Rate table", "WCPREM.DBF is damaged: its field ASS_PERCNT holds character text (type C), where the program "
                      "keeps a logical value (type L)", install}},
      {"class rate as text", retype("WCCLASS.DBF", "C_RATE", 'C'), {"WCCLASS.DBF is damaged: its field C_RATE", install}},
      {"plan key as a number", retype("WCPLAN.DBF", "Broker_ID", 'N'),
       {"WCPLAN.DBF is damaged: its field BROKER_ID holds a number (type N)", install}},
      {"plan date as text", retype("WCPLAN.DBF", "Rate_Chang", 'C'), {"WCPLAN.DBF", "RATE_CHANG", "a date (type D)"}},
      {"tier file number as text", retype("tierprem.dbf", "File_No", 'C'), {"tierprem.dbf", "FILE_NO", install}},
      {"user class phrase missing", rename("usrClass.dbf", "Phrase"), {"usrClass.dbf is damaged: it has no field Phrase"}},
      {"input default missing", rename("INP_DATA.DBF", "Default"), {"INP_DATA.DBF", "it has no field Default", install}},
  };
  for (const TCase& c : cases) {
    check(c);
    fresh();
  }
}

TEST_F(DamagedRateBook, FinanceNumbersHoldingTextAreRefused) {
  for (const auto& [table, field] : {std::pair{"finance.dbf", "Max"}, std::pair{"finitems.dbf", "Value"}}) {
    SCOPED_TRACE(table);
    fresh();
    putInEveryRecord(file(table), field, "abc");
    open();
    try {
      book->LoadFinanceAgreement(1);
      ADD_FAILURE() << "a finance amount of \"abc\" was read";
    } catch (const ECBDBError& error) {
      EXPECT_TRUE(error.Message().contains(QLatin1String(field))) << error.Message().toStdString();
    }
    book.reset();
    database.reset();
  }
}

// Every table the program opens for rating, its header length and its record length one
// off either way: every record would be read one byte off, so the quote stops naming the
// table as damaged instead of rating from what the shifted records seem to hold.
TEST_F(DamagedRateBook, AHeaderThatDisagreesWithItselfStopsTheQuote) {
  const char* const tables[] = {"WCPLAN.DBF", "WCCLASS.DBF", "WCINPUTS.DBF", "INP_DATA.DBF", "WCBROKER.DBF",
                                "HAZ_CODE.DBF", "WCKEYS.DBF", "WCEXPORT.DBF", "MISCFACT.DBF", "WCPREM.DBF",
                                "PREMIUMS.DBF", "OUTPUT.DBF", "WCDOCS.DBF", "WCDOWN.DBF", "tierprem.dbf",
                                "PREMDISC.DBF", "wccalc.dbf", "finance.dbf", "finitems.dbf", "web_link.dbf",
                                "usrClass.dbf"};
  const struct {
    const char* what;
    int at, change;
  } changes[] = {{"header length one over", 8, 1},
                 {"header length one under", 8, -1},
                 {"record length one over", 10, 1},
                 {"record length one under", 10, -1}};
  for (const char* table : tables) {
    for (const auto& change : changes) {
      const QString name = QString::fromLatin1(table) + QStringLiteral(": ") + QLatin1String(change.what);
      check({name.toLatin1().constData(),
             [&] {
               const QString path = platform::resolveCaseInsensitive(file(table));
               QByteArray bytes = readBytes(path);
               ASSERT_GE(bytes.size(), 32) << path.toStdString();
               auto* at = reinterpret_cast<uchar*>(bytes.data()) + change.at;
               qToLittleEndian<quint16>(quint16(qFromLittleEndian<quint16>(at) + change.change), at);
               writeBytes(path, bytes);
             },
             {QString::fromLatin1(table), QStringLiteral("is damaged")}});
      fresh();
    }
  }
}
