// The quote's lines of the rating worksheet.
#include "foundation/MoneyFormat.h"
#include "rating/PrintServices.h"
#include "rating/TessaronQuote.h"

void TTessaronQuote::AddCriteriaLine(TWorksheetLines& lines, const QString& label, const QString& text) const {
  TWorksheetLine line;
  line.LineKind = TWorksheetLine::Criteria;
  line.Label = label;
  line.Text = text;
  lines.push_back(line);
}

void TTessaronQuote::AddPremiumLine(TWorksheetLines& lines, const QString& label, qint32 amount) const {
  TWorksheetLine line;
  line.LineKind = TWorksheetLine::Premium;
  line.Label = label;
  line.Amount = amount;
  lines.push_back(line);
}

QString TTessaronQuote::OptionalText(const QString& value) {
  const QString trimmed = value.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

QStringList TTessaronQuote::SplitPartTwoLimits(const QString& text) {
  const int first = text.indexOf(QLatin1Char('/'));
  if (first < 0) return {text, QString(), QString()};
  const int second = text.indexOf(QLatin1Char('/'), first + 1);
  if (second < 0) return {text.left(first), text.mid(first + 1), QString()};
  return {text.left(first), text.mid(first + 1, second - first - 1), text.mid(second + 1)};
}

void TTessaronQuote::AddRatingFactorLines(TWorksheetLines&) {}

void TTessaronQuote::AddTerrorismLines(TWorksheetLines& lines) const {
  if (TerrorismForeign != 0)
    AddPremiumLine(lines,
                   TerrorismDomestic != 0 ? QStringLiteral("Foreign Terrorism Charge:")
                                          : QStringLiteral("Terrorism Charge:"),
                   TerrorismForeign);
  if (TerrorismDomestic != 0) AddPremiumLine(lines, QStringLiteral("Domestic Terrorism Charge:"), TerrorismDomestic);
}

void TTessaronQuote::AddPremiumLines(TWorksheetLines& lines) {
  const auto notDefault = [](const TInputControl* list) { return !IsDefaultSelection(list); };
  AddPremiumLine(lines, QStringLiteral("Total Manual Premium:"), ManualPremium);
  if (notDefault(lstPartTwo)) AddPremiumLine(lines, QStringLiteral("Premium for Inc. Part Two Limits:"), PartTwoPremium);
  if (PartTwoBalance > 0) AddPremiumLine(lines, QStringLiteral("Part Two Balance To Minimum:"), PartTwoBalance);
  AddPremiumLine(lines, QStringLiteral("Unmodified Premium:"), UnmodifiedPremium);
  if (notDefault(lstBenefits)) AddPremiumLine(lines, QStringLiteral("Benefits Deductible:"), BenefitsDeductible);
  if (notDefault(lstMedical)) AddPremiumLine(lines, QStringLiteral("Medical Deductible:"), MedicalDeductible);
  if (lstMerit && MeritAdjustment != 0) AddPremiumLine(lines, QStringLiteral("Merit Rate Adjustment:"), MeritAdjustment);
  if (EditValue(txtExpMod, 1) != 1) AddPremiumLine(lines, QStringLiteral("Experience Modification:"), ExpModAmount);
  if (txtScheduleMod && EditValue(txtScheduleMod, 0) != 0)
    AddPremiumLine(lines, QStringLiteral("Schedule Modification:"), ScheduleMod);
  AddPremiumLine(lines, QStringLiteral("Total Modified Premium:"), ModifiedPremium);
  if (BalanceToMinimum > 0) AddPremiumLine(lines, QStringLiteral("Amount Required to Balance to Min:"), BalanceToMinimum);
  AddPremiumLine(lines, QStringLiteral("Total Estimated Standard Premium:"), StandardPremium);
  if (EditValue(txtARAP, 0) != 0) AddPremiumLine(lines, QStringLiteral("ARAP:"), ARAPAmount);
  if (PremiumDiscount != 0) AddPremiumLine(lines, QStringLiteral("Premium Discount:"), PremiumDiscount);
  AddPremiumLine(lines, QStringLiteral("Expense Constant:"), ExpenseConstant);
  if (Assessment != 0) AddPremiumLine(lines, PlanProfile.ASSESS_NAM.trimmed() + QStringLiteral(":"), Assessment);
  AddPremiumLine(lines, QStringLiteral("Total Estimated Annual Premium:"), TotalPremium);
}

QString TTessaronQuote::FitTextToColumn(const QString& text, const IOutputCanvas& canvas) const {
  const int room = WorksheetColumnsX[2] - WorksheetColumnsX[0];
  QString fitted = text;
  while (!fitted.isEmpty() && canvas.TextWidth(fitted) >= room) fitted.chop(1);
  return fitted;
}

void TTessaronQuote::PrintWorksheetLines(const TWorksheetLines& lines, IOutputCanvas& canvas, IPrinterOutput* printer,
                                         int& y) const {
  const int amountColumn = WorksheetColumnsX[5];
  const int numberRight =
      amountColumn + canvas.TextWidth(QStringLiteral("$")) + canvas.TextWidth(QString(WorksheetAmountWidth, QLatin1Char('9')));
  for (const TWorksheetLine& line : lines) {
    canvas.SetFontStyle(true, false);
    canvas.TextOut(WorksheetColumnsX[0], y, line.Label);
    canvas.SetFontStyle(false, false);
    if (line.LineKind == TWorksheetLine::Criteria) {
      canvas.TextOut(WorksheetColumnsX[1], y, line.Text);
    } else {
      const QString number = FormatIntWithCommas(line.Amount);
      canvas.TextOut(amountColumn, y, QStringLiteral("$"));
      canvas.TextOut(numberRight - canvas.TextWidth(number), y, number);
    }
    if (printer)
      printer->NextPrinterLine(1, y, 1);
    else
      y += canvas.TextHeight(QStringLiteral("M")) + 8;
  }
}

void TTessaronQuote::SetWorksheetFont(IOutputCanvas& canvas, TWorksheetFont font) {
  canvas.SetFontStyle(font == TWorksheetFont::Bold || font == TWorksheetFont::BoldItalic,
                      font == TWorksheetFont::Italic || font == TWorksheetFont::BoldItalic);
}
