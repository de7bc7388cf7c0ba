#pragma once
// The silent abort: ends an operation without a message (the user already saw why).
#include "foundation/Exception.h"

class EAbort : public Exception {
 public:
  EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};
