// A command given while the focus is still in a rating input, in the running program: a
// shortcut, a tool button or the frame's close box takes no focus, so the field is never
// left by the agent. Each command first leaves it as a click elsewhere would: the field's
// check refuses what it holds, and the worksheet printed, the PDF written and the quote
// saved carry the inputs as the window then shows them, rated as rate-quote rates them.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "PdfText.h"
#include "RateQuoteTotal.h"
#include "RunningProgram.h"
#include "controls/CurrencyEdit.h"
#include "foundation/MoneyFormat.h"
#include "output/print/Printer.h"
#include "rating/ControlSpec.h"
#include "rating/QuoteInputs.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronCustDBO.h"
#include "rating/TessaronQuoteDBInterface.h"

namespace {

class ProgramFocusedInput : public RunningProgram {
 protected:
  void SetUp() override {
    RunningProgram::SetUp();
    // The e-mail plug-in's settings name no server: the PDF is written, then nothing is sent.
    previousEmailIni = qgetenv("KELVOR_EMAIL_INI");
    const QString ini = folder.path() + QStringLiteral("tvkEmail.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[SMTP]\nTo=customer@example.test\n");
    qputenv("KELVOR_EMAIL_INI", QFile::encodeName(ini));
  }
  void TearDown() override {
    RunningProgram::TearDown();
    qputenv("KELVOR_EMAIL_INI", previousEmailIni);
  }
  // The text the quote store holds for the input.
  QString storedText(qint32 quoteID) {
    TTessaronQuoteDBInterface& store = *window().AppInformation().QuoteDB;
    QStringList lost;
    const auto values = store.GetCustDBO().LoadControlValues(quoteID, lost);
    EXPECT_TRUE(lost.isEmpty()) << lost.join(QLatin1Char('|')).toStdString();
    return values.count(dataField) ? values.at(dataField).Text.trimmed() : QString();
  }
  void answerPrintDialog() {
    modals.answer(QStringLiteral("PrintDialog1"), [](QDialog& d) {
      auto* buttons = ModalScript::child<QDialogButtonBox>(d, QString());
      ASSERT_NE(buttons, nullptr);
      buttons->button(QDialogButtonBox::Ok)->click();
    });
  }

  QByteArray previousEmailIni;
  qint32 dataField = 0;
};

// The worksheet a PDF holds names the modification shown and the total of the inputs shown.
void ExpectWorksheet(const QString& pdf, const QString& modShown, qint32 total) {
  ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
  const QString text = PdfText(pdf, PdfTextLayout::Physical);
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Experience Mod:\\s+") +
                                               QRegularExpression::escape(modShown) + QStringLiteral("\n"))))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Your Total Estimated Cost is: ") + FormatDollars(total)))
      << text.toStdString();
}

TEST_F(ProgramFocusedInput, EveryCommandReadsTheInputAsCheckedWhenTheFocusIsStillInIt) {
  enum class Reads { Worksheet, StoredQuote };
  struct Command {
    const char* name;
    Reads reads;
    std::function<QString(TfrmTessaronDetail&, QWidget& field)> run;  // the PDF written
  };
  const QString worksheet = folder.path() + QStringLiteral("worksheet.pdf");
  const std::vector<Command> commands = {
      {"Ctrl+P", Reads::Worksheet,
       [&](TfrmTessaronDetail&, QWidget& field) {
         answerPrintDialog();
         Printer().SetOutputFileName(worksheet);
         QTest::keyClick(&field, Qt::Key_P, Qt::ControlModifier);
         Printer().SetOutputFileName(QString());
         return worksheet;
       }},
      {"the toolbar's Print", Reads::Worksheet,
       [&](TfrmTessaronDetail&, QWidget&) {
         answerPrintDialog();
         Printer().SetOutputFileName(worksheet);
         window().btnPrintQuote->trigger();
         Printer().SetOutputFileName(QString());
         return worksheet;
       }},
      {"the toolbar's PDF", Reads::Worksheet,
       [&](TfrmTessaronDetail&, QWidget&) {
         const QString pdf = folder.path() + QStringLiteral("chosen.pdf");
         modals.answer(QStringLiteral("PDFSaveDialog"), [pdf](QDialog& d) {
           // As typed into the dialog's name field.
           auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
           ASSERT_NE(name, nullptr);
           name->setText(pdf);
           d.accept();
         });
         // (Showing the PDF is answered No.)
         window().ToolButton1->trigger();
         return pdf;
       }},
      {"the toolbar's E-Mail", Reads::Worksheet,
       [&](TfrmTessaronDetail&, QWidget&) {
         window().btnEMail->trigger();
         return window().AppInformation().AppPath + QStringLiteral("wcquote.pdf");
       }},
      {"Ctrl+S", Reads::StoredQuote,
       [&](TfrmTessaronDetail&, QWidget& field) {
         QTest::keyClick(&field, Qt::Key_S, Qt::ControlModifier);
         return QString();
       }},
      {"the frame's close box", Reads::StoredQuote,
       [&](TfrmTessaronDetail& w, QWidget&) {
         interaction->yesNoCancelAnswers = {TQuestionAnswer::Yes};
         auto* frame = qobject_cast<QMdiSubWindow*>(w.parentWidget());
         EXPECT_NE(frame, nullptr);
         if (frame) frame->close();
         return QString();
       }},
  };

  // One command, from a new quote (a failed assertion ends the command's case only).
  const auto check = [&](const Command& c) {
    if (!window().ActiveQuoteWindow()) window().mnuNewQuote->trigger();
    TfrmTessaronDetail& w = quoteWithClasses();
    auto* mod = w.findChild<TCurrencyEdit*>(QStringLiteral("txtExpMod"));
    ASSERT_NE(mod, nullptr);
    dataField = w.Quote()->Inputs().Controls()->FindSpecByName(QStringLiteral("txtExpMod"))->DataField;
    ASSERT_GT(dataField, 0);
    QApplication::setActiveWindow(&window());
    const auto type = [&](const QString& text) { typeOver(*mod, text); };
    // An accepted 0.80, left and saved; then 9 typed over it, the focus staying there.
    type(QStringLiteral("0.80"));
    w.lstClasses->setFocus(Qt::TabFocusReason);
    window().mnuSaveQuote->trigger();
    const qint32 quoteID = w.Quote()->QuoteID();
    ASSERT_GT(quoteID, 0);
    ASSERT_DOUBLE_EQ(storedText(quoteID).toDouble(), 0.80);
    type(QStringLiteral("9"));
    interaction->messages.clear();

    const QString pdf = c.run(w, *mod);

    EXPECT_EQ(interaction->texts().value(0), QStringLiteral("Experience Mod must be less than 2.5000"));
    if (c.reads == Reads::Worksheet) {
      EXPECT_DOUBLE_EQ(mod->Value(), 1.0);
      EXPECT_EQ(QApplication::focusWidget(), mod);
      const std::vector<std::pair<QString, QString>> shown = {{QStringLiteral("txtExpMod"), mod->Text()}};
      const std::optional<qint32> expected = RateQuoteTotal(folder.dataFolder(), *w.Quote(), shown);
      ASSERT_TRUE(expected.has_value());
      EXPECT_EQ(w.Quote()->Amounts().TotalPremium, *expected);
      EXPECT_EQ(ShownTotal(w.txtTotalPremium->text()), expected);
      ExpectWorksheet(pdf, mod->Text().trimmed(), *expected);
      QFile::remove(pdf);
    }
    if (c.reads == Reads::StoredQuote) {
      EXPECT_DOUBLE_EQ(storedText(quoteID).toDouble(), 1.0) << storedText(quoteID).toStdString();
      // Reopened, the stored quote takes no change and rates as rate-quote does.
      closeQuoteWindows();
      interaction->messages.clear();
      TfrmTessaronDetail* reopened = openStoredQuote(quoteID);
      ASSERT_NE(reopened, nullptr);
      EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
      auto* reopenedMod = reopened->findChild<TCurrencyEdit*>(QStringLiteral("txtExpMod"));
      ASSERT_NE(reopenedMod, nullptr);
      EXPECT_DOUBLE_EQ(reopenedMod->Value(), 1.0);
      const std::optional<qint32> expected = RateQuoteTotal(
          folder.dataFolder(), *reopened->Quote(), {{QStringLiteral("txtExpMod"), reopenedMod->Text()}});
      ASSERT_TRUE(expected.has_value());
      EXPECT_EQ(ShownTotal(reopened->txtTotalPremium->text()), expected);
    }
  };
  start();
  for (const Command& c : commands) {
    SCOPED_TRACE(c.name);
    check(c);
    closeQuoteWindows();
  }
}

}  // namespace
