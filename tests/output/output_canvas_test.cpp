// The page writer on a fake device with fixed metrics: 100 pixels per inch, edges left
// 25, top 20, right 25, bottom 30; Times New Roman 10 is 14 pixels: lines of 18 pixels.
#include <gtest/gtest.h>

#include "RecordingPrintDevice.h"
#include "QStringPrinter.h"
#include "output/print/OutputPrinter.h"

namespace {

// Drives TTVKOutputPrinter with positions in inches and compares the strings the recording device
// has collected, so a test sees the final pixels and the order of the calls. Expected coordinates
// count from the printable corner, not from the sheet's: x is inches * 100 - 25 and y is inches *
// 100 - 20, so (2.0, 1.0) becomes 175,80. Begin has to come before any layout, because line height
// and character width come from the measured font. Take hands over the calls since the last Take,
// which lets a test check one step at a time.
class OutputCanvasTest : public ::testing::Test {
 protected:
  void Begin() {
    output.BeginDoc();
    output.SetFont(QStringLiteral("Times New Roman"), 10, {});
    // Drops the calls of the set-up, so that a test's first Take starts with its own output.
    device.Take();
  }
  // Declared before the printer that draws on it, so it is built first and destroyed last.
  TRecordingPrintDevice device;
  TTVKOutputPrinter output{device};
};

// A margin smaller than the unprintable edge is raised to it: 0.1 inch is 10 pixels and gives 30
// at the bottom, 25 at the left.
TEST_F(OutputCanvasTest, MarginsFallBackToTheEdgesOfTheMeasuredPage) {
  struct Case {
    double top, bottom, left, right;
    int expectTop, expectBottom, expectLeft, expectRight;
  };
  // Opposite margins are judged as a pair: when their sum reaches the page, both fall back while
  // the other pair is kept. 6 + 5 is exactly the page's 11 inches and already falls back.
  const Case cases[] = {
      {0, 0, 0, 0, 20, 30, 25, 25},        // never inside the unprintable edges
      {1.0, 0.5, 1.0, 0.0, 100, 50, 100, 25},
      {1, 1, 5, 4, 100, 100, 25, 25},      // left + right wider than the page
      {6, 5, 1, 1, 20, 30, 100, 100},      // top + bottom taller than the page
      {-1, 0.1, 0.1, -2, 20, 30, 25, 25},  // negative: the edge
  };
  Begin();
  EXPECT_EQ(output.GetMargins().Top, 20);
  EXPECT_EQ(output.GetMargins().Left, 25);
  for (const Case& c : cases) {
    output.SetMargins(c.top, c.bottom, c.left, c.right);
    const TOutputMargins m = output.GetMargins();
    EXPECT_EQ(m.Top, c.expectTop) << c.top;
    EXPECT_EQ(m.Bottom, c.expectBottom) << c.bottom;
    EXPECT_EQ(m.Left, c.expectLeft) << c.left;
    EXPECT_EQ(m.Right, c.expectRight) << c.right;
  }
  EXPECT_DOUBLE_EQ(output.PageWidthInches(), 8.5);
  EXPECT_DOUBLE_EQ(output.PageHeightInches(), 11.0);
}

// The 5 and 4 inches that fall back on a page 8.5 wide are kept here, since 9 is less than 11.
TEST_F(OutputCanvasTest, MarginsCompareWithTheMeasuredPageNotLetter) {
  device.Physical = QSize(1100, 1700);  // an 11 x 17 inch sheet
  Begin();
  output.SetMargins(1, 1, 5, 4);
  EXPECT_EQ(output.GetMargins().Left, 500);
  EXPECT_EQ(output.GetMargins().Right, 400);
  EXPECT_DOUBLE_EQ(output.MeasuredPageWidth(), 11.0);
}

// A y of -1 means the next line and -2 the current one; an x of -1 is the left margin plus the
// indent. The first -1 after SetTextArea lands on the area's top, 1.00, and does not skip a line.
TEST_F(OutputCanvasTest, NextAndCurrentLineCodesWithAutoPage) {
  Begin();
  EXPECT_EQ(output.LineHeight(), 18);
  output.SetTextArea(1.0, 1.5);
  output.SetAutoPage(true);
  output.TextOut(QStringLiteral("A"), -1, -1);
  output.TextOut(QStringLiteral("B"), 2.0, -2);
  output.TextOut(QStringLiteral("C"), -1, -1);
  output.TextOut(QStringLiteral("D"), -1, -1);
  output.TextOut(QStringLiteral("E"), -1, -1);  // 1.54 reaches the bottom: a new page first
  output.SetIndent(0.5);
  output.TextOut(QStringLiteral("F"), -1, -1);
  EXPECT_EQ(device.Take(), (QStringList{QStringLiteral("Text 0,80 A"), QStringLiteral("Text 175,80 B"),
                                        QStringLiteral("Text 0,98 C"), QStringLiteral("Text 0,116 D"),
                                        QStringLiteral("NewPage"), QStringLiteral("Text 0,80 E"),
                                        QStringLiteral("Text 50,98 F")}));
}

// 0,0 would lie at -25,-20 from the printable corner and is pulled to 0,0; 12.0 inches would be
// 1180 and stops at 1100 - 20 - 30 = 1050. The current line follows the clamped value: (1050 + 20)
// / 100 = 10.7.
TEST_F(OutputCanvasTest, AbsolutePositionsAreClampedToThePrintableSheet) {
  Begin();
  output.TextOut(QStringLiteral("corner"), 0, 0);
  output.TextOut(QStringLiteral("below"), 1, 12.0);
  EXPECT_EQ(device.Take(), (QStringList{QStringLiteral("Text 0,0 corner"), QStringLiteral("Text 75,1050 below")}));
  EXPECT_DOUBLE_EQ(output.GetCurrentY(), 10.7);
}

// Page lines are drawn when a page ends, by NewPage before the change and by EndDoc for the last
// page, in the order box, header, footer, title. "Head" is 4 * 7 = 28 pixels wide, so centred it
// starts at (800 - 28) / 2 = 386; "Foot" at the right starts at 772.
TEST_F(OutputCanvasTest, HeaderFooterAndTitleOnEveryPage) {
  Begin();
  output.SetHeaderLine(1, QStringLiteral("Head"), 0.5, 1, QStringLiteral("Arial"), 10, TFontStyle::fsBold);
  output.SetHeaderLine(6, QStringLiteral("ignored"), 0.5, 0, QStringLiteral("Arial"), 10, {});
  output.SetFooterLine(2, QStringLiteral("Foot"), 10.5, 2, QStringLiteral("Arial"), 10, {});
  output.SetHeaderBox(true, 2, 0.4, 0.4, 8.1, 0.8, 200);
  // %d becomes the page number and %% one percent sign, but %s has no value here and must stay as
  // text.
  output.SetTitle(QStringLiteral("Page %d %s 100%%"), 10.0, 0, QStringLiteral("Arial"), 10, TFontStyle::fsItalic);
  output.SetFontStyle(TFontStyle::fsUnderline);
  output.NewPage();
  output.EndDoc();
  const QStringList page = {QStringLiteral("Rect 15,20-785,60 w2 fill #c8c8c8"), QStringLiteral("Text 386,30 [b]Head"),
                            QStringLiteral("Text 772,1030 Foot")};
  EXPECT_EQ(device.Take(), QStringList(page + QStringList{QStringLiteral("Text 0,980 [i]Page 1 %s 100%"),
                                                          QStringLiteral("NewPage")} +
                                       page + QStringList{QStringLiteral("Text 0,980 [i]Page 2 %s 100%"),
                                                          QStringLiteral("EndDoc")}));
  EXPECT_EQ(device.canvas.Font.Style, TFontStyles(TFontStyle::fsUnderline));  // the body's font again
}

TEST_F(OutputCanvasTest, PageLinesKeepTheFontAndTheCurrentLine) {
  Begin();
  output.SetFooterLine(1, QStringLiteral("Foot"), 10.5, 0, QStringLiteral("Arial"), 8, {});
  output.SetTextArea(1, 10);
  output.TextOut(QStringLiteral("body"), -1, -1);
  output.PrintFooter();
  EXPECT_EQ(output.GetFontName(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(output.GetFontSize(), 10);
  EXPECT_DOUBLE_EQ(output.GetCurrentY(), 1.0);
}

TEST_F(OutputCanvasTest, KeepLinesCountsTheLinesLeftBelowTheCurrentLine) {
  Begin();
  output.SetTextArea(1.0, 2.0);  // lines at 1.00, 1.18, ... 1.90
  output.SetAutoPage(true);
  // 100 pixels hold 5 whole lines of 18, but a sixth can still start at 1.90, so the two counts
  // differ.
  EXPECT_EQ(output.LinesOnPage(), 5);
  EXPECT_EQ(output.LinesLeftBelowY(), 6);
  for (int i = 0; i < 5; ++i) output.TextOut(QStringLiteral("x"), -1, -1);
  device.Take();
  output.KeepLines(1, true);  // 1.90 still fits
  EXPECT_TRUE(device.Take().isEmpty());
  output.KeepLines(2, true);  // the whole page has 58 lines, but only one is left here
  EXPECT_EQ(device.Take(),
            (QStringList{QStringLiteral("Text 0,152 Continued to next page..."), QStringLiteral("NewPage"),
                         QStringLiteral("Text 0,80 Continued from previous page...")}));
  output.KeepLines(0, false, true);
  EXPECT_EQ(device.Take(), QStringList{QStringLiteral("NewPage")});
}

// With no font measured there is no line height or character width to divide by, so the counts are
// 0. Afterwards they round down: 58 lines, 114 characters.
TEST_F(OutputCanvasTest, CountsAreZeroBeforeAFontIsMeasured) {
  EXPECT_EQ(output.LinesLeft(), 0);
  EXPECT_EQ(output.LinesOnPage(), 0);
  EXPECT_EQ(output.CharsPerLine(), 0);
  EXPECT_EQ(output.LinesBetween(0, 5), 0);
  Begin();
  EXPECT_EQ(output.LinesLeft(), (1100 - 20 - 30) / 18);
  EXPECT_EQ(output.CharsPerLine(), 800 / 7);
}

TEST_F(OutputCanvasTest, WrapLinesRefillsWideLinesOnly) {
  Begin();
  // EXPECT_THROW checks just the type, so the inner catch compares the message and throws again.
  EXPECT_THROW(
      {
        try {
          output.WrapLines(nullptr, 1);
        } catch (const EOutputError& e) {
          EXPECT_EQ(e.Message(), QStringLiteral("StringList not instanciated."));
          throw;
        }
      },
      EOutputError);
  // 7 pixels a character, 80 pixels wide.
  QStringList lines{QStringLiteral("short"), QStringLiteral("aaaa bbbb cccc"), QStringLiteral("x abcdefghijklmn"),
                    QStringLiteral("abcdefghijklmnop q")};
  // 80 pixels hold 11 characters. "aaaa bbbb cccc" breaks after its second space, which stays on
  // the upper line; a word wider than the limit is kept whole.
  output.WrapLines(&lines, 0.8);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("short"), QStringLiteral("aaaa bbbb "), QStringLiteral("cccc"),
                                QStringLiteral("x "), QStringLiteral("abcdefghijklmn"),
                                QStringLiteral("abcdefghijklmnop "), QStringLiteral("q")}));
}

TEST_F(OutputCanvasTest, ColumnsLinesAndBoxes) {
  Begin();
  // The column spans 175 to 275 pixels: "right", 35 wide, starts at 240, and "mid", 21 wide, at
  // 175 + 39, the half pixel dropped.
  output.SetColumn(2, 2.0, 1.0);
  output.TextAtColumn(2, QStringLiteral("at"), 1.0);
  output.TextColumnRight(2, QStringLiteral("right"), -2);
  output.TextColumnCentered(2, QStringLiteral("mid"), -2);
  output.TextAtColumn(11, QStringLiteral("nowhere"), 1.0);
  output.Line(3, 1, 1, 2, 1);
  output.Box(1, 1, 1, 2, 2);
  output.HorizontalRule(3);
  EXPECT_EQ(device.Take(),
            (QStringList{QStringLiteral("Text 175,80 at"), QStringLiteral("Text 240,80 right"),
                         QStringLiteral("Text 214,80 mid"), QStringLiteral("Line 75,80-175,80 w3"),
                         QStringLiteral("Rect 75,80-175,180 w1 fill #ffffff"), QStringLiteral("Line 0,280-800,280 w5")}));
  // The rule's width of 5 must not stay on the pen.
  EXPECT_EQ(output.GetPenWidth(), 1);
}

TEST_F(OutputCanvasTest, DocumentStepsReachTheDevice) {
  output.SetDocumentTitle(QStringLiteral("Worksheet"));
  Begin();
  EXPECT_TRUE(output.IsPrinter());
  EXPECT_EQ(output.PageNumber(), 1);
  output.Abort();
  EXPECT_TRUE(output.Aborted());
  EXPECT_EQ(device.title, QStringLiteral("Worksheet"));
  // Switched on after the first document, so that Begin succeeds and just the second BeginDoc is
  // refused.
  device.failBegin = true;
  EXPECT_THROW(output.BeginDoc(), EPrinterError);
}

}  // namespace
