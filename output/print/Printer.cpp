/*
 * Runs print jobs on one QPrinter, sending them either to the printer or into a PDF held in
 * memory. BeginDoc opens the painter, NewPage advances it, and EndDoc or Abort closes the job;
 * calls out of that order raise an error or do nothing. Inside a job group, EndDoc leaves the PDF
 * and its painter open so that the next job can go on in the same file, and the outermost
 * EndJobGroup writes it. The flags printing_, held_ and groupDropped_ together tell which of these
 * states the printer is in.
 */
#include "output/print/Printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QCoreApplication>

#include "output/print/PdfOutputFile.h"
#include "platform/Paths.h"

namespace {
constexpr int FileResolution = 600;
// The unprintable edge of a PDF "printer", as a laser printer has one.
constexpr double FileEdgeInches = 0.25;
}  // namespace

TPrinter::TPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), canvas_(&painter_) {
  printer_->setPageSize(QPageSize(QPageSize::Letter));
  printer_->setFullPage(false);
  ResetCanvas();
}

TPrinter::~TPrinter() {
  // The painter must let go of its device before the PDF writer or the printer is destroyed.
  if (painter_.isActive()) painter_.end();
}

QPagedPaintDevice& TPrinter::Device() {
  if (pdfWriter_) return *pdfWriter_;
  return *printer_;
}

// The writer goes first because it refers to the buffer; by then the painter must have ended or
// failed to begin on it.
void TPrinter::DropPdf() {
  pdfWriter_.reset();
  pdfBuffer_.close();
  pdfBuffer_.setData(QByteArray());
  pdfFileName_.clear();
}

void TPrinter::SetOutputFileName(const QString& fileName) {
  if (printing_) throw EPrinterError(QStringLiteral("Printing in progress"));
  printer_->setOutputFileName(fileName);
  if (!fileName.isEmpty()) {
    // Set explicitly, so the file is a PDF whatever its extension.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(FileResolution);
    printer_->setPageSize(QPageSize(QPageSize::Letter));
    printer_->setPageMargins(QMarginsF(FileEdgeInches, FileEdgeInches, FileEdgeInches, FileEdgeInches),
                             QPageLayout::Inch);
  }
}

void TPrinter::ResetCanvas() {
  canvas_.Font = TFont();
  // Stored before the size is set, because points turn into pixels through it.
  canvas_.Font.PixelsPerInch = PixelsPerInchY();
  canvas_.Font.SetSize(10);
  canvas_.Pen = TPen();
  canvas_.Brush = TBrush();
}

bool TPrinter::PrintsToFile() const {
  return printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty();
}

void TPrinter::BeginDoc() {
  if (printing_) throw EPrinterError(QStringLiteral("Printing in progress"));
  // Aborted() thus speaks of the latest job, not of an earlier one.
  aborted_ = false;
  if (held_) {
    // The next job of a group goes on in the group's file, from a new page.
    if (PrintsToFile() && printer_->outputFileName() == pdfFileName_) {
      held_ = false;
      // A new layout takes effect from the next page, so it is set before newPage; a landscape job
      // can follow a portrait one in the same file.
      pdfWriter_->setPageLayout(printer_->pageLayout());
      pdfWriter_->newPage();
      painter_.save();
      printing_ = true;
      // Numbering restarts for each job, although the pages go on in a shared file.
      pageNumber_ = 1;
      ResetCanvas();
      return;
    }
    // The destination has changed, so the earlier file is finished first. If that fails, the
    // exception leaves before the new job has begun.
    WriteHeldFile();
  }
  // A PDF file (named here or chosen in the print dialog) is drawn in memory, so that a
  // failed write can be told and never leaves half a file.
  if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
    // Checked before the buffer and writer exist, so a refusal leaves nothing to undo.
    PdfOutputFile::CheckTarget(printer_->outputFileName());
    pdfFileName_ = printer_->outputFileName();
    pdfBuffer_.open(QIODevice::WriteOnly);
    pdfWriter_ = std::make_unique<QPdfWriter>(&pdfBuffer_);
    pdfWriter_->setResolution(printer_->resolution());
    pdfWriter_->setPageLayout(printer_->pageLayout());
    pdfWriter_->setTitle(printer_->docName());
    pdfWriter_->setCreator(printer_->creator());
  }
  if (!painter_.begin(&Device())) {
    // Both values are read before DropPdf clears them, since they decide which error is raised.
    const bool toFile = pdfWriter_ != nullptr;
    const QString fileName = pdfFileName_;
    DropPdf();
    if (toFile)
      throw EPrinterError(PdfOutputFile::NotWritten(fileName));
    throw EPrinterError(QStringLiteral("Printer selected is not valid"));
  }
  // Each job starts from the painter's fresh state, also the later jobs of a group.
  painter_.save();
  printing_ = true;
  pageNumber_ = 1;
  ResetCanvas();
}

void TPrinter::EndDoc() {
  if (!printing_) throw EPrinterError(QStringLiteral("Printer is not currently printing"));
  // Cleared before anything that can throw, so a failed write does not leave the printer stuck in
  // a job.
  printing_ = false;
  painter_.restore();
  // A later PDF job of a group that has lost a job to Abort is drawn as usual and then discarded
  // here. Jobs to a printer have no pdfWriter_ and are not affected.
  if (pdfWriter_ && groupDropped_) {
    painter_.end();
    DropPdf();
    return;
  }
  if (pdfWriter_ && groupDepth_ > 0) {
    held_ = true;
    return;
  }
  WriteHeldFile();
}

void TPrinter::WriteHeldFile() {
  held_ = false;
  // Ending the painter completes the PDF in the buffer, so it has to happen before the writer is
  // destroyed and the bytes are read.
  const bool ended = painter_.end();
  if (!pdfWriter_) return;
  pdfWriter_.reset();
  // Name and bytes are copied out because DropPdf empties both members; the state is then clean
  // for the next job even if the write throws.
  const QString fileName = pdfFileName_;
  const QByteArray pdf = pdfBuffer_.data();
  DropPdf();
  if (!ended) throw EPrinterError(PdfOutputFile::NotWritten(fileName));
  PdfOutputFile::Write(fileName, pdf);
}

void TPrinter::NewPage() {
  if (!printing_) throw EPrinterError(QStringLiteral("Printer is not currently printing"));
  Device().newPage();
  ++pageNumber_;
}

void TPrinter::BeginJobGroup() { ++groupDepth_; }

void TPrinter::EndJobGroup() {
  // An unmatched call does nothing, and an inner group only lowers the depth: with depth 2 the
  // first call returns and the second writes.
  if (groupDepth_ == 0 || --groupDepth_ > 0) return;
  groupDropped_ = false;
  if (held_) WriteHeldFile();
}

void TPrinter::DropJobGroup() noexcept {
  // The depth reaches zero before Abort runs below, so Abort does not set groupDropped_ again for
  // a group that is over.
  if (groupDepth_ > 0 && --groupDepth_ > 0) return;
  groupDropped_ = false;
  if (printing_) {
    Abort();
  } else if (held_) {
    held_ = false;
    painter_.end();
    DropPdf();
  }
}

void TPrinter::Abort() {
  if (!printing_) return;
  aborted_ = true;
  printing_ = false;
  held_ = false;
  // Must be read while pdfWriter_ still exists; the mark then stays until the outermost group
  // ends.
  if (pdfWriter_ && groupDepth_ > 0) groupDropped_ = true;
  // What was drawn for a PDF file is dropped; nothing was written.
  if (!pdfWriter_) printer_->abort();
  painter_.end();
  DropPdf();
}

// With quarter-inch edges at 600 per inch, portrait Letter gives 5100 - 300 = 4800 pixels.
int TPrinter::PageWidth() const { return printer_->pageLayout().paintRectPixels(printer_->resolution()).width(); }
int TPrinter::PageHeight() const { return printer_->pageLayout().paintRectPixels(printer_->resolution()).height(); }
int TPrinter::PixelsPerInchX() const { return printer_->logicalDpiX(); }
int TPrinter::PixelsPerInchY() const { return printer_->logicalDpiY(); }

QSize TPrinter::PhysicalPageSize() const {
  return printer_->pageLayout().fullRectPixels(printer_->resolution()).size();
}

QPoint TPrinter::PrintingOffset() const {
  const QPageLayout layout = printer_->pageLayout();
  const int resolution = printer_->resolution();
  // The paint rectangle lies inside the full one, so the difference is the left and top edge: 150
  // and 150 for the PDF settings above.
  return layout.paintRectPixels(resolution).topLeft() - layout.fullRectPixels(resolution).topLeft();
}

void TPrinter::SetTitle(const QString& title) {
  printer_->setDocName(title);
  // The writer took its title when the job began, so a change during the job has to be passed on
  // to it.
  if (pdfWriter_) pdfWriter_->setTitle(title);
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
  if (printing_) throw EPrinterError(QStringLiteral("Printing in progress"));
  printer_->setPageOrientation(orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
}

namespace {
TPrinter* processPrinter = nullptr;
}

TPrinter& Printer() {
  if (!processPrinter) {
    processPrinter = new TPrinter;
    // Freed with the application object, while the platform's print support still exists.
    qAddPostRoutine([] {
      delete processPrinter;
      // Reset so that the pointer does not dangle after the application object is gone.
      processPrinter = nullptr;
    });
  }
  return *processPrinter;
}
