#include <gtest/gtest.h>

#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include "OffscreenApp.h"
#include "foundation/MessageBoxes.h"
#include "foundation/ui/WindowInteraction.h"

namespace {

// Answers the first message box as it is shown, noting its text and the cursor then. A
// box that does not show within a few seconds ends the wait: the modal window open then
// is closed and the test fails instead of hanging.
class BoxAnswerer : public QObject {
 public:
  BoxAnswerer() {
    qApp->installEventFilter(this);
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
      timedOut = true;
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    watchdog_.start(5000);
  }
  ~BoxAnswerer() override { qApp->removeEventFilter(this); }

  bool answered = false;
  bool timedOut = false;
  QString shownText;
  TScreenCursor cursorWhileShown = TScreenCursor::crHourGlass;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box && event->type() == QEvent::Show && !answered) {
      answered = true;
      watchdog_.stop();
      shownText = box->text();
      cursorWhileShown = Interaction().ScreenCursor();
      QMetaObject::invokeMethod(box, &QMessageBox::accept, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QTimer watchdog_;
};

}  // namespace

TEST(WindowMessageBox, ShowsOneAmpersandAndRestoresTheWaitCursor) {
  offscreenApp();
  TWindowInteraction window;
  SetInteraction(&window);
  Interaction().SetScreenCursor(TScreenCursor::crHourGlass);

  BoxAnswerer answerer;
  ShowInformation("A & B");

  EXPECT_FALSE(answerer.timedOut) << "no message box was shown within 5 seconds";
  EXPECT_TRUE(answerer.answered);
  EXPECT_EQ(answerer.shownText.toStdString(), "A & B");
  EXPECT_EQ(answerer.cursorWhileShown, TScreenCursor::crDefault);
  EXPECT_EQ(Interaction().ScreenCursor(), TScreenCursor::crHourGlass);
  Interaction().SetScreenCursor(TScreenCursor::crDefault);
  SetInteraction(nullptr);
}
