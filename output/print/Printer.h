#pragma once
// The system printer over QPrinter and QPainter: Letter paper at 600 dpi unless the
// print dialog chose otherwise, a canvas whose fonts are sized from the printer's
// resolution. One per process (Printer()), as the old framework had.
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>

#include "output/print/PainterCanvas.h"
#include "output/print/PrintDevice.h"

class TPrinter final : public IPrintDevice {
 public:
  TPrinter();
  ~TPrinter() override;
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  void BeginDoc() override;
  void EndDoc() override;
  void NewPage() override;
  void Abort() override;
  bool Aborted() const override { return aborted_; }
  bool Printing() const override { return printing_; }
  int PageNumber() const override { return pageNumber_; }
  int PageWidth() const override;
  int PageHeight() const override;
  int PixelsPerInchX() const override;
  int PixelsPerInchY() const override;
  QSize PhysicalPageSize() const override;
  QPoint PrintingOffset() const override;
  void SetTitle(const QString& title) override;
  void SetOrientation(TPrinterOrientation orientation) override;
  TCanvas& Canvas() override { return canvas_; }

  // Jobs go to this PDF file instead of a printer (empty: the printer again). The file is
  // written when the job ends, whole or not at all; EndDoc raises EPrinterError "The PDF
  // file <name> could not be written." when it could not be.
  void SetOutputFileName(const QString& fileName);
  // Whether jobs go into a PDF file (named here or chosen in the print dialog).
  bool PrintsToFile() const;
  // The jobs of one command (the worksheet and the documents printed with it). While a
  // group is open, jobs into a PDF file go on in one file, each from a new page, and the
  // file is written when the outermost group ends; jobs to a printer stay jobs of their
  // own. A cancelled job drops the group's file.
  void BeginJobGroup();
  // Writes the file the group holds; raises EPrinterError as EndDoc does.
  void EndJobGroup();
  // Ends the group writing nothing (its command failed).
  void DropJobGroup() noexcept;
  // For the print dialog.
  QPrinter& QtPrinter() { return *printer_; }

 private:
  void ResetCanvas();
  QPagedPaintDevice& Device();
  void DropPdf();
  void WriteHeldFile();

  std::unique_ptr<QPrinter> printer_;
  // A job into a PDF file is drawn here and written out at its end.
  QString pdfFileName_;
  QBuffer pdfBuffer_;
  std::unique_ptr<QPdfWriter> pdfWriter_;
  QPainter painter_;
  TPainterCanvas canvas_;
  bool printing_ = false;
  bool aborted_ = false;
  int pageNumber_ = 0;
  int groupDepth_ = 0;
  // The group's file: finished jobs drawn, the painter still open on it.
  bool held_ = false;
  // A job of the open group into a PDF file was cancelled: the group writes no file.
  bool groupDropped_ = false;
};

// A job group for one scope: dropped unless End() was reached.
class TPrintJobGroup {
 public:
  explicit TPrintJobGroup(TPrinter& printer) : printer_(printer) { printer_.BeginJobGroup(); }
  ~TPrintJobGroup() {
    if (!ended_) printer_.DropJobGroup();
  }
  TPrintJobGroup(const TPrintJobGroup&) = delete;
  TPrintJobGroup& operator=(const TPrintJobGroup&) = delete;
  void End() {
    ended_ = true;
    printer_.EndJobGroup();
  }

 private:
  TPrinter& printer_;
  bool ended_ = false;
};

// The process-wide printer, made on first use (a QGuiApplication must exist).
TPrinter& Printer();
