// A whole quote through the real windows, as an agent makes it: the program starts on a
// quote, two classes go on, the rating inputs change, the quote is saved for a new
// customer, closed, reopened through "Load Quotation", and handed over to a date of the
// other class set. After each step the window shows the total the window-free rating of
// the same classes and inputs (rate-quote's) gives.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

#include "../controls/WidgetTestApp.h"
#include "ClassWindowScript.h"
#include "LoadQuoteScript.h"
#include "ModalScript.h"
#include "QStringPrinter.h"
#include "RecordingInteraction.h"
#include "RecordingWebServices.h"
#include "WorkspaceFolder.h"
#include "controls/DateEdit.h"
#include "controls/ListViewSorted.h"
#include "foundation/DateText.h"
#include "foundation/DateTime.h"
#include "rating/InputControl.h"
#include "rating/QuoteInputs.h"
#include "rating/QuoteRunner.h"
#include "rating/TessaronQuote.h"
#include "workspace/ui/WC_MDI.h"
#include "workspace/ui/frmLoadCust.h"
#include "workspace/ui/frmTessaronDetail.h"

namespace {

struct Flow {
  QString state;
  // Two inputs beyond the experience modification, with more decimals than their rows keep.
  std::vector<std::pair<QString, QString>> inputs;
};

class QuoteFlow : public ::testing::Test, WithWidgetTestApp {
 protected:
  void TearDown() override {
    if (window) {
      for (QMdiSubWindow* sub : window->mdiArea->subWindowList()) delete sub;
      window.reset();
    }
  }

  // The total of rate-quote's rating of what the window holds now.
  qint32 expectedTotal(TDateTime date) const {
    TQuoteRequest request;
    request.DataFolder = folder.dataFolder();
    request.State = flow_.state;
    request.PlanID = 1;
    request.EffectiveDate = date;
    request.ForwardMessages = false;
    for (const TClassEntry& c : classes) {
      request.Payrolls.push_back({c.Code, QString(), c.Payroll});
      request.Employees.push_back({c.Code, QString(), c.Employees});
    }
    request.Inputs = inputs;
    const TQuoteResult result = RunQuote(request);
    EXPECT_TRUE(result.Rated) << result.Error.toStdString();
    return result.Rated ? result.Terms.back().Amount : -1;
  }
  static qint32 shownTotal(const TfrmTessaronDetail& w) {
    QString text = w.txtTotalPremium->text();
    text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    bool ok = false;
    const qint32 total = text.toInt(&ok);
    EXPECT_TRUE(ok) << w.txtTotalPremium->text().toStdString();
    return ok ? total : -2;
  }
  void expectSameTotal(const TfrmTessaronDetail& w, const char* step) {
    SCOPED_TRACE(step);
    ASSERT_NE(w.Quote(), nullptr);
    EXPECT_EQ(shownTotal(w), expectedTotal(w.Quote()->EffectiveDate()));
    EXPECT_EQ(w.Quote()->Amounts().TotalPremium, shownTotal(w));
  }
  // As the agent types a value and leaves the field (the text written as a whole).
  void setInput(TfrmTessaronDetail& w, const QString& name, const QString& value) {
    TInputControl* control = w.Quote()->Inputs().ControlByName(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    control->Enter();
    control->Commit(value);
    inputs.emplace_back(name, value);
  }

  WorkspaceFolder folder;
  RecordingInteraction interaction;
  ModalScript modals;
  RecordingWebServices web;
  std::unique_ptr<TWC_MDI> window;
  std::vector<TClassEntry> classes;
  std::vector<std::pair<QString, QString>> inputs;
  Flow flow_;

  void run(const Flow& flow);
};

void QuoteFlow::run(const Flow& flow) {
  flow_ = flow;
  {
    QFile about(folder.dataFolder() + QStringLiteral("About.ini"));
    ASSERT_TRUE(about.open(QIODevice::WriteOnly | QIODevice::Truncate));
    about.write(QStringLiteral("[Detail]\nActive_Broker=1\nActive_State=%1\n").arg(flow.state).toLatin1());
  }
  window = TWC_MDI::Create(web);
  window->show();
  TfrmTessaronDetail* w = window->ActiveQuoteWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->txtTotalPremium->text(), QStringLiteral("N/A"));

  // Two classes: one through the search, the clerical one through its group.
  classes = {{QStringLiteral("5403"), 250000, 10}, {QStringLiteral("8810"), 120000, 5}};
  QueueClassEntries([this](const QString& name, ModalScript::Answer a) { modals.answer(name, std::move(a)); }, classes);
  w->btnAdd->click();
  ASSERT_EQ(w->lstClasses->topLevelItemCount(), 2);
  expectSameTotal(*w, "classes added");

  setInput(*w, QStringLiteral("txtExpMod"), QStringLiteral("0.90"));
  expectSameTotal(*w, "experience modification");
  for (const auto& [name, value] : flow.inputs) {
    setInput(*w, name, value);
    expectSameTotal(*w, qPrintable(name));
  }

  // Saved for a new customer, closed, reopened.
  modals.answer(QStringLiteral("frmCustInfo"), [](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtCompany"), QStringLiteral("Harbor Tool & Die Co."));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  window->SaveQuote();
  ASSERT_GT(w->Quote()->LOBInfo()->QuoteID(), 0);
  const qint32 savedTotal = shownTotal(*w);
  ASSERT_TRUE(window->CloseAllChildren());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(window->ActiveQuoteWindow(), nullptr);
  modals.answer(QStringLiteral("frmLoadCust"),
                [](QDialog& d) { ChooseTheFirstQuote(d, QStringLiteral("Harbor Tool & Die Co.")); });
  window->OpenQuote();
  w = window->ActiveQuoteWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(shownTotal(*w), savedTotal);
  expectSameTotal(*w, "reopened");

  // A date of the other class set opens a second quote with the same classes and inputs.
  const TTessaronPlanProfile& plan = w->Quote()->PlanProfile();
  const TDateTime otherDate = w->Quote()->EffectiveDate() >= plan.Effect_2 ? std::max(plan.Effect_1, plan.Min_Date)
                                                                         : plan.Effect_2;
  ASSERT_TRUE(w->Quote()->ClassSetChangesWithDate(otherDate)) << DateToStr(otherDate).toStdString();
  const TDateTime firstDate = w->Quote()->EffectiveDate();
  interaction.answers = {true};
  modals.answer(QStringLiteral("frmEffectiveDate"), [otherDate](QDialog& d) {
    ModalScript::child<TDateEdit>(d, QStringLiteral("txtDate"))->SetDate(otherDate);
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  w->btnChangeDate->click();
  ASSERT_EQ(window->mdiArea->subWindowList().size(), 2);
  EXPECT_EQ(w->Quote()->EffectiveDate(), firstDate) << "the first quote keeps its date";
  TfrmTessaronDetail* second = window->ActiveQuoteWindow();
  ASSERT_NE(second, w);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Quote()->EffectiveDate(), otherDate);
  EXPECT_EQ(second->lstClasses->topLevelItemCount(), 2);
  expectSameTotal(*second, "handed over");
  EXPECT_TRUE(interaction.messages.empty()) << interaction.texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(interaction.questions.size(), 1);
}

TEST_F(QuoteFlow, Massachusetts) { run({QStringLiteral("MA"), {{QStringLiteral("txtLossMgmt"), QStringLiteral("0.75")}}}); }

TEST_F(QuoteFlow, NewJersey) { run({QStringLiteral("NJ"), {{QStringLiteral("txtConstCredit"), QStringLiteral("12.5")}}}); }

}  // namespace
