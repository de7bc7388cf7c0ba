#pragma once
// What the "Load Quotation" tree shows: the stored customers sorted by name, each opening
// onto its stored quotes, and which node OK settles on.
#include <QFontMetrics>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "rating/CustLOBInfo.h"

class TTessaronCustDBO;

struct TCustomerTreeEntry {
  QString Name;  // the trimmed company
  qint32 CustNum = 0;
};

// The live rows of CUSTGNRL, sorted by name (without regard to case; equal names keep
// table order).
std::vector<TCustomerTreeEntry> LoadSortedCustomers(TTessaronCustDBO& store);
// The live quote headers of the customer in table order, every text trimmed and both dates
// through the two-digit-year correction.
std::vector<std::unique_ptr<TCustLOBInfo>> LoadCustomerQuotes(TTessaronCustDBO& store, qint32 custNum);
// Description [Street City, State Zip]  (effective - expiration), dates in the short format.
QString QuoteNodeText(const TCustLOBInfo& quote);
// The quote node's text as a row of the given room shows it: whole when it fits, else the
// description and address shortened with "…" and the dates kept, so two quotes of one
// customer still tell apart.
QString QuoteNodeShown(const QString& nodeText, const QFontMetrics& metrics, int room);

// Where OK in load mode leaves the tree: the quote to select (-1: the selection stays) and
// whether the window closes.
struct TQuoteResolution {
  int SelectQuote = -1;
  bool Close = false;
};
// quoteSelected: a quote node (not its customer) is the selection; quoteCount: the
// customer's quotes. One quote is taken at once; a customer with none or several gets
// its first selected and the window waits; a chosen quote is taken.
TQuoteResolution ResolveQuote(bool quoteSelected, int quoteCount);
