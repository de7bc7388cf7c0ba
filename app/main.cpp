// Start-up of the Workers' Compensation rating program.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "foundation/FormatSettings.h"
#include "foundation/ui/WindowInteraction.h"
#include "output/pdf/PDFEngineLibrary.h"
#include "platform/Paths.h"
#include "web/macro/ui/MacroWindowDialogs.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The PDF engine module lies beside the program; loading it by a bare name would not
  // look there.
  SetPDFEngineDefaultName(platform::programFolder() + QStringLiteral("libpdfeng200a.so"));
  TWindowInteraction interaction;
  SetInteraction(&interaction);
  TMacroWindowDialogs macroDialogs;
  SetMacroDialogs(&macroDialogs);

  formatSettings().DateSeparator = QLatin1Char('/');
  formatSettings().ShortDateFormat = QStringLiteral("mm/dd/yyyy");

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Workers Compensation Application"));
  window.setCentralWidget(new QMdiArea(&window));
  window.showMaximized();
  const int rc = app.exec();
  SetMacroDialogs(nullptr);
  SetInteraction(nullptr);
  return rc;
}
