#pragma once
// Quote windows on quotes of the demonstration rate book, in a program folder of the
// test's own, with a fake main window, the messages and log lines recorded and the
// dialogs answered by the modal script. Today is 08/01/2026 (rate set 2, class set 2).
#include <gtest/gtest.h>

#include <QLayout>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "../controls/WidgetTestApp.h"
#include "QStringPrinter.h"
#include "FakeQuoteWindowHost.h"
#include "ModalScript.h"
#include "RecordingInteraction.h"
#include "WorkspaceFolder.h"
#include "foundation/CBDatabase.h"
#include "foundation/DateTime.h"
#include "foundation/StateTable.h"
#include "rating/CustLOBInfo.h"
#include "rating/StateQuoteFactory.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuote.h"
#include "rating/TessaronQuoteDBInterface.h"
#include "workspace/ui/frmEffectiveDate.h"
#include "workspace/ui/frmTessaronDetail.h"
#include "controls/DateEdit.h"

class QuoteWindowFixture : public ::testing::Test, WithWidgetTestApp {
 protected:
  static inline const TDateTime kToday = EncodeDate(2026, 8, 1);

  void SetUp() override {
    database = TCBDatabase::CreateDatabase<TTessaronDatabase>(folder.dataFolder());
    store = std::make_unique<TTessaronQuoteDBInterface>(*database, folder.dataFolder());
    TfrmTessaronDetail::InstallCustomerEditor(*store);
    host.opener = [this](const TCustLOBInfo* lobInfo, TTessaronRatingData* carryOver) -> TTessaronQuote* {
      return open(lobInfo ? lobInfo->State : QStringLiteral("MA"), lobInfo, carryOver).Quote();
    };
  }
  void TearDown() override {
    windows.clear();
    store.reset();
    database.reset();
  }

  // A window as the main window opens it: a copy of lobInfo (none: a new quote of the state).
  TfrmTessaronDetail& open(const QString& state, const TCustLOBInfo* lobInfo = nullptr,
                           TTessaronRatingData* carryOver = nullptr, qint32 plan = 1) {
    auto header = std::make_unique<TCustLOBInfo>();
    if (lobInfo) header->Assign(*lobInfo);
    else header->State = state;
    TQuoteContext context;
    context.Database = database.get();
    context.ProgramFolder = folder.path();
    context.DataFolder = folder.dataFolder();
    context.Store = store.get();
    context.Log = [this](const QString& text) { log << text; };
    context.Today = [this] { return today; };
    context.StateIdOf = StateAbbrevToID;
    auto quote = CreateStateQuote(StateAbbrevToID(header->State), context, plan, carryOver, *header);
    if (prepare) prepare(*quote);
    windows.emplace_back(TfrmTessaronDetail::Create(nullptr, std::move(quote), std::move(header), host));
    windows.back()->resize(1000, 700);
    windows.back()->show();
    windows.back()->layout()->activate();
    return *windows.back();
  }

  // Puts the class on the quote with its payroll, as the class-code window does.
  static TTessaronClass& add(TfrmTessaronDetail& window, const QString& code, qint32 payroll, qint32 employees = 0) {
    TTessaronQuote& quote = *window.Quote();
    EXPECT_TRUE(quote.LoadClassList());
    TTessaronClass* item = quote.FindAvailableClass(code, QString());
    EXPECT_NE(item, nullptr) << code.toStdString();
    if (!item) throw std::runtime_error("no class");
    EXPECT_TRUE(quote.AddClass(*item));
    item->SetPayroll(payroll);
    if (employees) item->SetEmployees(employees);
    window.ShowPremium();
    window.FillClassList();
    return *item;
  }

  // Answers the effective-date dialog with the date (OK) or cancels it.
  void answerDate(TDateTime date) {
    modals.answer(QStringLiteral("frmEffectiveDate"), [date](QDialog& d) {
      auto& dialog = static_cast<TfrmEffectiveDate&>(d);
      dialog.txtDate->SetDate(date);
      ModalScript::clickButton(d, QStringLiteral("btnOK"));
    });
  }
  void cancelDate() { modals.click(QStringLiteral("frmEffectiveDate"), QStringLiteral("btnCancel")); }

  // Runs on each quote before its window is made.
  std::function<void(TTessaronQuote&)> prepare;

  // The log lines of the window ("WCDetail - ...").
  QStringList detailLog() const { return log.filter(QStringLiteral("WCDetail - ")); }

  RecordingInteraction interaction;
  ModalScript modals;
  WorkspaceFolder folder;
  TDateTime today = kToday;
  QStringList log;
  std::unique_ptr<TTessaronDatabase> database;
  std::unique_ptr<TTessaronQuoteDBInterface> store;
  FakeQuoteWindowHost host;
  std::vector<std::unique_ptr<TfrmTessaronDetail>> windows;
};
