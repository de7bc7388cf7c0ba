/*
 * Tests one rule against the current values of its fields and picks the field the user should be
 * sent to. Offending is reset on each call, so a result must be read before the next Check.
 */
#include "output/forms/FormViewerLogic.h"

#include "foundation/AppInfo.h"
#include "output/forms/FormField.h"

bool TFormViewerLogic::Check() {
  Offending = nullptr;
  switch (Kind) {
    case AtLeastOne:
      for (TFormField* field : Fields)
        if (field->HasRuleValue()) return true;
      if (Fields.empty()) {
        if (TAppInfo* info = AppInfo())
          info->Log(QStringLiteral("FormViewer - Rule \"") + Name + QStringLiteral("\" has no fields and fails"));
        return false;
      }
      Offending = Fields.front();
      return false;
    case IfAnyThenAll: {
      bool any = false;
      for (TFormField* field : Fields) {
        if (field->HasRuleValue()) any = true;
        else if (!Offending) Offending = field;
      }
      // With A filled and B and C empty, any is true and Offending is B, so the rule fails. All
      // empty also holds, but an empty field was noted on the way and has to be cleared.
      if (!any || !Offending) {
        Offending = nullptr;
        return true;
      }
      return false;
    }
    default:
      // Kind is a plain int, so a value other than 0 and 1 ends here: the rule fails without an
      // offending field.
      return false;
  }
}

QString TFormViewerLogic::KindText() const {
  return Kind == AtLeastOne
             ? QStringLiteral("At least one of the following fields must have a value:")
             : QStringLiteral("If any of the following fields have a value you must complete the other fields in the list:");
}
