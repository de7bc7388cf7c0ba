#pragma once
// A printer that is slow where the test wants it: once the job has begun, as the first page
// is laid out, it hands the test that moment (the agent's keys and clicks arrive then, and
// are taken as the print lets events through).
#include <functional>
#include <utility>

#include "tests/output/RecordingPrintDevice.h"

class SlowPrintDevice : public TRecordingPrintDevice {
 public:
  SlowPrintDevice() { slow_.Font.PixelsPerInch = Ppi; }
  std::function<void()> whilePrinting;
  TCanvas& Canvas() override { return slow_; }

 private:
  struct Slow : TRecordingCanvas {
    explicit Slow(SlowPrintDevice& device) : TRecordingCanvas(device.log), device_(device) {}
    void SetMapping(QPoint windowOrg, QSize windowExt, QPoint viewportOrg, QSize viewportExt) override {
      TRecordingCanvas::SetMapping(windowOrg, windowExt, viewportOrg, viewportExt);
      if (auto moment = std::exchange(device_.whilePrinting, nullptr)) moment();
    }
    SlowPrintDevice& device_;
  } slow_{*this};
};
