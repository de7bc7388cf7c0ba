/*
 * Drawing calls become lines of text in one list, which the device owns and its canvas appends to
 * by reference, so document steps and drawing stand in the order they were made. Code under test
 * prints to the device, then Take hands over the lines and empties the list for the next check.
 * Font, pen and brush settings are not logged on their own; they show in the measures and marks of
 * the calls that use them.
 */
#pragma once
// A print device with fixed metrics that records what is drawn, one line per call, for
// tests of the page writer, the text printer and what prints through them.
//
// The sheet: 850 x 1100 pixels at 100 pixels per inch, unprintable edges left 25, top 20,
// right 25, bottom 30. Fonts: the em is |Height| (10 for 0); ascent = em, descent =
// em / 4, external leading = em / 10, every character em / 2 wide.
#include <QStringList>

#include "output/print/Canvas.h"
#include "output/print/PrintDevice.h"

class TRecordingCanvas : public TCanvas {
 public:
  explicit TRecordingCanvas(QStringList& log) : log_(log) {}

  // Heights of either sign give the same em, so -12 and 12 both measure 12; 0 falls back to 10,
  // which keeps widths and heights from becoming zero.
  int Em() const {
    const int em = Font.Height < 0 ? -Font.Height : Font.Height;
    return em == 0 ? 10 : em;
  }
  QString StyleMark() const {
    QString mark;
    if (Font.Style.testFlag(TFontStyle::fsBold)) mark += QLatin1Char('b');
    if (Font.Style.testFlag(TFontStyle::fsItalic)) mark += QLatin1Char('i');
    if (Font.Style.testFlag(TFontStyle::fsUnderline)) mark += QLatin1Char('u');
    return mark.isEmpty() ? QString() : QStringLiteral("[%1]").arg(mark);
  }

  void TextOut(int x, int y, const QString& text) override {
    // The last two values go in with one arg call, so a "%1" inside the printed text stays as it
    // is instead of being taken for a placeholder.
    log_ << QStringLiteral("Text %1,%2 %3%4").arg(x).arg(y).arg(StyleMark(), text);
  }
  // Integer division rounds the half em down: "abc" is 15 wide at em 10 and 12 at em 9.
  int TextWidth(const QString& text) override { return int(text.size()) * (Em() / 2); }
  int TextHeight(const QString&) override { return Em() + Em() / 4; }
  TTextMetric TextMetrics() override {
    TTextMetric tm;
    tm.Ascent = Em();
    tm.Descent = Em() / 4;
    tm.Height = tm.Ascent + tm.Descent;
    tm.ExternalLeading = Em() / 10;
    tm.AveCharWidth = Em() / 2;
    return tm;
  }
  void MoveTo(int x, int y) override { pos_ = QPoint(x, y); }
  // A line starts where the last MoveTo or LineTo ended. The end becomes the new position, so a
  // chain of lines needs just one MoveTo.
  void LineTo(int x, int y) override {
    log_ << QStringLiteral("Line %1,%2-%3,%4 w%5").arg(pos_.x()).arg(pos_.y()).arg(x).arg(y).arg(Pen.Width);
    pos_ = QPoint(x, y);
  }
  void Rectangle(int left, int top, int right, int bottom) override {
    log_ << QStringLiteral("Rect %1,%2-%3,%4 w%5 fill %6")
                .arg(left)
                .arg(top)
                .arg(right)
                .arg(bottom)
                .arg(Pen.Width)
                .arg(Brush.Style == TBrushStyle::bsClear ? QStringLiteral("none") : Brush.Color.name());
  }
  void Ellipse(int left, int top, int right, int bottom) override {
    log_ << QStringLiteral("Ellipse %1,%2-%3,%4").arg(left).arg(top).arg(right).arg(bottom);
  }
  void FillRect(const QRect& rect) override {
    log_ << QStringLiteral("Fill %1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
  }
  void StretchDraw(const QRect& rect, const QImage&) override {
    log_ << QStringLiteral("Image %1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
  }
  // The mapping is only written down: later coordinates are logged as passed, not converted.
  void SetMapping(QPoint windowOrg, QSize windowExt, QPoint viewportOrg, QSize viewportExt) override {
    log_ << QStringLiteral("Map %1,%2 %3x%4 -> %5,%6 %7x%8")
                .arg(windowOrg.x())
                .arg(windowOrg.y())
                .arg(windowExt.width())
                .arg(windowExt.height())
                .arg(viewportOrg.x())
                .arg(viewportOrg.y())
                .arg(viewportExt.width())
                .arg(viewportExt.height());
  }
  void ResetMapping() override { log_ << QStringLiteral("Map reset"); }

 private:
  QStringList& log_;
  QPoint pos_;
};

class TRecordingPrintDevice : public IPrintDevice {
 public:
  // The font takes its resolution here, once; a test that changes Ppi afterwards has to set
  // Font.PixelsPerInch as well to keep the two equal.
  TRecordingPrintDevice() : canvas(log) { canvas.Font.PixelsPerInch = Ppi; }

  // Both refusals come before any state changes, so a failed start leaves the page, the flags and
  // the log as they were.
  void BeginDoc() override {
    if (printing) throw EPrinterError(QStringLiteral("Printing in progress"));
    if (failBegin) throw EPrinterError(QStringLiteral("Printer selected is not valid"));
    printing = true;
    aborted = false;
    page = 1;
    log << QStringLiteral("BeginDoc");
  }
  void EndDoc() override {
    printing = false;
    log << QStringLiteral("EndDoc");
  }
  void NewPage() override {
    ++page;
    log << QStringLiteral("NewPage");
  }
  void Abort() override {
    printing = false;
    aborted = true;
    log << QStringLiteral("Abort");
  }
  bool Aborted() const override { return aborted; }
  bool Printing() const override { return printing; }
  int PageNumber() const override { return page; }
  // With the default sheet the printable area is 850 - 25 - 25 = 800 wide and 1100 - 20 - 30 =
  // 1050 high.
  int PageWidth() const override { return Physical.width() - Offset.x() - RightEdge; }
  int PageHeight() const override { return Physical.height() - Offset.y() - BottomEdge; }
  int PixelsPerInchX() const override { return Ppi; }
  int PixelsPerInchY() const override { return Ppi; }
  QSize PhysicalPageSize() const override { return Physical; }
  QPoint PrintingOffset() const override { return Offset; }
  void SetTitle(const QString& text) override { title = text; }
  void SetOrientation(TPrinterOrientation) override {}
  TCanvas& Canvas() override { return canvas; }

  // The lines drawn since the last call (the device's own steps left out when asked).
  QStringList Take() {
    QStringList taken = log;
    log.clear();
    return taken;
  }

  int Ppi = 100;
  QSize Physical{850, 1100};
  QPoint Offset{25, 20};
  int RightEdge = 25;
  int BottomEdge = 30;
  bool printing = false;
  bool aborted = false;
  bool failBegin = false;
  int page = 0;
  QString title;
  QStringList log;
  TRecordingCanvas canvas;
};
