/*
 * Draws a quote's rating worksheet from top to bottom: letterhead, policyholder, criteria,
 * classes, premiums, total and, where the plan asks for it, the down payment. Print stores the
 * canvas, the output and the page width in members and sets y_ to 0; the helpers draw at y_ and
 * move it down through NextLine, so they need Print to have set these first. NextLine covers both
 * kinds of output: a printer advances y_ itself, while on a plain canvas the line height is
 * measured and the pages are broken here.
 */
#include "rating/RatingWorksheet.h"

#include <algorithm>

#include "foundation/AgencyInformation.h"
#include "foundation/MoneyFormat.h"
#include "foundation/Rounding.h"
#include "rating/DownPaySchedule.h"
#include "rating/MultiEntryTessaronClass.h"
#include "rating/OutputInfo.h"
#include "rating/PrintServices.h"
#include "rating/QuoteDataItems.h"
#include "rating/QuoteError.h"
#include "rating/QuoteWorksheet.h"
#include "rating/TessaronQuote.h"

namespace {

const QString FontName = QStringLiteral("Times New Roman");
constexpr int BodySize = 10;

}  // namespace

qint64 TRatingWorksheet::Deposit(qint64 total, double percent) {
  // In hundredths of a percent: 110 at 50% is 55 exactly, where 110 * 0.01 * 50 in
  // floating point lies just above it and would round up to 56.
  const qint64 hundredths = RoundHalfAway64(percent * 100);
  // Formed in 64 bits, since a large 32-bit total times 10000 would not fit in 32.
  const qint64 product = total * hundredths;
  // Rounds any fraction up to the next whole dollar: 111 at 50% gives 555000, which is 55 with a
  // remainder, so 56. A negative product has no positive remainder and is cut towards zero, which
  // is upwards as well.
  return product / 10000 + (product % 10000 > 0 ? 1 : 0);
}

// Columns are numbered from 1 to 7, while the vector starts at 0.
int TRatingWorksheet::Column(int number) const { return quote_.Worksheet().Columns()[number - 1]; }

void TRatingWorksheet::Font(int size, bool bold, bool italic) {
  canvas_->SetFontSize(size);
  canvas_->SetFontStyle(bold, italic);
}

void TRatingWorksheet::NextLine(int lines) {
  if (!notPrinter_) {
    output_.Printer->NextPrinterLine(lines, y_, 1);
    return;
  }
  // The height is that of the font set at this moment, so calling Font before or after NextLine
  // changes the spacing on a plain canvas.
  const int lineHeight = canvas_->TextHeight(QStringLiteral("M")) + 8;
  y_ += lines * lineHeight;
  // A line that would pass the foot starts the next page of the same size.
  if (output_.NewPage && output_.PageHeight > 0 && y_ + lineHeight > output_.PageHeight) {
    output_.NewPage();
    y_ = lineHeight;
    // A page break among the classes repeats the column headings, then moves below them so that
    // the next row does not overprint them.
    if (inClasses_) {
      PrintClassHeadings();
      NextLine(1);
    }
  }
}

void TRatingWorksheet::Centered(const QString& text) {
  // Measures with the current font, so the font must be set before the call.
  canvas_->TextOut((width_ - canvas_->TextWidth(text)) / 2, y_, text);
}

void TRatingWorksheet::Print(IOutputCanvas& canvas, int pageWidth, bool notPrinter, const TWorksheetOutput& output) {
  // Checked before anything is drawn, because NextLine and the waiver text use the printer without
  // asking again.
  if (!notPrinter && !output.Printer) throw EQuoteError(QStringLiteral("The worksheet has no printer to print on."));
  canvas_ = &canvas;
  output_ = output;
  notPrinter_ = notPrinter;
  width_ = pageWidth;
  y_ = 0;
  // Must come before any drawing: Column, FitTextToColumn and PrintLines all work from these
  // positions.
  quote_.Worksheet().SetupWorksheetColumns(pageWidth);
  const TPremiumAmounts& amounts = quote_.Amounts();
  // The amounts are aligned in a width taken from the longer of the two premiums plus 3: a largest
  // premium of 12345 gives 5 + 3 = 8 digits.
  quote_.Worksheet().SetAmountWidth(int(QString::number(std::max(amounts.TotalPremium, amounts.MinimumPremium)).size()) +
                                 3);
  canvas.SetFontName(FontName);

  PrintLetterhead();

  Font(BodySize, true, false);
  canvas.TextOut(Column(1), y_, QStringLiteral("Policyholder's Name:"));
  Font(BodySize, false, false);
  canvas.TextOut(Column(2), y_, quote_.Customer().Company().trimmed());
  canvas.TextOut(Column(5), y_,
                 QStringLiteral("Effective: ") + FormatDateTime(QStringLiteral("mm/dd/yyyy"), quote_.EffectiveDate()) +
                     QStringLiteral("  Quoted: ") + FormatDateTime(QStringLiteral("mm/dd/yyyy"), today_));

  NextLine(2);
  Font(BodySize, false, true);
  canvas.TextOut(Column(1), y_, QStringLiteral("Factors and Rating Criteria:"));
  Font(BodySize, false, false);
  NextLine(2);
  // The callback ignores its argument because PrintLines is handed y_ itself, which NextLine
  // moves. Passing any other variable would draw all the lines at one height.
  const auto advance = [this](int&) { NextLine(1); };
  TWorksheetLines criteria;
  quote_.AddRatingFactorLines(criteria);
  quote_.Worksheet().PrintLines(criteria, canvas, advance, y_);
  NextLine(1);

  PrintClasses();

  NextLine(1);
  Font(BodySize, false, true);
  canvas.TextOut(Column(1), y_, QStringLiteral("Estimated Premiums and Adjustments:"));
  Font(BodySize, false, false);
  NextLine(2);
  TWorksheetLines premiums;
  quote_.AddPremiumLines(premiums);
  quote_.Worksheet().PrintLines(premiums, canvas, advance, y_);
  NextLine(2);

  Font(14, true, false);
  Centered(QStringLiteral("Your Total Estimated Cost is: ") + FormatDollars(amounts.TotalPremium));

  if (quote_.PlanProfile().WKSHT_DOWN) PrintDownPayment();

  // The waiver text goes to a printer only; a plain canvas ends with the total or the down
  // payment.
  if (!notPrinter_) {
    Font(BodySize, false, true);
    NextLine(3);
    const QString waiver =
        quote_.Context().ProgramFolder + QStringLiteral("docs/") + quote_.PlanProfile().Waiver_nam.trimmed() +
        QStringLiteral(".txt");
    output_.Printer->PrintTextDocument(waiver, 1, y_, 0);
  }
}

void TRatingWorksheet::PrintLetterhead() {
  // A quote without output information prints empty title lines, so the rest of the letterhead
  // keeps its place.
  const TOutputInfo output = quote_.OutputInfo() ? *quote_.OutputInfo() : TOutputInfo();
  Font(14, false, false);
  NextLine(1);
  Font(14, true, false);
  Centered(output.S_FIELD1_1);
  Font(12, true, false);
  NextLine(1);
  Centered(output.S_FIELD2_1);
  NextLine(1);

  Font(BodySize, true, true);
  const TAgencyInformation* agency = DataItemAgency();
  // Stands in when there is no agency. It is a named local because profile refers to it until the
  // end of the method.
  const TAgencyInformation none;
  const TAgencyInformation& profile = agency ? *agency : none;
  Centered(profile.Name);
  // The only optional line: without an Attn text the letterhead is one line shorter instead of
  // showing a gap.
  if (!profile.Attn.trimmed().isEmpty()) {
    NextLine(1);
    Centered(profile.Attn);
  }
  NextLine(1);
  Centered(profile.Street);
  NextLine(1);
  Centered(profile.City + QStringLiteral(", ") + profile.State + QStringLiteral("  ") + profile.Zip);
  NextLine(1);
  Font(BodySize, false, false);
  Centered(QStringLiteral("Phone: ") + profile.Phone + QStringLiteral("  Fax: ") + profile.Fax);
  NextLine(3);
}

void TRatingWorksheet::PrintClasses() {
  Font(BodySize, false, true);
  canvas_->TextOut(Column(1), y_, QStringLiteral("Classifications and Related Information:"));
  Font(BodySize, false, false);
  NextLine(2);
  PrintClassHeadings();
  NextLine(1);
  // Raised only after the first headings are drawn, so that a page break before them does not
  // print them twice, and lowered after the last class so that later sections do not repeat them.
  inClasses_ = true;
  TActiveClassList& classes = quote_.GetActiveClasses();
  for (int i = 0; i < classes.Count(); ++i) PrintClass(*classes[i]);
  inClasses_ = false;
}

// Draws at y_ without moving it, so the caller advances. It ends in the regular font, because
// NextLine may call it between two class rows.
void TRatingWorksheet::PrintClassHeadings() {
  Font(BodySize, true, false);
  canvas_->TextOut(Column(1), y_, QStringLiteral("Class Code and Description:"));
  canvas_->TextOut(Column(3), y_, QStringLiteral("Payroll:"));
  canvas_->TextOut(Column(5), y_, QStringLiteral("Rate:"));
  canvas_->TextOut(Column(6), y_, QStringLiteral("Empl:"));
  canvas_->TextOut(Column(7), y_, QStringLiteral("Premium:"));
  Font(BodySize, false, false);
}

void TRatingWorksheet::PrintClass(TTessaronClass& item) {
  QString description = quote_.Worksheet().FitTextToColumn(item.Code + QStringLiteral(" - ") + item.GetDisplayPhrase(), *canvas_);
  // The fitted text is empty when not even one character is narrow enough; the first character of
  // the code then still marks the row.
  if (description.isEmpty()) description = item.Code.left(1);
  canvas_->TextOut(Column(1), y_, description);
  const qint32 payroll = item.GetPayroll();
  // A payroll of 0 is shown as words, not as an amount.
  canvas_->TextOut(Column(3), y_, payroll == 0 ? QStringLiteral("$ If Any") : FormatDollars(payroll));
  canvas_->TextOut(Column(5), y_, QString::number(item.CarrierRate, 'f', 2));
  canvas_->TextOut(Column(6), y_, QStringLiteral("   ") + QString::number(item.Employees));
  canvas_->TextOut(Column(7), y_, FormatDollars(item.GetPremium()));
  NextLine(1);

  const auto* multi = dynamic_cast<const TMultiEntryTessaronClass*>(&item);
  // An ordinary class is done after its one row; only a multi-entry class goes on to list its
  // entries.
  if (!multi) return;
  for (int entry = 1; entry <= multi->GetEntryCount(); ++entry) {
    const qint32 entryPayroll = multi->GetEntryPayroll(entry);
    // Entries without a positive payroll take no line at all.
    if (entryPayroll <= 0) continue;
    const QStringList label = multi->GetEntryLabelLines(entry);
    canvas_->TextOut(Column(1), y_, QStringLiteral("  ") + label[0]);
    canvas_->TextOut(Column(3), y_, FormatDollars(entryPayroll));
    canvas_->TextOut(Column(5), y_, QString::number(quote_.FindFactorValue(1, entry), 'f', 4));
    canvas_->TextOut(Column(6), y_, QStringLiteral("  ---"));
    // Stays 0 when no payroll item carries this entry's index; if several do, the last one counts.
    qint32 entryPremium = 0;
    for (const TTessaronPayrollItem& payrollItem : multi->Items)
      if (payrollItem.Index == entry) entryPremium = payrollItem.Premium;
    canvas_->TextOut(Column(7), y_, FormatDollars(entryPremium));
    NextLine(1);
    // The second label line gets a row of its own, indented further, only when it holds text.
    if (!label[1].isEmpty()) {
      canvas_->TextOut(Column(1), y_, QStringLiteral("       ") + label[1]);
      NextLine(1);
    }
  }
}

void TRatingWorksheet::PrintDownPayment() {
  NextLine(1);
  Font(BodySize, false, false);
  const qint32 total = quote_.Amounts().TotalPremium;
  // Without a schedule, or without a row for this total, row is null and the last branch below
  // decides the text.
  const TDownPayInfo* row = quote_.DownPaySchedule() ? quote_.DownPaySchedule()->FindRow(double(total)) : nullptr;
  QString text;
  // Any percentage other than 100 names the deposit, the fee and the installments. A total of 1001
  // at 25% gives a deposit of 251, as Deposit rounds 250.25 up.
  if (row && row->Percent != 100) {
    text = QString::number(row->Percent, 'f', 2).trimmed() + QStringLiteral("% Deposit (") +
           FormatDollars(Deposit(total, row->Percent)) + QStringLiteral(") required ") + QStringLiteral("plus $") +
           QString::number(row->InstFee, 'f', 2) + QStringLiteral(" installment fee - ") +
           TDownPaySchedule::GetInstallmentText(*row);
  } else if (row) {
    text = QStringLiteral("100% Deposit Required (no installments available)");
  } else {
    // No schedule row applies: the line is set larger and shows either full payment or the quote's
    // own down payment figure.
    Font(14, true, false);
    text = quote_.IsPaidInFull()
               ? QStringLiteral("Full Payment of Premium Required")
               : QStringLiteral("Down Payment: ") + FormatDollars(quote_.GetDownPaymentText().toLongLong());
  }
  Centered(text);
}
