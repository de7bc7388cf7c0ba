#pragma once
// Every failure of the xBase table layer: a missing table, an open that fails, an
// unknown tag or field, and any table operation the engine refuses.
#include "foundation/Exception.h"

class ECBDBError : public Exception {
 public:
  using Exception::Exception;
};
