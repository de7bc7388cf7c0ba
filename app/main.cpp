// Start-up of the Workers' Compensation rating program: the application object, then the
// program's services and main window, and the one event loop.
#include <QApplication>

#include "app/startup/ProgramStartup.h"
#include "web/browser/BrowserSupport.h"
#include "workspace/ui/WC_MDI.h"

int main(int argc, char* argv[]) {
  // Chromium's start-up needs its settings before the application object exists.
  BrowserSuiteStartup();
  QApplication app(argc, argv);
  TProgramStartup program;
  program.MainWindow().showMaximized();
  return app.exec();
}
