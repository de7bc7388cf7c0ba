/*
 * Builds one row of display texts per active class. Each row borrows its class pointer, so rows
 * must not outlive the classes.
 */
#include "workspace/ClassRows.h"

#include "foundation/MoneyFormat.h"
#include "rating/TessaronQuote.h"

std::vector<TClassRow> ClassRowsOf(TTessaronQuote& quote) {
  std::vector<TClassRow> rows;
  TActiveClassList& classes = quote.GetActiveClasses();
  for (int i = 0; i < classes.Count(); ++i) {
    TTessaronClass* item = classes[i];
    // Trimming only decides which text is used: a payroll text of mere blanks gives way to one
    // made from the payroll number, any other is shown as stored.
    const QString payroll = item->GetPayrollText().trimmed().isEmpty() ? TTessaronClass::PayrollTextOf(item->GetPayroll())
                                                                       : item->GetPayrollText();
    rows.push_back({item,
                    {item->GetDisplayPhrase(), item->Code.trimmed(), payroll, QString::number(item->CarrierRate, 'f', 2),
                     FormatDollars(item->GetPremium())}});
  }
  return rows;
}

QString RemoveClassQuestion(const TTessaronClass& item) {
  return QStringLiteral("Are you sure you want to remove this class?\n\n") + item.GetDisplayPhrase();
}
