// The class-code window on a quote with 40 active classes and 1,000 more available classes
// than the demonstration rate book offers: its first showing, and an "If Any" click
// (collect, recalculate, refill both lists). Run offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "controls/ListViewSorted.h"
#include "controls/ModalRunner.h"
#include "foundation/DateTime.h"
#include "rating/QuoteRunner.h"
#include "rating/TessaronQuote.h"
#include "workspace/ui/ClassList.h"

namespace {

// The data folder and quote that both benchmarks work on. The program data is copied into a
// temporary folder first, so the session runs on the copy and not on the source files.
class Setting {
 public:
  Setting() {
    const QDir source(QStringLiteral(KELVOR_PROGRAM_DATA));
    QDir().mkpath(data());
    for (const QString& file : source.entryList(QDir::Files)) QFile::copy(source.filePath(file), data() + file);
    TQuoteRequest request;
    request.DataFolder = data();
    request.State = QStringLiteral("MA");
    request.EffectiveDate = EncodeDate(2026, 8, 1);
    request.ForwardMessages = false;
    session = std::make_unique<TQuoteSession>(request);
    TTessaronQuote& quote = session->Quote();
    TClassList& available = *quote.AvailableClasses();
    // This refers to the class itself, not to its place in the list, so it stays valid while the
    // list grows below.
    const TTessaronClass& model = *available.front();
    for (int i = 0; i < 1000; ++i) {
      auto item = TTessaronClass::CreateSubClassOf(model);
      // Clearing both parent codes keeps the new class from counting as a subclass of the model.
      // The codes run from 1000 to 1999.
      item->ParentCode.clear();
      item->ParentSubCode.clear();
      item->Code = QString::number(1000 + i);
      item->Phrase = QStringLiteral("BENCH CLASS %1").arg(i);
      available.push_back(std::move(item));
    }
    for (int i = 0; i < 40; ++i) {
      // Takes every seventh class counting back from the end: codes 1999, 1992 and so on. The last
      // step goes back 39 * 7 = 273 places, to 1726, so the picks all lie among the 1,000 added
      // classes. Payrolls run from 10,000 to 13,900.
      TTessaronClass& item = *available[available.size() - 1 - size_t(i) * 7];
      item.SetPayroll(10000 + i * 100);
      item.SetEmployees(2);
      quote.AddClass(item);
    }
  }
  TTessaronQuote& quote() { return session->Quote(); }

 private:
  QString data() const { return temp.path() + QStringLiteral("/Data/"); }
  // Declared before the session so that it is destroyed after it: the folder must outlast the
  // quote that uses its files.
  QTemporaryDir temp;
  std::unique_ptr<TQuoteSession> session;
};

Setting& setting() {
  // Built at the first call, which both benchmarks make before their timed loop.
  static Setting instance;
  return instance;
}

void FirstShowing(benchmark::State& state) {
  Setting& s = setting();
  // The showing ends as soon as the window is up.
  kit::SetModalRunner([](QDialog& dialog) {
    dialog.show();
    dialog.hide();
    return int(QDialog::Rejected);
  });
  for (auto _ : state) {
    // A new window each time makes every pass a first showing; its construction and destruction
    // are timed too.
    TfrmClassList window(nullptr);
    ShowClassList(window, s.quote());
    benchmark::DoNotOptimize(window.lstAvailable->topLevelItemCount());
  }
  kit::SetModalRunner({});
  state.counters["available"] = double(s.quote().AvailableClasses()->size());
  state.counters["active"] = s.quote().GetActiveClasses().Count();
}
BENCHMARK(FirstShowing)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void IfAnyClick(benchmark::State& state) {
  Setting& s = setting();
  TfrmClassList window(nullptr);
  // The quote is handed over directly and the window shown without ShowClassList, so no modal run
  // stands between the loop and the clicks.
  window.SetQuote(&s.quote());
  window.show();
  for (auto _ : state) window.chkClericalIfAny->click();
  window.hide();
}
BENCHMARK(IfAnyClick)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // An empty variable counts as unset. It must be settled before QApplication is made, which picks
  // its platform then.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
