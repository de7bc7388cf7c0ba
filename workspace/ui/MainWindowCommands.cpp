/*
 * Ties the main window's menu items and its PDF tool button to a single TMainCommands object, each
 * through a small handler that keeps only a pointer to that object.
 */
#include "workspace/ui/MainWindowCommands.h"

#include "workspace/ui/MainCommands.h"
#include "workspace/ui/WC_MDI.h"


TMainCommands& InstallMainCommands(TWC_MDI& window) {
  // The window is the commands' host and owns them.
  auto* commands = new TMainCommands(window, &window);
  TMainCommands* c = commands;
  // Going through the window's Wire, not a plain connect, matters twice: the handler then runs
  // after the focused input is committed, and the command counts as wired, without which it stays
  // greyed.
  const auto wire = [&window](QAction* action, std::function<void()> handler) { window.Wire(action, std::move(handler)); };
  wire(window.mnuPrint, [c] { c->PrintWorksheet(); });
  wire(window.mnuPrintACORD, [c] { c->PrintAcordForm(); });
  wire(window.mnuPoolApp, [c] { c->PrintPoolApplication(); });
  wire(window.mnuPrintFinanceAgreement, [c] { c->PrintFinanceAgreement(); });
  wire(window.mnuEmail, [c] { c->EmailQuote(); });
  wire(window.mnuExportQuote, [c] { c->ExportQuote(); });
  // The one tool button wired here, as it stands for no menu item; the others trigger theirs, so
  // wiring them too would run a command twice.
  wire(window.ToolButton1, [c] { c->ExportQuotePDFToChosenFile(); });
  wire(window.mnuWebLink, [c] { c->ShowWebLink(); });
  wire(window.mnuWebUpdate, [c] { c->WebUpdate(); });
  wire(window.Help2, [c] { c->ShowHelp(); });
  wire(window.mnuFrequentlyAsked, [c] { c->ShowFrequentlyAsked(); });
  wire(window.mnuOpNotes, [c] { c->ShowOperationalNotes(); });
  wire(window.mnuPack, [c] { c->Pack(); });
  wire(window.mnuUpperCase, [c] { c->UppercaseClassPhrases(); });
  wire(window.mnuChooseState, [c] { c->ChooseActiveState(); });
  wire(window.mnuDeleteClassCodes, [c] { c->DeleteClassCodes(); });
  wire(window.mnuAddNewClassFile, [c] { c->AddNewClassFile(); });
  wire(window.CopyInputs1, [c] { c->CopyInputs(); });
  wire(window.CopyHazardCodes1, [c] { c->CopyHazardCodes(); });
  wire(window.CreateDistributionData1, [c] { c->CreateDistributionData(); });
  return *commands;
}
