/*
 * Forwards each document step to the PDF component and turns its EPDFEngineError into
 * EPDFExportError. The canvas wrapper is unbound at each page change and bound again by the page's
 * first GetCanvas.
 */
#include "workspace/PDFExportOutput.h"

namespace {

// Runs a step of the component; its refusal comes out in the print services' terms.
template <typename F>
void Translated(F&& step) {
  try {
    step();
  } catch (const EPDFEngineError& e) {
    throw EPDFExportError(e.Message());
  }
}

}  // namespace

void TPDFExportOutput::BeginDoc() { Translated([&] { pdf_.BeginDoc(); }); }

void TPDFExportOutput::StartPage(int width, int height, int xResolution, int yResolution, int rotation) {
  Translated([&] { pdf_.StartPage(width, height, xResolution, yResolution, rotation); });
  canvas_.Bind(nullptr);
}

IOutputCanvas& TPDFExportOutput::GetCanvas() {
  if (!canvas_.Canvas()) Translated([&] { canvas_.Bind(&pdf_.GetCanvas()); });
  return canvas_;
}

void TPDFExportOutput::EndPage() {
  // Unbound before the component ends the page, so the wrapper does not keep the finished page's
  // canvas even when EndPage throws.
  canvas_.Bind(nullptr);
  Translated([&] { pdf_.EndPage(); });
}

void TPDFExportOutput::EndDoc() {
  canvas_.Bind(nullptr);
  Translated([&] { pdf_.EndDoc(); });
}
