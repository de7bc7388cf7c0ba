/*
 * Checks form sizing and printer line steps on offscreen widgets and images. Each test that makes
 * widgets or fonts first calls offscreenApp, because Qt needs the application object before them.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "OffscreenApp.h"
#include "foundation/ui/FormUtils.h"
#include "foundation/ui/Frame.h"

TEST(FitFormToControls, ClientAreaJustHoldsTheVisibleControls) {
  offscreenApp();
  QWidget form;
  auto* ok = new QPushButton("OK", &form);
  ok->setGeometry(10, 20, 80, 30);      // right 90, bottom 50
  auto* hidden = new QLabel("x", &form);
  hidden->setGeometry(300, 300, 50, 50);
  // The form itself is not shown, so isVisible() is false for its other children too; the explicit
  // hide is what sets this one apart.
  hidden->hide();
  auto* frame = new TFrame(&form);
  frame->setGeometry(100, 5, 400, 400);
  auto* inFrame = new QLabel("in frame", frame);
  inFrame->setGeometry(7, 9, 40, 20);   // the frame becomes 50 x 32
  form.resize(800, 600);

  FitFormToControls(&form);
  // 7 + 40 and 9 + 20, each plus 3. The frame must shrink before the form is measured, or its old
  // right edge at 500 would count.
  EXPECT_EQ(frame->size(), QSize(50, 32));
  EXPECT_EQ(form.size(), QSize(153, 53));  // frame right 150, button bottom 50, plus 3
  EXPECT_EQ(ok->geometry(), QRect(10, 20, 80, 30));
  FitFormToControls(nullptr);
}

TEST(FitFormToControls, FormWithALayoutIsSizedByIt) {
  offscreenApp();
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(new QPushButton("One"));
  form.resize(900, 900);
  FitFormToControls(&form);
  EXPECT_EQ(form.size(), form.sizeHint());
}

TEST(AdvancePrinterLines, StepsByTextHeightPlusEight) {
  offscreenApp();
  QImage page(200, 200, QImage::Format_RGB32);
  QPainter canvas(&page);
  // Measured for the page, since text height in pixels depends on the device's resolution.
  const int height = QFontMetrics(canvas.font(), &page).height();
  int y = 100;
  AdvancePrinterLines(canvas, 3, y);
  EXPECT_EQ(y, 100 + 3 * (height + 8));
  AdvancePrinterLines(canvas, 0, y);
  EXPECT_EQ(y, 100 + 3 * (height + 8));
}
