// The demonstration application form: loading its three files into pages, and drawing
// its filled first page at 100% into a 100-dpi picture of the letter page (850 x 1100).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "output/forms/FormModel.h"
#include "output/forms/FormViewer.h"

namespace {

const QString kForms = QStringLiteral(KELVOR_PROGRAM_FORMS);

void LoadForm(benchmark::State& state) {
  for (auto _ : state) {
    TFormModel model;
    model.Load(kForms, QStringLiteral("acord130"), {});
    benchmark::DoNotOptimize(model.PageCount());
  }
}
BENCHMARK(LoadForm)->Unit(benchmark::kMillisecond);

void RenderFilledPage(benchmark::State& state) {
  TTVKFormViewer viewer;
  viewer.resize(900, 1200);
  viewer.SetFormPath(kForms);
  viewer.SetFormName(QStringLiteral("acord130"));
  int n = 0;
  for (TFormField* field : viewer.Model().Fields())
    viewer.SetValue(*field, QStringLiteral("Harbor Tool & Die Co. ") + QString::number(++n));
  QImage image(850, 1100, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    viewer.PaintPage(painter, image.size(), 100, 100);
  }
}
BENCHMARK(RenderFilledPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
