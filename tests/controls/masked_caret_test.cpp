// A click in a masked edit past what was typed leaves the caret at the first empty place,
// so what the agent types next goes in.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "GuiApplication.h"
#include "controls/EditMask.h"
#include "controls/MaskedCaret.h"

TEST(MaskedCaret, AClickPastTheTypedTextTypesAtTheFirstEmptyPlace) {
  KIT_REQUIRE_WIDGETS();
  struct Case {
    const char* mask;  // as the program's windows give it
    const char* typedFirst;
    const char* typedAfterClick;
    const char* expected;
  };
  const Case cases[] = {
      {"####;1; ", "", "5403", "5403"},               // the class search
      {"#####;1; ", "4", "2", "42"},                  // employees
      {"!\\(999\\)000-0000;1;_", "617", "5551234", "(617)555-1234"},  // a telephone
      {"#.###;1; ", "0", "95", "0.95"},               // a deviation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setInputMask(QtInputMask(QString::fromLatin1(c.mask)));
    TMaskedCaret::Install(*edit);
    edit->resize(200, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClicks(edit, QString::fromLatin1(c.typedFirst));
    // Far right, beyond every blank.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    EXPECT_EQ(edit->cursorPosition(), TMaskedCaret::FirstEmptyPlace(*edit));
    QTest::keyClicks(edit, QString::fromLatin1(c.typedAfterClick));
    EXPECT_EQ(edit->text().trimmed(), QString::fromLatin1(c.expected));
  }
}

TEST(MaskedCaret, AClickInsideTheTypedTextStaysWhereItLands) {
  KIT_REQUIRE_WIDGETS();
  QWidget window;
  auto* edit = new QLineEdit(&window);
  edit->setInputMask(QtInputMask(QStringLiteral("####;1; ")));
  TMaskedCaret::Install(*edit);
  edit->resize(200, 24);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::keyClicks(edit, QStringLiteral("5403"));
  EXPECT_EQ(TMaskedCaret::FirstEmptyPlace(*edit), 4);
  // Between the second and the third digit.
  const int x = edit->fontMetrics().horizontalAdvance(QStringLiteral("54")) + 3;
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
  EXPECT_GT(edit->cursorPosition(), 0);
  EXPECT_LT(edit->cursorPosition(), 4);
}
