// Text the tables cannot hold, in the program as main starts it: a customer typed with
// characters outside the tables' code page is not taken without a word. Done names the
// fields and the characters; the agent goes back and changes them, or keeps them as "?".
#include <gtest/gtest.h>

#include <QLineEdit>

#include "RunningProgram.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronQuote.h"
#include "workspace/ui/frmLoadCust.h"

namespace {

// Drives the customer, agency profile and user class windows by script and checks what happens
// when a typed text has characters its store cannot hold. Each test queues its dialog answers in
// modals and its reply to the question in interaction before the click or menu trigger that opens
// the window, since the dialog's script runs inside that call. The reply true leaves the dialog
// open with the text to be changed, and false closes it and lets the substituted text through. The
// customer tests then save the quote and read the name back through storedCustomers, so they check
// what was stored and not just what was typed.
class ProgramStoredText : public RunningProgram {
 protected:
  // The customers "Load Quotation" lists.
  QStringList storedCustomers() {
    // Captured by reference and filled while the trigger below runs, so it is complete by the time
    // it is returned. Cancel leaves the dialog without opening a quote.
    QStringList names;
    modals.answer(QStringLiteral("frmLoadCust"), [&](QDialog& d) {
      auto& tree = static_cast<TfrmLoadCust&>(d);
      for (int i = 0; i < tree.CustTree->topLevelItemCount(); ++i) names << tree.CustTree->topLevelItem(i)->text(0);
      ModalScript::clickButton(d, QStringLiteral("btnCancel"));
    });
    window().mnuOpenQuote->trigger();
    return names;
  }
};

// Mixes both kinds of character: é and ó can be held, while Ł, ź and the snowman cannot. Kept as
// it is, it therefore becomes "Café ?ód? ? Bakery", one "?" for each character lost.
const QString kTyped = QString::fromUtf8("Caf\u00e9 \u0141\u00f3d\u017a \u2603 Bakery");

TEST_F(ProgramStoredText, DoneNamesTheFieldsAndTheCharactersAndTheAgentGoesBack) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  interaction->answers = {true};  // go back
  modals.answer(QStringLiteral("frmCustInfo"), [&](QDialog& d) {
    // Ticked before the company is typed, and the script never types a description itself; the
    // question is still expected to name Description / Location with the company's three
    // characters.
    ModalScript::setChecked(d, QStringLiteral("chkSame"), true);
    ModalScript::setText(d, QStringLiteral("txtCompany"), kTyped);
    ModalScript::setText(d, QStringLiteral("txtCity"), QString::fromUtf8("Gda\u0144sk"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
    // A failed ASSERT in here leaves only this lambda, not the test, so the checks after the click
    // still run.
    ASSERT_TRUE(d.isVisible()) << "the agent went back";
    ASSERT_EQ(interaction->questions.size(), 1);
    const QString question = interaction->questions.first();
    for (const QString& named :
         {QString::fromUtf8("Company: \u0141 \u017a \u2603"), QString::fromUtf8("City: \u0144"),
          QString::fromUtf8("Description / Location: \u0141 \u017a \u2603"),
          QString::fromUtf8("would be saved as \"Caf\u00e9 ?\u00f3d? ? Bakery\""),
          QStringLiteral("the customer tables")})
      EXPECT_TRUE(question.contains(named)) << named.toStdString() << " in " << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("Address:"))) << "only the fields at fault";
    // Focus returns to Company, the first of the fields named, although City was typed last.
    EXPECT_EQ(d.focusWidget(), ModalScript::child<QLineEdit>(d, QStringLiteral("txtCompany")));
    // Changed, it is taken without a question.
    ModalScript::setText(d, QStringLiteral("txtCompany"), QString::fromUtf8("Caf\u00e9 Lodz Bakery"));
    // Both fields must be changed before the second Done, as either one alone would bring the
    // question back. The é in the new company name may stay.
    ModalScript::setText(d, QStringLiteral("txtCity"), QStringLiteral("Gdansk"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  w.btnCustomer->click();
  // Still one after two presses of Done, which shows that the corrected text raised no second
  // question.
  EXPECT_EQ(interaction->questions.size(), 1);
  window().mnuSaveQuote->trigger();
  ASSERT_GT(w.Quote()->QuoteID(), 0);
  EXPECT_TRUE(storedCustomers().contains(QString::fromUtf8("Caf\u00e9 Lodz Bakery")));
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ProgramStoredText, TheAgentMayKeepTheTextAsTheTablesHoldIt) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  interaction->answers = {false};  // keep it
  modals.answer(QStringLiteral("frmCustInfo"), [&](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtCompany"), kTyped);
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
    // With the reply false the same press of Done closes the dialog, so no second click is
    // scripted.
    EXPECT_FALSE(d.isVisible());
  });
  w.btnCustomer->click();
  EXPECT_EQ(interaction->questions.size(), 1);
  window().mnuSaveQuote->trigger();
  EXPECT_TRUE(storedCustomers().contains(QString::fromUtf8("Caf\u00e9 ?\u00f3d? ? Bakery")));
}

// The twins: the agency profile (a settings file of the same code page) asks the same.
TEST_F(ProgramStoredText, TheAgencyProfileAsksTheSame) {
  start();
  interaction->answers = {true};
  modals.answer(QStringLiteral("frmAgencyProfile"), [&](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtCompany"), QString::fromUtf8("Smith \u2603 Insurance"));
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
    ASSERT_TRUE(d.isVisible());
    ASSERT_EQ(interaction->questions.size(), 1);
    EXPECT_TRUE(interaction->questions.first().contains(QString::fromUtf8("Agency: \u2603")))
        << interaction->questions.first().toStdString();
    EXPECT_TRUE(interaction->questions.first().contains(QStringLiteral("the agency profile")));
    ModalScript::setText(d, QStringLiteral("txtCompany"), QStringLiteral("Smith Insurance"));
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
  });
  window().mnuAgencyProfile->trigger();
  EXPECT_EQ(interaction->questions.size(), 1);
  // Read from the running program's profile, this shows that the second Close took the corrected
  // name.
  EXPECT_EQ(window().AppInformation().AgencyProfile->GetName(), QStringLiteral("Smith Insurance"));
}

// And a user class's name, kept in the user class table.
TEST_F(ProgramStoredText, AUserClassNameAsksTheSame) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  interaction->answers = {true};
  // The three windows nest: the class list opens the user classes, which open the sub class
  // window. The answers for the two outer windows come in pairs, the first going deeper and the
  // second, queued further down, closing the window once the inner one has gone.
  modals.click(QStringLiteral("frmClassList"), QStringLiteral("btnUserClasses"));
  modals.click(QStringLiteral("frmUserClasses"), QStringLiteral("btnAddSubClass"));
  modals.answer(QStringLiteral("frmSubClass"), [&](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtTitle"), QString::fromUtf8("Snow \u2603 Removal"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
    ASSERT_TRUE(d.isVisible());
    ASSERT_EQ(interaction->questions.size(), 1);
    EXPECT_TRUE(interaction->questions.first().contains(QString::fromUtf8("Sub Class Name: \u2603")))
        << interaction->questions.first().toStdString();
    ModalScript::setText(d, QStringLiteral("txtTitle"), QStringLiteral("Snow Removal"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  modals.click(QStringLiteral("frmUserClasses"), QStringLiteral("btnClose"));
  modals.click(QStringLiteral("frmClassList"), QStringLiteral("btnCancel"));
  // Building the quote may already have shown windows, so only those after this mark are compared.
  const qsizetype before = modals.shown.size();
  w.btnAdd->click();
  // Each name appears once although two windows are answered twice, because the second answer goes
  // to the window still open and not to a new one.
  EXPECT_EQ(modals.shown.mid(before).join(QLatin1Char(' ')), QStringLiteral("frmClassList frmUserClasses frmSubClass"));
  EXPECT_EQ(interaction->questions.size(), 1);
}

}  // namespace
