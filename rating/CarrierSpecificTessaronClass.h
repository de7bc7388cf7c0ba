#pragma once
// A class of one carrier's own rating; it rates as any other class.
#include "rating/TessaronClass.h"

class TCarrierSpecificTessaronClass : public TTessaronClass {
 public:
  using TTessaronClass::TTessaronClass;
};
