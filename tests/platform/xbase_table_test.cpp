/*
 * Checks tables at two levels: through the table's own calls, and through the raw bytes of the
 * file where the layout matters. The tests start from a small table built by the fixture and
 * compare return codes and stored text, padding included. Where bytes are read or patched, the
 * table is usually closed first, so that pending changes are in the file. A change made to a
 * record stays with its handle until a move, flush or close writes it, which is why several tests
 * open a second handle to see what arrived.
 */
#include <gtest/gtest.h>

#include <functional>

#include "XBaseFixture.h"
#include "platform/XBaseLimits.h"

using namespace xbase;
using xbase_test::XBaseTest;

namespace {

TEST_F(XBaseTest, NewTableHasTheStandardLayout) {
  {
    auto t = customers({{"1", "Ann", 12.5}, {"2", "Bob", -3}});
    ASSERT_TRUE(t);
    // Closing writes what is pending, so the bytes read below are the finished file.
    ASSERT_EQ(t->close(), kSuccess);
  }
  const QByteArray b = xbase_test::readFile(table());
  const auto* u = reinterpret_cast<const unsigned char*>(b.constData());
  const int headerLength = dbf::get16(u + 8), recordLength = dbf::get16(u + 10);
  EXPECT_EQ(dbf::get32(u + 4), 2u);
  EXPECT_EQ(u[29], 0x03);  // language driver: Windows ANSI
  // 32 bytes of fixed header, seven field descriptors of 32 bytes and the 0x0D that ends them:
  // 257.
  EXPECT_EQ(headerLength, 32 + 7 * 32 + 1);
  // The leading 1 is the deletion mark; with the seven field widths a record takes 51 bytes.
  EXPECT_EQ(recordLength, 1 + 6 + 12 + 10 + 5 + 8 + 1 + 8);
  EXPECT_EQ(b[headerLength - 1], '\x0D');
  // 257 + 2 * 51 + 1 = 360 bytes; the last one is the end-of-file mark 0x1A.
  EXPECT_EQ(b.size(), headerLength + 2 * recordLength + 1);
  EXPECT_EQ(b.back(), '\x1A');
  EXPECT_EQ(b.mid(headerLength, 1 + 6 + 12 + 10), QByteArray(" 1     Ann              12.50"));
  // 19 skips the deletion mark, ID and NAME (1 + 6 + 12) and lands on AMOUNT of the second record.
  EXPECT_EQ(b.mid(headerLength + recordLength + 19, 10), QByteArray("     -3.00"));
}

TEST_F(XBaseTest, FieldsAreFoundWithoutRegardToCase) {
  auto t = customers({{"1", "Ann", 1}});
  EXPECT_NE(t->field("name"), nullptr);
  EXPECT_EQ(t->field("Name"), t->field("NAME"));
  // Clears whatever earlier calls left, so the code read below can come from the failed lookup
  // alone.
  db.errorCode(0);
  EXPECT_EQ(t->field("NOPE"), nullptr);
  EXPECT_EQ(db.errorCode(0), kErrFieldName);
  EXPECT_EQ(db.errorCode(0), 0);  // reading with 0 clears it
}

// A number to assign and the full field text expected afterwards, blanks included. In the refusal
// test below, stored is what the field held before the assignment.
struct NumberCase {
  const char* field;
  double value;
  const char* stored;
};

TEST_F(XBaseTest, NumbersAreRightAlignedWithTheFieldsDecimals) {
  auto t = customers({{"1", "Ann", 0}});
  // AMOUNT is 10 wide with 2 decimals, COUNT 5 with none, RATE 8 with 3. ID is a character field,
  // so its numbers stand on the left without added decimals. -0.004 rounds to zero and loses its
  // sign. 9999999.995 lies just below the tie in binary; rounded up it would be 10000000.00,
  // eleven characters, and would not fit.
  const NumberCase cases[] = {{"AMOUNT", 5, "      5.00"},     {"AMOUNT", -0.004, "      0.00"},
                              {"AMOUNT", 1234567.891, "1234567.89"}, {"COUNT", 42, "   42"},
                              {"RATE", 1.5, "   1.500"},         {"ID", 30, "30    "},
                              {"ID", 2.25, "2.25  "},
                              // Ties round away from zero; the exact binary value decides the rest.
                              {"COUNT", 2.5, "    3"},            {"COUNT", -2.5, "   -3"},
                              {"AMOUNT", 0.125, "      0.13"},    {"AMOUNT", -0.125, "     -0.13"},
                              {"AMOUNT", 1.005, "      1.00"},    {"AMOUNT", 9999999.995, "9999999.99"},
                              {"COUNT", 99999.4, "99999"},        {"RATE", 0.0005, "   0.001"}};
  for (const NumberCase& c : cases) {
    EXPECT_EQ(t->field(c.field)->assignDouble(c.value), kSuccess) << c.field;
    EXPECT_EQ(t->field(c.field)->str(), c.stored) << c.field << " " << c.value;
  }
  // Sign and four digits fill COUNT exactly: the sign takes one of the five places.
  EXPECT_EQ(t->field("COUNT")->assignInt(-1234), kSuccess);
  EXPECT_EQ(t->field("COUNT")->str(), "-1234");
  EXPECT_EQ(t->field("ID")->assignLong(123456), kSuccess);
  EXPECT_EQ(t->field("ID")->str(), "123456");
}

TEST_F(XBaseTest, ANumberTooWideIsRefusedAndTheFieldKept) {
  auto t = customers({{"1", "Ann", 7}});
  // Width is judged after formatting: 12345678.5 becomes 12345678.50, eleven characters for ten
  // places. COUNT was not assigned before, so it stays blank. ID refuses a seventh digit although
  // it is a character field: text is cut to fit, a number is not.
  const NumberCase cases[] = {{"AMOUNT", 12345678.5, "      7.00"}, {"COUNT", 123456, "     "},
                              {"COUNT", 99999.5, "     "},  // rounds to six digits
                              {"ID", 1234567, "1     "}};
  for (const NumberCase& c : cases) {
    db.errorCode(0);
    EXPECT_EQ(t->field(c.field)->assignDouble(c.value), kErrFieldWidth) << c.field;
    EXPECT_EQ(t->field(c.field)->str(), c.stored) << c.field;
    EXPECT_EQ(db.errorCode(0), kErrFieldWidth);
  }
  // Digits given as text obey the same width rule in a numeric field, and blanks around them do
  // not count: " 12 " is stored right-aligned as "   12".
  EXPECT_EQ(t->field("COUNT")->assignN("123456", 6), kErrFieldWidth);
  EXPECT_EQ(t->field("COUNT")->assignN(" 12 ", 4), kSuccess);
  EXPECT_EQ(t->field("COUNT")->str(), "   12");
}

TEST_F(XBaseTest, NumbersAreReadFromNumericAndCharacterFields) {
  auto t = customers({{" 17 ", "Ann", 12.75}});
  ASSERT_EQ(t->top(), kSuccess);
  // Starts at a value the field does not hold, so a call that left d alone would show.
  double d = -1;
  EXPECT_EQ(t->field("AMOUNT")->toDouble(d), kSuccess);
  EXPECT_DOUBLE_EQ(d, 12.75);
  // The fraction is dropped, not rounded: 12.75 gives 12.
  EXPECT_EQ(t->field("AMOUNT")->toInt(), 12);
  EXPECT_EQ(t->field("ID")->toInt(), 17);
  EXPECT_EQ(t->field("ID")->toLong(), 17);
  EXPECT_EQ(t->field("COUNT")->toInt(), 0);  // blank
  // A blank number reads as zero with success; d still held 12.75 from above, so it must have been
  // written.
  EXPECT_EQ(t->field("COUNT")->toDouble(d), kSuccess);
  EXPECT_EQ(d, 0.0);
}

TEST_F(XBaseTest, TextIsCutToTheFieldAndTheCutCanBeAskedFor) {
  auto t = customers({{"1", "Ann", 0}});
  // Cutting text is no error, so lastAssignCut is how a caller learns of it. It speaks of the
  // latest assignment: the shorter text below resets it.
  EXPECT_EQ(t->field("ID")->assign(QString("ABCDEFGH")), kSuccess);
  EXPECT_EQ(t->field("ID")->str(), "ABCDEF");
  EXPECT_TRUE(t->field("ID")->lastAssignCut());
  EXPECT_EQ(t->field("ID")->assign(QString("AB")), kSuccess);
  EXPECT_EQ(t->field("ID")->str(), "AB    ");
  EXPECT_FALSE(t->field("ID")->lastAssignCut());
  EXPECT_EQ(t->field("ID")->assign("ABCDEF   "), kSuccess);  // only blanks lost
  EXPECT_FALSE(t->field("ID")->lastAssignCut());
  // Windows-1252 in the file, QString in memory.
  EXPECT_EQ(t->field("NAME")->assign(QString::fromUtf8("Zoë €")), kSuccess);
  // Five characters take five bytes here, with 0xEB for the e with diaeresis and 0x80 for the euro
  // sign; in UTF-8 the same text would need eight.
  EXPECT_EQ(t->field("NAME")->str().substr(0, 5), "Zo\xEB \x80");
  EXPECT_EQ(t->field("NAME")->text().trimmed(), QString::fromUtf8("Zoë €"));
}

TEST_F(XBaseTest, LogicalAndDateFields) {
  auto t = customers({{"1", "Ann", 0}});
  EXPECT_EQ(t->field("ACTIVE")->assignChar('T'), kSuccess);
  EXPECT_EQ(t->field("ACTIVE")->str(), "T");
  EXPECT_EQ(t->field("ACTIVE")->isTrue(), 1);
  EXPECT_EQ(t->field("ACTIVE")->assignChar('F'), kSuccess);
  EXPECT_EQ(t->field("ACTIVE")->isTrue(), 0);
  // Eight digits, year first, and the terminating zero.
  char stored[9];
  ASSERT_EQ(dateInit(stored, "03/01/2009", "MM/DD/CCYY"), kSuccess);
  EXPECT_STREQ(stored, "20090301");
  EXPECT_EQ(t->field("SINCE")->assign(stored), kSuccess);
  EXPECT_EQ(dateFormat(t->field("SINCE")->str(), "MM/DD/CCYY"), "03/01/2009");
  // A blank date is a valid empty value and formats to nothing, whereas a day that does not exist
  // or a part that is not a number is refused below.
  EXPECT_EQ(dateFormat("        ", "MM/DD/CCYY"), "");
  EXPECT_EQ(dateInit(stored, "02/30/2009", "MM/DD/CCYY"), kErrParameter);
  EXPECT_EQ(dateInit(stored, "ab/01/2009", "MM/DD/CCYY"), kErrParameter);
  EXPECT_EQ(t->field("SINCE")->assignDouble(1), kErrFieldType);
}

TEST_F(XBaseTest, NaturalOrderNavigation) {
  auto t = customers({{"1", "Ann", 0}, {"2", "Bob", 0}, {"3", "Cy", 0}});
  EXPECT_EQ(t->recCount(), 3);
  // Walking the column leaves the table past its last record; the checks that follow start from
  // there.
  EXPECT_EQ(xbase_test::XBaseTest::column(*t, "NAME"), (std::vector<QString>{"Ann", "Bob", "Cy"}));
  EXPECT_TRUE(t->eof());
  EXPECT_EQ(t->skip(1), kEof);
  // From past the end, one step back lands on the last record, not the one before it.
  EXPECT_EQ(t->skip(-1), kSuccess);
  EXPECT_EQ(t->field("NAME")->text().trimmed(), "Cy");
  // A skip beyond the start reports kBof but stays on record 1, which remains readable.
  EXPECT_EQ(t->skip(-5), kBof);
  EXPECT_EQ(t->recNo(), 1);
  EXPECT_EQ(t->go(2), kSuccess);
  EXPECT_EQ(t->field("NAME")->text().trimmed(), "Bob");
  EXPECT_EQ(t->go(9), kEntry);
}

TEST_F(XBaseTest, EmptyTableIsAtEofAtOnce) {
  auto t = customers({});
  EXPECT_EQ(t->recCount(), 0);
  // An empty table answers top with kEof rather than an error code, so a loop over its records
  // simply does not start.
  EXPECT_EQ(t->top(), kEof);
  EXPECT_TRUE(t->eof());
}

TEST_F(XBaseTest, DeletedRecordsStayVisibleAndCountedUntilPack) {
  auto t = customers({{"1", "Ann", 0}, {"2", "Bob", 0}, {"3", "Cy", 0}});
  ASSERT_EQ(t->go(2), kSuccess);
  // Marks the record and leaves it in place; going away and coming back shows that the mark was
  // saved.
  EXPECT_EQ(t->deleteRecord(), kSuccess);
  EXPECT_TRUE(t->deleted());
  ASSERT_EQ(t->top(), kSuccess);
  EXPECT_EQ(t->recCount(), 3);
  EXPECT_EQ(column(*t, "NAME").size(), 3u);
  ASSERT_EQ(t->go(2), kSuccess);
  EXPECT_TRUE(t->deleted());
  EXPECT_EQ(t->recall(), kSuccess);
  ASSERT_EQ(t->go(2), kSuccess);
  EXPECT_FALSE(t->deleted());
  ASSERT_EQ(t->deleteRecord(), kSuccess);
  // Pack removes the marked record for good and closes the gap, so Cy moves from record 3 to
  // record 2.
  ASSERT_EQ(t->pack(), kSuccess);
  EXPECT_EQ(t->recCount(), 2);
  EXPECT_EQ(column(*t, "NAME"), (std::vector<QString>{"Ann", "Cy"}));
}

TEST_F(XBaseTest, ChangesReachTheDiskOnMoveFlushAndClose) {
  auto t = customers({{"1", "Ann", 0}, {"2", "Bob", 0}});
  auto other = db.open(table());
  ASSERT_TRUE(other);
  ASSERT_EQ(t->top(), kSuccess);
  t->field("NAME")->assign(QString("Moved"));
  // The move writes the change to record 1 and leaves t on record 2, where the next two changes
  // are made.
  ASSERT_EQ(t->skip(1), kSuccess);
  ASSERT_EQ(other->top(), kSuccess);
  EXPECT_EQ(other->field("NAME")->text().trimmed(), "Moved");
  t->field("NAME")->assign(QString("Flushed"));
  // Flush writes without moving, so t can go on changing record 2.
  ASSERT_EQ(t->flush(), kSuccess);
  ASSERT_EQ(other->go(2), kSuccess);
  EXPECT_EQ(other->field("NAME")->text().trimmed(), "Flushed");
  t->field("NAME")->assign(QString("Closed"));
  ASSERT_EQ(t->close(), kSuccess);
  // The other handle already stands on record 2; go reads it from the file again instead of
  // keeping the old copy.
  ASSERT_EQ(other->go(2), kSuccess);
  EXPECT_EQ(other->field("NAME")->text().trimmed(), "Closed");
  // A second handle sees appends at once.
  auto third = db.open(table());
  ASSERT_EQ(third->appendBlank(), kSuccess);
  // The count is right without a move on this handle first.
  EXPECT_EQ(other->recCount(), 3);
}

// Once another handle has packed or emptied the table, a change read before may carry the
// number of another record: saving it is refused, and no record is overwritten.
TEST_F(XBaseTest, AChangeReadBeforeAnotherHandlesPackOrZapIsNotSaved) {
  // One way for the second handle to renumber the records, and the names the table must hold
  // afterwards, in record order.
  struct Case {
    const char* what;
    std::function<int(Table&)> renumber;
    std::vector<QString> names;
  } cases[] = {
      {"pack", [](Table& t) {
         // With Ann gone the others move up: record 3, Cy when the pending change was read, is now
         // Dee.
         int rc = t.go(1);
         if (rc == kSuccess) rc = t.deleteRecord();
         return rc == kSuccess ? t.pack() : rc;
       }, {"Bob", "Cy", "Dee"}},
      {"zap and refill", [](Table& t) {
         // Four records are replaced by four others, so the record count is the same as before and
         // cannot give the change away; record 3 is now Gus.
         int rc = t.zap(1, t.recCount());
         for (const char* name : {"Eve", "Fay", "Gus", "Hal"}) {
           if (rc == kSuccess) rc = t.appendBlank();
           if (rc == kSuccess) rc = t.field("NAME")->assign(name);
         }
         return rc == kSuccess ? t.flush() : rc;
       }, {"Eve", "Fay", "Gus", "Hal"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The handle is closed at once, leaving just the two opened below on the table.
    customers({{"1", "Ann", 0}, {"2", "Bob", 0}, {"3", "Cy", 0}, {"4", "Dee", 0}})->close();
    // A connection of its own, so the two handles do not share one.
    Connection other;
    auto pending = db.open(table());
    auto renumbering = other.open(table());
    ASSERT_TRUE(pending && renumbering);
    // Reads record 3 and then changes it in memory; nothing has been written when the other handle
    // renumbers.
    ASSERT_EQ(pending->go(3), kSuccess);
    ASSERT_EQ(pending->field("NAME")->assign(QString("Changed")), kSuccess);
    ASSERT_EQ(c.renumber(*renumbering), kSuccess);
    EXPECT_LT(pending->flush(), 0);
    // Neither the new record 3 nor a neighbour has taken the name "Changed".
    EXPECT_EQ(column(*renumbering, "NAME"), c.names);
    // Read again, the record can be changed as usual.
    ASSERT_EQ(pending->go(2), kSuccess);
    ASSERT_EQ(pending->field("NAME")->assign(QString("Changed")), kSuccess);
    EXPECT_EQ(pending->flush(), kSuccess);
  }
}

TEST_F(XBaseTest, ZapEmptiesTheTable) {
  auto t = customers({{"1", "Ann", 0}, {"2", "Bob", 0}});
  // Takes a range of record numbers; from 1 to the count it covers the whole table.
  ASSERT_EQ(t->zap(1, t->recCount()), kSuccess);
  EXPECT_EQ(t->recCount(), 0);
  EXPECT_EQ(t->top(), kEof);
  ASSERT_EQ(t->appendBlank(), kSuccess);
  EXPECT_EQ(t->recCount(), 1);
  ASSERT_EQ(t->close(), kSuccess);
  const QByteArray b = xbase_test::readFile(table());
  // Header 257, one record of 51 and the end mark: 309 bytes, so the zapped records no longer take
  // up room.
  EXPECT_EQ(b.size(), 32 + 7 * 32 + 1 + 51 + 1);
}

// Whatever code page a header declares, text is Windows-1252, and a pack or zap keeps the
// declaration as it was.
TEST_F(XBaseTest, TheDeclaredCodePageIsKeptAndTextIsReadAsWindows1252) {
  const std::uint8_t drivers[] = {0x00, 0x03, 0x57, 0xC8, 0x01, 0xEE};
  for (const std::uint8_t driver : drivers) {
    SCOPED_TRACE(int(driver));
    auto t = customers({{"1", QString::fromUtf8("Zoë Café €"), 0}, {"2", "Bob", 0}});
    ASSERT_EQ(t->close(), kSuccess);
    QByteArray b = xbase_test::readFile(table());
    // Byte 29 of the header holds the language driver; it is patched while the table is closed.
    b[29] = char(driver);
    xbase_test::writeFile(table(), b);
    // Reads the file anew on each call, so it tells what is on disk and not what the open table
    // remembers.
    const auto declared = [&] { return std::uint8_t(xbase_test::readFile(table()).at(29)); };

    t = db.open(table());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->languageDriver(), driver);
    ASSERT_EQ(t->top(), kSuccess);
    EXPECT_EQ(t->field("NAME")->text().trimmed(), QString::fromUtf8("Zoë Café €"));
    ASSERT_EQ(t->skip(1), kSuccess);
    ASSERT_EQ(t->deleteRecord(), kSuccess);
    ASSERT_EQ(t->pack(), kSuccess);
    // Checked with the table still open: the packed file must carry the declaration already.
    EXPECT_EQ(declared(), driver);
    ASSERT_EQ(t->zap(1, t->recCount()), kSuccess);
    ASSERT_EQ(t->appendBlank(), kSuccess);
    ASSERT_EQ(t->close(), kSuccess);
    EXPECT_EQ(declared(), driver);
  }
  EXPECT_EQ(dbf::codePageOf(0x03), 1252);
  EXPECT_EQ(dbf::codePageOf(0x57), 1252);
  // The declared page can be looked up, 0 standing for an unknown driver, but it does not steer
  // reading: the table declared as 0xC8 gave its text as Windows-1252 above.
  EXPECT_EQ(dbf::codePageOf(0xC8), 1250);
  EXPECT_EQ(dbf::codePageOf(0xEE), 0);
}

TEST_F(XBaseTest, MemoBlockNumbersSurviveAppendPackAndZap) {
  ASSERT_EQ(createTable(table("MEMO.DBF"), {{"NAME", 'C', 4, 0}, {"NOTES", 'M', 10, 0}}), kSuccess);
  // Block numbers as another tool would have stored them.
  {
    auto t = db.open(table("MEMO.DBF"));
    ASSERT_TRUE(t);
    // Only the first letter goes in through the table; the block numbers are patched into the file
    // further down, since a memo field takes no text by assignment.
    for (const char* row : {"A         1", "B         7", "C        12"}) {
      ASSERT_EQ(t->appendBlank(), kSuccess);
      t->field("NAME")->assignN(row, 1);
      t->fieldAt(1)->assignN("", 0);
    }
    ASSERT_EQ(t->close(), kSuccess);
    QByteArray b = xbase_test::readFile(table("MEMO.DBF"));
    // The header is 97 bytes for two fields. A record takes 15 (mark 1, NAME 4, NOTES 10), so
    // NOTES starts 5 bytes into it: at h + 5, h + 20 and h + 35.
    const int h = 32 + 64 + 1;
    b.replace(h + 5, 10, "         1");
    b.replace(h + 15 + 5, 10, "         7");
    b.replace(h + 30 + 5, 10, "        12");
    xbase_test::writeFile(table("MEMO.DBF"), b);
  }
  auto t = db.open(table("MEMO.DBF"));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->field("NOTES")->assign("x"), kErrFieldType);
  ASSERT_EQ(t->go(2), kSuccess);
  ASSERT_EQ(t->deleteRecord(), kSuccess);
  ASSERT_EQ(t->appendBlank(), kSuccess);
  // Drops B and keeps the order of the rest: A, C, then the appended record. Each must bring its
  // own block number along unchanged.
  ASSERT_EQ(t->pack(), kSuccess);
  ASSERT_EQ(t->top(), kSuccess);
  EXPECT_EQ(t->field("NOTES")->str(), "         1");
  ASSERT_EQ(t->skip(1), kSuccess);
  EXPECT_EQ(t->field("NOTES")->str(), "        12");
  ASSERT_EQ(t->skip(1), kSuccess);
  // The appended record has no memo, so its block number stays blank rather than taking over one
  // from a removed record.
  EXPECT_EQ(t->field("NOTES")->str(), "          ");
}

TEST_F(XBaseTest, ErrorsAreForMessagesOnlyAndNeverStick) {
  auto t = customers({{"1", "Ann", 0}});
  EXPECT_EQ(db.open(table("MISSING.DBF")), nullptr);
  EXPECT_LT(db.errorCode(0), 0);
  EXPECT_EQ(t->field("COUNT")->assignDouble(1e9), kErrFieldWidth);
  EXPECT_TRUE(db.errorMessage().contains("COUNT"));
  // Later calls succeed on their own.
  EXPECT_EQ(t->field("COUNT")->assignDouble(1), kSuccess);
  EXPECT_EQ(t->flush(), kSuccess);
  EXPECT_EQ(t->top(), kSuccess);
}

TEST_F(XBaseTest, FileNamesResolveWithoutRegardToCase) {
  auto t = customers({{"1", "Ann", 0}}, "MixedCase.dbf");
  ASSERT_TRUE(t);
  // Differs from the created name in case alone, which matters on file systems that tell the two
  // apart.
  auto again = db.open(tmp.path() + "MIXEDCASE.DBF");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->recCount(), 1);
}

TEST_F(XBaseTest, SingleOpenRefusesASecondHandle) {
  auto t = customers({{"1", "Ann", 0}});
  // Set while t is already open: that handle stays, and the next open of the same table is refused
  // until the setting is taken back.
  db.setSingleOpen(1);
  EXPECT_EQ(db.open(table()), nullptr);
  db.setSingleOpen(0);
  EXPECT_NE(db.open(table()), nullptr);
}

TEST_F(XBaseTest, AccessAndAutoOpenSettingsReturnThePreviousValue) {
  // Each call sets a mode and returns the one before, so the chain also shows the starting values:
  // shared access, and auto-open on. The last call of each chain puts the starting value back.
  EXPECT_EQ(db.accessMode(kAccessExclusive), kAccessShared);
  EXPECT_EQ(db.accessMode(kAccessQuery), kAccessExclusive);
  EXPECT_EQ(db.accessMode(kAccessShared), kAccessExclusive);
  EXPECT_EQ(db.autoOpen(0), 1);
  EXPECT_EQ(db.autoOpen(1), 0);
}

}  // namespace
