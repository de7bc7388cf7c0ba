/*
 * Checks the conversion of edit masks to Qt input masks by comparing strings.
 */
#include <gtest/gtest.h>

#include "controls/DateUtil.h"
#include "controls/EditMask.h"

TEST(EditMask, DelphiPicturesBecomeQtMasks) {
  struct Case {
    const char* mask;
    const char* qt;
  };
  // An optional digit 9 becomes 0 and a required digit 0 becomes 9; the last field gives the blank
  // character, with _ when absent.
  const Case cases[] = {
      {"999-999-999/999;1;_", "000-000-000/000;_"},
      {"000-00-0000;1; ", "999-99-9999; "},
      {"LL;0;*", "AA;*"},
      {">aaa<cc", ">nnn<xx;_"},
      {"\\9\\L0", "\\9L9;_"},
      {"<>NX-0", "!\\N\\X-9;_"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QtInputMask(QString::fromLatin1(c.mask)), QString::fromLatin1(c.qt)) << c.mask;
}

TEST(EditMask, DateMasksShowSeparatorsAndBlanks) {
  EXPECT_EQ(QtInputMask(QStringLiteral("!99/99/9999;1; ")), QStringLiteral("00/00/0000; "));
  EXPECT_EQ(QtInputMask(kit::DefDateMask(QLatin1Char(' '), false)), QStringLiteral("00/00/00; "));
}
