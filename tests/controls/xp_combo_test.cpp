/*
 * Checks a themed combo box together with the drawing helpers and the typing search that go with
 * it. The drawing tests paint into small images and read single pixels, with a white margin to
 * show anything drawn outside. The combo tests cover the style defaults, the completion of typed
 * text and the painted frame. Those that depend on focus first show the form and make it the
 * active window.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include "WidgetTestApp.h"
#include "controls/XPComboBox.h"
#include "controls/XPGraphUtil.h"

class XPComboBox : public ::testing::Test, WithWidgetTestApp {
 protected:
  XPComboBox() {
    combo.addItems({QString(), QStringLiteral("Applied For"), QStringLiteral("Sole Proprieter with No Employees")});
    combo.SetItemHeight(16);
    combo.resize(200, 21);
    form.resize(300, 100);
  }
  // Declared before the combo, so the combo is destroyed first and takes itself off its parent;
  // the form then does not try to delete it.
  QWidget form;
  TxpComboBox combo{&form};
};

namespace {

// Paints into a rectangle one pixel smaller on each side, so a 12 by 12 image has a 10 by 10 fill
// starting at (1, 1) and a border that must stay white.
QImage fill(QSize size, TFillDirection dir, int colors, QColor start = QColor(0, 0, 0), QColor end = QColor(0, 0, 255)) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  XPGraphUtil::GradientFill(p, QRect(QPoint(1, 1), size - QSize(2, 2)), start, colors, dir, end);
  return image;
}

}  // namespace

TEST(XPGraphUtil, OneColourIsASolidFill) {
  // These tests have no fixture, so each of them asks for the application itself.
  widgetTestApp();
  const QImage image = fill(QSize(12, 12), TFillDirection::fdTopToBottom, 1, QColor(10, 20, 30));
  EXPECT_EQ(image.pixel(1, 1), qRgb(10, 20, 30));
  EXPECT_EQ(image.pixel(10, 10), qRgb(10, 20, 30));
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

// Twelve rows less the margin leave ten, and 10 / 4 gives whole bands of 2 pixels. Band i has blue
// 255 * i / 3, so band 1 is 85.
TEST(XPGraphUtil, TenPixelsInFourColoursAreTwoPixelBandsAndALastStrip) {
  widgetTestApp();
  const QImage image = fill(QSize(6, 12), TFillDirection::fdTopToBottom, 4);
  // Bands 0..3 of 2 pixels: blue 0, 85, 170, 255; the 2-pixel rest gets the end colour.
  const int expected[] = {0, 0, 85, 85, 170, 170, 255, 255, 255, 255};
  for (int y = 0; y < 10; ++y) EXPECT_EQ(qBlue(image.pixel(2, 1 + y)), expected[y]) << y;
  EXPECT_EQ(image.pixel(2, 11), qRgb(255, 255, 255));  // nothing outside
  const QImage up = fill(QSize(6, 12), TFillDirection::fdBottomToTop, 4);
  EXPECT_EQ(qBlue(up.pixel(2, 1)), 255);
  EXPECT_EQ(qBlue(up.pixel(2, 10)), 0);
}

TEST(XPGraphUtil, DirectionsChannelsAndHelpers) {
  widgetTestApp();
  const QImage across = fill(QSize(12, 4), TFillDirection::fdLeftToRight, 10, QColor(0, 0, 0), QColor(250, 0, 0));
  EXPECT_EQ(qRed(across.pixel(1, 1)), 0);
  EXPECT_EQ(qRed(across.pixel(10, 1)), 250);
  EXPECT_EQ(across.pixel(11, 1), qRgb(255, 255, 255));
  // Both outer edges carry the start colour and the end colour is approached in the middle, hence
  // the lower limit of 150 instead of an exact value.
  const QImage centre = fill(QSize(4, 12), TFillDirection::fdVerticalFromCenter, 5, QColor(0, 0, 0), QColor(0, 200, 0));
  EXPECT_EQ(qGreen(centre.pixel(1, 1)), 0);
  EXPECT_EQ(qGreen(centre.pixel(1, 10)), 0);
  EXPECT_GT(qGreen(centre.pixel(1, 5)), 150);
  const QImage xp = fill(QSize(4, 8), TFillDirection::fdXP, 6);
  EXPECT_EQ(qBlue(xp.pixel(1, 1)), 0);
  EXPECT_EQ(qBlue(xp.pixel(1, 6)), 255);
  EXPECT_EQ(XPGraphUtil::Darken(QColor(10, 100, 250), 20), QColor(0, 80, 230));
  // A negative amount lightens. Each channel is held within 0 to 255: 250 + 20 stops at 255, as 10
  // - 20 stopped at 0 above.
  EXPECT_EQ(XPGraphUtil::Darken(QColor(10, 100, 250), -20), QColor(30, 120, 255));
  QImage colour(1, 1, QImage::Format_RGB32);
  colour.setPixel(0, 0, qRgb(10, 20, 60));
  // The grey is the plain mean, (10 + 20 + 60) / 3 = 30; a grey weighted by brightness, as qGray
  // makes it, would be darker here.
  EXPECT_EQ(XPGraphUtil::Greyscale(colour).pixel(0, 0), qRgb(30, 30, 30));
  QImage tiled(7, 3, QImage::Format_RGB32);
  tiled.fill(Qt::white);
  QPixmap dot(2, 2);
  dot.fill(Qt::red);
  {
    QPainter p(&tiled);
    // The area of 5 by 3 is no multiple of the 2 by 2 tile, so the last tiles have to be cut off:
    // x = 5 is still red and x = 6 stays white.
    XPGraphUtil::Tile(p, QRect(1, 0, 5, 3), dot);
  }
  EXPECT_EQ(tiled.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(tiled.pixel(5, 2), qRgb(255, 0, 0));
  EXPECT_EQ(tiled.pixel(6, 2), qRgb(255, 255, 255));
}

TEST_F(XPComboBox, StyleDefaults) {
  TxpComboStyle& s = combo.XPStyle();
  EXPECT_TRUE(s.Active());
  EXPECT_EQ(s.ButtonWidth(), 20);
  // Colour numbers hold red in the lowest byte: 0xC56A31 is red 0x31, green 0x6A, blue 0xC5, the
  // colour the focused frame is later checked for.
  EXPECT_EQ(s.ActiveBorderColor(), 0xC56A31u);
  EXPECT_EQ(s.SelStartColor(), 0xFFAA77u);
  EXPECT_EQ(s.SelGradientFillDir(), TFillDirection::fdVerticalFromCenter);
  // Anything below -1 is stored as -1.
  s.SetDefaultImageIndex(-5);
  EXPECT_EQ(s.DefaultImageIndex(), -1);
  s.SetDefaultListImageIndex(3);
  EXPECT_EQ(s.DefaultListImageIndex(), 3);
}

TEST_F(XPComboBox, TypingAppCompletesToAppliedFor) {
  combo.XPStyle().SetAutoSearch(true);
  form.show();
  QApplication::setActiveWindow(&form);
  combo.setFocus();
  QLineEdit* edit = combo.lineEdit();
  ASSERT_NE(edit, nullptr);
  // The typed letters match without regard to case, and the text takes the item's own spelling.
  // The added part stays selected from position 3, so the next key replaces it.
  typeText(edit, QStringLiteral("app"));
  EXPECT_EQ(edit->text(), QStringLiteral("Applied For"));
  EXPECT_EQ(edit->selectedText(), QStringLiteral("lied For"));
  EXPECT_EQ(edit->selectionStart(), 3);
  EXPECT_EQ(combo.currentIndex(), 1);
}

TEST_F(XPComboBox, AutoSearchRules) {
  TComboAutoSearch search;
  const QStringList items = {QString(), QStringLiteral("Applied For"), QStringLiteral("Sole Proprieter")};
  auto a = search.Typed(items, QStringLiteral("s"), 1);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Index, 2);
  EXPECT_EQ(a->SelStart, 1);
  EXPECT_FALSE(search.Typed(items, QStringLiteral("Sx"), 2));  // grows, no item: nothing
  // Although "S" fits an item, text shorter than the last is taken as a deletion and not
  // completed; otherwise the removed part would come straight back. It is still remembered as the
  // last text typed.
  EXPECT_FALSE(search.Typed(items, QStringLiteral("S"), 1));   // shrinks
  EXPECT_EQ(search.LastTyped(), QStringLiteral("S"));
  EXPECT_EQ(TComboAutoSearch::ExactItem(items, QStringLiteral("Applied For")), 1);
  // Unlike the completion, the exact search respects case.
  EXPECT_EQ(TComboAutoSearch::ExactItem(items, QStringLiteral("applied for")), -1);
}

TEST_F(XPComboBox, FrameFollowsTheFocusAndInactiveLooksPlain) {
  combo.SetStyle(TComboBoxStyle::csDropDownList);
  form.show();
  QApplication::setActiveWindow(&form);
  combo.clearFocus();
  QImage shot = combo.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(0, 0)), combo.palette().color(QPalette::Button));
  combo.setFocus();
  ASSERT_TRUE(combo.FrameActive());
  shot = combo.grab().toImage();
  EXPECT_EQ(shot.pixel(0, 0), qRgb(0x31, 0x6a, 0xc5));
  EXPECT_EQ(shot.pixel(combo.ButtonRect().center().x() + 6, 3), qRgb(0xc1, 0xd2, 0xee));
  // The face carries the selection gradient while focused.
  EXPECT_NE(shot.pixel(5, 10), combo.palette().color(QPalette::Base).rgb());
  combo.XPStyle().SetActive(false);
  // A second combo that is switched to the plain look before it is first shown. Equal pictures
  // prove that switching the style off later leaves none of its drawing behind, so size, items,
  // index and lack of focus have to match.
  TxpComboBox plain(&form);
  plain.SetStyle(TComboBoxStyle::csDropDownList);
  plain.addItems(combo.Items());
  plain.XPStyle().SetActive(false);
  plain.resize(combo.size());
  plain.show();
  combo.clearFocus();
  form.setFocus();
  plain.setCurrentIndex(combo.currentIndex());
  EXPECT_EQ(combo.grab().toImage(), plain.grab().toImage());
}
