#pragma once
// A quote made on a copy of the demonstration rate book, with a recording window and
// quote store, a fixed today and the recorded log; the state step only adds the class
// premiums so the frame around it can be checked.
#include <QStringList>
#include <vector>

#include "RateBookFixture.h"
#include "RecordingInteraction.h"
#include "foundation/DateTime.h"
#include "rating/CustLOBInfo.h"
#include "rating/InputControl.h"
#include "rating/QuoteAcordFields.h"
#include "rating/QuoteStoreLink.h"
#include "rating/QuoteWindow.h"
#include "rating/TessaronQuote.h"

class TTestQuote : public TTessaronQuote {
 public:
  using TTessaronQuote::TTessaronQuote;
  // No premium lines of its own: each state prints its table of lines.
  void AddPremiumLines(TWorksheetLines&) override {}
  bool CalculateStatePremium() override {
    ++stateCalls;
    ManualPremium = GetManualPremium();
    StandardPremium = ManualPremium;
    TotalPremium = ManualPremium;
    return true;
  }
  // The state hooks answer as the quote of its state does; the state quotes' own answers
  // are checked with the state quote tests.
  bool ExpenseBandTakesLossConstant() const override { return StateAbbrev() != QLatin1String("MA"); }
  TAcordDataFileRows AcordDataFileRows() const override {
    if (StateAbbrev() != QLatin1String("NJ")) return {};
    return {7, QStringLiteral("CCurrent"), true, true};
  }
  QString GetDataItemText(int item, int argument) override {
    if (item == emptyItem) return {};
    return QStringLiteral("item%1/%2").arg(item).arg(argument);
  }
  int stateCalls = 0;
  int emptyItem = -1;  // the data item that answers ""
};

struct RecordingWindow : IQuoteWindow {
  void ShowPremium() override { calls << QStringLiteral("ShowPremium"); }
  void ShowPremiumNotAvailable() override { calls << QStringLiteral("ShowPremiumNotAvailable"); }
  void Recalculate() override {
    calls << QStringLiteral("Recalculate");
    if (quote) quote->CalculatePremium();
  }
  void RemoveControl(const QString& name) override { calls << QStringLiteral("Remove ") + name; }
  void FocusControl(TInputControl& control) override { calls << QStringLiteral("Focus ") + control.Name(); }
  void RebuildInputs() override { calls << QStringLiteral("RebuildInputs"); }
  TSaveAnswer AskSave(const QString& text) override {
    calls << text;
    return answer;
  }
  TTessaronQuote* quote = nullptr;
  TSaveAnswer answer = TSaveAnswer::Cancel;
  QStringList calls;
};

struct RecordingStore : IQuoteStoreLink {
  qint32 SavedPlanID(qint32 quoteId, qint32 fallback) override {
    asked << quoteId;
    return savedPlan ? savedPlan : fallback;
  }
  void ReadCustomer(TTvkRatingClient& customer) override { customer.SetCompany(QStringLiteral("Read Company")); }
  bool SaveQuote(TTessaronQuote&) override {
    ++saves;
    return true;
  }
  qint32 savedPlan = 0;
  QList<qint32> asked;
  int saves = 0;
};

class QuoteFixture : public RateBookFixture {
 protected:
  static constexpr int MA = 13;
  static constexpr int NJ = 15;

  std::unique_ptr<TTestQuote> makeQuote(const QString& state, qint32 plan, TDateTime today,
                                        bool withWindow = false) {
    if (!database) open();
    TQuoteContext context;
    context.Database = database.get();
    context.ProgramFolder = programFolder();
    context.DataFolder = dataFolder();
    context.Store = &store;
    context.Window = withWindow ? &window : nullptr;
    context.Log = [this](const QString& text) { log << text; };
    context.Today = [today] { return today; };
    lob.State = state;
    auto quote = TTessaronQuote::Create<TTestQuote>(context, plan, nullptr, lob);
    window.quote = quote.get();
    return quote;
  }
  // A new quote dated on the given day, its classes loaded.
  std::unique_ptr<TTestQuote> loadedQuote(const QString& state, qint32 plan, TDateTime today) {
    auto quote = makeQuote(state, plan, today);
    EXPECT_TRUE(quote->LoadClassList());
    return quote;
  }
  TTessaronClass& available(TTestQuote& quote, const QString& code) {
    TTessaronClass* item = quote.FindAvailableClass(code, QString());
    EXPECT_NE(item, nullptr) << code.toStdString();
    return *item;
  }

  RecordingInteraction interaction;
  RecordingWindow window;
  RecordingStore store;
  TCustLOBInfo lob;
  QStringList log;
};
