/*
 * Compares the focused tag without regard to case; an empty tag counts as no field, so Backspace
 * is then kept from the page.
 */
#include "web/webmacro/ui/MacroBrowserKeys.h"

bool MacroBrowserSwallowsKey(int key, Qt::KeyboardModifiers modifiers, const QString& focusedTag) {
  if (key == Qt::Key_Back || key == Qt::Key_Forward) return true;
  if ((key == Qt::Key_Left || key == Qt::Key_Right) && modifiers.testFlag(Qt::AltModifier)) return true;
  if (key != Qt::Key_Backspace) return false;
  const QString tag = focusedTag.toUpper();
  return tag != QLatin1String("INPUT") && tag != QLatin1String("TEXTAREA");
}
