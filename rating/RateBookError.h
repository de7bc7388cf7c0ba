#pragma once
// A rate book that cannot rate the quote: a plan record or rating-factor row missing.
#include "foundation/Exception.h"

class ERateBookError : public Exception {
 public:
  using Exception::Exception;
};
