#pragma once
// What a quote-detail window asks of the main window that holds it. The main window
// implements it; tests give a fake. The quote window knows the main window through this
// only.
#include <QString>
#include <QtGlobal>

class IWebServices;
class TAppInfo;
class TCustLOBInfo;
class TTessaronQuote;
class TTessaronRatingData;

class IQuoteWindowHost {
 public:
  virtual ~IQuoteWindowHost() = default;

  // Shows, hides and enables the quote commands for the active quote window; called when
  // a quote window is shown or closed and after its quote changed.
  virtual void UpdateMenuState() = 0;
  // The print choice (worksheet, form, finance agreement, documents) for the quote.
  virtual void ShowPrintTypeDialog(TTessaronQuote& quote) = 0;
  // The action gate: true when the action ("print", "Export to WCRIB") is refused, the
  // reasons already shown. With requireAddress an incomplete address opens the customer
  // dialog.
  virtual bool CheckQuoteAction(TTessaronQuote* quote, const QString& action, bool requireAddress) = 0;
  // Opens a quote window on a copy of lobInfo (null: a new quote), taking over the classes
  // and inputs of carryOver when given. The carry-over is read before this returns; the
  // new quote keeps nothing of it. The new quote, or null when none was opened.
  virtual TTessaronQuote* NewQuote(const TCustLOBInfo* lobInfo, TTessaronRatingData* carryOver) = 0;
  // Whether a quote of that number is open in some quote window.
  virtual bool IsQuoteOpen(qint32 quoteID) = 0;
  // The macro browser, bureau dialogs, page logger and e-mail of the run.
  virtual IWebServices& WebServices() = 0;
  // The application information of the run (its log and folders); null in tests that have
  // none.
  virtual TAppInfo* AppInfo() = 0;
};
