// worksheet --data FOLDER --state MA|NJ --plan N --date mm/dd/yyyy [--class ...]
//           [--employees ...] [--input ...] [--company NAME] [--all-classes PAYROLL]
//           (--pdf FILE [--engine PATH] | --print-pdf FILE)
// Rates a quote as rate-quote does and draws its rating worksheet: with --pdf through the
// PDF export on a page 800 x 1400 at the screen's pixels per inch (the engine module is
// the program folder's, the parent of --data, unless --engine names one); with
// --print-pdf on the printer, whose job goes into the PDF file, waiver text included.
// --all-classes puts every class the plan offers on the quote with that payroll (those
// the quote refuses are left out). Prints "Classes: N" and exits 0, or the message and
// exits 1, leaving no file.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "QuoteCommandLine.h"
#include "output/pdf/CustomPDFExport.h"
#include "output/print/Printer.h"
#include "rating/TessaronQuote.h"
#include "workspace/PDFExportOutput.h"
#include "workspace/PrinterOutput.h"
#include "workspace/WorksheetPrinting.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: worksheet --data FOLDER %s\n"
               "                 [--company NAME] [--all-classes PAYROLL]\n"
               "                 (--pdf FILE [--engine PATH] | --print-pdf FILE)\n",
               kRatingOptionsUsage);
  return 2;
}

// Every class the plan offers, with the payroll; the number on the quote.
void AddAllClasses(TTessaronQuote& quote, qint32 payroll) {
  for (const auto& item : *quote.AvailableClasses()) {
    if (quote.HasClass(*item)) continue;
    if (quote.AddClass(*item)) item->SetPayroll(payroll);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  TQuoteArguments arguments;
  QString company, pdf, printPdf, engine;
  qint32 allClasses = -1;
  const auto parsed = arguments.Parse(app.arguments(), 1, [&](const QString& option, const QString& value) {
    if (option == QStringLiteral("--company"))
      company = value;
    else if (option == QStringLiteral("--pdf"))
      pdf = value;
    else if (option == QStringLiteral("--print-pdf"))
      printPdf = value;
    else if (option == QStringLiteral("--engine"))
      engine = value;
    else if (option == QStringLiteral("--all-classes")) {
      bool ok = false;
      allClasses = value.trimmed().toInt(&ok);
      if (!ok || allClasses < 0) {
        PrintError(QStringLiteral("--all-classes takes a whole payroll, not \"") + value + QStringLiteral("\""));
        return false;
      }
    } else
      return false;
    return true;
  });
  if (parsed == TQuoteArguments::TParse::Failed) return 1;
  if (parsed == TQuoteArguments::TParse::Usage || !arguments.Complete() || pdf.isEmpty() == printPdf.isEmpty())
    return usage();
  if (engine.isEmpty()) {
    QDir program(arguments.Request.DataFolder);
    program.cdUp();
    engine = program.filePath(QStringLiteral("libpdfeng200a.so"));
  }

  int classes = 0;
  TQuoteResult result;
  try {
    TQuoteSession session(arguments.Request);
    TTessaronQuote& quote = session.Quote();
    if (allClasses >= 0) AddAllClasses(quote, allClasses);
    session.ApplyInputs(arguments.Request.Inputs);
    result.Rated = session.Rate();
    result.Messages = session.Messages();
    if (!result.Rated)
      result.Error = result.Messages.isEmpty() ? QStringLiteral("No premium can be calculated for this quote")
                                               : result.Messages.last();
    if (result.Rated) {
      quote.Customer().SetCompany(company);
      classes = quote.GetActiveClasses().Count();
      if (!pdf.isEmpty()) {
        TPDFPrinter component;
        component.LibraryName = engine;
        TPDFExportOutput output(component);
        ExportQuoteWorksheet(quote, output, pdf, ScreenPixelsPerInch());
      } else {
        Printer().SetOutputFileName(printPdf);
        TPrinterOutput printer(Printer());
        PrintQuoteWorksheet(quote, printer);
      }
      result.Messages = session.Messages();
    }
  } catch (const Exception& e) {
    result.Rated = false;
    result.Error = e.Message();
  }
  if (!ReportMessages(result)) return 1;
  std::printf("Classes: %d\n", classes);
  return 0;
}
