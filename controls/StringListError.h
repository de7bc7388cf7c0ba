#pragma once
// An item index outside a list: "List index out of bounds (%d)".
#include "foundation/Exception.h"

class EStringListError : public Exception {
 public:
  using Exception::Exception;
  static EStringListError OutOfBounds(int index) {
    return EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  }
};
