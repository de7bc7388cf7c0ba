// The web-page routines over the script bridge, on an offscreen page built in memory:
// finding the last of 200 inputs (goal: median under 20 ms) and reading a table of 500
// rows and 6 columns (goal: median under 50 ms). The browser is guarded as the tests' are:
// its network stack reaches loopback only and any other request is refused and reported.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSignalSpy>
#include <QWebEngineProfile>
#include <memory>

#include "LoopbackGuard.h"
#include "web/browser/BrowserSupport.h"
#include "web/browser/HostedBrowser.h"
#include "web/browser/HostedBrowserPage.h"
#include "web/browser/IESupp.h"

namespace {

LoopbackGuard& Guard() {
  static LoopbackGuard guard(true);
  return guard;
}

THostedBrowser& LoadedBrowser() {
  static std::unique_ptr<THostedBrowser> browser = [] {
    auto b = std::make_unique<THostedBrowser>();
    b->Profile()->setUrlRequestInterceptor(&Guard());
    b->resize(800, 600);
    b->show();
    QString html = QStringLiteral("<html><body><form name=\"f\">");
    for (int i = 1; i <= 200; ++i) html += QStringLiteral("<input type=\"text\" id=\"in%1\" name=\"in%1\">").arg(i);
    html += QStringLiteral("</form><table>");
    for (int r = 1; r <= 500; ++r) {
      html += QStringLiteral("<tr>");
      for (int c = 1; c <= 6; ++c)
        html += r == 1 && c == 1 ? QStringLiteral("<td>Class Code</td>") : QStringLiteral("<td>%1-%2</td>").arg(r).arg(c);
      html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    QSignalSpy finished(b->Page(), &QWebEnginePage::loadFinished);
    b->NavigateOrLoadHTML(html);
    finished.wait(30000);
    return b;
  }();
  return *browser;
}

void FindPageElementOf200Inputs(benchmark::State& state) {
  const TBrowserRef top(&LoadedBrowser());
  for (auto _ : state) {
    TWebElement element;
    const bool found = FindPageElement(top, QStringLiteral("in200"), QStringLiteral("in200"), QString(),
                                       QStringLiteral("INPUT"), QStringLiteral("text"), QString(), QString(), element);
    if (!found) state.SkipWithError("the input was not found");
    benchmark::DoNotOptimize(element);
  }
}
BENCHMARK(FindPageElementOf200Inputs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void GetTableRowsOf500By6(benchmark::State& state) {
  const TBrowserRef top(&LoadedBrowser());
  for (auto _ : state) {
    const auto rows = GetTableRows(top, QStringLiteral("Class Code"), QString(), QString(), QString());
    if (!rows || rows->size() != 500) state.SkipWithError("the table was not read whole");
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(GetTableRowsOf500By6)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  LoopbackGuard::StartSealedBrowserSuite();
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return Guard().Refused().isEmpty() ? 0 : 1;
}
