#pragma once
// How a form prints with settings: offsets in inches, a scale, fields only, and a "Y" or
// "N" entry per page.
#include <QString>
#include <QStringList>

class FormPrintSettings {
 public:
  double XOffset = 0;
  double YOffset = 0;
  double Scale = 1.0;
  bool FieldsOnly = false;
  QStringList Pages;

  // Every existing entry (the list is not resized).
  void SetAll(bool selected);
  // Page n, 1-based; ignored out of range.
  void SetPage(int n, bool selected);
  bool IsSelected(int n) const;
  bool AllSelected() const;
};
