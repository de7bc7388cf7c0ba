#pragma once
// A failure of the quote store that is not the xBase layer's own (numbers, journal).
#include "foundation/Exception.h"

class EQuoteStoreError : public Exception {
 public:
  using Exception::Exception;
};
