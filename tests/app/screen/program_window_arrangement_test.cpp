// Window > Tile and Cascade in the program as main starts it, on a screen of 1280 x 1024
// pixels (the tests of this folder run on such a screen): the main window keeps to the
// screen, and every value a quote window sums up (its dates and totals) shows its whole
// text as the window stands, with nothing scrolled, however the windows are arranged.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>

#include "RunningProgram.h"
#include "WholeText.h"
#include "controls/DateEdit.h"
#include "rating/TessaronQuote.h"

namespace {

class ProgramWindowArrangement : public RunningProgram {
 protected:
  // The part of the widget the screen shows: its rectangle cut by everything it lies in, up
  // to the main window (the scrolled part, the quote window's frame, the main window's
  // area), as it stands.
  static QRect shownPart(const QWidget* w) {
    QRect shown = w->rect();
    QPoint offset(0, 0);
    for (const QWidget* p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
      offset += p->pos();
      shown &= p->parentWidget()->rect().translated(-offset);
    }
    return shown;
  }

  // Each value shown whole: the widget is not cut by anything it lies in, and its text
  // fits the room it has at its font.
  static void summaryWhole(TfrmTessaronDetail& w) {
    struct Value {
      QWidget* widget;
      QString text;
      int room;
    };
    const auto edit = [](QLineEdit* e) { return Value{e, e->displayText(), whole_text::lineEditRoom(e, e->width())}; };
    const auto panel = [](QLabel* l) { return Value{l, l->text(), l->contentsRect().width() - 2 * l->margin()}; };
    for (const Value& value : {edit(w.txtTotalPremium), edit(w.txtDownPay), edit(w.dtEffective), panel(w.pnlEffective),
                               panel(w.pnlRateFileEffectiveDate)}) {
      SCOPED_TRACE(value.widget->objectName().toStdString() + " \"" + value.text.toStdString() + "\"");
      ASSERT_FALSE(value.text.isEmpty());
      EXPECT_TRUE(value.widget->isVisible());
      const QRect shown = shownPart(value.widget);
      EXPECT_TRUE(shown == value.widget->rect()) << "shows " << shown.width() << "x" << shown.height() << " at "
                                             << shown.x() << "," << shown.y() << " of " << value.widget->width()
                                             << "x" << value.widget->height();
      EXPECT_GE(value.room, value.widget->fontMetrics().horizontalAdvance(value.text));
    }
  }

  // A further quote window, in the state given, with classes.
  TfrmTessaronDetail& anotherQuote(const QString& state, const std::vector<TClassEntry>& classes) {
    activeState(state);
    window().mnuNewQuote->trigger();
    return quoteWithClasses(classes);
  }
};

TEST_F(ProgramWindowArrangement, TileAndCascadeShowEveryDateAndTotalWhole) {
  start();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(screen.size(), QSize(1280, 1024)) << "the tests of this folder run on a 1280 x 1024 screen";
  window().showMaximized();
  QCoreApplication::processEvents();
  std::vector<TfrmTessaronDetail*> quotes{&quoteWithClassesIn(QStringLiteral("MA")),
                                          &quoteWithClassesIn(QStringLiteral("NJ"))};
  for (const int count : {2, 4}) {
    // The third and fourth windows carry totals in the hundreds of thousands.
    while (int(quotes.size()) < count)
      quotes.push_back(&anotherQuote(quotes.size() == 2 ? QStringLiteral("MA") : QStringLiteral("NJ"),
                                     {{QStringLiteral("5403"), 3000000, 40}, {QStringLiteral("8810"), 120000, 4}}));
    ASSERT_EQ(quoteWindows(), count);
    for (QAction* command : {window().mnuTile, window().mnuCascade}) {
      SCOPED_TRACE(std::to_string(count) + " windows, " + command->objectName().toStdString());
      command->trigger();
      QCoreApplication::processEvents();
      const QRect frame = window().frameGeometry();
      EXPECT_TRUE(screen.contains(frame)) << frame.width() << "x" << frame.height() << " at " << frame.x() << ","
                                          << frame.y();
      for (TfrmTessaronDetail* w : quotes) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        summaryWhole(*w);
      }
    }
  }
  // The least size a quote window's frame keeps leaves a minimised window its title bar.
  auto* frame = qobject_cast<QMdiSubWindow*>(quotes.front()->parentWidget());
  ASSERT_NE(frame, nullptr);
  frame->showMinimized();
  QCoreApplication::processEvents();
  EXPECT_LT(frame->height(), quotes.front()->minimumSizeHint().height());
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
