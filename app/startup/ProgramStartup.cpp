#include "app/startup/ProgramStartup.h"

#include "foundation/Interaction.h"
#include "foundation/ProgramVersion.h"
#include "output/pdf/PDFEngineLibrary.h"
#include "platform/Paths.h"
#include "web/browser/BrowserSupport.h"
#include "web/macro/MacroDialogs.h"
#include "web/webmacro/WebPickers.h"
#include "workspace/ui/WC_MDI.h"

TProgramStartup::TProgramStartup() : forms_(nullptr, &finance_) {
  SetProgramVersion();
  // The PDF engine module lies beside the program; loading it by a bare name would not
  // look there.
  SetPDFEngineDefaultName(platform::programFolder() + QStringLiteral("libpdfeng200a.so"));
  SetInteraction(&interaction_);
  SetMacroDialogs(&macroDialogs_);
  SetWebPickerWindows(&webPickers_);
  try {
    window_ = TWC_MDI::Create(webServices_, &forms_.Services());
    // The main window has opened the application log.
    LogBrowserVersions();
  } catch (...) {
    // No destructor runs for a start-up that failed: nothing installed may outlive it.
    shutDown();
    throw;
  }
}

TProgramStartup::~TProgramStartup() { shutDown(); }

void TProgramStartup::shutDown() noexcept {
  // The quote windows and the log go with the main window, before the services they use.
  window_.reset();
  SetWebPickerWindows(nullptr);
  SetMacroDialogs(nullptr);
  SetInteraction(nullptr);
}
