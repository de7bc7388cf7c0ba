#include <gtest/gtest.h>

#include "web/webmacro/ui/MacroBrowserKeys.h"

namespace {

struct KeyCase {
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* focusedTag;
  bool swallowed;
};

}  // namespace

// History keys never reach the page; Backspace edits in a field and is kept from the page
// (where it would go back) anywhere else; other keys pass.
TEST(MacroBrowserKeys, OnlyHistoryNavigationIsKeptFromThePage) {
  const KeyCase cases[] = {
      {Qt::Key_Left, Qt::AltModifier, "BODY", true},
      {Qt::Key_Right, Qt::AltModifier, "INPUT", true},
      {Qt::Key_Back, Qt::NoModifier, "TEXTAREA", true},
      {Qt::Key_Forward, Qt::NoModifier, "", true},
      {Qt::Key_Backspace, Qt::NoModifier, "BODY", true},
      {Qt::Key_Backspace, Qt::NoModifier, "", true},
      {Qt::Key_Backspace, Qt::NoModifier, "SELECT", true},
      {Qt::Key_Backspace, Qt::NoModifier, "INPUT", false},
      {Qt::Key_Backspace, Qt::NoModifier, "textarea", false},
      {Qt::Key_Left, Qt::NoModifier, "BODY", false},
      {Qt::Key_A, Qt::NoModifier, "INPUT", false},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(MacroBrowserSwallowsKey(c.key, c.modifiers, QString::fromLatin1(c.focusedTag)), c.swallowed)
        << "key " << c.key << " in " << c.focusedTag;
}
