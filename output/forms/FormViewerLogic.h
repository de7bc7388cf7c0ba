#pragma once
// A field rule of a form (.lgc): at least one of its fields has a value, or when any has
// one all have.
#include <QString>
#include <vector>

class TFormField;

class TFormViewerLogic {
 public:
  enum : int { AtLeastOne = 0, IfAnyThenAll = 1 };

  QString Name;
  int Kind = AtLeastOne;
  std::vector<TFormField*> Fields;
  TFormField* Offending = nullptr;  // of the last Check

  // True when the rule holds; otherwise Offending is the field to complete (none for a
  // rule without fields, which fails for AtLeastOne and is logged).
  bool Check();
  // The message text of the rule's kind.
  QString KindText() const;
};
