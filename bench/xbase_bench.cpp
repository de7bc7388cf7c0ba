// The xBase engine on a generated table of 1,000,000 records: a scan reading every field
// of every record as text (beside Debian's shapelib doing the same scan of the same table),
// every number of every record read as a number, 100,000 random seeks by tag, opening the
// table with its index then one seek (as it is, and with its index journal ending in a
// record that fails its check), 100,000 appends, a pack, and an index built on two numeric
// keys (each record's numbers read and written again as the key's text). And the opening of
// a table of 30 records whose index's stamp differs from the table's, as every opening of a
// copied rate table is.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <shapefil.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "platform/DbfFormat.h"
#include "platform/XBaseConnection.h"
#include "platform/XBaseTable.h"

namespace {

constexpr int kRecords = 1000000;
constexpr int kSeeks = 100000;
constexpr int kAppends = 100000;
using Clock = std::chrono::steady_clock;

QString folder() { return QDir::tempPath() + "/kelvor-xbase-bench/"; }
QString tablePath() { return folder() + "BENCH.DBF"; }

double ourScanSeconds = 0, shapelibScanSeconds = 0;

std::string idOf(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "K%08d", n);
  return buf;
}

// Writes the table's records in bulk (as another program would have) and builds its tag.
void generate() {
  QDir().mkpath(folder());
  QFile::remove(tablePath());
  QFile::remove(folder() + "BENCH.mdx");
  const std::vector<xbase::FieldSpec> fields = {{"ID", 'C', 10, 0},     {"NAME", 'C', 20, 0},
                                                {"CODE", 'C', 4, 0},    {"AMOUNT", 'N', 12, 2},
                                                {"COUNT", 'N', 6, 0},   {"RATE", 'F', 10, 4},
                                                {"ACTIVE", 'L', 1, 0},  {"WHEN", 'D', 8, 0}};
  xbase::createTable(tablePath(), fields);
  QFile f(tablePath());
  f.open(QIODevice::ReadWrite);
  QByteArray head = f.read(32 + 32 * int(fields.size()) + 1);
  const int recordLength = 1 + 10 + 20 + 4 + 12 + 6 + 10 + 1 + 8;
  std::vector<int> order(kRecords);
  for (int i = 0; i < kRecords; ++i) order[std::size_t(i)] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  QByteArray body;
  body.reserve(qsizetype(kRecords) * recordLength + 1);
  char rec[128];
  for (int i = 0; i < kRecords; ++i) {
    const int n = order[std::size_t(i)];
    std::snprintf(rec, sizeof rec, " %-10s%-20s%-4d%12.2f%6d%10.4f%c%04d%02d%02d", idOf(n).c_str(),
                  ("Name " + std::to_string(n % 9973)).c_str(), n % 1000, n * 0.37, n % 100000, (n % 977) / 7.0,
                  n % 2 ? 'T' : 'F', 1990 + n % 30, 1 + n % 12, 1 + n % 28);
    body.append(rec, recordLength);
  }
  body.append('\x1A');
  auto* u = reinterpret_cast<unsigned char*>(head.data());
  xbase::dbf::put32(u + 4, kRecords);
  f.seek(0);
  f.write(head);
  f.write(body);
  f.close();
  xbase::Connection db;
  db.setLockAttempts(5);
  db.accessMode(xbase::kAccessExclusive);
  auto t = db.open(tablePath());
  const auto start = Clock::now();
  t->createIndex({{"ID", "ID", "", 0, 0}});
  std::printf("generated %d records; index built in %.2f s\n", kRecords,
              std::chrono::duration<double>(Clock::now() - start).count());
}

void BM_Scan(benchmark::State& state) {
  xbase::Connection db;
  auto t = db.open(tablePath());
  const int fields = t->fieldCount();
  std::vector<xbase::Field*> f;
  for (int i = 0; i < fields; ++i) f.push_back(t->fieldAt(i));
  for (auto _ : state) {
    const auto start = Clock::now();
    std::size_t bytes = 0;
    for (int rc = t->top(); rc == xbase::kSuccess; rc = t->skip(1))
      for (xbase::Field* field : f) {
        const std::string_view text = field->str();
        benchmark::DoNotOptimize(text.data());
        bytes += text.size();
      }
    ourScanSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["records"] = kRecords;
}

void BM_ScanAsQString(benchmark::State& state) {
  xbase::Connection db;
  auto t = db.open(tablePath());
  for (auto _ : state) {
    std::size_t chars = 0;
    for (int rc = t->top(); rc == xbase::kSuccess; rc = t->skip(1))
      for (int i = 0; i < t->fieldCount(); ++i) chars += std::size_t(t->fieldAt(i)->text().size());
    benchmark::DoNotOptimize(chars);
  }
}

void BM_ReadNumbers(benchmark::State& state) {
  xbase::Connection db;
  auto t = db.open(tablePath());
  const std::vector<xbase::Field*> numbers = {t->field("AMOUNT"), t->field("COUNT"), t->field("RATE")};
  for (auto _ : state) {
    double sum = 0;
    for (int rc = t->top(); rc == xbase::kSuccess; rc = t->skip(1))
      for (xbase::Field* field : numbers) {
        double value = 0;
        field->toDouble(value);
        sum += value;
      }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["numbers"] = 3.0 * kRecords;
}

void BM_ShapelibScan(benchmark::State& state) {
  DBFHandle h = DBFOpen(tablePath().toLocal8Bit().constData(), "rb");
  const int records = DBFGetRecordCount(h), fields = DBFGetFieldCount(h);
  for (auto _ : state) {
    const auto start = Clock::now();
    std::size_t bytes = 0;
    for (int r = 0; r < records; ++r)
      for (int i = 0; i < fields; ++i) {
        const char* text = DBFReadStringAttribute(h, r, i);
        benchmark::DoNotOptimize(text);
        bytes += text ? 1 : 0;
      }
    shapelibScanSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(bytes);
  }
  DBFClose(h);
}

void BM_Seek(benchmark::State& state) {
  xbase::Connection db;
  auto t = db.open(tablePath());
  t->selectTag(t->tag("ID"));
  std::mt19937 random(11);
  std::vector<std::string> keys;
  for (int i = 0; i < kSeeks; ++i) keys.push_back(idOf(int(random() % kRecords)));
  std::vector<double> micros(kSeeks);
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (int i = 0; i < kSeeks; ++i) {
      const auto start = Clock::now();
      found += t->seek(keys[std::size_t(i)].c_str()) == xbase::kSuccess;
      micros[std::size_t(i)] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
  }
  std::nth_element(micros.begin(), micros.begin() + kSeeks / 2, micros.end());
  state.counters["median_us"] = micros[kSeeks / 2];
  std::nth_element(micros.begin(), micros.begin() + kSeeks * 99 / 100, micros.end());
  state.counters["p99_us"] = micros[kSeeks * 99 / 100];
  state.counters["found"] = found;
}

// What every command that reads a table pays first: the table opened with its index, then
// one seek.
int openAndSeek() {
  xbase::Connection db;
  auto t = db.open(tablePath());
  t->selectTag(t->tag("ID"));
  return t->seek(idOf(kRecords / 2).c_str());
}

void BM_OpenAndSeek(benchmark::State& state) {
  int found = 0;
  for (auto _ : state) found = openAndSeek() == xbase::kSuccess;
  state.counters["found"] = found;
}

// The same with the index's journal ending in a record that fails its check (a crash
// during a write, or damage): the keys are rebuilt from the records before the seek.
void BM_OpenWithFailedJournalAndSeek(benchmark::State& state) {
  const QString index = folder() + "BENCH.mdx";
  QFile file(index);
  file.open(QIODevice::ReadOnly);
  const QByteArray whole = file.readAll();
  file.close();
  // An addition of a key, cut off before its check.
  const QByteArray torn = whole + QByteArray("+\0\1\0\0\0K00000001", 16);
  int found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QFile damaged(index);
    damaged.open(QIODevice::WriteOnly | QIODevice::Truncate);
    damaged.write(torn);
    damaged.close();
    state.ResumeTiming();
    found = openAndSeek() == xbase::kSuccess;
  }
  // The index as it was, for the benchmarks after this one.
  QFile restored(index);
  restored.open(QIODevice::WriteOnly | QIODevice::Truncate);
  restored.write(whole);
  state.counters["found"] = found;
}

// A table of 30 records whose modification time changed after its index was written (a
// copy that keeps times to the second does that): each opening checks its keys against
// its records, as the tools' every start does for each rate table of the build's data folder.
void BM_OpenSmallTableOfAnotherStamp(benchmark::State& state) {
  const QString path = folder() + "SMALL.DBF";
  xbase::createTable(path, {{"ID", 'C', 10, 0}, {"NAME", 'C', 20, 0}});
  {
    xbase::Connection db;
    db.accessMode(xbase::kAccessExclusive);
    auto t = db.open(path);
    for (int i = 0; i < 30; ++i) {
      t->appendBlank();
      t->field("ID")->assign(idOf(i).c_str());
      t->field("NAME")->assign("Small");
    }
    t->flush();
    t->createIndex({{"ID", "ID", "", 0, 0}});
  }
  const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}};
  utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, 0);
  int found = 0;
  for (auto _ : state) {
    xbase::Connection db;
    auto t = db.open(path);
    t->selectTag(t->tag("ID"));
    found = t->seek(idOf(15).c_str()) == xbase::kSuccess;
  }
  state.counters["found"] = found;
}

void BM_Append(benchmark::State& state) {
  xbase::Connection db;
  auto t = db.open(tablePath());
  xbase::Field* id = t->field("ID");
  xbase::Field* name = t->field("NAME");
  xbase::Field* amount = t->field("AMOUNT");
  for (auto _ : state) {
    for (int i = 0; i < kAppends; ++i) {
      t->appendBlank();
      id->assign(idOf(kRecords + i).c_str());
      name->assign("Appended");
      amount->assignDouble(i * 1.5);
    }
    t->flush();
  }
  state.counters["appended"] = kAppends;
}

void BM_Pack(benchmark::State& state) {
  xbase::Connection db;
  db.accessMode(xbase::kAccessExclusive);
  auto t = db.open(tablePath());
  for (auto _ : state) {
    state.PauseTiming();
    for (long r = 1; r <= t->recCount(); r += 10) {
      t->go(r);
      t->deleteRecord();
    }
    t->flush();
    state.ResumeTiming();
    t->pack();
  }
  state.counters["records_after"] = double(t->recCount());
}

void BM_NumberIndex(benchmark::State& state) {
  xbase::Connection db;
  db.accessMode(xbase::kAccessExclusive);
  auto t = db.open(tablePath());
  for (auto _ : state) t->createIndex({{"ID", "ID", "", 0, 0}, {"AMOUNT", "STR(AMOUNT,12,2)+STR(RATE,10,4)", "", 0, 0}});
  state.counters["records"] = double(t->recCount());
}

}  // namespace

BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShapelibScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScanAsQString)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadNumbers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Seek)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenAndSeek)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenWithFailedJournalAndSeek)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenSmallTableOfAnotherStamp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Append)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NumberIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  generate();
  benchmark::RunSpecifiedBenchmarks();
  if (shapelibScanSeconds > 0)
    std::printf("scan: engine %.3f s, shapelib %.3f s, engine/shapelib = %.2f\n", ourScanSeconds, shapelibScanSeconds,
                ourScanSeconds / shapelibScanSeconds);
  benchmark::Shutdown();
  QDir(folder()).removeRecursively();
  return 0;
}
