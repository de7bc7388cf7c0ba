#pragma once
// A failure of the quote store that is not the xBase layer's own (numbers, journal).
#include <QList>

#include "foundation/Exception.h"

class EQuoteStoreError : public Exception {
 public:
  using Exception::Exception;
};

// The rows of an interrupted save could not be put back for want of space (a full disk):
// until they are, the quotes named cannot be read or saved; every other quote can.
class EQuoteSaveNotUndone : public EQuoteStoreError {
 public:
  EQuoteSaveNotUndone(const QString& message, QList<qint32> quotes)
      : EQuoteStoreError(message), quotes_(std::move(quotes)) {}
  const QList<qint32>& Quotes() const { return quotes_; }

 private:
  QList<qint32> quotes_;
};
