#include "output/print/Printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QCoreApplication>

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
  if (painter_.isActive()) painter_.end();
}

void TPrinter::SetOutputFileName(const QString& fileName) {
  if (printing_) throw EPrinterError(QStringLiteral("Printing in progress"));
  printer_->setOutputFileName(fileName);
  if (!fileName.isEmpty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(FileResolution);
    printer_->setPageSize(QPageSize(QPageSize::Letter));
    printer_->setPageMargins(QMarginsF(FileEdgeInches, FileEdgeInches, FileEdgeInches, FileEdgeInches),
                             QPageLayout::Inch);
  }
}

void TPrinter::ResetCanvas() {
  canvas_.Font = TFont();
  canvas_.Font.PixelsPerInch = PixelsPerInchY();
  canvas_.Font.SetSize(10);
  canvas_.Pen = TPen();
  canvas_.Brush = TBrush();
}

void TPrinter::BeginDoc() {
  if (printing_) throw EPrinterError(QStringLiteral("Printing in progress"));
  aborted_ = false;
  if (!painter_.begin(printer_.get())) throw EPrinterError(QStringLiteral("Printer selected is not valid"));
  printing_ = true;
  pageNumber_ = 1;
  ResetCanvas();
}

void TPrinter::EndDoc() {
  if (!printing_) throw EPrinterError(QStringLiteral("Printer is not currently printing"));
  printing_ = false;
  painter_.end();
}

void TPrinter::NewPage() {
  if (!printing_) throw EPrinterError(QStringLiteral("Printer is not currently printing"));
  printer_->newPage();
  ++pageNumber_;
}

void TPrinter::Abort() {
  if (!printing_) return;
  aborted_ = true;
  printing_ = false;
  printer_->abort();
  painter_.end();
}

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
  return layout.paintRectPixels(resolution).topLeft() - layout.fullRectPixels(resolution).topLeft();
}

void TPrinter::SetTitle(const QString& title) { printer_->setDocName(title); }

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
      processPrinter = nullptr;
    });
  }
  return *processPrinter;
}
