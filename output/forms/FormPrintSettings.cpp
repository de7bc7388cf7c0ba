/*
 * Keeps the page choice as "Y" or "N" entries in a list that the caller sizes; page n is entry n -
 * 1.
 */
#include "output/forms/FormPrintSettings.h"

namespace {
QString Mark(bool selected) { return selected ? QStringLiteral("Y") : QStringLiteral("N"); }
}  // namespace

void FormPrintSettings::SetAll(bool selected) {
  for (QString& entry : Pages) entry = Mark(selected);
}

void FormPrintSettings::SetPage(int n, bool selected) {
  if (n >= 1 && n <= Pages.size()) Pages[n - 1] = Mark(selected);
}

bool FormPrintSettings::IsSelected(int n) const {
  // Anything but a capital "Y" counts as not selected.
  return n >= 1 && n <= Pages.size() && Pages[n - 1] == QStringLiteral("Y");
}

// An empty list counts as all selected.
bool FormPrintSettings::AllSelected() const {
  for (const QString& entry : Pages)
    if (entry != QStringLiteral("Y")) return false;
  return true;
}
