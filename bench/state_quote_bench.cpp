// A 20-class quote of each state rated from the demonstration rate book, and the loading
// of each state's rate book (rate tables, plan, classes and rating inputs) for a quote.
// Rating excludes loading: the quote is made once and rated again and again.
#include <benchmark/benchmark.h>

#include <QString>
#include <memory>
#include <vector>

#include "foundation/DateTime.h"
#include "rating/QuoteRunner.h"
#include "rating/TessaronQuote.h"

namespace {

// Payrolls are paired with these codes by position, and the loop in request() counts to a literal
// 20, so the array must keep at least that many entries.
const char* const kCodes[] = {"0005", "0008", "0042", "2003", "2586", "2802", "3179", "3632", "3724", "4130",
                              "4361", "4511", "5022", "5183", "5190", "5403", "5437", "5445", "8742", "8810"};

// Both benchmarks build their request here. Without classes the payroll list stays empty, which
// leaves only the loading to be measured.
TQuoteRequest request(const char* state, qint32 plan, bool withClasses) {
  TQuoteRequest r;
  r.DataFolder = QStringLiteral(KELVOR_PROGRAM_DATA);
  r.State = QLatin1String(state);
  r.PlanID = plan;
  r.EffectiveDate = EncodeDate(2026, 8, 1);
  // Payrolls rise in steps of 5000, from 25000 for the first code to 25000 + 5000 * 19 = 120000
  // for the last, so no two classes carry the same amount.
  if (withClasses)
    for (int i = 0; i < 20; ++i) r.Payrolls.push_back({QLatin1String(kCodes[i]), QString(), 25000 + 5000 * i});
  return r;
}

// Input names with their values as text, applied by RateQuote in this order. A state other than MA
// gets the second list, so a newly added state would be rated with those inputs unless it has its
// own branch.
std::vector<std::pair<QString, QString>> inputsOf(const char* state) {
  if (QLatin1String(state) == QLatin1String("MA"))
    return {{QStringLiteral("lstPartTwo"), QStringLiteral("500/500/500")},
            {QStringLiteral("txtExpMod"), QStringLiteral("0.90")},
            {QStringLiteral("txtConstCredit"), QStringLiteral("5")},
            {QStringLiteral("lstMedical"), QStringLiteral("1000")},
            {QStringLiteral("txtARAP"), QStringLiteral("1.05")},
            {QStringLiteral("txtLossMgmt"), QStringLiteral("3")},
            {QStringLiteral("txtFees"), QStringLiteral("150")}};
  return {{QStringLiteral("lstPartTwo"), QStringLiteral("500/500/500")},
          {QStringLiteral("txtExpMod"), QStringLiteral("0.95")},
          {QStringLiteral("txtConstCredit"), QStringLiteral("10")},
          {QStringLiteral("chkManagedCare"), QStringLiteral("1")},
          {QStringLiteral("txtPPAPFactor"), QStringLiteral("1.10")}};
}

void RateQuote(benchmark::State& state, const char* abbrev, qint32 plan) {
  TQuoteRequest r = request(abbrev, plan, true);
  // Set before the session is constructed, because the session is given the request at that point.
  r.ForwardMessages = false;
  TQuoteSession session(r);
  for (const auto& [name, value] : inputsOf(abbrev)) session.ApplyInput(name, value);
  for (auto _ : state) {
    // The same session is calculated again in each iteration, with its inputs already applied.
    // DoNotOptimize keeps the compiler from dropping results that are otherwise unread.
    benchmark::DoNotOptimize(session.Quote().CalculatePremium());
    benchmark::DoNotOptimize(session.Quote().Amounts().TotalPremium);
  }
  // Checked once after the loop, so the check costs no measured time; a total of zero or less
  // marks the run as failed instead of reporting a speed for it.
  if (session.Quote().Amounts().TotalPremium <= 0) state.SkipWithError("the quote has no premium");
}

void LoadRateBook(benchmark::State& state, const char* abbrev, qint32 plan) {
  TQuoteRequest r = request(abbrev, plan, false);
  r.ForwardMessages = false;
  for (auto _ : state) {
    // The session lives for one iteration, so its destruction is timed along with its
    // construction.
    TQuoteSession session(r);
    benchmark::DoNotOptimize(session.Quote().AvailableClasses());
  }
}

}  // namespace

// Each capture pairs a state with a plan number, 1 for MA and 6 for NJ. Ten repetitions are run
// and only their aggregates, such as mean and median, are printed.
BENCHMARK_CAPTURE(RateQuote, MA_20_classes, "MA", 1)->Repetitions(10)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RateQuote, NJ_20_classes, "NJ", 6)->Repetitions(10)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadRateBook, MA, "MA", 1)->Repetitions(10)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadRateBook, NJ, "NJ", 6)->Repetitions(10)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
