#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "WidgetTestApp.h"
#include "controls/ColorConvert.h"
#include "controls/TVKEdit.h"

class TVKEdit : public ::testing::Test, WithWidgetTestApp {
 protected:
  TVKEdit() {
    edit.resize(120, 22);
    edit.SetBorderColor(10132122);
    edit.SetCueBannerText(QStringLiteral("Password"));
    edit.SetCueBannerActive(true);
    edit.show();
  }
  // Pixels of the cue's grey inside the edit.
  int greyPixels() {
    const QImage shot = edit.grab().toImage();
    int n = 0;
    for (int y = 2; y < shot.height() - 2; ++y)
      for (int x = 2; x < shot.width() - 2; ++x) n += shot.pixel(x, y) == qRgb(0x80, 0x80, 0x80);
    return n;
  }
  ::TTVKEdit edit;
};

TEST_F(TVKEdit, CueShowsOnlyWhileEmptyAndActiveWithText) {
  EXPECT_EQ(edit.CueBannerFont().family(), QStringLiteral("Arial"));
  EXPECT_FALSE(edit.Ctl3D());
  EXPECT_TRUE(edit.CueShown());
  EXPECT_GT(greyPixels(), 0);
  edit.setText(QStringLiteral("x"));
  EXPECT_FALSE(edit.CueShown());
  EXPECT_EQ(greyPixels(), 0);
  edit.clear();
  edit.SetCueBannerText(QStringLiteral(" \t "));
  EXPECT_FALSE(edit.CueShown());
  edit.SetCueBannerText(QStringLiteral("User ID"));
  edit.SetCueBannerActive(false);
  EXPECT_FALSE(edit.CueShown());
  EXPECT_EQ(greyPixels(), 0);
}

TEST_F(TVKEdit, BorderColourAndPasswordStars) {
  const QImage shot = edit.grab().toImage();
  EXPECT_EQ(shot.pixel(0, 0), qRgb(0x9a, 0x9a, 0x9a));
  EXPECT_EQ(shot.pixel(119, 21), qRgb(0x9a, 0x9a, 0x9a));
  edit.SetPasswordChar(QLatin1Char('*'));
  edit.setText(QStringLiteral("abc"));
  EXPECT_EQ(edit.displayText(), QStringLiteral("***"));
  EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}

TEST_F(TVKEdit, TextScrolledFarIsNotRepaintedFromTheLeft) {
  // A long text scrolled to its end: the start of the text must not be painted over it.
  edit.SetCueBannerActive(false);
  edit.setText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"));
  edit.setCursorPosition(int(edit.text().size()));
  const QImage shot = edit.grab().toImage();
  // The narrow i's alone are in view: no column near the left is filled as a W would be.
  int darkest = 0;
  for (int x = 3; x < 12; ++x) {
    int dark = 0;
    for (int y = 3; y < 19; ++y) dark += qGray(shot.pixel(x, y)) < 128;
    darkest = std::max(darkest, dark);
  }
  EXPECT_LT(darkest, 14);
}
