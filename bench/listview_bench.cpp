// The class lists: a header click sorting 20,000 rows of the sortable list view (text and
// money columns), setting Sorted on 20,000 rows of the owner-drawn view, and paging
// through them painted (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QScrollBar>

#include "controls/ListViewSorted.h"
#include "controls/PZListView.h"

namespace {

constexpr int Rows = 20000;

// Whole dollars from 1 to 1,999,999, grouped as the locale does, such as "$1,234,567". As plain
// text "$1,000" would come before "$20", so a sort by amount has to read the number.
QString money(QRandomGenerator& rng) { return QStringLiteral("$%L1").arg(rng.bounded(1, 2000000)); }

// Gives texts such as "roofing 0042 sales": words in mixed case around a number padded to four
// digits. Each caller seeds its own generator with a fixed number, so every run sorts the same
// texts.
QString classText(QRandomGenerator& rng) {
  static const char* const words[] = {"CLERICAL", "Carpentry", "roofing", "Masonry", "plumbing", "Drivers", "sales"};
  return QStringLiteral("%1 %2 %3")
      .arg(QString::fromLatin1(words[rng.bounded(7)]))
      .arg(rng.bounded(10000), 4, 10, QLatin1Char('0'))
      .arg(QString::fromLatin1(words[rng.bounded(7)]));
}

void ListViewSortedHeaderClick(benchmark::State& state) {
  TListViewSorted view;
  view.SetColumns({QStringLiteral("Class:"), QStringLiteral("Payroll:")});
  QRandomGenerator rng(1);
  // The rows are added once, before the loop, so from the second pass on a click finds them in the
  // order the last click left.
  for (int i = 0; i < Rows; ++i) view.AddRow({classText(rng), money(rng)});
  const int column = int(state.range(0));
  for (auto _ : state) view.ColumnClick(column);
  state.SetLabel(column == 0 ? "text column" : "money column");
}
// Arg(0) and Arg(1) register two runs, which the function reads as the column to click.
BENCHMARK(ListViewSortedHeaderClick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void PZListViewSetSorted(benchmark::State& state) {
  TPZListView view;
  view.SetColumns({"Class:", "Left", "272", "Both", true, "Rate:", "Right", "60", "Both", true});
  QRandomGenerator rng(2);
  QStringList rows;
  // The texts are made ahead of the loop to keep the generator out of the measurement. The tab
  // divides the class from the rate.
  for (int i = 0; i < Rows; ++i) rows << classText(rng) + QLatin1Char('\t') + QString::number(rng.bounded(1000));
  for (auto _ : state) {
    // Clearing and refilling the view is untimed; only SetSorted is measured.
    state.PauseTiming();
    view.BeginUpdate();
    view.Items().Clear();
    for (const QString& r : rows) view.Items().Add(r);
    view.EndUpdate();
    state.ResumeTiming();
    view.SetSorted(true);
  }
}
BENCHMARK(PZListViewSetSorted)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void PZListViewPaging(benchmark::State& state) {
  TPZListView view;
  view.SetColumns({"Class:", "Left", "272", "Both", true, "Rate:", "Right", "60", "Both", true});
  QRandomGenerator rng(3);
  view.BeginUpdate();
  for (int i = 0; i < Rows; ++i) view.Items().Add(classText(rng) + QLatin1Char('\t') + QString::number(rng.bounded(1000)));
  view.EndUpdate();
  // Room for the header, 30 rows, the frame on both sides and a horizontal scroll bar, so that the
  // bar takes no space from the rows.
  view.resize(400, view.HeaderHeight() + 30 * view.ItemHeight() + 2 * view.frameWidth() +
                       view.horizontalScrollBar()->sizeHint().height());
  view.show();
  // Lets the events of the first showing run before the loop, so they do not weigh on the first
  // page.
  QCoreApplication::processEvents();
  int top = 0;
  for (auto _ : state) {
    // Goes on by one page and returns to the top when the next page would start past the last row.
    // With 30 visible rows, 19,950 leads to 19,980, and from there 20,010 is too far, so the next
    // page is row 0.
    top = top + view.VisibleRows() >= Rows ? 0 : top + view.VisibleRows();
    view.SetTopRow(top);
    // repaint draws at once; update would only queue the drawing for an event loop that does not
    // run here.
    view.viewport()->repaint();
  }
  // kIsRate divides the total by the elapsed time. A short last page is counted as a full one.
  state.counters["rows/s"] =
      benchmark::Counter(double(state.iterations()) * view.VisibleRows(), benchmark::Counter::kIsRate);
  state.counters["page rows"] = view.VisibleRows();
}
BENCHMARK(PZListViewPaging)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
