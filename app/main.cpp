// Start-up of the Workers' Compensation rating program: the application object, the
// interaction seam, the macro engine's windows and the web services, then the main window
// and the one event loop.
#include <QApplication>

#include "foundation/ProgramVersion.h"
#include "foundation/ui/WindowInteraction.h"
#include "output/pdf/PDFEngineLibrary.h"
#include "app/web/ProgramWebServices.h"
#include "platform/Paths.h"
#include "web/browser/BrowserSupport.h"
#include "web/macro/ui/MacroWindowDialogs.h"
#include "web/webmacro/ui/WebPickerWindows.h"
#include "workspace/WC_MDI.h"

int main(int argc, char* argv[]) {
  // Chromium's start-up needs its settings before the application object exists.
  BrowserSuiteStartup();
  QApplication app(argc, argv);
  SetProgramVersion();
  // The PDF engine module lies beside the program; loading it by a bare name would not
  // look there.
  SetPDFEngineDefaultName(platform::programFolder() + QStringLiteral("libpdfeng200a.so"));
  TWindowInteraction interaction;
  SetInteraction(&interaction);
  TMacroWindowDialogs macroDialogs;
  SetMacroDialogs(&macroDialogs);
  TWebPickerWindows webPickers;
  SetWebPickerWindows(&webPickers);
  TProgramWebServices webServices;
  int rc = 0;
  {
    std::unique_ptr<TWC_MDI> window = TWC_MDI::Create(webServices);
    // The main window has opened the application log.
    LogBrowserVersions();
    window->showMaximized();
    rc = app.exec();
  }
  SetWebPickerWindows(nullptr);
  SetMacroDialogs(nullptr);
  SetInteraction(nullptr);
  return rc;
}
