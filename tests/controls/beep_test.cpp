/*
 * Counts beeps through a replaced beep function: the "x" in "1x" beeps once, "y" stays silent
 * after SetBeepOnError(false), and the saved function is put back.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "WidgetTestApp.h"
#include "controls/Beep.h"
#include "controls/CurrencyEdit.h"

TEST(Beep, TheNumericEditBeepsThroughTheReplaceableFunction) {
  KIT_REQUIRE_WIDGETS();
  int beeps = 0;
  const auto saved = kit::SetBeepFunction([&] { ++beeps; });
  TCurrencyEdit edit;
  edit.show();
  edit.setFocus();
  typeText(&edit, "1x");
  EXPECT_EQ(beeps, 1);
  edit.SetBeepOnError(false);
  typeText(&edit, "y");
  EXPECT_EQ(beeps, 1);
  kit::SetBeepFunction(saved);
}
