#pragma once
// A picture that cannot be read: "Invalid bitmap image", "Unsupported bitmap image".
#include "foundation/Exception.h"

class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};
