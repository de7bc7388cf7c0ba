// The insurance forms in the running program, started as main starts it: the ACORD tool
// button, File > Print ACORD Form with the question about the form saved before, the
// printing options' ACORD choice, the finance agreement and a pool application each open
// the form window filled from the quote, and the log traces the form window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "FileBytes.h"
#include "FormPages.h"
#include "PostedInput.h"
#include "PrivateMounts.h"
#include "RunningProgram.h"
#include "SlowPrintDevice.h"
#include "foundation/NumberText.h"
#include "output/forms/AcordWindow.h"
#include "output/forms/FormField.h"
#include "output/forms/FormFieldEdit.h"
#include "output/forms/FormViewer.h"
#include "output/print/Printer.h"
#include "platform/AtomicWrite.h"
#include "rating/QuoteFormSession.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronQuote.h"

namespace {

// A field as the screen draws it: the text the agent sees there (the field editor's while
// the editor is on the field, as it then lies over it, else the value the page draws) and
// whether the field's area on the screen holds any ink.
struct DrawnField {
  QString Text;
  bool Inked = false;
};

DrawnField Drawn(TTVKFormViewer& viewer, const TFormField& field) {
  QWidget* page = viewer.viewport();
  QRect area;
  for (int y = 0; y < page->height(); ++y)
    for (int x = 0; x < page->width(); ++x)
      if (viewer.FieldAtPoint(QPoint(x, y)) == &field) area |= QRect(x, y, 1, 1);
  if (area.isEmpty()) ADD_FAILURE() << "the field " << field.Name().toStdString() << " is not in view";
  const TFormFieldEdit& editor = viewer.Editor();
  const bool underEditor = editor.isVisible() && editor.Field() == &field;
  const QImage shot = page->grab().toImage();
  bool inked = false;
  for (int y = area.top(); y <= area.bottom() && !inked; ++y)
    for (int x = area.left(); x <= area.right() && !inked; ++x) inked = qGray(shot.pixel(x, y)) < 96;
  return {underEditor ? editor.text() : field.Value, inked};
}

class ProgramForms : public RunningProgram {
 protected:
  static QString field(QDialog& d, const char* name) {
    TFormField* f = static_cast<TfrmAcord&>(d).Viewer().FindField(QString::fromLatin1(name));
    if (!f) ADD_FAILURE() << "the form has no " << name;
    return f ? f->Value : QString();
  }
  // Opens the ACORD form from the tool button (on the form saved before, when `onSaved`),
  // types the note and saves; `beforeSave` runs just before Save is clicked.
  void saveFormWithNote(const QString& note, bool onSaved, const std::function<void()>& beforeSave = {}) {
    if (onSaved)
      modals.answer(QStringLiteral("frmAcordOptions"), [](QDialog& d) {
        ModalScript::child<QRadioButton>(d, QStringLiteral("rbSaved"))->click();
        ModalScript::clickButton(d, QStringLiteral("btnDone"));
      });
    modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
      auto& form = static_cast<TfrmAcord&>(d);
      form.Viewer().SetValue(*form.Viewer().FindField(QStringLiteral("K3")), note);
      if (beforeSave) beforeSave();
      ModalScript::clickButton(d, QStringLiteral("btnOK"));
    });
    window().btnAcordViewer->trigger();
  }
  QString formDataFolder() const { return folder.path() + QStringLiteral("formdata/nb/"); }
  // Starts the program on a quote whose form is saved with a note; the saved file's name.
  QString quoteWithASavedForm() {
    start();
    TfrmTessaronDetail& w = quoteWithClasses();
    saveFormWithNote(QStringLiteral("kept note"), false);
    return formDataFolder() + QStringLiteral("%1.dat").arg(w.Quote()->QuoteID());
  }
  // Saving over the saved form into its folder made read-only leaves the saved form.
  void saveIntoAFolderThatCannotBeWritten();
  // Cancels the form window and answers its question No, not saving it.
  void closeUnsaved(QDialog& d) {
    modals.answer(QStringLiteral("SaveFormQuestion"), [](QDialog& box) {
      EXPECT_EQ(static_cast<QMessageBox&>(box).text(), QStringLiteral("Do you want to save this form?"));
      ModalScript::clickButton(box, QStringLiteral("btnNo"));
    });
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
    EXPECT_FALSE(d.isVisible());
  }
};

TEST_F(ProgramForms, TheAcordFormOpensFilledFromTheQuoteAndShowsWhatWasSavedWithIt) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  const QString thisYear = QString::number(QDate::currentDate().year());

  // The tool button: the form filled from the quote, saved with a note the agent typed.
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Workers Compensation Acord"));
    EXPECT_EQ(field(d, "G1"), QStringLiteral("Smith & Sons Insurance")) << "the agency in the first field";
    EXPECT_EQ(field(d, "G8"), QStringLiteral("Pier Cafe")) << "the company in the applicant's first field";
    EXPECT_EQ(field(d, "K2"), thisYear);
    auto& form = static_cast<TfrmAcord&>(d);
    form.Viewer().SetValue(*form.Viewer().FindField(QStringLiteral("K3")), QStringLiteral("kept note"));
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  window().btnAcordViewer->trigger();
  ASSERT_EQ(modals.shown.last(), QStringLiteral("frmAcord"));
  modals.shown.clear();
  EXPECT_EQ(w.Quote()->FormSession().AcordForm(), nullptr) << "the quote lets go of the closed form";
  const qint32 id = w.Quote()->QuoteID();
  ASSERT_GT(id, 0) << "saving the form saved the quote";
  EXPECT_TRUE(QFileInfo::exists(folder.path() + QStringLiteral("formdata/nb/%1.dat").arg(id)));

  // The menu item: the saved form is there, so the question comes first.
  modals.answer(QStringLiteral("frmAcordOptions"), [](QDialog& d) {
    ModalScript::child<QRadioButton>(d, QStringLiteral("rbSaved"))->click();
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    EXPECT_EQ(field(d, "K3"), QStringLiteral("kept note"));
    EXPECT_EQ(field(d, "G8"), QStringLiteral("Pier Cafe"));
    closeUnsaved(d);
  });
  window().mnuPrintACORD->trigger();
  EXPECT_EQ(modals.shown, (QStringList{QStringLiteral("frmAcordOptions"), QStringLiteral("frmAcord"),
                                       QStringLiteral("SaveFormQuestion")}));

  // The quote window's Print: the printing options' ACORD choice; cancelling the question
  // shows the empty form.
  modals.answer(QStringLiteral("frmPrintType"), [](QDialog& d) {
    ModalScript::child<QRadioButton>(d, QStringLiteral("optAcord"))->click();
    ModalScript::clickButton(d, QStringLiteral("Button1"));
  });
  modals.click(QStringLiteral("frmAcordOptions"), QStringLiteral("btnCancel"));
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    EXPECT_EQ(field(d, "G8"), QString());
    closeUnsaved(d);
  });
  w.btnPrint->click();
  EXPECT_EQ(modals.shown.mid(3), (QStringList{QStringLiteral("frmPrintType"), QStringLiteral("frmAcordOptions"),
                                              QStringLiteral("frmAcord"), QStringLiteral("SaveFormQuestion")}));
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();

  // The log, written when the program ends, traces each form window.
  const QString logFile = window().AppInformation().LogFileName;
  stop();
  QFile log(logFile);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << logFile.toStdString();
  EXPECT_EQ(QString::fromLatin1(log.readAll()).count(QStringLiteral("WCQuote - ShowTVKAcordViewer - Create TfrmAcord")), 3);
}

TEST_F(ProgramForms, TheFinanceAgreementOpensOnItsFormWithTheQuotesAmounts) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  EXPECT_EQ(window().mnuPrintFinanceAgreement->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
  // The premium as the window shows it, "$12,345".
  const double premium = w.txtTotalPremium->text().remove(QLatin1Char('$')).remove(QLatin1Char(',')).toDouble();
  ASSERT_GT(premium, 0) << w.txtTotalPremium->text().toStdString();
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Premium Finance Agreement"));
    EXPECT_EQ(field(d, "Amount1"), FloatToFixed(premium, 2));
    EXPECT_EQ(field(d, "TotalPremiums"), FloatToFixed(premium, 2));
    EXPECT_EQ(field(d, "Detail6"), QStringLiteral("9"));
    EXPECT_FALSE(ModalScript::child<QPushButton>(d, QStringLiteral("btnOK"))->isVisible()) << "only Close";
    // Printed through the print dialog, into a file in place of the printer; Close asks
    // nothing of a form that cannot be saved.
    auto& form = static_cast<TfrmAcord&>(d);
    modals.acceptPrintDialog();
    form.btnPrint->trigger();
    EXPECT_TRUE(form.Printed());
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
    EXPECT_FALSE(d.isVisible());
  });
  const QString pdf = folder.path() + QStringLiteral("agreement.pdf");
  Printer().SetOutputFileName(pdf);
  window().mnuPrintFinanceAgreement->trigger();
  Printer().SetOutputFileName(QString());
  EXPECT_EQ(modals.shown.mid(modals.shown.indexOf(QStringLiteral("frmAcord"))),
            (QStringList{QStringLiteral("frmAcord"), QStringLiteral("PrintDialog")}));
  EXPECT_EQ(w.Quote()->FormSession().AcordForm(), nullptr);
  EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(ProgramForms, APoolApplicationOnItsFormOpensFilledFromTheQuote) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  // A plan whose pool application is a form (not the word-processor document).
  w.Quote()->PlanProfile().Pool_App = 0;
  w.Quote()->PlanProfile().Pool_Name = QStringLiteral("mapool");
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("MA Pool Application"));
    EXPECT_EQ(static_cast<TfrmAcord&>(d).Viewer().FormName(), QStringLiteral("mapool"));
    EXPECT_EQ(field(d, "Name"), QStringLiteral("Pier Cafe"));
    closeUnsaved(d);
  });
  window().mnuPoolApp->trigger();
  EXPECT_EQ(modals.shown.mid(modals.shown.indexOf(QStringLiteral("frmAcord"))),
            (QStringList{QStringLiteral("frmAcord"), QStringLiteral("SaveFormQuestion")}));
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

// The form saved before stays, byte for byte, until new data has taken its place whole.
TEST_F(ProgramForms, ASaveOfTheFormThatFailsLeavesTheFormSavedBefore) {
  const QString saved = quoteWithASavedForm();
  const QByteArray before = readBytes(saved);
  ASSERT_TRUE(before.contains("K3=kept note"));

  // The write stops half way, as on a full disk or a lost network share.
  saveFormWithNote(QStringLiteral("lost note"), true, [] { platform::failNextAtomicWriteHalfway(); });
  EXPECT_EQ(readBytes(saved), before);
  EXPECT_EQ(QDir(formDataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(saved).fileName()})
      << "no temporary file is left";
  ASSERT_EQ(interaction->texts().size(), 1);
  EXPECT_TRUE(interaction->texts()[0].startsWith(QStringLiteral("Cannot write file")) &&
              interaction->texts()[0].contains(QFileInfo(saved).fileName()))
      << interaction->texts()[0].toStdString();
}

// Where the test runs as root, who writes into a folder whose mode is read-only, it runs
// itself again where the folder can be made read-only: in a mount namespace of its own
// (mounted over itself read-only), else as the user "nobody" (kept out by its mode).
void ProgramForms::saveIntoAFolderThatCannotBeWritten() {
  const QString saved = quoteWithASavedForm();
  const QByteArray before = readBytes(saved);
  ASSERT_TRUE(before.contains("K3=kept note"));

  private_mounts::TReadOnlyMount readOnly(formDataFolder());
  ASSERT_TRUE(readOnly.Why().isEmpty()) << "no read-only folder can be made: " << readOnly.Why().toStdString();
  saveFormWithNote(QStringLiteral("lost note"), true);
  readOnly.Release();
  EXPECT_EQ(readBytes(saved), before);
  EXPECT_EQ(QDir(formDataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(saved).fileName()});
  ASSERT_EQ(interaction->texts().size(), 1) << interaction->texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(interaction->texts()[0].startsWith(QStringLiteral("Cannot write file")) &&
              interaction->texts()[0].contains(QFileInfo(saved).fileName()))
      << interaction->texts()[0].toStdString();
}

TEST_F(ProgramForms, AFormSavedIntoAFolderThatCannotBeWrittenLeavesTheFormSavedBefore) {
  if (!private_mounts::Inside()) {
    const private_mounts::TChildRun run = private_mounts::RunCurrentTestInside();
    ASSERT_TRUE(run.Unmade.isEmpty()) << "no read-only folder can be made: " << run.Unmade.toStdString();
    EXPECT_TRUE(run.Passed) << run.Output.toStdString();
    return;
  }
  saveIntoAFolderThatCannotBeWritten();
}

// The same as "nobody", the way taken where no mount namespace can be made (forced here by
// KELVOR_PRIVATE_MOUNTS_AS_NOBODY, since this machine can make one).
TEST_F(ProgramForms, AFormSavedAsNobodyIntoAFolderThatCannotBeWrittenLeavesTheFormSavedBefore) {
  if (!private_mounts::Inside()) {
    qputenv("KELVOR_PRIVATE_MOUNTS_AS_NOBODY", "1");
    const private_mounts::TChildRun run = private_mounts::RunCurrentTestInside();
    qunsetenv("KELVOR_PRIVATE_MOUNTS_AS_NOBODY");
    ASSERT_TRUE(run.Unmade.isEmpty()) << "no read-only folder can be made: " << run.Unmade.toStdString();
    EXPECT_TRUE(run.Passed) << run.Output.toStdString();
    return;
  }
  ASSERT_NE(::geteuid(), 0u) << "run again as nobody, not as root";
  saveIntoAFolderThatCannotBeWritten();
}

// The default choice over a saved form, "Show the saved file, but use this new data where
// applicable": what the agent typed where the quote holds nothing (a mailing address for a
// customer without a street, a policy number) is kept through reopening and a second Save;
// what the quote holds replaces the saved value. "Ignore the old file" still shows only the
// quote's data.
TEST_F(ProgramForms, NewDataOverTheSavedFormKeepsWhatTheQuoteDoesNotHold) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  w.Quote()->Customer().SetStreet(QString());
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    EXPECT_EQ(field(d, "G9"), QString()) << "the customer has no street";
    TTVKFormViewer& viewer = static_cast<TfrmAcord&>(d).Viewer();
    viewer.SetValue(*viewer.FindField(QStringLiteral("G9")), QStringLiteral("99 ALT STREET"));
    viewer.SetValue(*viewer.FindField(QStringLiteral("PolicyNo")), QStringLiteral("WC-7731"));
    // The blank column of the first class's row, and the row after the quote's last class.
    viewer.SetValue(*viewer.FindField(QStringLiteral("C4")), QStringLiteral("X"));
    viewer.SetValue(*viewer.FindField(QStringLiteral("C25")), QStringLiteral("A CLASS NOT ON THE QUOTE"));
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  window().btnAcordViewer->trigger();
  const qint32 id = w.Quote()->QuoteID();
  ASSERT_GT(id, 0);
  const QString saved = formDataFolder() + QStringLiteral("%1.dat").arg(id);
  ASSERT_TRUE(readBytes(saved).contains("G9=99 ALT STREET"));

  // Reopened keeping the default choice, with the company renamed meanwhile; saved again.
  w.Quote()->Customer().SetCompany(QStringLiteral("Pier Cafe & Grill"));
  modals.answer(QStringLiteral("frmAcordOptions"), [](QDialog& d) {
    EXPECT_TRUE(ModalScript::child<QRadioButton>(d, QStringLiteral("rbSavedAndNew"))->isChecked());
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    EXPECT_EQ(field(d, "G9"), QStringLiteral("99 ALT STREET"));
    EXPECT_EQ(field(d, "PolicyNo"), QStringLiteral("WC-7731"));
    EXPECT_EQ(field(d, "G8"), QStringLiteral("Pier Cafe & Grill")) << "the quote's value replaces the saved one";
    EXPECT_EQ(field(d, "C3"), QStringLiteral("5403")) << "the quote's classes fill their rows";
    EXPECT_EQ(field(d, "C4"), QStringLiteral("X")) << "a class field the quote leaves blank keeps what was typed";
    EXPECT_EQ(field(d, "C25"), QString()) << "a row past the quote's classes is emptied";
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  window().btnAcordViewer->trigger();
  const QByteArray second = readBytes(saved);
  EXPECT_TRUE(second.contains("G9=99 ALT STREET")) << second.toStdString();
  EXPECT_TRUE(second.contains("PolicyNo=WC-7731")) << second.toStdString();
  EXPECT_TRUE(second.contains("G8=Pier Cafe & Grill")) << second.toStdString();

  // Ignoring the old file shows the quote's data and empty fields only.
  modals.answer(QStringLiteral("frmAcordOptions"), [](QDialog& d) {
    ModalScript::child<QRadioButton>(d, QStringLiteral("rbNew"))->click();
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    EXPECT_EQ(field(d, "G9"), QString());
    EXPECT_EQ(field(d, "PolicyNo"), QString());
    EXPECT_EQ(field(d, "G8"), QStringLiteral("Pier Cafe & Grill"));
    closeUnsaved(d);
  });
  window().btnAcordViewer->trigger();
  EXPECT_EQ(readBytes(saved), second);
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

// A class the agent deletes from the quote leaves the form too: reopened over the saved
// form with the default choice, the class's row is empty, and the next Save keeps it empty.
TEST_F(ProgramForms, AClassDeletedFromTheQuoteLeavesTheSavedForm) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();  // 5403 on the first row, 8810 on the second
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    EXPECT_EQ(field(d, "C3"), QStringLiteral("5403"));
    EXPECT_EQ(field(d, "C13"), QStringLiteral("8810"));
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  window().btnAcordViewer->trigger();
  const QString saved = formDataFolder() + QStringLiteral("%1.dat").arg(w.Quote()->QuoteID());
  ASSERT_TRUE(readBytes(saved).contains("C13=8810"));

  // Delete Class on 8810, answered Yes.
  for (int i = 0; i < w.lstClasses->topLevelItemCount(); ++i)
    if (w.lstClasses->topLevelItem(i)->text(1).trimmed() == QLatin1String("8810"))
      w.lstClasses->setCurrentItem(w.lstClasses->topLevelItem(i));
  interaction->answers = {true};
  w.btnDelete->click();
  ASSERT_EQ(w.Quote()->ActiveClasses().Count(), 1);

  modals.answer(QStringLiteral("frmAcordOptions"), [](QDialog& d) {
    EXPECT_TRUE(ModalScript::child<QRadioButton>(d, QStringLiteral("rbSavedAndNew"))->isChecked());
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    EXPECT_EQ(field(d, "C3"), QStringLiteral("5403"));
    // Every field of the second row (the first row's fields, C1 to C10, plus ten).
    TTVKFormViewer& viewer = static_cast<TfrmAcord&>(d).Viewer();
    for (int n = 11; n <= 20; ++n)
      if (const TFormField* f = viewer.FindField(QStringLiteral("C%1").arg(n))) {
        EXPECT_EQ(f->Value, QString()) << f->Name().toStdString() << ": the deleted class's row";
      }
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  window().btnAcordViewer->trigger();
  const QByteArray second = readBytes(saved);
  EXPECT_TRUE(second.contains("C3=5403")) << second.toStdString();
  EXPECT_FALSE(second.contains("8810")) << second.toStdString();
}

// A form shown as it was saved draws every field with its value as it opens, the field the
// editor starts on included, and the agent's keys go straight into that field.
TEST_F(ProgramForms, AFormShownAsSavedShowsItsFirstFieldAndTakesTypingIntoIt) {
  start();
  quoteWithClasses();
  const QString agency = QStringLiteral("Zenith Insurance Agency");
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    auto& viewer = static_cast<TfrmAcord&>(d).Viewer();
    viewer.SetValue(*viewer.FindField(QStringLiteral("G1")), agency);
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  window().btnAcordViewer->trigger();

  modals.answer(QStringLiteral("frmAcordOptions"), [](QDialog& d) {
    ModalScript::child<QRadioButton>(d, QStringLiteral("rbSaved"))->click();
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    TTVKFormViewer& viewer = static_cast<TfrmAcord&>(d).Viewer();
    TFormField* first = viewer.FindField(QStringLiteral("G1"));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(viewer.Editor().Field(), first) << "the form opens on its first field";
    DrawnField drawn = Drawn(viewer, *first);
    EXPECT_EQ(drawn.Text, agency);
    EXPECT_TRUE(drawn.Inked);

    // The keys go to the field the form opened on: the last letter taken off, and put back.
    QWidget* keys = QApplication::focusWidget();
    ASSERT_EQ(keys, &viewer.Editor());
    QTest::keyClick(keys, Qt::Key_End);
    QTest::keyClick(keys, Qt::Key_Backspace);
    EXPECT_EQ(first->Value, QStringLiteral("Zenith Insurance Agenc"));
    EXPECT_EQ(Drawn(viewer, *first).Text, first->Value);
    QTest::keyClicks(keys, QStringLiteral("y"));
    EXPECT_EQ(first->Value, agency);
    drawn = Drawn(viewer, *first);
    EXPECT_EQ(drawn.Text, agency);
    EXPECT_TRUE(drawn.Inked);
    closeUnsaved(d);
  });
  window().mnuPrintACORD->trigger();
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}


// The ACORD form opened from a quote holds still while it prints: Ctrl+O, Ctrl+P, Escape and
// the close box, sent as the first page is laid out, change nothing, and the print ends.
TEST_F(ProgramForms, CommandsSentWhileTheAcordFormPrintsChangeNothing) {
  start();
  quoteWithClasses();
  SlowPrintDevice device;
  bool moment = false;
  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    auto& form = static_cast<TfrmAcord&>(d);
    TTVKFormViewer& viewer = form.Viewer();
    viewer.SetPrintDevice(&device);
    // Were Ctrl+O taken, its file dialog would wait for an agent; it is noted instead.
    form.AskOpenFile = [] {
      ADD_FAILURE() << "Ctrl+O asked for a form file during the print";
      return QString();
    };
    const QStringList pages = PagesOf(viewer);
    device.whilePrinting = [&] {
      moment = true;
      ASSERT_TRUE(viewer.Printing());
      // The agent's keys, typed into the form window (its progress window is beside it).
      QWidget* keys = d.focusWidget() ? d.focusWidget() : &d;
      PostKey(keys, Qt::Key_O, Qt::ControlModifier);
      PostKey(keys, Qt::Key_P, Qt::ControlModifier);
      PostKey(keys, Qt::Key_Escape);
      // The close box, taken with the keys.
      QMetaObject::invokeMethod(&d, &QWidget::close, Qt::QueuedConnection);
    };
    modals.acceptPrintDialog();
    form.btnPrint->trigger();
    ASSERT_TRUE(moment);

    EXPECT_FALSE(viewer.Printing());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(PagesOf(viewer), pages);
    const QStringList printed = device.Take();
    EXPECT_EQ(printed.count(QStringLiteral("BeginDoc")), 1);
    EXPECT_EQ(printed.count(QStringLiteral("EndDoc")), 1);
    EXPECT_TRUE(printed.join(QLatin1Char('\n')).contains(QStringLiteral("Pier Cafe")));
    EXPECT_TRUE(form.Printed());
    closeUnsaved(d);
  });
  // The print dialog takes a printer as it stands; the pages go to the slow device.
  Printer().SetOutputFileName(folder.path() + QStringLiteral("unused.pdf"));
  window().btnAcordViewer->trigger();
  Printer().SetOutputFileName(QString());
  // One print dialog (no second print), no question from Escape or the close box until the
  // form was closed after the print.
  EXPECT_EQ(modals.shown.mid(modals.shown.indexOf(QStringLiteral("frmAcord"))),
            (QStringList{QStringLiteral("frmAcord"), QStringLiteral("PrintDialog"), QStringLiteral("SaveFormQuestion")}));
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
