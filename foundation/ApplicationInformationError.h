#pragma once
// Failures of the application information, its settings and the agency profile.
#include "foundation/Exception.h"

class EApplicationInformationError : public Exception {
 public:
  using Exception::Exception;
};
