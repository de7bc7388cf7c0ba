/*
 * Treats a masked edit's text as empty unless it holds at least one letter or digit.
 */
#include "controls/MaskedText.h"

#include <QLineEdit>
#include <algorithm>

QString MaskedText(const QLineEdit& edit) {
  const QString text = edit.text();
  if (edit.inputMask().isEmpty()) return text;
  const bool typed = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
  return typed ? text : QString();
}
