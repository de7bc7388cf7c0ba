// Window > Tile and Cascade in the program as main starts it, on a screen of 1280 x 1024
// pixels (the tests of this folder run on such a screen): the main window keeps to the
// screen, and a quote window narrower than its contents scrolls to its totals instead of
// cutting them.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "RunningProgram.h"
#include "WholeText.h"
#include "rating/TessaronQuote.h"

namespace {

class ProgramWindowArrangement : public RunningProgram {
 protected:
  // The totals of the quote window show whole once it is scrolled to them.
  static void totalsWhole(TfrmTessaronDetail& w) {
    QScrollArea& scroll = *w.scrContent;
    scroll.horizontalScrollBar()->setValue(scroll.horizontalScrollBar()->maximum());
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    for (QLineEdit* total : {w.txtTotalPremium, w.txtDownPay}) {
      SCOPED_TRACE(total->objectName().toStdString());
      const int needed = total->fontMetrics().horizontalAdvance(total->text());
      EXPECT_GE(whole_text::lineEditRoom(total, total->width()), needed) << total->text().toStdString();
      const QRect shown(total->mapTo(scroll.viewport(), QPoint(0, 0)), total->size());
      EXPECT_TRUE(scroll.viewport()->rect().contains(shown))
          << "at " << shown.x() << "," << shown.y() << " in " << scroll.viewport()->width() << "x"
          << scroll.viewport()->height();
    }
  }
};

TEST_F(ProgramWindowArrangement, TileAndCascadeKeepTheMainWindowOnTheScreen) {
  start();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(screen.size(), QSize(1280, 1024)) << "the tests of this folder run on a 1280 x 1024 screen";
  window().showMaximized();
  QCoreApplication::processEvents();
  TfrmTessaronDetail& ma = quoteWithClassesIn(QStringLiteral("MA"));
  TfrmTessaronDetail& nj = quoteWithClassesIn(QStringLiteral("NJ"));
  ASSERT_EQ(quoteWindows(), 2);

  for (QAction* command : {window().mnuTile, window().mnuCascade}) {
    SCOPED_TRACE(command->objectName().toStdString());
    command->trigger();
    QCoreApplication::processEvents();
    const QRect frame = window().frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.width() << "x" << frame.height() << " at " << frame.x() << ","
                                        << frame.y();
    for (TfrmTessaronDetail* w : {&ma, &nj}) {
      SCOPED_TRACE(w->Quote()->StateAbbrev().toStdString());
      totalsWhole(*w);
    }
  }
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
