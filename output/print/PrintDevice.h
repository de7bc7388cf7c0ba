#pragma once
// A print job's device: the process-wide printer (Printer()) or a test's fake. Sizes are
// device pixels; the canvas origin is the top-left of the printable area, as on the
// old platform's printer.
#include <QPoint>
#include <QSize>
#include <QString>

#include "foundation/Exception.h"
#include "output/print/Canvas.h"

class EPrinterError : public Exception {
 public:
  using Exception::Exception;
};

enum class TPrinterOrientation { poPortrait, poLandscape };

class IPrintDevice {
 public:
  virtual ~IPrintDevice() = default;
  // Raises EPrinterError "Printing in progress" when a job runs, or "Printer selected is
  // not valid" when the device cannot start one.
  virtual void BeginDoc() = 0;
  virtual void EndDoc() = 0;
  virtual void NewPage() = 0;
  // Cancels the job: what was sent is dropped.
  virtual void Abort() = 0;
  virtual bool Aborted() const = 0;
  virtual bool Printing() const = 0;
  virtual int PageNumber() const = 0;
  // The printable area.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  virtual int PixelsPerInchX() const = 0;
  virtual int PixelsPerInchY() const = 0;
  // The whole sheet, and the unprintable left and top edges.
  virtual QSize PhysicalPageSize() const = 0;
  virtual QPoint PrintingOffset() const = 0;
  virtual void SetTitle(const QString& title) = 0;
  virtual void SetOrientation(TPrinterOrientation orientation) = 0;
  // The job's canvas; valid between BeginDoc and EndDoc.
  virtual TCanvas& Canvas() = 0;
};
