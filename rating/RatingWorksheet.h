#pragma once
// The rating worksheet: the quote's one-page summary for the customer (letterhead,
// policyholder and dates, rating criteria, classes, premium lines, total, down payment
// and, on the printer, the plan's waiver text), drawn on any canvas from its top.
#include <QString>
#include <functional>

#include "foundation/DateTime.h"

class IOutputCanvas;
class IPrinterOutput;
class TTessaronClass;
class TTessaronQuote;

// Where the worksheet goes beside its canvas.
struct TWorksheetOutput {
  // The printer path: the open printer document (its line advance and page breaks, and
  // the waiver text).
  IPrinterOutput* Printer = nullptr;
  // A page of its own: its height, and the hook that starts a new page of the same size
  // on the same canvas. A line that would pass the foot goes to the new page; without a
  // hook (or a height of 0) the page never breaks.
  int PageHeight = 0;
  std::function<void()> NewPage;
};

class TRatingWorksheet {
 public:
  TRatingWorksheet(TTessaronQuote& quote, TDateTime today) : quote_(quote), today_(today) {}

  void Print(IOutputCanvas& canvas, int pageWidth, bool notPrinter, const TWorksheetOutput& output);

  // Deposit of a schedule row: total x percentage / 100, up to the next whole dollar,
  // worked in whole numbers (the percentage in hundredths).
  static qint64 Deposit(qint64 total, double percent);

 private:
  void NextLine(int lines);
  void Centered(const QString& text);
  void Font(int size, bool bold, bool italic);
  void PrintLetterhead();
  void PrintClasses();
  void PrintClassHeadings();
  void PrintClass(TTessaronClass& item);
  void PrintDownPayment();
  int Column(int number) const;

  TTessaronQuote& quote_;
  TDateTime today_;
  IOutputCanvas* canvas_ = nullptr;
  TWorksheetOutput output_;
  bool notPrinter_ = false;
  int width_ = 0;
  int y_ = 0;
  bool inClasses_ = false;  // a page break repeats the class headings
};
