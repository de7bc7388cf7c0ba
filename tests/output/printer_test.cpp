// The process-wide printer with its job going into a PDF file: Letter at 600 pixels per
// inch with a quarter-inch unprintable edge, as the page writer measures it.
#include <gtest/gtest.h>

#include <QFile>

#include "GuiApp.h"
#include "TempFolder.h"
#include "output/print/OutputPrinter.h"
#include "output/print/Printer.h"

namespace {

TEST(Printer, APdfJobIsLetterAtSixHundredPixelsPerInch) {
  EnsureGuiApplication();
  TempFolder temp;
  TPrinter& printer = Printer();
  printer.SetOutputFileName(temp.file(QStringLiteral("job.pdf")));
  TTVKOutputPrinter output;
  output.BeginDoc();
  EXPECT_EQ(printer.PhysicalPageSize(), QSize(5100, 6600));
  EXPECT_EQ(printer.PrintingOffset(), QPoint(150, 150));
  EXPECT_EQ(printer.PageWidth(), 4800);
  EXPECT_EQ(printer.PageHeight(), 6300);
  EXPECT_EQ(output.GetMargins().Left, 150);
  EXPECT_EQ(output.GetMargins().Bottom, 150);
  EXPECT_DOUBLE_EQ(output.MeasuredPageWidth(), 8.5);
  output.SetFont(QStringLiteral("Times New Roman"), 10, {});
  EXPECT_EQ(printer.Canvas().Font.Height, -83);
  EXPECT_GT(output.LineHeight(), 83);
  EXPECT_THROW(printer.BeginDoc(), EPrinterError);  // one job at a time
  output.TextOut(QStringLiteral("page one"), 1, 1);
  output.NewPage();
  EXPECT_EQ(output.PageNumber(), 2);
  output.EndDoc();
  EXPECT_FALSE(printer.Printing());
  QFile file(temp.file(QStringLiteral("job.pdf")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
  printer.SetOutputFileName(QString());
}

}  // namespace
