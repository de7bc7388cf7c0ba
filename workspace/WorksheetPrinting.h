#pragma once
// The quote's worksheet on the printer and into a PDF file, as the main window's print
// and PDF commands run them.
#include <QString>

class IPDFExport;
class TPrinterOutput;
class TTessaronQuote;

// Begins the printer's document, draws the worksheet (and the plan's waiver text) and
// ends the document; a failure cancels the job and is raised again.
void PrintQuoteWorksheet(TTessaronQuote& quote, TPrinterOutput& printer);

// The worksheet on a page 800 x 1400 at the screen's pixels per inch, into the file; a
// worksheet longer than the page goes on in pages of the same size. EndDoc runs in every
// case; a failure is raised again (EPDFExportError for the export's own).
void ExportQuoteWorksheet(TTessaronQuote& quote, IPDFExport& pdf, const QString& fileName, int pixelsPerInch);

// The screen's logical pixels per inch (96 without a screen).
int ScreenPixelsPerInch();
