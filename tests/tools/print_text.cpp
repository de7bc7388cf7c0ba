// print-text --pdf FILE [--title TEXT] DOCUMENT
// Prints a text document the way the main window does (the title in Times New Roman 14
// bold, centred; the text in 10 point from 0.75 inch) on the printer, whose job goes to
// the PDF file. A document that cannot be printed, or a file that cannot be written,
// leaves no file and exits 1.
#include <QGuiApplication>
#include <cstdio>

#include "foundation/Exception.h"
#include "output/print/Printer.h"
#include "output/print/TextPrinter.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: print-text --pdf FILE [--title TEXT] DOCUMENT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  QString pdf, title, document;
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--pdf") && i + 1 < args.size())
      pdf = args[++i];
    else if (args[i] == QStringLiteral("--title") && i + 1 < args.size())
      title = args[++i];
    else if (document.isEmpty() && !args[i].startsWith(QStringLiteral("--")))
      document = args[i];
    else
      return usage();
  }
  if (pdf.isEmpty() || document.isEmpty()) return usage();

  TPrinter& printer = Printer();
  try {
    printer.SetOutputFileName(pdf);
    printer.BeginDoc();
    TCanvas& canvas = printer.Canvas();
    int y = 0;
    if (!title.isEmpty()) {
      canvas.Font.Name = QStringLiteral("Times New Roman");
      canvas.Font.SetSize(14);
      canvas.Font.Style = TFontStyle::fsBold;
      PrintCentered(y, title);
      NextPrinterLine(2, y, 1);
    }
    canvas.Font.Name = QStringLiteral("Times New Roman");
    canvas.Font.SetSize(10);
    canvas.Font.Style = {};
    if (!PrintTextDocument(document, InchesToPrinterX(0.75), y, false)) {
      printer.Abort();
      return 1;
    }
    printer.EndDoc();
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
    // The printer wrote nothing: an earlier file (or a device) under the name is left alone.
    if (printer.Printing()) printer.Abort();
    return 1;
  }
  return 0;
}
