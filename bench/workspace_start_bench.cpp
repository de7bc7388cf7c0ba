// The main window offscreen on a copy of the demonstration data whose About.ini names
// Massachusetts: from nothing (no main window, no database open) to a quote window ready
// for "Add Class"; and reopening a stored 20-class quote (NewQuote with its header, to
// the total shown; "Load Quotation" left out).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <memory>

#include "foundation/ApplicationFileName.h"
#include "foundation/Interaction.h"
#include "rating/CustLOBInfo.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronQuote.h"
#include "workspace/UnavailableWebServices.h"
#include "workspace/ui/WC_MDI.h"
#include "workspace/ui/frmTessaronDetail.h"

namespace {

// Messages would stop a run: they are counted instead.
class CountingInteraction final : public IInteraction {
 public:
  // Returns at once, so nobody has to dismiss anything; the text goes to stderr so that an
  // unexpected count can be explained.
  void ShowMessage(const QString& text, TMsgDlgType) override {
    ++messages;
    fprintf(stderr, "message: %s\n", qPrintable(text));
  }
  // Questions are answered with no, here and below, so code that asks one goes on without waiting.
  bool AskYesNo(const QString&) override { return false; }
  TQuestionAnswer AskYesNoCancel(const QString&) override { return TQuestionAnswer::No; }
  TScreenCursor ScreenCursor() const override { return TScreenCursor::crDefault; }
  void SetScreenCursor(TScreenCursor) override {}
  int messages = 0;
};

// The surroundings both benchmarks need: a program folder with data, the environment variables
// pointing to it, and the message handler. The members are constructed before the constructor's
// body runs, so it can already use the temporary path and register the handler.
class Setting {
 public:
  Setting() {
    const QString program = temp.path() + QStringLiteral("/");
    const QDir source(QStringLiteral(KELVOR_PROGRAM_DATA));
    QDir().mkpath(program + QStringLiteral("Data"));
    QDir().mkpath(program + QStringLiteral("home/windows"));
    // Only files directly in the source folder are copied; subfolders are not.
    for (const QString& file : source.entryList(QDir::Files))
      QFile::copy(source.filePath(file), program + QStringLiteral("Data/") + file);
    QFile about(program + QStringLiteral("Data/About.ini"));
    // QFile::copy carries the source's permissions over, so a read-only original would give a copy
    // that cannot be opened for writing. Removing it first avoids that.
    about.remove();
    about.open(QIODevice::WriteOnly);
    about.write("[Detail]\nActive_Broker=1\nActive_State=MA\n");
    about.close();
    qputenv("KELVOR_PROGRAM_DIR", program.toLocal8Bit());
    qputenv("KELVOR_HOME", (program + QStringLiteral("home/")).toLocal8Bit());
    SetApplicationFileName(QStringLiteral("kelvorwc"));
    SetInteraction(&interaction);
  }
  // Unregisters the handler before the member it points to is destroyed.
  ~Setting() { SetInteraction(nullptr); }

  QTemporaryDir temp;
  CountingInteraction interaction;
  TUnavailableWebServices web;
};

// Made on first use, after main has constructed the application, and then shared: the data folder
// and the message count carry over from one benchmark and repetition to the next.
Setting& setting() {
  static Setting instance;
  return instance;
}

void closeQuoteWindows(TWC_MDI& window) {
  // subWindowList() returns a list of its own, so deleting a window does not disturb the
  // iteration. Deleting also skips the close event that closing would send.
  for (QMdiSubWindow* sub : window.mdiArea->subWindowList()) delete sub;
}

void StartToQuoteWindow(benchmark::State& state) {
  Setting& s = setting();
  for (auto _ : state) {
    std::unique_ptr<TWC_MDI> window = TWC_MDI::Create(s.web);
    window->show();
    if (!window->ActiveQuoteWindow()) state.SkipWithError("no quote window opened");
    // Teardown is kept off the clock, and the main window is destroyed so that the next iteration
    // again starts without one.
    state.PauseTiming();
    closeQuoteWindows(*window);
    window.reset();
    state.ResumeTiming();
  }
  // The count runs from the start of the process, not from the start of this benchmark.
  state.counters["messages"] = s.interaction.messages;
}
BENCHMARK(StartToQuoteWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

void ReopenTwentyClassQuote(benchmark::State& state) {
  Setting& s = setting();
  std::unique_ptr<TWC_MDI> window = TWC_MDI::Create(s.web);
  window->show();
  TTessaronQuote* quote = window->GetActiveQuote();
  if (!quote || !quote->LoadClassList()) return state.SkipWithError("no quote to store");
  int added = 0;
  for (const auto& item : *quote->AvailableClasses()) {
    if (added == 20) break;
    // Standard exception classes and blank codes are passed over without raising the count.
    if (TTessaronQuote::IsStandardExceptionClass(*item) || item->Code.trimmed().isEmpty()) continue;
    // The payroll follows the number added so far, from 50000 to 69000. When a class is refused
    // the count stays, and the next candidate gets the same payroll.
    item->SetPayroll(50000 + added * 1000);
    item->SetEmployees(2);
    if (quote->AddClass(*item)) ++added;
  }
  quote->Customer().SetCompany(QStringLiteral("Bench Harbor Works"));
  quote->Customer().SetFirstName(QStringLiteral("Dana"));
  quote->Customer().SetLastName(QStringLiteral("Reyes"));
  quote->LOBInfo()->SetDescription(QStringLiteral("Bench Harbor Works"));
  quote->CalculatePremium();
  // The save is tried only when all 20 classes went in; a shorter class list ends the benchmark
  // here.
  if (added != 20 || !window->AppInformation().QuoteDB->SaveQuote(*quote))
    return state.SkipWithError("the 20-class quote was not stored");
  // The header is copied before the quote windows are closed, and from here on the copy is used in
  // place of the stored quote's own objects.
  TCustLOBInfo header;
  header.Assign(*quote->LOBInfo());
  closeQuoteWindows(*window);
  QString total;
  for (auto _ : state) {
    TTessaronQuote* reopened = window->NewQuote(&header, nullptr);
    // Reading the total inside the timed part makes the measurement run until the figure is in its
    // field.
    total = window->ActiveQuoteWindow()->txtTotalPremium->text();
    if (!reopened || reopened->GetActiveClasses().Count() != 20) state.SkipWithError("the quote did not reopen whole");
    state.PauseTiming();
    // Each reopened window is removed untimed, so windows do not pile up and slow later
    // iterations.
    closeQuoteWindows(*window);
    state.ResumeTiming();
  }
  // The label shows the total from the last iteration, so a wrong premium can be seen beside the
  // time.
  state.SetLabel(total.toStdString());
  state.counters["messages"] = s.interaction.messages;
  closeQuoteWindows(*window);
}
// The function runs afresh for each of the 5 repetitions, so each stores its own quote and then
// reopens it 20 times.
BENCHMARK(ReopenTwentyClassQuote)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform when constructed. An empty
  // value counts as unset and becomes offscreen.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
