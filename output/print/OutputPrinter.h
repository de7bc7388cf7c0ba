/*
 * Forwards the device operations of the page writer to one print device, which makes the layout
 * code of the base class usable on paper, in a PDF file or on a fake. No job state is kept here:
 * page number, abort flag and sizes are read from the device at each call.
 */
#pragma once
// The page writer on the system printer (or on any print device a caller hands it).
#include "output/print/OutputCanvas.h"

class TTVKOutputPrinter : public TTVKOutputCanvas {
 public:
  // The process-wide printer.
  TTVKOutputPrinter();
  // The device is held by reference and not owned, so it must outlive this object.
  explicit TTVKOutputPrinter(IPrintDevice& device) : device_(device) {}

  TCanvas& AcquireCanvas() override { return device_.Canvas(); }
  void DeviceBeginDoc() override { device_.BeginDoc(); }
  void DeviceEndDoc() override { device_.EndDoc(); }
  void SetOrientation(TPrinterOrientation orientation) override { device_.SetOrientation(orientation); }
  void DeviceNewPage() override { device_.NewPage(); }
  int DevicePageNumber() override { return device_.PageNumber(); }
  void DeviceAbort() override { device_.Abort(); }
  int DevicePageHeight() override { return device_.PageHeight(); }
  int DevicePageWidth() override { return device_.PageWidth(); }
  void SetDeviceTitle(const QString& title) override { device_.SetTitle(title); }
  int PixelsPerInchY() override { return device_.PixelsPerInchY(); }
  int PixelsPerInchX() override { return device_.PixelsPerInchX(); }
  bool Aborted() override { return device_.Aborted(); }
  bool IsPrinter() override { return true; }
  // The resolution pair repeats the printable area; the whole sheet comes from DevicePhysicalSize
  // instead.
  int DeviceVertRes() override { return device_.PageHeight(); }
  int DeviceHorzRes() override { return device_.PageWidth(); }
  QSize DevicePhysicalSize() override { return device_.PhysicalPageSize(); }
  QPoint DevicePrintingOffset() override { return device_.PrintingOffset(); }

  IPrintDevice& Device() const { return device_; }

 private:
  IPrintDevice& device_;
};
