#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>

#include "OffscreenApp.h"
#include "foundation/MessageBoxes.h"
#include "foundation/ui/WindowInteraction.h"

namespace {
QMessageBox* visibleMessageBox() {
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return box;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}
}  // namespace

TEST(WindowMessageBox, ShowsOneAmpersandAndRestoresTheWaitCursor) {
  offscreenApp();
  TWindowInteraction window;
  SetInteraction(&window);
  Interaction().SetScreenCursor(TScreenCursor::crHourGlass);

  QString shownText;
  TScreenCursor cursorWhileShown = TScreenCursor::crHourGlass;
  bool answered = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QMessageBox* box = visibleMessageBox();
    if (!box) return;
    poll.stop();
    shownText = box->text();
    cursorWhileShown = Interaction().ScreenCursor();
    answered = true;
    box->accept();
  });
  poll.start(0);
  ShowInformation("A & B");
  poll.stop();

  EXPECT_TRUE(answered);
  EXPECT_EQ(shownText.toStdString(), "A & B");
  EXPECT_EQ(cursorWhileShown, TScreenCursor::crDefault);
  EXPECT_EQ(Interaction().ScreenCursor(), TScreenCursor::crHourGlass);
  Interaction().SetScreenCursor(TScreenCursor::crDefault);
  SetInteraction(nullptr);
}
