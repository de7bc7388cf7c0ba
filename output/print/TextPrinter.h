#pragma once
// Plain text documents on the printer, with inline commands, word wrap and page breaks,
// and the line routines the quote worksheet lays its lines out with. Positions are
// device pixels; the caller keeps the current y and has started the job.
//
// Inline commands, one line at a time: "\NEWPAGE" (a new page, nothing printed);
// "\BOLD", "\ITALIC", "\UNDERLINE" in any case (together they replace the style);
// "\SIZE(n)" in any case; "\CENTER" (upper case only) centres the line; "\INDENTn%" in any
// case places the text after it at n% of the page width (-1: the left x).
#include <QString>

#include "output/print/PrintDevice.h"

class TTextPrinter {
 public:
  explicit TTextPrinter(IPrintDevice& device) : device_(device) {}

  // Prints the whole file (Windows-1252; lines end at CRLF, LF or CR) from y on between
  // leftX and the page width less leftX. A missing file shows "The document <name> does
  // not exist" and gives false. leadingSpace first moves y down 5 lines.
  bool PrintTextDocument(const QString& fileName, int leftX, int& y, bool leadingSpace);
  void SetPrinterNormal();
  void SetPrinterBold();
  // y += n lines; past the bottom limit a new page starts and y := afterBreak lines.
  void NextPrinterLine(int n, int& y, int afterBreak);
  void PrintCentered(int y, const QString& text);
  // Page width / 8 * inches, halves away from zero.
  int InchesToPrinterX(double inches) const;
  // Height of "M" in the current font + 8.
  int LineHeight();
  // Page height less half the font's signed height and one line.
  int BottomLimit();

 private:
  void PrintLine(const QString& line, int leftX, int& y);
  void InterpretLine(QString line, int leftX, int& y);
  void WrapLine(const QString& line, int leftX, int& y, int usableWidth);

  IPrintDevice& device_;
};

// The same routines on the process-wide printer.
bool PrintTextDocument(const QString& fileName, int leftX, int& y, bool leadingSpace);
void SetPrinterNormal();
void SetPrinterBold();
void NextPrinterLine(int n, int& y, int afterBreak);
void PrintCentered(int y, const QString& text);
int InchesToPrinterX(double inches);
