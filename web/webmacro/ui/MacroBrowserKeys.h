#pragma once
// The keys the macro window keeps from its page: those that would leave the page through
// the browser's history while a script works on it.
#include <QString>
#include <Qt>

// Alt+Left, Alt+Right and the Back and Forward keys always; Backspace only when the focused
// element (its tag given) is no INPUT or TEXTAREA, so that in a field it still edits.
bool MacroBrowserSwallowsKey(int key, Qt::KeyboardModifiers modifiers, const QString& focusedTag);
// Backspace is the one key whose answer depends on the focused element.
inline bool MacroBrowserKeyNeedsFocus(int key) { return key == Qt::Key_Backspace; }
