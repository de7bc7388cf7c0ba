// The main window's heavier commands: the PDF export of a 20-class quote, filling a
// 300-field application document (copy, fill, write) and the pack of a quote folder of
// 20,000 customers and 60,000 quotes, a third of them deleted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include "foundation/CBTable.h"
#include "foundation/DateTime.h"
#include "foundation/TablePacking.h"
#include "output/wordproc/WordApplication.h"
#include "rating/QuoteRunner.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuote.h"
#include "rating/TessaronQuoteDBInterface.h"
#include "workspace/MainCommandHost.h"
#include "workspace/ui/MainCommands.h"

namespace {

// One temporary folder for the PDF, the template and the document benchmark's home, removed with
// its contents when the program ends.
QTemporaryDir& Folder() {
  static QTemporaryDir folder;
  return folder;
}

// Only the active quote and an open gate: the export to a named file needs no more.
class BenchHost final : public IMainCommandHost {
 public:
  explicit BenchHost(TTessaronQuote& quote) : quote_(quote) {}
  QWidget* Window() override { return nullptr; }
  TTessaronQuote* GetActiveQuote() override { return &quote_; }
  bool CheckPrintAllowed(TTessaronQuote*) override { return false; }
  bool CheckNoOpenWindows() override { return false; }
  bool CloseAllChildren() override { return true; }
  bool SelectActiveState(QStringList&, bool) override { return false; }
  bool GetActiveStateFromAbout(int&) const override { return false; }
  void CloseMainWindow() override {}
  // These two must return a reference and the host has no such object, so a command that asks for
  // one ends the program at once instead of going on with something false.
  TTessaronAppInfo& AppInformation() override { std::abort(); }
  IWebServices& WebServices() override { std::abort(); }
  int BrokerId() const override { return 1; }
  QString WebUpdateLink() const override { return {}; }
  bool UseOffice2007App() const override { return true; }

 private:
  // Held by reference: the quote, and the session that owns it, must outlive the host.
  TTessaronQuote& quote_;
};

void BM_PdfExportOf20ClassQuote(benchmark::State& state) {
  TQuoteRequest request;
  request.DataFolder = QStringLiteral(KELVOR_PROGRAM_DATA);
  request.State = QStringLiteral("MA");
  request.EffectiveDate = EncodeDate(2026, 8, 1);
  TQuoteSession session(request);
  TTessaronQuote& quote = session.Quote();
  int added = 0;
  // The count is tested first, so once 20 classes are in, AddClass is not called again for the
  // rest of the list. A class that AddClass turns down is not counted.
  for (const auto& item : *quote.AvailableClasses())
    if (added < 20 && quote.AddClass(*item)) {
      item->SetPayroll(10000);
      ++added;
    }
  // The quote is rated once, before the loop, so the measurement covers the export alone.
  if (!session.Rate()) {
    state.SkipWithError("the quote does not rate");
    return;
  }
  BenchHost host(quote);
  TMainCommands commands(host);
  // Every pass writes to this same file name.
  const QString file = Folder().filePath(QStringLiteral("wcquote.pdf"));
  for (auto _ : state)
    if (!commands.ExportQuotePDF(file)) state.SkipWithError("no PDF written");
  // Reports the classes really in the quote, as the rate book may offer fewer than 20.
  state.counters["classes"] = quote.GetActiveClasses().Count();
}
BENCHMARK(BM_PdfExportOf20ClassQuote)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A package whose main part holds 300 legacy text form fields F1 ... F300.
QString MakeTemplate(int fields) {
  const QString file = Folder().filePath(QStringLiteral("App300.docx"));
  QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                   "\n<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
  // Each field is a paragraph of its own: a label, the field's beginning with its name, the
  // FORMTEXT instruction, the separator, five blanks as the present value, and the end mark. The
  // single arg call replaces both "%1" places, so for 7 the label reads "Field 7: " and the name
  // is "F7".
  for (int i = 1; i <= fields; ++i)
    xml += QStringLiteral(
               R"(<w:p><w:r><w:t xml:space="preserve">Field %1: </w:t></w:r><w:r><w:fldChar w:fldCharType="begin">)"
               R"(<w:ffData><w:name w:val="F%1"/><w:textInput/></w:ffData></w:fldChar></w:r><w:r><w:instrText)"
               R"( xml:space="preserve"> FORMTEXT </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/>)"
               R"(</w:r><w:r><w:rPr><w:noProof/></w:rPr><w:t>     </w:t></w:r><w:r><w:fldChar w:fldCharType="end"/>)"
               R"(</w:r></w:p>)")
               .arg(i)
               .toUtf8();
  xml += "</w:body></w:document>";
  QuaZip zip(file);
  zip.open(QuaZip::mdCreate);
  // Writes one part of the package. A zip archive is written one member at a time, so each part is
  // closed before the next is opened.
  const auto add = [&](const QString& name, const QByteArray& bytes) {
    QuaZipFile part(&zip);
    part.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
    part.write(bytes);
    part.close();
  };
  add(QStringLiteral("[Content_Types].xml"),
      R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)");
  add(QStringLiteral("word/document.xml"), xml);
  // Closing writes the archive's directory of members; until then the file cannot be opened as a
  // package.
  zip.close();
  return file;
}

void BM_Fill300FieldDocument(benchmark::State& state) {
  const QString templateFile = MakeTemplate(300);
  // Set before the first TWordApplication is made, and it points into the temporary folder.
  qputenv("KELVOR_HOME", Folder().filePath(QStringLiteral("home")).toLocal8Bit());
  for (auto _ : state) {
    // Connecting, opening, filling all 300 fields and saving are timed together, with a new
    // application object for each pass.
    TWordApplication application;
    application.Connect();
    const auto document = application.Open(templateFile);
    // The names F1 to F300 must match those MakeTemplate wrote.
    for (int i = 1; i <= 300; ++i)
      document->SetFormField(QStringLiteral("F%1").arg(i), QStringLiteral("Value of field %1").arg(i));
    document->Save();
    // Removing the saved document is not timed, and it keeps the files of earlier passes from
    // piling up.
    state.PauseTiming();
    QFile::remove(document->FileName());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Fill300FieldDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The rate tables and the customer tables of the demonstration data in a folder of its
// own, with 20,000 customers and 60,000 quotes appended and every third quote deleted.
class PackFolder {
 public:
  // Builds a whole quote folder of its own, because a pack can be measured only once on the same
  // deleted rows.
  PackFolder() {
    folder_ = temp_.path() + QStringLiteral("/");
    const QDir source(QStringLiteral(KELVOR_PROGRAM_DATA));
    for (const QString& file : source.entryList({QStringLiteral("*.dbf"), QStringLiteral("*.mdx")}, QDir::Files))
      QFile::copy(source.filePath(file), folder_ + file);
    database_ = TCBDatabase::CreateDatabase<TTessaronDatabase>(folder_);
    store_ = std::make_unique<TTessaronQuoteDBInterface>(*database_, folder_);
    TCBTable& customers = *store_->GetCustDBO().CUSTGNRL;
    TCBTable& quotes = *store_->GetCustDBO().CUST_LOB;
    int quoteID = 1;
    for (int c = 1; c <= 20000; ++c) {
      customers.Append();
      customers.PutLong(QStringLiteral("Cust_Num"), c);
      customers.PutString(QStringLiteral("Company"), QStringLiteral("Client %1").arg(c));
      // quoteID runs on across customers, so customer c holds quotes 3c - 2 to 3c.
      for (int q = 0; q < 3; ++q, ++quoteID) {
        quotes.Append();
        quotes.PutString(QStringLiteral("Cust_Num"), QString::number(c));
        quotes.PutString(QStringLiteral("Quote_ID"), QString::number(quoteID));
        quotes.PutString(QStringLiteral("Descript"), QStringLiteral("Location %1").arg(q + 1));
        // Deletes the row just appended, the last of each customer's three: quotes 3, 6, 9 and so
        // on, 20,000 in all. In a dBASE table a deleted row is only marked and keeps its space
        // until a pack removes it.
        if (q == 2) quotes.Delete();
      }
    }
    // Both tables are flushed once at the end, so that the appended rows are written out before
    // the pack.
    customers.Flush();
    quotes.Flush();
  }
  ~PackFolder() {
    // The store uses the database and so goes before it; the folder under both is removed last, as
    // temp_ is the first member declared.
    store_.reset();
    database_.reset();
  }
  // Works on the folder while database_ is still open, and hands that database over along with the
  // path.
  void Pack() { RepairAndPackTables(folder_, *database_); }
  int Quotes() { return store_->GetCustDBO().CUST_LOB->RecordCount(); }

 private:
  QTemporaryDir temp_;
  QString folder_;
  std::unique_ptr<TTessaronDatabase> database_;
  std::unique_ptr<TTessaronQuoteDBInterface> store_;
};

void BM_PackQuoteFolder(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Copying the tables and appending 80,000 rows would swamp the pack, so it happens with the
    // timer stopped.
    auto folder = std::make_unique<PackFolder>();
    state.ResumeTiming();
    folder->Pack();
    state.PauseTiming();
    // 60,000 quotes less the 20,000 deleted ones leave 40,000.
    if (folder->Quotes() != 40000) state.SkipWithError("the deleted quotes are not all gone");
    // Closes the tables and deletes the folder before the timer resumes; left to the end of the
    // scope, this would be counted.
    folder.reset();
    state.ResumeTiming();
  }
}
// One pass for each of the three repetitions keeps the number of folders built at three.
BENCHMARK(BM_PackQuoteFolder)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // A platform already chosen in the environment is kept. Like the program folder below, it is
  // settled before the application object exists.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The PDF engine module lies beside the built program.
  qputenv("KELVOR_PROGRAM_DIR", KELVOR_PROGRAM_DIR);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
