/*
 * Sends one worksheet drawing, PrintWorksheet, to two targets: a printer's canvas or the pages of
 * a PDF. Each export opens the document, passes canvas, width and a TWorksheetOutput with what the
 * target needs, and closes the document; when the drawing fails, the document is cancelled or
 * closed before the error is raised again.
 */
#include "workspace/WorksheetPrinting.h"

#include <QGuiApplication>
#include <QScreen>

#include "rating/TessaronQuote.h"
#include "workspace/PrinterOutput.h"

namespace {
constexpr int WorksheetPageWidth = 800;
constexpr int WorksheetPageHeight = 1400;
}  // namespace

int ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

void PrintQuoteWorksheet(TTessaronQuote& quote, TPrinterOutput& printer) {
  IPrintDevice& device = printer.Device();
  // Outside the try: a document that did not begin is not aborted.
  device.BeginDoc();
  try {
    TWorksheetOutput output;
    output.Printer = &printer;
    quote.PrintWorksheet(printer.Canvas(), device.PageWidth(), false, output);
  } catch (...) {
    device.Abort();
    throw;
  }
  device.EndDoc();
}

void ExportQuoteWorksheet(TTessaronQuote& quote, IPDFExport& pdf, const QString& fileName, int pixelsPerInch) {
  pdf.SetFilename(fileName);
  try {
    pdf.BeginDoc();
    pdf.StartPage(WorksheetPageWidth, WorksheetPageHeight, pixelsPerInch, pixelsPerInch, 0);
    TWorksheetOutput output;
    output.PageHeight = WorksheetPageHeight;
    // Ends only the full page; the last one is ended after PrintWorksheet returns.
    output.NewPage = [&] {
      pdf.EndPage();
      pdf.StartPage(WorksheetPageWidth, WorksheetPageHeight, pixelsPerInch, pixelsPerInch, 0);
      pdf.GetCanvas();
    };
    quote.PrintWorksheet(pdf.GetCanvas(), WorksheetPageWidth, true, output);
    pdf.EndPage();
  } catch (...) {
    try {
      pdf.EndDoc();
    } catch (...) {
      // The first failure is the one to tell.
    }
    throw;
  }
  // Outside the try, so a failure here does not run EndDoc a second time.
  pdf.EndDoc();
}
