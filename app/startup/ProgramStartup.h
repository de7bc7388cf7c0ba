#pragma once
// The running program: the interaction seam, the macro engine's and web commands' windows,
// the web services (macro browser, bureau dialogs, page logger, e-mail), the form windows
// with their questions, the PDF engine's path, and the main window built over them.
// main makes one after the application object; tests that run the program do the same.
// Everything installed is taken back, in reverse order, when it goes.
#include <memory>

#include "app/web/ProgramWebServices.h"
#include "foundation/ui/WindowInteraction.h"
#include "web/macro/ui/MacroWindowDialogs.h"
#include "web/webmacro/ui/WebPickerWindows.h"
#include "workspace/ui/AcordWindowServices.h"
#include "workspace/ui/FinanceDialog.h"

class TWC_MDI;

class TProgramStartup {
 public:
  // Needs the application object (and, before it, the browser suite's start-up).
  TProgramStartup();
  ~TProgramStartup();
  TProgramStartup(const TProgramStartup&) = delete;
  TProgramStartup& operator=(const TProgramStartup&) = delete;

  // The main window, made and not yet shown: its first showing opens the start-up quote.
  TWC_MDI& MainWindow() const { return *window_; }

 private:
  void shutDown() noexcept;

  TWindowInteraction interaction_;
  TMacroWindowDialogs macroDialogs_;
  TWebPickerWindows webPickers_;
  TProgramWebServices webServices_;
  TFinanceDialog finance_;
  TAcordWindowServices forms_;
  std::unique_ptr<TWC_MDI> window_;
};
