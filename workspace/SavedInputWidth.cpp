#include "workspace/SavedInputWidth.h"

#include "rating/ControlSpec.h"
#include "workspace/StoredTextCheck.h"

void BindSavedInput(QLineEdit& edit, const TControlSpec& spec, TCBTable* controlValues) {
  // (A validator narrower than a mask would refuse every key: the mask's text is whole.)
  if (spec.DataField < 1 || spec.Kind() == TInputKind::MaskEdit) return;
  BindToStoredWidth(edit, {{controlValues, QStringLiteral("TEXT")}});
}
