#pragma once
// The e-mail of a quote: its subject and the three lines of its message text.
#include <QString>
#include <QStringList>

class TTessaronQuote;

inline const QString kQuoteEmailSubject = QStringLiteral("Estimated Workers Compensation Quotation");

// "To: " + the customer's first name; the total and the agency's phone with the reader
// note; "If you don't already have it, go to " + the reader's download address, left out
// when no address is set.
QStringList QuoteEmailLines(const TTessaronQuote& quote, const QString& agencyPhone, const QString& readerURL);
