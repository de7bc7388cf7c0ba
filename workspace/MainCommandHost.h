#pragma once
// What the main window's commands need of the main window: the active quote, its action
// gate, its child windows and the run's settings. The main window gives one; tests give
// a fake.
#include <QString>
#include <QStringList>

class IWebServices;
class QWidget;
class TTessaronAppInfo;
class TTessaronQuote;

class IMainCommandHost {
 public:
  virtual ~IMainCommandHost() = default;
  // The window dialogs are opened over.
  virtual QWidget* Window() = 0;
  // The quote of the active quote window; null when there is none.
  virtual TTessaronQuote* GetActiveQuote() = 0;
  // The action gate with "print": true when refused (the reasons shown).
  virtual bool CheckPrintAllowed(TTessaronQuote* quote) = 0;
  // True, after telling the agent, while any quote window is open.
  virtual bool CheckNoOpenWindows() = 0;
  // Asks each quote window to close; false at the first that refuses.
  virtual bool CloseAllChildren() = 0;
  // The state choice over the plans; the chosen state ids. False when cancelled.
  virtual bool SelectActiveState(QStringList& stateIds, bool allCompanies) = 0;
  // The state of About.ini; false when it names none.
  virtual bool GetActiveStateFromAbout(int& stateId) const = 0;
  // Closes the main window (the program ends).
  virtual void CloseMainWindow() = 0;
  virtual TTessaronAppInfo& AppInformation() = 0;
  virtual IWebServices& WebServices() = 0;
  virtual int BrokerId() const = 0;
  virtual QString WebUpdateLink() const = 0;
  // Whether "Use .docx Application (MA Only)" is checked.
  virtual bool UseOffice2007App() const = 0;
};
