/*
 * Adapts a print device to the quote's printer interface. Line and text routines go to a text
 * printer and drawing goes to a canvas wrapper, both over the same device, so their output lands
 * in one document. The device is held by reference and must outlive this object.
 */
#pragma once
// The quote's printer: the open document of a print device, with the text printer's
// line routines.
#include "output/print/TextPrinter.h"
#include "workspace/CanvasOutput.h"

class TPrinterOutput final : public IPrinterOutput {
 public:
  explicit TPrinterOutput(IPrintDevice& device) : device_(device), text_(device), canvas_(&device.Canvas()) {}

  int InchesToPrinterX(double inches) const override { return text_.InchesToPrinterX(inches); }
  void NextPrinterLine(int lines, int& y, int linesAfterBreak) override {
    text_.NextPrinterLine(lines, y, linesAfterBreak);
  }
  void PrintCentered(int linePosition, const QString& text) override { text_.PrintCentered(linePosition, text); }
  bool PrintTextDocument(const QString& path, int leftMargin, int& linePosition, int flag) override {
    // The int flag narrows to a bool: any nonzero value, 2 or -1 as well as 1, counts as set.
    return text_.PrintTextDocument(path, leftMargin, linePosition, flag != 0);
  }
  void SetPrinterBold() override { text_.SetPrinterBold(); }
  void SetPrinterNormal() override { text_.SetPrinterNormal(); }
  IOutputCanvas& Canvas() override { return canvas_; }

  IPrintDevice& Device() const { return device_; }

 private:
  IPrintDevice& device_;
  TTextPrinter text_;
  // Bound once, in the constructor, to the canvas the device gives at that moment.
  TCanvasOutput canvas_;
};
