// Printing speed: the Massachusetts worksheet with every class the plan offers, exported
// to PDF through the program's engine module (the rate book and quote made beforehand),
// and a three-page text document printed on the printer into a PDF file.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

#include "foundation/DateTime.h"
#include "output/pdf/CustomPDFExport.h"
#include "output/print/Printer.h"
#include "output/print/TextPrinter.h"
#include "rating/QuoteRunner.h"
#include "rating/TessaronQuote.h"
#include "workspace/PDFExportOutput.h"
#include "workspace/WorksheetPrinting.h"

namespace {

// The static directory is made on the first call and removed with its contents when the process
// exits, so both benchmarks can write their documents here and nothing is left behind.
QTemporaryDir& Folder() {
  static QTemporaryDir folder;
  return folder;
}

void BM_AllClassesWorksheetToPdf(benchmark::State& state) {
  TQuoteRequest request;
  request.DataFolder = QStringLiteral(KELVOR_PROGRAM_DATA);
  request.State = QStringLiteral("MA");
  request.PlanID = 1;
  request.EffectiveDate = EncodeDate(2026, 8, 1);
  TQuoteSession session(request);
  TTessaronQuote& quote = session.Quote();
  // A payroll of 10000 is set only on classes the quote accepted; a refused class stays out of the
  // worksheet.
  for (const auto& item : *quote.AvailableClasses())
    if (quote.AddClass(*item)) item->SetPayroll(10000);
  // Rating happens once, before the loop, so the timed part is the export of an already rated
  // quote.
  if (!session.Rate()) {
    state.SkipWithError("the quote does not rate");
    return;
  }
  const QString file = Folder().filePath(QStringLiteral("all.pdf"));
  for (auto _ : state) {
    // The printer and its output are made anew in each iteration, so their setup counts in the
    // time; each export goes to the same file name.
    TPDFPrinter pdf;
    pdf.LibraryName = QStringLiteral(KELVOR_PROGRAM_DIR "/libpdfeng200a.so");
    TPDFExportOutput output(pdf);
    ExportQuoteWorksheet(quote, output, file, 96);
  }
  state.counters["classes"] = quote.GetActiveClasses().Count();
}
BENCHMARK(BM_AllClassesWorksheetToPdf)->Unit(benchmark::kMillisecond);

void BM_ThreePageTextDocumentToPdfPrinter(benchmark::State& state) {
  const QString document = Folder().filePath(QStringLiteral("three.txt"));
  {
    // The block ends the file object's life, which flushes and closes the document before the
    // printing below opens it by name.
    QFile out(document);
    if (!out.open(QIODevice::WriteOnly)) {
      state.SkipWithError("no document");
      return;
    }
    for (int page = 1; page <= 3; ++page) {
      out.write("\\CENTER\\BOLD Page heading\r\n");
      for (int line = 0; line < 40; ++line)
        out.write("A line of the demonstration document, long enough to be a typical line of text.\r\n");
      // The break goes between pages only: three headings with 40 lines each need two breaks, and
      // a third would ask for a page with nothing on it.
      if (page < 3) out.write("\\NEWPAGE\r\n");
    }
  }
  TPrinter& printer = Printer();
  printer.SetOutputFileName(Folder().filePath(QStringLiteral("three.pdf")));
  for (auto _ : state) {
    printer.BeginDoc();
    printer.Canvas().Font.Name = QStringLiteral("Times New Roman");
    printer.Canvas().Font.SetSize(10);
    // Declared inside the loop, so each document starts again from the top.
    int y = 0;
    PrintTextDocument(document, InchesToPrinterX(0.75), y, false);
    printer.EndDoc();
  }
  state.counters["pages"] = printer.PageNumber();
}
BENCHMARK(BM_ThreePageTextDocumentToPdfPrinter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt reads the platform name while the application object is constructed, so it must be set
  // before that. A value already in the environment is kept; otherwise no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
