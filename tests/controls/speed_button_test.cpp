/*
 * Tests a speed button from its mouse handling down to the images and layout it paints with.
 * Button tests send mouse events to a real widget and check state, click count and grabbed pixels,
 * and a fake timer replaces waiting for the repeated clicks. Glyph tests feed strips of square
 * images to TKitButtonGlyph, whose state images live in a cache shared by the whole program, so
 * glyphs must be destroyed before the cache can be expected to be gone. Tests with a menu must
 * queue its closing before the press, because the press blocks while the menu is open.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include "RecordingInteraction.h"
#include "WidgetTestApp.h"
#include "controls/GlyphList.h"
#include "controls/KitSpeedButton.h"
#include "controls/SystemColor.h"
#include "foundation/Exception.h"

namespace {

// A timer that expires when the test says so. The fields are public so that a test can check the
// last interval and whether the button stopped it.
class FakeRepeatTimer final : public IRepeatTimer {
 public:
  void Start(int ms) override {
    active = true;
    interval = ms;
  }
  void Stop() override { active = false; }
  bool Active() const override { return active; }
  int Interval() const override { return interval; }
  // Does nothing after Stop, as a stopped timer would, so a test cannot get clicks from a timer
  // the button has already ended. The handler runs inside this call, and an exception it lets out
  // would reach the test.
  void Fire() {
    if (active && OnTimer) OnTimer();
  }
  bool active = false;
  int interval = 0;
};

// Draws a strip of one ground colour with a red line across its middle row: row 12 for a height of
// 25, row 8 for 16. The corners keep the ground colour, which the glyph tests expect to become
// see-through.
QPixmap strip(int width, int height, QRgb ground = qRgb(255, 0, 255)) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(ground);
  for (int x = 0; x < width; ++x) image.setPixel(x, height / 2, qRgb(200, 40, 40));
  return QPixmap::fromImage(image);
}

}  // namespace

// The bases are constructed before the member, so WithWidgetTestApp is in place when the parent
// widget is made. Buttons are locals of the test bodies and are destroyed before the parent, which
// therefore does not delete them a second time.
class SpeedButtonTest : public ::testing::Test, WithWidgetTestApp {
 protected:
  QWidget parent;
};

TEST_F(SpeedButtonTest, NewButtonDefaults) {
  TKitSpeedButton b(&parent);
  EXPECT_EQ(b.size(), QSize(25, 25));
  EXPECT_FALSE(b.Down());
  EXPECT_EQ(b.InitPause(), 500);
  EXPECT_EQ(b.RepeatInterval(), 100);
  EXPECT_EQ(b.Margin(), -1);
  EXPECT_EQ(b.Spacing(), 1);
  EXPECT_TRUE(b.GrayedInactive());
  EXPECT_EQ(b.Layout(), TButtonLayout::blGlyphTop);
  b.SetMargin(-2);
  EXPECT_EQ(b.Margin(), -1);
  // Too large a count is cut to 5, but 0 is ignored and not raised to 1, so the 5 remains.
  b.SetNumGlyphs(9);
  EXPECT_EQ(b.NumGlyphs(), 5);
  b.SetNumGlyphs(0);
  EXPECT_EQ(b.NumGlyphs(), 5);
}

TEST_F(SpeedButtonTest, GroupedButtonsAreExclusive) {
  TKitSpeedButton a(&parent), b(&parent), c(&parent);
  int clicks = 0;
  // The handler is shared by the three buttons, so clicks counts the whole group.
  for (TKitSpeedButton* x : {&a, &b, &c}) {
    x->SetGroupIndex(1);
    x->OnClick = [&] { ++clicks; };
  }
  clickWidget(&a);
  EXPECT_TRUE(a.Down());
  EXPECT_EQ(a.State(), TButtonState::bsExclusive);
  clickWidget(&b);
  EXPECT_TRUE(b.Down());
  EXPECT_FALSE(a.Down());
  EXPECT_EQ(a.State(), TButtonState::bsUp);
  // The one down button without AllowAllUp stays down, and still clicks.
  clickWidget(&b);
  EXPECT_TRUE(b.Down());
  // The click on a, the click on b and the second click on b, which changed no state.
  EXPECT_EQ(clicks, 3);
  // AllowAllUp is shared by the group.
  c.SetAllowAllUp(true);
  EXPECT_TRUE(b.AllowAllUp());
  clickWidget(&b);
  EXPECT_FALSE(b.Down());
  // A release outside does not toggle and does not click.
  sendMouse(&c, QEvent::MouseButtonPress, QPoint(2, 2));
  sendMouse(&c, QEvent::MouseButtonRelease, QPoint(100, 100));
  EXPECT_FALSE(c.Down());
  EXPECT_EQ(clicks, 4);
}

TEST_F(SpeedButtonTest, DownOutsideAGroupStaysUp) {
  // Without a group index the button cannot stay down, so SetDown has no effect.
  TKitSpeedButton a(&parent);
  a.SetDown(true);
  EXPECT_FALSE(a.Down());
  int clicks = 0;
  a.OnClick = [&] { ++clicks; };
  sendMouse(&a, QEvent::MouseButtonPress, QPoint(3, 3));
  EXPECT_EQ(a.State(), TButtonState::bsDown);
  // x = 60 is outside the 25 pixel wide button. While the mouse is held the button comes up
  // outside and goes down again on return, and a release inside makes one click.
  sendMouse(&a, QEvent::MouseMove, QPoint(60, 3));
  EXPECT_EQ(a.State(), TButtonState::bsUp);
  sendMouse(&a, QEvent::MouseMove, QPoint(3, 3));
  EXPECT_EQ(a.State(), TButtonState::bsDown);
  sendMouse(&a, QEvent::MouseButtonRelease, QPoint(3, 3));
  EXPECT_EQ(a.State(), TButtonState::bsUp);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SpeedButtonTest, HeldButtonRepeatsItsClick) {
  TKitSpeedButton b(&parent);
  auto owned = std::make_unique<FakeRepeatTimer>();
  // The button takes ownership of the timer, so the raw pointer is fetched before the move and is
  // valid while the button keeps it.
  FakeRepeatTimer* timer = owned.get();
  b.SetRepeatTimer(std::move(owned));
  b.SetAllowTimer(true);
  b.SetInitPause(400);
  b.SetRepeatInterval(50);
  int clicks = 0;
  b.OnClick = [&] { ++clicks; };

  sendMouse(&b, QEvent::MouseButtonPress, QPoint(3, 3));
  EXPECT_TRUE(timer->active);
  EXPECT_EQ(timer->interval, 400);
  EXPECT_EQ(clicks, 0);
  // The press starts the long first pause and does not click. The first expiry clicks and switches
  // to the shorter interval, so three expiries give three clicks.
  timer->Fire();
  EXPECT_EQ(timer->interval, 50);
  timer->Fire();
  timer->Fire();
  EXPECT_EQ(clicks, 3);
  // Dragged off the button: the timer runs on but does not click.
  sendMouse(&b, QEvent::MouseMove, QPoint(80, 3));
  timer->Fire();
  EXPECT_EQ(clicks, 3);
  sendMouse(&b, QEvent::MouseMove, QPoint(3, 3));
  timer->Fire();
  EXPECT_EQ(clicks, 4);
  sendMouse(&b, QEvent::MouseButtonRelease, QPoint(3, 3));
  EXPECT_FALSE(timer->active);
  EXPECT_EQ(clicks, 5);  // the release itself
}

TEST_F(SpeedButtonTest, FailingRepeatedClickStopsTheTimerAndIsShown) {
  RecordingInteraction shown;
  TKitSpeedButton b(&parent);
  auto owned = std::make_unique<FakeRepeatTimer>();
  FakeRepeatTimer* timer = owned.get();
  b.SetRepeatTimer(std::move(owned));
  b.SetAllowTimer(true);
  b.OnClick = [] { throw Exception("Cannot step further"); };
  sendMouse(&b, QEvent::MouseButtonPress, QPoint(3, 3));
  // Fire calls the handler directly, so the button itself must catch the exception, stop the timer
  // and show the message once. If it went through, this line would end the test.
  timer->Fire();
  EXPECT_FALSE(timer->active);
  ASSERT_EQ(shown.messages.size(), 1u);
  EXPECT_EQ(shown.messages[0].text, "Cannot step further");
  EXPECT_EQ(shown.messages[0].type, TMsgDlgType::mtError);
}

TEST_F(SpeedButtonTest, DisabledAndFlatStates) {
  TKitSpeedButton b(&parent);
  b.setEnabled(false);
  EXPECT_EQ(b.State(), TButtonState::bsDisabled);
  b.setEnabled(true);
  EXPECT_EQ(b.State(), TButtonState::bsUp);
  b.SetFlat(true);
  b.SetGlyph(strip(16, 16));
  (void)b.grab();  // paints every state path without failing
  b.SetCaption("&Print");
  b.SetDropDownMenu(new QMenu(&b));
  (void)b.grab();
}

TEST(ButtonGlyph, CountOfImagesFromTheStripShape) {
  widgetTestApp();
  // before is the count set by hand, after the one that loading the strip leaves. A width that is
  // a multiple of the height gives the count: 75 / 25 = 3 and 100 / 20 = 5. 140 / 20 = 7 is above
  // the limit of 5 and gives 1. 125 is no multiple of 20, so the 2 set before stays.
  struct Case { int w, h, before, after; } cases[] = {
      {75, 25, 1, 3}, {16, 16, 1, 1}, {125, 20, 2, 2}, {140, 20, 2, 1}, {100, 20, 1, 5},
  };
  for (const auto& c : cases) {
    TKitButtonGlyph g;
    g.SetNumGlyphs(c.before);
    g.SetGlyph(strip(c.w, c.h));
    EXPECT_EQ(g.NumGlyphs(), c.after) << c.w << "x" << c.h;
  }
}

TEST(ButtonGlyph, StateImages) {
  widgetTestApp();
  QPalette palette;
  TKitButtonGlyph g;
  g.SetGlyph(strip(75, 25));
  EXPECT_EQ(g.TransparentColor(), QColor(255, 0, 255));
  const QImage up = g.StateImage(TButtonState::bsUp, palette).toImage();
  EXPECT_EQ(up.size(), QSize(25, 25));
  EXPECT_EQ(qAlpha(up.pixel(0, 0)), 0);  // the transparent colour is see-through
  // QColor made from a QRgb ignores the alpha, so this compares the colour alone.
  EXPECT_EQ(QColor(up.pixel(0, 12)), QColor(200, 40, 40));
  // Inactive from the first cell in grey: (77*200 + 150*40 + 29*40) / 256 = 88.
  const QImage inactive = g.StateImage(TButtonState::bsInactive, palette).toImage();
  EXPECT_EQ(QColor(inactive.pixel(0, 12)), QColor(88, 88, 88));
  // Fewer than three images: down shows the up image.
  TKitButtonGlyph two;
  two.SetGlyph(strip(40, 20));
  // Asking for the down image fills the slot of the up image, and no second copy is stored for
  // down.
  two.StateImage(TButtonState::bsDown, palette);
  EXPECT_TRUE(two.HasImage(TButtonState::bsUp));
  EXPECT_FALSE(two.HasImage(TButtonState::bsDown));
  // One image: a disabled one is made from it.
  TKitButtonGlyph one;
  one.SetGlyph(strip(16, 16));
  EXPECT_FALSE(one.StateImage(TButtonState::bsDisabled, palette).isNull());
}

// A glyph of one image greys only its shape: the see-through ground is masked first, so it
// stays see-through instead of greying into a solid square.
TEST(ButtonGlyph, ADisabledSingleImageGreysOnlyItsShape) {
  widgetTestApp();
  const QPalette palette = QApplication::palette();
  TKitButtonGlyph one;
  one.SetGlyph(strip(16, 16));  // fuchsia ground, a red line across row 8
  const QImage disabled = one.StateImage(TButtonState::bsDisabled, palette).toImage();
  EXPECT_EQ(disabled.pixel(5, 8), palette.color(QPalette::Dark).rgb()) << "the line in shadow";
  EXPECT_EQ(disabled.pixel(5, 9), palette.color(QPalette::Light).rgb()) << "its highlight one pixel down";
  // These points lie off rows 8 and 9, which hold the shadow and its highlight.
  for (const QPoint ground : {QPoint(0, 0), QPoint(5, 2), QPoint(15, 15)})
    EXPECT_EQ(qAlpha(disabled.pixel(ground)), 0) << ground.x() << "," << ground.y();
}

TEST(ButtonGlyph, CacheSharesListsBySizeAndFreesEmptyOnes) {
  widgetTestApp();
  QPalette palette;
  {
    TKitButtonGlyph a, b, c;
    a.SetGlyph(strip(16, 16));
    // 32 x 16 holds two 16 x 16 images, so b uses the same list as a, while c needs one for 20 x
    // 20.
    b.SetGlyph(strip(32, 16));
    c.SetGlyph(strip(20, 20));
    a.StateImage(TButtonState::bsUp, palette);
    b.StateImage(TButtonState::bsUp, palette);
    c.StateImage(TButtonState::bsUp, palette);
    ASSERT_NE(GlyphCache(), nullptr);
    EXPECT_EQ(GlyphCache()->ListCount(), 2);
    EXPECT_EQ(GlyphCache()->GetList(QSize(16, 16))->Count(), 2);
    // The list stays while b still has an image in it. Releasing c empties the 20 x 20 list, and
    // that list is dropped from the cache.
    a.ReleaseImages();
    EXPECT_EQ(GlyphCache()->GetList(QSize(16, 16))->Count(), 1);
    c.ReleaseImages();
    EXPECT_EQ(GlyphCache()->ListCount(), 1);
  }
  // The cache goes with the last glyph. This holds only if no glyph from elsewhere in the program
  // is still alive.
  EXPECT_EQ(GlyphCache(), nullptr);
}

TEST(GlyphSlots, FirstFreeSlotIsReused) {
  widgetTestApp();
  TGlyphList list(QSize(4, 4));
  EXPECT_EQ(list.Add(QPixmap()), 0);
  EXPECT_EQ(list.Add(QPixmap()), 1);
  EXPECT_EQ(list.Add(QPixmap()), 2);
  // Deleting frees the slot without moving the others, so indexes 0 and 2 stay valid. The next Add
  // fills slot 1 and the capacity does not grow.
  list.Delete(1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Add(QPixmap()), 1);
  EXPECT_EQ(list.Capacity(), 3);
}

TEST(ButtonLayout, GlyphAndCaptionPlacement) {
  // No caption: spacing counts 0 and margin -1 centres the glyph.
  auto r = CalcButtonLayout(QRect(2, 2, 21, 21), QSize(16, 16), QSize(), TButtonLayout::blGlyphTop, -1, 1, false);
  EXPECT_EQ(r.GlyphPos, QPoint(2 + 2, 2 + 2));
  // Glyph left with margin 4 and spacing 2.
  r = CalcButtonLayout(QRect(0, 0, 100, 30), QSize(16, 16), QSize(40, 14), TButtonLayout::blGlyphLeft, 4, 2, false);
  // The glyph is centred across the layout direction, (30 - 16) / 2 = 7. The text starts at 4 + 16
  // + 2 = 22 and is centred by itself at (30 - 14) / 2 = 8.
  EXPECT_EQ(r.GlyphPos, QPoint(4, 7));
  EXPECT_EQ(r.TextBounds, QRect(22, 8, 40, 14));
  // Both -1: spread in thirds.
  r = CalcButtonLayout(QRect(0, 0, 100, 30), QSize(16, 16), QSize(40, 14), TButtonLayout::blGlyphLeft, -1, -1, false);
  // The free width is 100 - 16 - 40 = 44, and 44 / 3 = 14 goes before the glyph and again between
  // glyph and text.
  EXPECT_EQ(r.GlyphPos.x(), 14);
  EXPECT_EQ(r.TextBounds.left(), 14 + 16 + 14);
  // Glyph right, margin given, spacing -1.
  r = CalcButtonLayout(QRect(0, 0, 100, 30), QSize(16, 16), QSize(40, 14), TButtonLayout::blGlyphRight, 4, -1, false);
  EXPECT_EQ(r.GlyphPos.x(), 100 - 4 - 16);
  // The text is centred in the 80 pixels left of the glyph: the gap is 80 / 2 - 20 = 20, so the
  // text starts at 80 - 20 - 40 = 20.
  EXPECT_EQ(r.TextBounds.left(), 80 - ((100 - 4 - 16) / 2 - 20) - 40);
  // Glyph, margin and spacing leave 100 - 16 - 4 - 2 = 78, and the last argument takes 9 more. In
  // the next case the glyph is wider than the button, and the room stops at 0 instead of going
  // negative.
  EXPECT_EQ(ButtonTextRoom(QSize(100, 30), QSize(16, 16), TButtonLayout::blGlyphLeft, 4, 2, true), QSize(69, 30));
  EXPECT_EQ(ButtonTextRoom(QSize(10, 30), QSize(16, 16), TButtonLayout::blGlyphLeft, -1, -1, false), QSize(0, 30));
}

TEST_F(SpeedButtonTest, DropDownMenuOnPressWithoutAClick) {
  TKitSpeedButton b(&parent);
  parent.show();
  auto* menu = new QMenu(&parent);
  menu->addAction("One");
  b.SetDropDownMenu(menu);
  int clicks = 0;
  b.OnClick = [&] { ++clicks; };
  bool shown = false;
  // The press runs the menu's own event loop, and this queued call is what closes it. Queued after
  // the press, it would not be reached.
  QTimer::singleShot(0, menu, [&] {
    shown = menu->isVisible();
    menu->close();
  });
  sendMouse(&b, QEvent::MouseButtonPress, QPoint(3, 3));  // returns when the menu closes
  EXPECT_TRUE(shown);
  EXPECT_EQ(b.State(), TButtonState::bsUp);
  EXPECT_FALSE(b.Dragging());
  // The menu has already ended the press, so this late release must not count as a click.
  sendMouse(&b, QEvent::MouseButtonRelease, QPoint(3, 3));
  EXPECT_EQ(clicks, 0);
  delete menu;  // a removed menu is no longer the button's
  EXPECT_EQ(b.DropDownMenu(), nullptr);
}

TEST_F(SpeedButtonTest, GroupedButtonIsNotLeftPressedByItsMenu) {
  TKitSpeedButton a(&parent), b(&parent);
  a.SetGroupIndex(1);
  b.SetGroupIndex(1);
  parent.show();
  auto* menu = new QMenu(&parent);
  menu->addAction("One");
  b.SetDropDownMenu(menu);
  auto pressWithMenu = [&] {
    QTimer::singleShot(0, menu, [&] { menu->close(); });
    sendMouse(&b, QEvent::MouseButtonPress, QPoint(3, 3));
  };
  pressWithMenu();
  EXPECT_FALSE(b.Down());
  EXPECT_EQ(b.State(), TButtonState::bsUp);
  // The press must restore what it found, so it is tried once from up and once from down.
  b.SetDown(true);
  pressWithMenu();
  EXPECT_TRUE(b.Down());
  EXPECT_EQ(b.State(), TButtonState::bsExclusive);
  delete menu;
}

TEST_F(SpeedButtonTest, CaptionAcceleratorClicksAnEnabledButton) {
  TKitSpeedButton b(&parent);
  b.SetCaption("&Print");
  int clicks = 0;
  b.OnClick = [&] { ++clicks; };
  QShortcutEvent accel(QKeySequence("Alt+P"), 0);
  // The event goes straight to the button, so neither focus nor an active window is needed.
  QCoreApplication::sendEvent(&b, &accel);
  EXPECT_EQ(clicks, 1);
  b.setEnabled(false);
  QCoreApplication::sendEvent(&b, &accel);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SpeedButtonTest, FlatButtonShowsNoFrameAwayFromTheMouseEvenWhenDisabled) {
  TKitSpeedButton b(&parent);
  const QColor face = kit::colorFromStored(kit::clBtnFace, b.palette());
  const QColor highlight = kit::colorFromStored(kit::clBtnHighlight, b.palette());
  // If the two colours were equal, the corner pixel could not tell a frame from the bare face.
  ASSERT_NE(face, highlight);
  EXPECT_EQ(b.grab().toImage().pixelColor(0, 0), highlight);  // raised frame
  b.SetFlat(true);
  EXPECT_EQ(b.grab().toImage().pixelColor(0, 0), face);
  b.setEnabled(false);
  EXPECT_EQ(b.State(), TButtonState::bsDisabled);
  EXPECT_EQ(b.grab().toImage().pixelColor(0, 0), face);
}

TEST_F(SpeedButtonTest, ActionImageOnFuchsiaKeepsItsOwnColours) {
  TKitSpeedButton b(&parent);
  QPixmap red(16, 16);
  red.fill(QColor(200, 0, 0));  // no fuchsia pixel anywhere, not even bottom-left
  QAction action(QIcon(red), QStringLiteral("Print"));
  b.ActionChange(&action, false);
  ASSERT_FALSE(b.Glyph().isNull());
  // The transparent colour is fixed to fuchsia here. Had it been taken from the bottom-left pixel,
  // the red would have become see-through and the image would be empty.
  EXPECT_EQ(b.ButtonGlyph().TransparentColor(), QColor(255, 0, 255));
  const QImage up = b.ButtonGlyph().StateImage(TButtonState::bsUp, b.palette()).toImage();
  EXPECT_EQ(up.pixelColor(0, up.height() - 1), QColor(200, 0, 0));
}

TEST_F(SpeedButtonTest, DropDownMenuHangsBelowOrBesideTheButton) {
  parent.resize(200, 200);
  TKitSpeedButton b(&parent);
  b.move(40, 50);
  parent.show();
  auto* menu = new QMenu(&parent);
  menu->addAction("One");
  b.SetDropDownMenu(menu);
  QPoint shownAt;
  auto pressAndRead = [&] {
    QTimer::singleShot(0, menu, [&] {
      // The position is read while the menu is open, inside the queued call, because the press
      // returns after it has closed.
      shownAt = menu->pos();
      menu->close();
    });
    sendMouse(&b, QEvent::MouseButtonPress, QPoint(3, 3));
    sendMouse(&b, QEvent::MouseButtonRelease, QPoint(3, 3));
  };
  pressAndRead();
  // The menu starts at the button's lower edge, one pixel to the left. On the right it starts at
  // the right edge, one pixel up.
  EXPECT_EQ(shownAt, b.mapToGlobal(QPoint(-1, b.height())));
  b.SetMenuPosition(TKitDropDownMenuPos::dmpRight);
  pressAndRead();
  EXPECT_EQ(shownAt, b.mapToGlobal(QPoint(b.width(), -1)));
}

TEST_F(SpeedButtonTest, FlatButtonAwayFromTheMouseGreysItsGlyphUnlessTold) {
  TKitSpeedButton b(&parent);
  b.resize(40, 40);
  b.SetFlat(true);
  b.SetGlyph(strip(75, 25));  // three images; the line of the first is red
  ASSERT_EQ(b.NumGlyphs(), 3);
  // The 25 x 25 glyph is centred in the 36 x 36 content: its middle row is row 20.
  EXPECT_EQ(b.grab().toImage().pixelColor(20, 20), QColor(88, 88, 88));
  b.SetGrayedInactive(false);
  // The same pixel now has the strip's own red. The grey before it was that red converted to its
  // brightness.
  EXPECT_EQ(b.grab().toImage().pixelColor(20, 20), QColor(200, 40, 40));
}

// The Qt timer's expiry is an event of its own: a handler that fails there is shown, and
// nothing is thrown through Qt.
TEST_F(SpeedButtonTest, TheQtRepeatTimerShowsAFailingHandler) {
  RecordingInteraction shown;
  std::unique_ptr<IRepeatTimer> timer = MakeRepeatTimer();
  // Stops the timer before throwing, so that an interval of 0 does not bring a second expiry and a
  // second message.
  timer->OnTimer = [&] {
    timer->Stop();
    throw Exception("Cannot step further");
  };
  timer->Start(0);
  // The timer needs a running event loop to expire. The loop ends at the first message, and the
  // limit of 200 rounds keeps a failure from hanging the test.
  for (int i = 0; i < 200 && shown.messages.empty(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_EQ(shown.messages.size(), 1u);
  EXPECT_EQ(shown.messages[0].text, "Cannot step further");
  EXPECT_EQ(shown.messages[0].type, TMsgDlgType::mtError);
}
