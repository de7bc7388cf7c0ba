#pragma once
// An insurance form open on a quote, as the quote fills it field by field.
#include <QString>

class IAcordFormTarget {
 public:
  virtual ~IAcordFormTarget() = default;
  // Sets the named field's value and read-only flag; false when the form has no such field.
  virtual bool SetField(const QString& name, const QString& value, bool readOnly) = 0;
};
