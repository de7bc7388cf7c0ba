/*
 * Exercises a spin edit at two levels: free functions that turn values into text and back, and a
 * live control driven by clicks, keys, typing and focus changes. The fixture puts the edit beside
 * a plain line edit in a shown window, so that focus has somewhere to go, and counts OnChange
 * calls and beeps. Those counters add up over a test, so a test that sets a starting value puts
 * changes back to 0 before the step it measures. The repeat button is run from a hand-driven
 * timer, so no test waits for real time.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "WidgetTestApp.h"
#include "controls/Beep.h"
#include "controls/KitSpinButton.h"
#include "controls/KitSpinEdit.h"
#include "controls/KitUpDown.h"

using namespace kit;

namespace {

// Start and Stop only record what was asked for; no time passes until a test calls Fire, so each
// repeat can be checked on its own.
class ManualTimer : public IRepeatTimer {
 public:
  void Start(int ms) override {
    interval = ms;
    active = true;
  }
  void Stop() override { active = false; }
  bool Active() const override { return active; }
  int Interval() const override { return interval; }
  // Runs the callback whatever active says, so a test that cares whether the timer is running has
  // to look at active itself.
  void Fire() { OnTimer(); }
  int interval = 0;
  bool active = false;
};

}  // namespace

// The application base is constructed before the members, which matters because Qt wants an
// application object before the first QWidget, here the window member.
class SpinEdit : public ::testing::Test, WithWidgetTestApp {
 protected:
  SpinEdit() {
    // The lambda captures this, so the destructor has to put the previous function back; otherwise
    // a later beep would write into a fixture that is gone.
    savedBeep = SetBeepFunction([this] { ++beeps; });
    window.resize(200, 100);
    auto* layout = new QVBoxLayout(&window);
    edit = new TKitSpinEdit(&window);
    other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    edit->OnChange = [this] { ++changes; };
    window.show();
    window.activateWindow();
    // Delivers the pending show and activation events before the test body starts to move the
    // focus.
    QCoreApplication::processEvents();
  }
  ~SpinEdit() override { SetBeepFunction(savedBeep); }

  // Empties the field, types into it and then moves the focus to the other editor. Losing the
  // focus is what makes the edit write its value back, so the caller can check the final text
  // straight away.
  void typeAndLeave(const QString& text) {
    edit->setFocus(Qt::TabFocusReason);
    edit->clear();
    typeText(edit, text);
    other->setFocus(Qt::TabFocusReason);
  }

  std::function<void()> savedBeep;
  int beeps = 0;
  int changes = 0;
  // Declared after the counters and so destroyed before them: the edit is a child of this window
  // and its OnChange refers to changes. The window also deletes both child editors, which is why
  // they are plain pointers.
  QWidget window;
  TKitSpinEdit* edit;
  QLineEdit* other;
};

// The last argument of SpinTextOfValue is the number of decimals and matters to vtFloat only: hex
// 0 with 2 gives "0", not "00". SpinValueOfText takes the minimum last and falls back to it when
// the text holds no number. For whole types an increment of 0.4 becomes 1, since rounding to 0
// would leave a step that moves nothing.
TEST_F(SpinEdit, ValuesAndTexts) {
  EXPECT_EQ(SpinTextOfValue(255, TValueType::vtHex, 2), "FF");
  EXPECT_EQ(SpinTextOfValue(0, TValueType::vtHex, 2), "0");
  EXPECT_EQ(SpinTextOfValue(2.5, TValueType::vtInteger, 2), "2");  // halves to even
  EXPECT_EQ(SpinTextOfValue(3.5, TValueType::vtInteger, 2), "4");
  EXPECT_EQ(SpinTextOfValue(1.005, TValueType::vtFloat, 1), "1.0");
  EXPECT_EQ(SpinValueOfText("FF", TValueType::vtHex, 0), 255);
  EXPECT_EQ(SpinValueOfText("", TValueType::vtInteger, 7.9), 7);  // the minimum's whole part
  EXPECT_EQ(SpinValueOfText("-", TValueType::vtFloat, 2.5), 2.5);
  EXPECT_EQ(SpinValueOfText("1.5e2", TValueType::vtFloat, 0), 150);
  EXPECT_EQ(SpinIncrementFor(TValueType::vtInteger, 0.4), 1);
  EXPECT_EQ(SpinIncrementFor(TValueType::vtHex, 2.6), 3);
  EXPECT_EQ(SpinIncrementFor(TValueType::vtFloat, 0.4), 0.4);
  EXPECT_EQ(ClampSpinValue(150, 0, 100), 100);
  EXPECT_EQ(ClampSpinValue(-5, 0, 100), 0);
  EXPECT_EQ(ClampSpinValue(-5, 0, 0), -5);  // equal bounds never clamp
  EXPECT_EQ(ClampSpinValue(500, 3, 3), 500);
}

// The second argument is the text already in the field, which decides whether another separator or
// exponent is accepted; the exponent is found in either case, so "1E5" refuses 'e'. With the
// fourth argument false, a digit and a backspace (8) are refused while a tab (9) still passes.
TEST_F(SpinEdit, TypedCharacters) {
  const QChar dot('.');
  EXPECT_TRUE(SpinCharAllowed('-', "", TValueType::vtInteger, true, dot));
  EXPECT_FALSE(SpinCharAllowed('.', "1", TValueType::vtInteger, true, dot));
  EXPECT_TRUE(SpinCharAllowed('.', "1", TValueType::vtFloat, true, dot));
  EXPECT_FALSE(SpinCharAllowed('.', "1.5", TValueType::vtFloat, true, dot));
  EXPECT_TRUE(SpinCharAllowed('e', "1.5", TValueType::vtFloat, true, dot));
  EXPECT_FALSE(SpinCharAllowed('e', "1E5", TValueType::vtFloat, true, dot));
  EXPECT_TRUE(SpinCharAllowed('f', "", TValueType::vtHex, true, dot));
  EXPECT_FALSE(SpinCharAllowed('g', "", TValueType::vtHex, true, dot));
  EXPECT_FALSE(SpinCharAllowed('5', "", TValueType::vtInteger, false, dot));
  EXPECT_FALSE(SpinCharAllowed(QChar(8), "", TValueType::vtInteger, false, dot));
  EXPECT_TRUE(SpinCharAllowed(QChar(9), "", TValueType::vtInteger, false, dot));
}

// The expected values fit x*h + y*w <= w*h, with the diagonal itself counted as upper. In 40 by
// 20, point (30, 5) gives 600 + 200 = 800, equal to 40*20, so it is upper; (30, 6) gives 840 and
// is lower.
TEST_F(SpinEdit, HitTestSplitsAlongTheDiagonal) {
  const struct {
    int x, y, w, h;
    bool upper;
  } cases[] = {{0, 0, 20, 20, true},  {10, 10, 20, 20, true}, {11, 10, 20, 20, false}, {19, 19, 20, 20, false},
               // Off the square both tests agree on the same diagonal.
               {20, 5, 40, 20, true}, {30, 5, 40, 20, true},  {30, 6, 40, 20, false},  {39, 0, 40, 20, true},
               {5, 30, 20, 40, true}, {5, 31, 20, 40, false}};
  for (const auto& c : cases) EXPECT_EQ(SpinUpperHalf(c.x, c.y, c.w, c.h), c.upper) << c.x << "," << c.y;
}

TEST_F(SpinEdit, AnUpClickAtTheMaximumChangesNothing) {
  edit->SetMaxValue(100);
  edit->SetValue(99);
  // Drops whatever the setup reported, so that only the clicks below are counted.
  changes = 0;
  int tops = 0;
  edit->OnTopClick = [&] { ++tops; };
  edit->UpClick();
  EXPECT_EQ(edit->text(), "100");
  EXPECT_EQ(changes, 1);
  edit->UpClick();
  EXPECT_EQ(edit->text(), "100");
  EXPECT_EQ(changes, 1);  // the text did not change
  // OnTopClick runs for each up click, also for the one that left the text alone; only OnChange
  // depends on the text.
  EXPECT_EQ(tops, 2);
  edit->setFocus();
  sendKey(edit, Qt::Key_Down);
  EXPECT_EQ(edit->Value(), 99);
}

TEST_F(SpinEdit, LeavingTheFieldWritesTheValueBackWithinItsBounds) {
  edit->SetMaxValue(100);
  typeAndLeave("150");
  EXPECT_EQ(edit->text(), "100");
  typeAndLeave("-5");
  EXPECT_EQ(edit->text(), "0");
  typeAndLeave("-");  // no number: it reads as the minimum, and says so
  EXPECT_EQ(edit->text(), "0");
  // The minimum is still 0, so this makes both bounds equal and switches the clamping off.
  edit->SetMaxValue(0);  // equal bounds: kept as typed
  typeAndLeave("-5");
  EXPECT_EQ(edit->text(), "-5");
}

// The 'x' is dropped with one beep while the digits around it stay. The click on the read-only
// field then adds the second beep and leaves the text as it was.
TEST_F(SpinEdit, RefusedCharactersAndReadOnlyClicksBeep) {
  edit->setFocus();
  edit->clear();
  typeText(edit, "1x2");
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(beeps, 1);
  edit->setReadOnly(true);
  edit->UpClick();
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(beeps, 2);
}

TEST_F(SpinEdit, ValueTypeChangesReformatAndRoundTheIncrement) {
  edit->SetValueType(TValueType::vtFloat);
  edit->SetValue(2.5);
  EXPECT_EQ(edit->text(), "2.50");
  // Set while the type is vtFloat, where 0.4 stands as it is. The change to vtInteger then does
  // two things: 2.5 is shown as "2", half to even, and the increment becomes 1.
  edit->SetIncrement(0.4);
  edit->SetValueType(TValueType::vtInteger);
  EXPECT_EQ(edit->text(), "2");
  EXPECT_EQ(edit->Increment(), 1);
  edit->SetValueType(TValueType::vtHex);
  edit->SetValue(255);
  EXPECT_EQ(edit->text(), "FF");
  EXPECT_EQ(edit->Value(), 255);
}

TEST_F(SpinEdit, HoldingAHalfRepeatsAfter400ThenEvery100Milliseconds) {
  TKitSpinButton* button = edit->SpinButton();
  ASSERT_NE(button, nullptr);
  auto timer = std::make_unique<ManualTimer>();
  // Taken before the move, because the button owns the timer afterwards; the pointer is good only
  // while the button keeps that timer.
  ManualTimer* t = timer.get();
  button->SetRepeatTimer(std::move(timer));
  edit->SetValue(5);
  // The press itself makes the first step, 5 to 6, and starts the timer with the long delay. The
  // first Fire steps again and shortens the interval to 100.
  sendMouse(button, QEvent::MouseButtonPress, QPoint(1, 1));  // upper half
  EXPECT_EQ(edit->Value(), 6);
  EXPECT_TRUE(t->active);
  EXPECT_EQ(t->interval, 400);
  t->Fire();
  EXPECT_EQ(t->interval, 100);
  EXPECT_EQ(edit->Value(), 7);
  t->Fire();
  EXPECT_EQ(edit->Value(), 8);
  sendMouse(button, QEvent::MouseButtonRelease, QPoint(1, 1));
  EXPECT_FALSE(t->active);
  const int w = button->width(), h = button->height();
  clickWidget(button, QPoint(w - 2, h - 2));  // lower half
  EXPECT_EQ(edit->Value(), 7);
  // Clicking the button leaves the keyboard focus in the edit, so the user can go on typing.
  EXPECT_TRUE(edit->hasFocus());
}

TEST_F(SpinEdit, TheStandardKindStepsThroughItsUpDown) {
  edit->SetButtonKind(TSpinButtonKind::bkStandard);
  EXPECT_EQ(edit->SpinButton(), nullptr);
  ASSERT_NE(edit->UpDown(), nullptr);
  EXPECT_LE(edit->UpDown()->width(), 15);
  // Calls the handler directly, with true for up. From 0, two steps up and one down end at 1.
  edit->UpDown()->OnClick(true);
  edit->UpDown()->OnClick(true);
  edit->UpDown()->OnClick(false);
  EXPECT_EQ(edit->Value(), 1);
}

// With the default bounds nothing is clamped, and a whole value stays the 64-bit integer it
// is: a step is taken in integers (a double keeps only 53 bits and would wrap the end of the
// range round to the other end), and a step past either end of the range stays there.
TEST_F(SpinEdit, AStepAtTheIntegersEndStaysThere) {
  struct Case {
    TValueType type;
    const char* from;
    bool up;
    const char* shown;
  };
  const Case cases[] = {
      {TValueType::vtInteger, "9223372036854775807", true, "9223372036854775807"},
      {TValueType::vtInteger, "9223372036854775806", true, "9223372036854775807"},
      {TValueType::vtInteger, "9223372036854775807", false, "9223372036854775806"},
      {TValueType::vtInteger, "-9223372036854775808", false, "-9223372036854775808"},
      {TValueType::vtInteger, "-9223372036854775807", false, "-9223372036854775808"},
      {TValueType::vtInteger, "-9223372036854775808", true, "-9223372036854775807"},
      {TValueType::vtInteger, "9007199254740993", true, "9007199254740994"},  // past a double's 53 bits
      {TValueType::vtHex, "7FFFFFFFFFFFFFFF", true, "7FFFFFFFFFFFFFFF"},
      {TValueType::vtHex, "7FFFFFFFFFFFFFFE", true, "7FFFFFFFFFFFFFFF"},
      {TValueType::vtHex, "8000000000000000", false, "8000000000000000"},
      {TValueType::vtHex, "8000000000000001", false, "8000000000000000"},
      {TValueType::vtHex, "0", false, "FFFFFFFFFFFFFFFF"},  // -1, which reads back as -1
      {TValueType::vtHex, "FFFFFFFFFFFFFFFF", true, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.up ? " up" : " down"));
    edit->SetValueType(c.type);
    // The start is given as text because a double cannot hold 9223372036854775807; the nearest
    // double is one higher.
    edit->setText(QString::fromLatin1(c.from));
    changes = 0;
    c.up ? edit->UpClick() : edit->DownClick();
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
    // A step that is held at the end of the range leaves the text alone and must not report a
    // change.
    EXPECT_EQ(changes, edit->text() == QString::fromLatin1(c.from) ? 0 : 1);
  }
  EXPECT_EQ(SpinValueOfText("FFFFFFFFFFFFFFFF", TValueType::vtHex, 0), -1);
  EXPECT_EQ(SpinTextOfValue(-1, TValueType::vtHex, 2), "FFFFFFFFFFFFFFFF");
  // A value written beyond the range shows the integer's end.
  EXPECT_EQ(SpinTextOfValue(1e19, TValueType::vtInteger, 2), "9223372036854775807");
  EXPECT_EQ(SpinTextOfValue(-1e19, TValueType::vtHex, 2), "8000000000000000");
  // Between the whole types the integer goes over exactly.
  edit->SetValueType(TValueType::vtInteger);
  // As a double this number would round to 2 to the power 63, so the exact hex text shows that the
  // conversion stays in integers.
  edit->setText("9223372036854775806");
  edit->SetValueType(TValueType::vtHex);
  EXPECT_EQ(edit->text(), "7FFFFFFFFFFFFFFE");
  // Bounds still clamp a whole step, and an increment with a half rounds to even.
  edit->SetValueType(TValueType::vtInteger);
  edit->SetMinValue(-5);
  edit->SetMaxValue(9223372036854775807.0);
  // Stepping down from the lowest integer stays there, and the minimum then lifts the result to
  // -5.
  edit->setText("-9223372036854775808");
  edit->DownClick();
  EXPECT_EQ(edit->text(), "-5");
  edit->SetMinValue(0);
  edit->SetMaxValue(0);
  // The increment is kept as 2.5 and the sum is rounded: 1 + 2.5 = 3.5 gives 4, then 4 + 2.5 = 6.5
  // gives 6. An increment first rounded to 2 would give 3 at the first click.
  edit->SetIncrement(2.5);
  edit->setText("1");
  edit->UpClick();
  EXPECT_EQ(edit->text(), "4");  // 3.5 to even
  edit->UpClick();
  EXPECT_EQ(edit->text(), "6");  // 6.5 to even
}
