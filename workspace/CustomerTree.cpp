/*
 * Supplies the quotation tree with customers and their quotes, the texts of the quote nodes and
 * the decision behind OK. Customers are read in one pass over the table, while quotes are read per
 * customer number. The node text and its shortened form depend on each other through the two
 * blanks and bracket that precede the dates.
 */
#include "workspace/CustomerTree.h"

#include <algorithm>

#include "foundation/CBTable.h"
#include "foundation/DateText.h"
#include "foundation/DateTime.h"
#include "rating/TessaronCustDBO.h"

std::vector<TCustomerTreeEntry> LoadSortedCustomers(TTessaronCustDBO& store) {
  std::vector<TCustomerTreeEntry> customers;
  TCBTable& t = *store.CUSTGNRL;
  for (t.First(); !t.Eof(); t.Next()) {
    if (t.Deleted()) continue;
    // A customer whose number cannot be read is told with the rows of no quote.
    qint32 custNum = 0;
    try {
      custNum = t.ReadKey(QStringLiteral("Cust_Num"));
    } catch (const ECBDBError&) {
      // One unreadable number drops that customer only; the loop goes on with the next record.
      continue;
    }
    customers.push_back({t.GetString(QStringLiteral("Company")).trimmed(), custNum});
  }
  std::stable_sort(customers.begin(), customers.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.Name, b.Name, Qt::CaseInsensitive) < 0;
  });
  return customers;
}

std::vector<std::unique_ptr<TCustLOBInfo>> LoadCustomerQuotes(TTessaronCustDBO& store, qint32 custNum) {
  auto quotes = store.LoadQuoteRecords(custNum);
  for (auto& quote : quotes) {
    TDateTime effective = quote->Effective(), expiration = quote->Expiration();
    FixTwoDigitYear(effective);
    FixTwoDigitYear(expiration);
    quote->SetEffective(effective);
    quote->SetExpiration(expiration);
  }
  return quotes;
}

QString QuoteNodeText(const TCustLOBInfo& quote) {
  return quote.Description() + QStringLiteral(" [") + quote.Street + QLatin1Char(' ') + quote.City +
         QStringLiteral(", ") + quote.State + QLatin1Char(' ') + quote.Zip + QStringLiteral("]  (") +
         DateToStr(quote.Effective()) + QStringLiteral(" - ") + DateToStr(quote.Expiration()) + QLatin1Char(')');
}

QString QuoteNodeShown(const QString& nodeText, const QFontMetrics& metrics, int room) {
  // The last match is taken because a description or address may itself contain two blanks and a
  // bracket.
  const int split = nodeText.lastIndexOf(QStringLiteral("  ("));
  if (split < 0 || metrics.horizontalAdvance(nodeText) <= room) return nodeText;
  const QString dates = nodeText.mid(split);
  // The width of the dates is set aside first, and only the rest of the room is left for the
  // shortened part.
  return metrics.elidedText(nodeText.left(split), Qt::ElideRight, room - metrics.horizontalAdvance(dates)) + dates;
}

TQuoteResolution ResolveQuote(bool quoteSelected, int quoteCount) {
  // Tested first, so a single quote is taken even when only its customer is selected. With three
  // quotes and the customer selected, the result is index 0 and the window stays open.
  if (quoteCount == 1) return {0, true};
  if (quoteSelected) return {-1, true};
  return {quoteCount > 0 ? 0 : -1, false};
}
