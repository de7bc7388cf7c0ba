#pragma once
// A value an edit-with-button refuses ("Invalid file name - %s").
#include "foundation/Exception.h"

class EComboEditError : public Exception {
 public:
  using Exception::Exception;
};
