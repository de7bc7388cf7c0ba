// The quote window's Print with a document ticked, in the program as main starts it: into a
// PDF file, the one file holds the worksheet's copies and then each ticked document's copies,
// as poppler's pdftotext reads it.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QProcess>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "PdfText.h"
#include "RunningProgram.h"
#include "controls/KitCheckListBox.h"
#include "output/forms/AcordWindow.h"
#include "output/print/Printer.h"
#include "rating/TessaronQuote.h"

namespace {

class ProgramPrintChoice : public RunningProgram {
 protected:
  // Print on the quote window: the documents named are ticked, the print dialog answered
  // with the copies; the output goes into the PDF file.
  void print(TfrmTessaronDetail& w, const QStringList& documents, int copies, const QString& pdf) {
    modals.answer(QStringLiteral("frmPrintType"), [documents](QDialog& d) {
      auto* list = ModalScript::child<TKitCheckListBox>(d, QStringLiteral("lstDocuments"));
      ASSERT_NE(list, nullptr);
      for (const QString& name : documents) {
        int row = 0;
        while (row < list->Count() && list->Item(row) != name) ++row;
        ASSERT_LT(row, list->Count()) << name.toStdString();
        list->ToggleClickCheck(row);
      }
      ModalScript::clickButton(d, QStringLiteral("Button1"));
    });
    modals.answer(QStringLiteral("PrintDialog1"), [copies](QDialog& d) {
      if (auto* count = d.findChild<QSpinBox*>(QStringLiteral("copies"))) count->setValue(copies);
      auto* buttons = ModalScript::child<QDialogButtonBox>(d, QString());
      ASSERT_NE(buttons, nullptr);
      buttons->button(QDialogButtonBox::Ok)->click();
    });
    Printer().SetOutputFileName(pdf);
    w.btnPrint->click();
    Printer().SetOutputFileName(QString());
  }
};

TEST_F(ProgramPrintChoice, APdfFileHoldsTheWorksheetAndThenEveryTickedDocument) {
  start();
  TfrmTessaronDetail& w = quoteWithClassesIn(QStringLiteral("NJ"));
  const QString total = w.txtTotalPremium->text();
  ASSERT_TRUE(total.startsWith(QLatin1Char('$'))) << total.toStdString();
  const QString worksheet = QStringLiteral("Your Total Estimated Cost is: ") + total;
  const QString notice = QStringLiteral("NOTICE TO EMPLOYERS (DEMONSTRATION)");

  const struct {
    QStringList documents;
    int copies;
    int notices;
  } cases[] = {
      {{QStringLiteral("New Jersey Notice to Employers")}, 1, 1},
      {{QStringLiteral("New Jersey Notice to Employers")}, 2, 2},
      {{}, 1, 0},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copies);
    const QString pdf = folder.path() + QStringLiteral("choice%1.pdf").arg(++run);
    print(w, c.documents, c.copies, pdf);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = PdfText(pdf);
    EXPECT_EQ(text.count(worksheet), c.copies) << text.toStdString();
    EXPECT_EQ(text.count(notice), c.notices) << text.toStdString();
    // The worksheet's copies come first, the documents after them.
    if (c.notices > 0) {
      EXPECT_LT(text.lastIndexOf(worksheet), text.indexOf(notice));
    }
  }
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

// The twin: the ACORD form printed from its window, then the documents printed with it
// (New Jersey's "About These Rates"), in one file.
TEST_F(ProgramPrintChoice, TheAcordFormAndTheDocumentsPrintedWithItShareTheFile) {
  start();
  TfrmTessaronDetail& w = quoteWithClassesIn(QStringLiteral("NJ"));
  modals.answer(QStringLiteral("frmPrintType"), [](QDialog& d) {
    ModalScript::child<QRadioButton>(d, QStringLiteral("optAcord"))->click();
    ModalScript::clickButton(d, QStringLiteral("Button1"));
  });
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    auto& form = static_cast<TfrmAcord&>(d);
    modals.acceptPrintDialog();
    form.btnPrint->trigger();
    EXPECT_TRUE(form.Printed());
    modals.answer(QStringLiteral("SaveFormQuestion"), [](QDialog& box) {
      ModalScript::clickButton(box, QStringLiteral("btnNo"));
    });
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  const QString pdf = folder.path() + QStringLiteral("acord.pdf");
  Printer().SetOutputFileName(pdf);
  w.btnPrint->click();
  Printer().SetOutputFileName(QString());
  const QString text = PdfText(pdf);
  const qsizetype company = text.indexOf(QStringLiteral("Pier Cafe"));
  const qsizetype document = text.indexOf(QStringLiteral("ABOUT THESE RATES"));
  EXPECT_GE(company, 0) << text.toStdString();
  EXPECT_GT(document, company) << text.toStdString();
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
