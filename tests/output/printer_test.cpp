// The process-wide printer with its job going into a PDF file: Letter at 600 pixels per
// inch with a quarter-inch unprintable edge, as the page writer measures it; a file that
// cannot be written is told, and leaves what was under its name as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <sys/stat.h>

#include "GuiApp.h"
#include "PdfText.h"
#include "TempFolder.h"
#include "output/print/OutputPrinter.h"
#include "output/print/Printer.h"
#include "platform/AtomicWrite.h"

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

QString Refusal(const std::function<void()>& step) {
  try {
    step();
  } catch (const EPrinterError& e) {
    return e.Message();
  }
  return QStringLiteral("<no refusal>");
}

// One page of text into the file; the refusal, if any.
QString PrintOnePage(const QString& fileName) {
  TPrinter& printer = Printer();
  printer.SetOutputFileName(fileName);
  const QString refusal = Refusal([&] {
    TTVKOutputPrinter output;
    output.BeginDoc();
    output.TextOut(QStringLiteral("page one"), 1, 1);
    output.EndDoc();
  });
  if (printer.Printing()) printer.Abort();
  printer.SetOutputFileName(QString());
  return refusal;
}

TEST(PrinterPdfFile, AFolderThatCannotTakeTheFileIsNamedBeforeAnythingIsDrawn) {
  EnsureGuiApplication();
  TempFolder temp;
  const QString missing = temp.file(QStringLiteral("no-such-folder"));
  const struct {
    QString file;
    QString refusal;
  } cases[] = {
      {missing + QStringLiteral("/x.pdf"),
       QStringLiteral("The folder %1 for the PDF file %1/x.pdf does not exist.").arg(missing)},
      {temp.file(QStringLiteral("sub")), QStringLiteral("The PDF file %1 cannot be made: it is a folder.")
                                             .arg(temp.file(QStringLiteral("sub")))},
  };
  QDir(temp.path()).mkdir(QStringLiteral("sub"));
  for (const auto& c : cases) {
    EXPECT_EQ(PrintOnePage(c.file), c.refusal);
    EXPECT_FALSE(Printer().Printing());
  }
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_EQ(QDir(temp.file(QStringLiteral("sub"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            QStringList());
}

TEST(PrinterPdfFile, AFailedWriteSaysSoAndLeavesWhatWasThere) {
  EnsureGuiApplication();
  TempFolder temp;
  const QString file = temp.file(QStringLiteral("job.pdf"));
  {
    QFile earlier(file);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
  }
  // A disk that fills up halfway through the file.
  platform::failNextAtomicWriteHalfway();
  EXPECT_EQ(PrintOnePage(file), QStringLiteral("The PDF file %1 could not be written.").arg(file));
  QFile kept(file);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "earlier");
  EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("job.pdf")});

  // A device is written in place, never removed or renamed over.
  EXPECT_EQ(PrintOnePage(QStringLiteral("/dev/full")),
            QStringLiteral("The PDF file /dev/full could not be written: it is a device, not a regular file."));
  struct stat device {};
  ASSERT_EQ(::stat("/dev/full", &device), 0);
  EXPECT_TRUE(S_ISCHR(device.st_mode));

  // And the printer takes the next job.
  EXPECT_EQ(PrintOnePage(file), QStringLiteral("<no refusal>"));
  QFile fresh(file);
  ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
  EXPECT_TRUE(fresh.readAll().startsWith("%PDF-"));
}

TEST(PrinterPdfFile, AnAbortedJobWritesNothing) {
  EnsureGuiApplication();
  TempFolder temp;
  TPrinter& printer = Printer();
  printer.SetOutputFileName(temp.file(QStringLiteral("job.pdf")));
  TTVKOutputPrinter output;
  output.BeginDoc();
  output.TextOut(QStringLiteral("page one"), 1, 1);
  output.Abort();
  printer.SetOutputFileName(QString());
  EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The pages of a PDF file as poppler's pdftotext reads them, each page's text trimmed.
QStringList PdfPages(const QString& file) {
  const QString text = PdfText(file);
  if (text == QStringLiteral("<pdftotext failed>")) return {text};
  QStringList pages = text.split(QLatin1Char('\f'));
  pages.removeLast();  // after the last page's form feed
  for (QString& page : pages) page = page.trimmed();
  return pages;
}

// The jobs of one command into a PDF file: one file, each job from a new page, written
// when the outermost group ends; a failed command writes nothing.
TEST(PrinterPdfFile, AJobGroupPutsItsJobsInOneFile) {
  EnsureGuiApplication();
  TempFolder temp;
  TPrinter& printer = Printer();
  const QString file = temp.file(QStringLiteral("group.pdf"));
  const auto job = [](const QStringList& pages) {
    TTVKOutputPrinter output;
    output.BeginDoc();
    for (int n = 0; n < pages.size(); ++n) {
      if (n > 0) output.NewPage();
      output.TextOut(pages[n], 1, 1);
    }
    output.EndDoc();
  };
  printer.SetOutputFileName(file);
  {
    TPrintJobGroup outer(printer);
    {
      TPrintJobGroup inner(printer);
      job({QStringLiteral("worksheet one")});
      job({QStringLiteral("worksheet two")});
      inner.End();
    }
    job({QStringLiteral("notice page one"), QStringLiteral("notice page two")});
    EXPECT_FALSE(QFileInfo::exists(file)) << "written when the group ends";
    outer.End();
  }
  EXPECT_EQ(PdfPages(file), (QStringList{QStringLiteral("worksheet one"), QStringLiteral("worksheet two"),
                                         QStringLiteral("notice page one"), QStringLiteral("notice page two")}));
  // A job after the group is a file of its own again.
  job({QStringLiteral("alone")});
  EXPECT_EQ(PdfPages(file), QStringList{QStringLiteral("alone")});

  // A command that fails part way writes nothing, and the printer takes the next job.
  const QString failed = temp.file(QStringLiteral("failed.pdf"));
  printer.SetOutputFileName(failed);
  {
    TPrintJobGroup group(printer);
    job({QStringLiteral("worksheet")});
    TTVKOutputPrinter output;
    output.BeginDoc();
    output.TextOut(QStringLiteral("half a notice"), 1, 1);
  }
  EXPECT_FALSE(printer.Printing());
  EXPECT_FALSE(QFileInfo::exists(failed));
  job({QStringLiteral("next")});
  EXPECT_EQ(PdfPages(failed), QStringList{QStringLiteral("next")});

  // A job cancelled inside a group that goes on drops the group's file: the jobs after it
  // never stand in the file alone.
  const QString cancelled = temp.file(QStringLiteral("cancelled.pdf"));
  printer.SetOutputFileName(cancelled);
  {
    TPrintJobGroup group(printer);
    job({QStringLiteral("worksheet")});
    printer.BeginDoc();
    printer.Abort();
    job({QStringLiteral("notice")});
    group.End();
  }
  EXPECT_FALSE(QFileInfo::exists(cancelled));
  job({QStringLiteral("next")});
  EXPECT_EQ(PdfPages(cancelled), QStringList{QStringLiteral("next")});
  printer.SetOutputFileName(QString());
}

}  // namespace
