// A stored quote opened again in the program as main starts it. A rating input stored with
// a value its field refuses when typed meets the field's check as the window opens: the
// field's own message, the value it resets to, and a quote that is no longer the stored
// one (closing it offers to save). A row whose key is not the number the store writes is
// damage: the window's box says what was lost, and saving over the stored quote is refused.
#include <gtest/gtest.h>

#include <QFile>

#include "RunningProgram.h"
#include "foundation/CBTable.h"
#include "platform/Paths.h"
#include "platform/XBaseTable.h"
#include "rating/ControlInterface.h"
#include "rating/ControlSpec.h"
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

}  // namespace
