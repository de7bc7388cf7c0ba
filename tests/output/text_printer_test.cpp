// The text printer on the fake device: 800 x 1050 printable pixels at 100 per inch;
// Times New Roman 10 is 14 pixels, 7 a character, "M" 17 high: lines of 25 pixels, and
// the bottom limit 1050 - (-14 / 2 + 25) = 1032.
#include <gtest/gtest.h>

#include <QFile>

#include "RecordingInteraction.h"
#include "RecordingPrintDevice.h"
#include "TempFolder.h"
#include "output/print/TextPrinter.h"
#include "QStringPrinter.h"

namespace {

class TextPrinterTest : public ::testing::Test {
 protected:
  TextPrinterTest() {
    device.canvas.Font.Name = QStringLiteral("Times New Roman");
    device.canvas.Font.SetSize(10);
  }
  // A document in the test's folder holding the bytes as given; its path.
  QString Written(const QString& name, const QByteArray& text) {
    const QString file = temp.file(name);
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    return file;
  }
  // Prints the text (written as given) from y = 0 at left x 60; the drawn lines.
  QStringList Print(const QByteArray& text) {
    const QString file = Written(QStringLiteral("doc.txt"), text);
    y = 0;
    EXPECT_TRUE(printer.PrintTextDocument(file, 60, y, false));
    return device.Take();
  }
  TempFolder temp;
  TRecordingPrintDevice device;
  TTextPrinter printer{device};
  int y = 0;
};

TEST_F(TextPrinterTest, LineRoutines) {
  EXPECT_EQ(printer.LineHeight(), 25);
  EXPECT_EQ(printer.BottomLimit(), 1032);
  EXPECT_EQ(printer.InchesToPrinterX(0.75), 75);
  int at = 1000;
  printer.NextPrinterLine(1, at, 5);
  EXPECT_EQ(at, 1025);
  printer.NextPrinterLine(1, at, 5);  // 1050 passes the limit
  EXPECT_EQ(at, 125);
  printer.PrintCentered(40, QStringLiteral("Title"));
  printer.SetPrinterBold();
  EXPECT_EQ(device.canvas.Font.Style, TFontStyles(TFontStyle::fsBold));
  printer.SetPrinterNormal();
  EXPECT_EQ(device.Take(), (QStringList{QStringLiteral("NewPage"), QStringLiteral("Text 382,40 Title")}));
}

TEST_F(TextPrinterTest, InlineCommands) {
  device.Physical.setWidth(851);  // 801 wide: half of it rounds away from zero
  const QStringList drawn = Print(
      "\\bold Heavy\r\n"
      "plain\r\n"
      "\\center lower case stays\r\n"
      "\\CENTER Middle\r\n"
      "ignored\\INDENT50%Word\\indent-1%Left\r\n"
      "\\INDENT50 Word\r\n"
      "\\SIZE(20)Big \\Italic\\UNDERLINE\r\n"
      "\\size(x)Small");
  EXPECT_EQ(drawn, (QStringList{QStringLiteral("Text 60,0 [b] Heavy"), QStringLiteral("Text 60,25 plain"),
                                QStringLiteral("Text 60,50 \\center lower case stays"),
                                QStringLiteral("Text 376,75  Middle"), QStringLiteral("Text 401,100 Word"),
                                QStringLiteral("Text 60,100 Left"), QStringLiteral("Text 60,125 \\INDENT50 Word"),
                                QStringLiteral("Text 60,150 [iu]Big "), QStringLiteral("Text 60,175 \\size(x)Small")}));
  EXPECT_EQ(device.canvas.Font.Height, -14);  // each line's size and style end with it
  EXPECT_EQ(device.canvas.Font.Style, TFontStyles());
}

TEST_F(TextPrinterTest, NewPageAndLineEnds) {
  const QStringList drawn = Print("one\rtwo\n\\NEWPAGE\r\nthree");
  EXPECT_EQ(drawn, (QStringList{QStringLiteral("Text 60,0 one"), QStringLiteral("Text 60,25 two"),
                                QStringLiteral("NewPage"), QStringLiteral("Text 60,25 three")}));
  EXPECT_EQ(y, 50);
  EXPECT_EQ(Print("\\newpage\n").size(), 1);  // upper case only
}

TEST_F(TextPrinterTest, WrapsWideLinesWithoutAnEmptyLineBeforeAWideWord) {
  // 680 pixels usable: 97 characters.
  const QByteArray wide(120, 'w');
  const QStringList drawn = Print(wide + " tail " + QByteArray(90, 'a') + " " + QByteArray(20, 'b'));
  EXPECT_EQ(drawn, (QStringList{QStringLiteral("Text 60,0 ") + QString::fromLatin1(wide) + QLatin1Char(' '),
                                QStringLiteral("Text 60,25 tail ") + QString(90, QLatin1Char('a')) + QLatin1Char(' '),
                                QStringLiteral("Text 60,50 ") + QString(20, QLatin1Char('b'))}));
}

TEST_F(TextPrinterTest, PagesBreakWithFiveLinesFreeAtTheTop) {
  y = 1000;
  const QString file = Written(QStringLiteral("two.txt"), "first\nsecond\nthird\n");
  ASSERT_TRUE(printer.PrintTextDocument(file, 60, y, false));
  EXPECT_EQ(device.Take(), (QStringList{QStringLiteral("Text 60,1000 first"), QStringLiteral("Text 60,1025 second"),
                                        QStringLiteral("NewPage"), QStringLiteral("Text 60,125 third")}));
}

TEST_F(TextPrinterTest, LeadingSpaceAndWindows1252) {
  const QString file = Written(QStringLiteral("cp.txt"), "caf\xe9 \x93quoted\x94");
  y = 0;
  ASSERT_TRUE(printer.PrintTextDocument(file, 60, y, true));
  EXPECT_EQ(device.Take(), QStringList{QStringLiteral("Text 60,125 caf\u00e9 \u201cquoted\u201d")});
}

// The leading space is five lines taken through the next-line rule: near the foot of a page
// it starts a new page, and the text begins five lines down that page, never below the
// bottom limit of the old one.
TEST_F(TextPrinterTest, ALeadingSpaceNearTheFootStartsANewPage) {
  const QString file = Written(QStringLiteral("short.txt"), "after the worksheet");
  y = 950;  // + 5 lines = 1075, past the bottom limit of 1032
  ASSERT_TRUE(printer.PrintTextDocument(file, 60, y, true));
  EXPECT_EQ(device.Take(), (QStringList{QStringLiteral("NewPage"), QStringLiteral("Text 60,125 after the worksheet")}));
  y = 875;  // + 5 lines = 1000: still on the page
  ASSERT_TRUE(printer.PrintTextDocument(file, 60, y, true));
  EXPECT_EQ(device.Take(), QStringList{QStringLiteral("Text 60,1000 after the worksheet")});
}

TEST_F(TextPrinterTest, AMissingDocumentIsReported) {
  RecordingInteraction interaction;
  y = 0;
  EXPECT_FALSE(printer.PrintTextDocument(QStringLiteral("/nowhere/doc.txt"), 60, y, false));
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("The document /nowhere/doc.txt does not exist")});
  EXPECT_TRUE(device.Take().isEmpty());
}

TEST_F(TextPrinterTest, TheShippedPageBreakFixture) {
  y = 0;
  ASSERT_TRUE(printer.PrintTextDocument(QStringLiteral(KELVOR_SOURCE_DIR "/tests/fixtures/print/newpage.txt"), 60, y,
                                        false));
  const QStringList drawn = device.Take();
  EXPECT_EQ(drawn.count(QStringLiteral("NewPage")), 2);
  EXPECT_EQ(drawn.last(), QStringLiteral("Text 60,25 Page three ends here"));
}

}  // namespace
