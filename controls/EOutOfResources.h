#pragma once
// A picture that could be read but not made into one to draw: "Out of resources".
#include "foundation/Exception.h"

class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};
