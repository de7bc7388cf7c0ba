#pragma once
// Raised by a quote for a request it cannot serve.
#include "foundation/Exception.h"

class EQuoteError : public Exception {
 public:
  using Exception::Exception;
};
