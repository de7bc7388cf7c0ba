#pragma once
// One page of a loaded form: every graphic in drawing order, and its fields in the order
// they were added.
#include <memory>
#include <vector>

#include "output/forms/FormField.h"
#include "output/forms/FormGraphic.h"

class TFormPage {
 public:
  std::vector<std::unique_ptr<TFormGraphic>> Graphics;
  std::vector<TFormField*> Fields;
};
