#pragma once
// The main window as a quote window sees it, for tests: each call is kept, the action
// gate answers from a flag, and NewQuote is handed to the test's own opener.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "RecordingWebServices.h"
#include "rating/CustLOBInfo.h"
#include "workspace/QuoteWindowHost.h"

class FakeQuoteWindowHost final : public IQuoteWindowHost {
 public:
  struct HandOver {
    TDateTime effective, expiration;
    qint32 quoteID;
    QString state;
  };
  struct Gate {
    QString action;
    bool requireAddress;
  };

  void UpdateMenuState() override { ++menuUpdates; }
  void ShowPrintTypeDialog(TTessaronQuote& quote) override { printed.push_back(&quote); }
  bool CheckQuoteAction(TTessaronQuote*, const QString& action, bool requireAddress) override {
    gates.push_back({action, requireAddress});
    return refuseActions;
  }
  TTessaronQuote* NewQuote(const TCustLOBInfo* lobInfo, TTessaronRatingData* carryOver) override {
    if (lobInfo) handedOver.push_back({lobInfo->Effective(), lobInfo->Expiration(), lobInfo->QuoteID(), lobInfo->State});
    return opener ? opener(lobInfo, carryOver) : nullptr;
  }
  bool IsQuoteOpen(qint32 quoteID) override { return openQuotes.contains(quoteID); }
  IWebServices& WebServices() override { return web; }
  TAppInfo* AppInfo() override { return nullptr; }

  RecordingWebServices web;
  bool refuseActions = false;
  QList<qint32> openQuotes;
  std::function<TTessaronQuote*(const TCustLOBInfo*, TTessaronRatingData*)> opener;

  int menuUpdates = 0;
  std::vector<TTessaronQuote*> printed;
  std::vector<Gate> gates;
  std::vector<HandOver> handedOver;  // what NewQuote was given
};
