#pragma once
// The quote's PDF export over the PDF printer component: the component's refusals come
// out as the print services' EPDFExportError, and the page canvas is one object for the
// whole document, moved on to each new page in the font it had.
#include "output/pdf/CustomPDFExport.h"
#include "workspace/CanvasOutput.h"

class TPDFExportOutput final : public IPDFExport {
 public:
  explicit TPDFExportOutput(TCustomPDFExport& pdf) : pdf_(pdf) {}

  QString Filename() const override { return pdf_.Filename; }
  void SetFilename(const QString& fileName) override { pdf_.Filename = fileName; }
  void BeginDoc() override;
  void StartPage(int width, int height, int xResolution, int yResolution, int rotation) override;
  IOutputCanvas& GetCanvas() override;
  void EndPage() override;
  void EndDoc() override;

  TCustomPDFExport& Component() const { return pdf_; }

 private:
  TCustomPDFExport& pdf_;
  TCanvasOutput canvas_;
};
