/*
 * Builds the message text from the customer, the stored total and the caller's contact details.
 * Nothing is rated here, so the quote must already carry its premium.
 */
#include "workspace/QuoteEmail.h"

#include "foundation/MoneyFormat.h"
#include "rating/TessaronQuote.h"

QStringList QuoteEmailLines(const TTessaronQuote& quote, const QString& agencyPhone, const QString& readerURL) {
  // The second entry is one long line: a total of 12345 reads "premium is $12,345.  Please contact
  // me at " and the phone follows.
  QStringList lines{QStringLiteral("To: ") + quote.Customer().FirstName(),
                    QStringLiteral("Your quote for Workers Compensation Insurance is attached to this email.  The "
                                   "total estimated premium is ") +
                        FormatDollars(quote.Amounts().TotalPremium) + QStringLiteral(".  Please contact me at ") +
                        agencyPhone +
                        QStringLiteral(" if you have any questions.  Thank you.NOTE: The attached quote requires the "
                                       "FREE Adobe Acrobat Reader to view.")};
  // Without an address the line would send the customer nowhere.
  if (!readerURL.trimmed().isEmpty())
    lines << QStringLiteral("If you don't already have it, go to ") + readerURL.trimmed();
  return lines;
}
