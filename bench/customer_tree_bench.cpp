// "Load Quotation" over a quote folder of 20,000 customers and 60,000 quotes that the
// benchmark writes into a temporary copy of the empty customer tables: opening the window
// filled, and expanding one customer with three quotes (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "foundation/CBTable.h"
#include "foundation/DateTime.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuoteDBInterface.h"
#include "workspace/ui/frmLoadCust.h"

namespace {

// The fill and the checks in both benchmarks use these two numbers, so a change here carries
// through.
constexpr int Customers = 20000;
constexpr int QuotesPerCustomer = 3;

// A temporary quote folder with its open database and store, filled once by the constructor and
// shared by both benchmarks.
class QuoteFolder {
 public:
  QuoteFolder() {
    folder_ = temp_.path() + QStringLiteral("/");
    const QDir source(QStringLiteral(KELVOR_PROGRAM_DATA));
    // Only the tables and their index files are copied, so the rows are appended to copies and the
    // source data stays as it is.
    for (const QString& file : source.entryList({QStringLiteral("*.dbf"), QStringLiteral("*.mdx")}, QDir::Files))
      QFile::copy(source.filePath(file), folder_ + file);
    database_ = TCBDatabase::CreateDatabase<TTessaronDatabase>(folder_);
    store_ = std::make_unique<TTessaronQuoteDBInterface>(*database_, folder_);
    fill();
  }
  ~QuoteFolder() {
    // The store was built on a reference to the database, so it must go first. The temporary
    // folder is a member and is removed after both.
    store_.reset();
    database_.reset();
  }
  TTessaronCustDBO& store() { return store_->GetCustDBO(); }

 private:
  // Rows appended straight to the tables, flushed once: the store's own saves flush each row.
  void fill() {
    TCBTable& customers = *store().CUSTGNRL;
    TCBTable& quotes = *store().CUST_LOB;
    const TDateTime effective = EncodeDate(2026, 8, 1), expiration = EncodeDate(2027, 8, 1);
    // Runs on across customers and never restarts: customer 1 gets quotes 1 to 3, customer 2 gets
    // 4 to 6, and customer c ends at 3 * c.
    int quoteID = 1;
    for (int c = 1; c <= Customers; ++c) {
      customers.Append();
      customers.PutLong(QStringLiteral("Cust_Num"), c);
      // Scatters the names so that they do not arrive in sorted order: customer 1 is "Client 7919
      // Holdings", customer 13 is 102947 - 100003 = 2944. Since 100003 is prime, no two of the
      // customers share a name. The largest product, about 158 million, fits an int.
      customers.PutString(QStringLiteral("Company"), QStringLiteral("Client %1 Holdings").arg((c * 7919) % 100003));
      for (int q = 0; q < QuotesPerCustomer; ++q, ++quoteID) {
        quotes.Append();
        // The customer's number ties the quote to its customer; here it is written as text, in the
        // customer table as a number.
        quotes.PutString(QStringLiteral("Cust_Num"), QString::number(c));
        quotes.PutString(QStringLiteral("Quote_ID"), QString::number(quoteID));
        quotes.PutLong(QStringLiteral("LOB"), 1);
        quotes.PutString(QStringLiteral("Descript"), QStringLiteral("Location %1").arg(q + 1));
        quotes.PutString(QStringLiteral("Street"), QStringLiteral("12 Main St"));
        quotes.PutString(QStringLiteral("City"), QStringLiteral("Boston"));
        quotes.PutString(QStringLiteral("State"), QStringLiteral("MA"));
        quotes.PutString(QStringLiteral("Zip"), QStringLiteral("02110"));
        quotes.PutDate(QStringLiteral("Effective"), effective);
        quotes.PutDate(QStringLiteral("Expiration"), expiration);
      }
    }
    customers.Flush();
    quotes.Flush();
  }

  QTemporaryDir temp_;
  QString folder_;
  std::unique_ptr<TTessaronDatabase> database_;
  std::unique_ptr<TTessaronQuoteDBInterface> store_;
};

QuoteFolder& quoteFolder() {
  // Made at the first call and kept until the program ends, since filling it is far too slow to
  // repeat for each benchmark.
  static QuoteFolder folder;
  return folder;
}

void LoadQuotationOpensFilled(benchmark::State& state) {
  TTessaronCustDBO& store = quoteFolder().store();
  for (auto _ : state) {
    // A new window for every pass, so that each one fills its tree from the tables. Its
    // destruction comes after the timer resumes and is therefore counted.
    TfrmLoadCust tree(nullptr, store, false);
    tree.show();
    benchmark::DoNotOptimize(tree.CustTree->topLevelItemCount());
    // The check and the hiding are left out of the measured time.
    state.PauseTiming();
    if (tree.CustTree->topLevelItemCount() != Customers) state.SkipWithError("not every customer is listed");
    tree.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadQuotationOpensFilled)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

void ExpandOneCustomer(benchmark::State& state) {
  TfrmLoadCust tree(nullptr, quoteFolder().store(), false);
  tree.show();
  // A customer from the middle of the list, index 10,000 counted from zero.
  QTreeWidgetItem* customer = tree.CustTree->topLevelItem(Customers / 2);
  for (auto _ : state) {
    state.PauseTiming();
    // takeChildren hands the items over to the caller, who must delete them. Emptying the customer
    // outside the measured time gives each pass the whole work of adding its quotes.
    qDeleteAll(customer->takeChildren());
    state.ResumeTiming();
    tree.ExpandCustomer(customer);
  }
  // Looks at the result of the last pass only, so the check costs the loop nothing.
  if (customer->childCount() != QuotesPerCustomer) state.SkipWithError("the customer's quotes are not all there");
}
BENCHMARK(ExpandOneCustomer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Fills the folder before any benchmark starts, so the long set-up does not fall within a run.
  quoteFolder();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
