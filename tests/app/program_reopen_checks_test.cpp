// A stored quote opened again in the program as main starts it. A rating input stored with
// a value its field refuses when typed meets the field's check as the window opens: the
// field's own message, the value it resets to, and a quote that is no longer the stored
// one (closing it offers to save). A row whose key is not the number the store writes is
// damage: the window's box says what was lost, and saving over the stored quote is refused.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <vector>

#include "RunningProgram.h"
#include "foundation/CBTable.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/XBaseTable.h"
#include "rating/ControlInterface.h"
#include "rating/ControlSpec.h"
#include "rating/CustLOBInfo.h"
#include "rating/InputControl.h"
#include "rating/QuoteInputs.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronCustDBO.h"
#include "rating/TessaronQuoteDBInterface.h"

namespace {

class ProgramReopenChecks : public RunningProgram {
 protected:
  // The Massachusetts quote with classes, saved and its window closed; its number.
  qint32 savedQuote() {
    TfrmTessaronDetail& w = quoteWithClasses();
    window().mnuSaveQuote->trigger();
    const qint32 id = w.Quote()->QuoteID();
    expMod = w.Quote()->Inputs().Controls()->FindSpecByName(QStringLiteral("txtExpMod"))->DataField;
    closeQuoteWindows();
    return id;
  }
  TTessaronCustDBO& rows() { return window().AppInformation().QuoteDB->GetCustDBO(); }
  static double expModOf(TfrmTessaronDetail& w) {
    return w.Quote()->Inputs().ControlByName(QStringLiteral("txtExpMod"))->Value();
  }

  qint32 expMod = 0;
};

TEST_F(ProgramReopenChecks, AStoredValueItsFieldRefusesIsResetAsTypedAndTheQuoteIsModified) {
  start();
  const qint32 id = savedQuote();
  ASSERT_GT(id, 0) << qPrintable(interaction->texts().join(QLatin1Char('\n')));
  rows().SaveControlText(id, expMod, QStringLiteral("99999"));

  interaction->messages.clear();
  TfrmTessaronDetail* w = openStoredQuote(id);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(interaction->texts(), QStringList{QStringLiteral("Experience Mod must be less than 2.5000")});
  EXPECT_DOUBLE_EQ(expModOf(*w), 1.0);
  EXPECT_FALSE(w->Quote()->PartlyRestored());
  EXPECT_EQ(w->Quote()->Modified(), 1);
  interaction->yesNoCancelAnswers = {TQuestionAnswer::Cancel};
  w->btnClose->click();
  EXPECT_EQ(interaction->questions, QStringList{QStringLiteral("Do you wish to save this quote?")});

  // Saved so, it opens as it was left, unmodified.
  interaction->messages.clear();
  window().mnuSaveQuote->trigger();
  EXPECT_TRUE(interaction->texts().isEmpty()) << qPrintable(interaction->texts().join(QLatin1Char('\n')));
  closeQuoteWindows();
  w = openStoredQuote(id);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(interaction->texts().isEmpty()) << qPrintable(interaction->texts().join(QLatin1Char('\n')));
  EXPECT_DOUBLE_EQ(expModOf(*w), 1.0);
  EXPECT_EQ(w->Quote()->Modified(), 0);
}

TEST_F(ProgramReopenChecks, AKeyNotWrittenAsTheStoreWritesItLeavesTheQuoteReadInPart) {
  start();
  const qint32 id = savedQuote();
  ASSERT_GT(id, 0);
  // The experience modification typed, then its row's field number made "1x" by another
  // program: no seek finds the row.
  TfrmTessaronDetail* w = openStoredQuote(id);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Quote()->Inputs().ControlByName(QStringLiteral("txtExpMod"))->Commit(QStringLiteral("1.25")));
  window().mnuSaveQuote->trigger();
  closeQuoteWindows();
  TCBTable& inputs = *rows().CUSTWCUI;
  ASSERT_TRUE(inputs.Seek(QString::number(id).leftJustified(10) + QString::number(expMod).leftJustified(3),
                          QStringLiteral("ID_FIELD")));
  const long record = inputs.Data()->recNo();
  ASSERT_EQ(inputs.Data()->field(QStringLiteral("FIELD_ID"))->assignN("1x", 2), 0);
  inputs.Flush();
  const QString file = platform::resolveCaseInsensitive(window().AppInformation().QuotePath + QStringLiteral("CUSTWCUI.DBF"));
  const auto bytes = [&file] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray before = bytes();

  interaction->messages.clear();
  w = openStoredQuote(id);
  ASSERT_NE(w, nullptr);
  const QString lost =
      QStringLiteral("Field FIELD_ID of record %1 in table CUSTWCUI.DBF holds \"1x\", which is not a whole number.")
          .arg(record);
  ASSERT_EQ(interaction->messages.size(), 1u) << qPrintable(interaction->texts().join(QLatin1Char('\n')));
  EXPECT_TRUE(interaction->messages[0].text.startsWith(
      QStringLiteral("Part of the stored quote could not be read and was not restored:")));
  EXPECT_TRUE(interaction->messages[0].text.contains(lost)) << qPrintable(interaction->messages[0].text);
  // Never rated with the modification left out in silence: the box said so.
  EXPECT_DOUBLE_EQ(expModOf(*w), 1.0);
  EXPECT_TRUE(w->Quote()->PartlyRestored());

  interaction->messages.clear();
  window().mnuSaveQuote->trigger();
  ASSERT_EQ(interaction->messages.size(), 1u) << qPrintable(interaction->texts().join(QLatin1Char('\n')));
  EXPECT_EQ(interaction->messages[0].type, TMsgDlgType::mtError);
  EXPECT_TRUE(interaction->messages[0].text.contains(lost)) << qPrintable(interaction->messages[0].text);
  EXPECT_EQ(bytes(), before);
}

// Every row a save writes, changed as another program or a damaged disk leaves it, and the
// quote opened again through Open Quote. Rows the quote needs that no longer match it (a
// class's deviation row, a class held twice) leave it read in part, named in the window's
// box, and it is never saved over the stored one; a stored value the program would not
// have written (a list entry no longer offered, a down payment that is no percentage of at
// most two decimals, a date before the rates) is changed as the window changes it, with its
// message, and the quote is modified. Each case is put back before the next.
TEST_F(ProgramReopenChecks, EveryRowASaveWroteIsRestoredOrTheReopenSaysSo) {
  start();
  const qint32 id = savedQuote();
  ASSERT_GT(id, 0) << qPrintable(interaction->texts().join(QLatin1Char('\n')));
  TTessaronCustDBO& store = rows();
  // 8810 deviated, as the deviations window leaves it.
  const QString key = QString::number(id).leftJustified(10);
  ASSERT_TRUE(store.CUSTDEVS->Seek(key + QStringLiteral("8810      "), QStringLiteral("ID_CODE")));
  store.CUSTDEVS->PutDouble(QStringLiteral("Deviation"), 0.9);
  store.CUSTDEVS->Flush();
  TCustLOBInfo header;
  ASSERT_TRUE(store.LoadQuoteRecord(id, header));
  const TStoredQuoteRows saved = store.ReadQuoteRows(id, header.CustNum());
  const double planDown = [&] {
    TfrmTessaronDetail* w = openStoredQuote(id);
    const double down = w ? w->Quote()->PlanProfile().Down : -1;
    closeQuoteWindows();
    return down;
  }();
  ASSERT_GE(planDown, 0);

  // Writes the bytes into the field of the quote's first live row of the table whose
  // column holds the text (any of its rows when column is empty); without a field, marks
  // the row deleted.
  const auto put = [&](TCBTable& table, const char* column, const QString& holds, const char* field,
                       const QByteArray& bytes) {
    const QString quoteColumn = &table == store.CUSTMISC ? QStringLiteral("Quote_ID") : QStringLiteral("ID");
    table.SelectTag(QString());
    for (table.First(); !table.Eof(); table.Next()) {
      if (table.Deleted() || table.GetString(quoteColumn).trimmed() != QString::number(id)) continue;
      if (*column && table.GetString(QLatin1String(column)).trimmed() != holds) continue;
      if (field)
        ASSERT_EQ(table.Data()->field(QLatin1String(field))->assignN(bytes.constData(), int(bytes.size())), 0);
      else
        table.Delete();
      table.Flush();
      return;
    }
    FAIL() << "no row of " << column << " " << holds.toStdString();
  };
  struct TCase {
    QString what;
    std::function<void()> change;
    QString told;      // in the window's box
    bool readInPart;   // else changed as it was read
  };
  std::vector<TCase> cases;
  const QString noDeviation =
      QStringLiteral("Table CUSTDEVS.DBF holds no deviation row of class 8810 of quote %1").arg(id);
  for (const auto& [field, stored] : {std::pair<const char*, QByteArray>{"CODE", "8810"}, {"SUB_CODE", ""}})
    for (const QByteArray& value : {" " + stored, "\t" + stored, "0" + stored, stored + ".0", QByteArray("1x"),
                                    QByteArray(4, '\0')}) {
      QByteArray held = value;
      while (held.endsWith(' ')) held.chop(1);  // (blanks after it are the field's)
      if (held != stored)
        cases.push_back({QStringLiteral("CUSTDEVS %1 \"%2\"").arg(QLatin1String(field), platform::visibleText(value)),
                         [&, field, value] { put(*store.CUSTDEVS, "CODE", QStringLiteral("8810"), field, value); },
                         noDeviation, true});
    }
  cases.push_back({QStringLiteral("CUSTDEVS row deleted"),
                   [&] { put(*store.CUSTDEVS, "CODE", QStringLiteral("8810"), nullptr, {}); }, noDeviation, true});
  cases.push_back({QStringLiteral("8810 held twice"),
                   [&] { put(*store.CUSTWCCL, "CODE", QStringLiteral("5403"), "CODE", "8810"); },
                   QStringLiteral("holds \"8810\", which is a class an earlier row of the quote holds"), true});
  // Every list input the quote saves, each holding what is no entry of its list.
  {
    TfrmTessaronDetail* w = openStoredQuote(id);
    ASSERT_NE(w, nullptr);
    std::vector<std::pair<qint32, QByteArray>> lists;
    for (const auto& spec : w->Quote()->Inputs().Controls()->Specs)
      if (spec->DataField > 0 && spec->Active && spec->Visible && spec->Control && spec->Control->IsList())
        lists.emplace_back(spec->DataField, spec->Control->Text().toLatin1());
    closeQuoteWindows();
    ASSERT_GE(lists.size(), 4u);
    for (const QByteArray& value : {QByteArray("777"), QByteArray(3, '\0'), QByteArray("\t{}")})
      for (const auto& [fieldId, text] : lists) {
        QByteArray stored = value;
        stored.replace("{}", text);
        cases.push_back({QStringLiteral("list %1 \"%2\"").arg(fieldId).arg(platform::visibleText(stored)),
                         [&, fieldId, stored] {
                           put(*store.CUSTWCUI, "FIELD_ID", QString::number(fieldId), "TEXT", stored);
                         },
                         QStringLiteral("The stored value of %1 is no longer available.  Coverage has been set to "
                                        "the first item in the list")
                             .arg(platform::visibleText(stored)),
                         false});
      }
  }
  for (const auto& [value, becomes] : {std::pair<QByteArray, QString>{"150", QStringLiteral("100.00")},
                                       {"-25.00", QString::number(planDown, 'f', 2)},
                                       {"\t25.00", QString::number(planDown, 'f', 2)}})
    cases.push_back({QStringLiteral("down payment \"%1\"").arg(platform::visibleText(value)),
                     [&, value] { put(*store.CUSTMISC, "", QString(), "Value", value); },
                     QStringLiteral("The stored down payment of %1 (table CUSTMISC.DBF) became %2")
                         .arg(platform::visibleText(value), becomes),
                     false});
  cases.push_back({QStringLiteral("effective date 0001"),
                   [&] {
                     ASSERT_TRUE(store.LoadQuoteRecord(id, header));  // (its live row is current)
                     ASSERT_EQ(store.CUST_LOB->Data()->field(QStringLiteral("Effective"))->assignN("00010101", 8), 0);
                     store.CUST_LOB->Flush();
                   },
                   QStringLiteral("Effective Date has been adjusted to "), false});

  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what.toStdString());
    c.change();
    interaction->messages.clear();
    TfrmTessaronDetail* w = openStoredQuote(id);
    ASSERT_NE(w, nullptr);
    const QString texts = interaction->texts().join(QLatin1Char('|'));
    EXPECT_TRUE(texts.contains(c.told)) << qPrintable(texts);
    EXPECT_EQ(w->Quote()->PartlyRestored(), c.readInPart) << qPrintable(texts);
    EXPECT_EQ(w->Quote()->Modified(), c.readInPart ? 0 : 1);
    if (c.readInPart) {
      // Never saved over the stored quote.
      interaction->messages.clear();
      window().mnuSaveQuote->trigger();
      ASSERT_EQ(interaction->messages.size(), 1u) << qPrintable(interaction->texts().join(QLatin1Char('\n')));
      EXPECT_EQ(interaction->messages[0].type, TMsgDlgType::mtError);
    }
    closeQuoteWindows();
    store.WriteQuoteRows(saved);
  }

  // Put back, the quote opens whole and as stored.
  interaction->messages.clear();
  TfrmTessaronDetail* w = openStoredQuote(id);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(interaction->texts().isEmpty()) << qPrintable(interaction->texts().join(QLatin1Char('\n')));
  EXPECT_EQ(w->Quote()->Modified(), 0);
  EXPECT_DOUBLE_EQ(w->Quote()->FindAvailableClass(QStringLiteral("8810"), QString())->Deviation, 0.9);
}

}  // namespace
