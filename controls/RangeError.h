#pragma once
// A value outside the range a control allows.
#include "foundation/Exception.h"

class ERangeError : public Exception {
 public:
  using Exception::Exception;
};
