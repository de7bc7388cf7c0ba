// The XML parser on a generated 20 MB document (attributes, references, comments, CDATA
// sections and non-ASCII text): our parse into the DOM beside libxml2's xmlReadFile of the
// same file in the same run. Freeing the documents is timed apart. Each side first parses
// and frees the file once untimed: whichever ran first would otherwise pay the process's
// first touch of fresh memory, which the other then reuses from the allocator.
// XPath on generated documents of 10,000 and 100,000 items (parsing excluded): our
// TXPathExpression beside libxml2's XPath on its tree of the same file, median times.
// Attributes: one element with 200,000 attributes, parsed by both (libxml2 2.9 checks
// its attribute names pair by pair, so its single run takes minutes).
// Sibling: /root/item/following-sibling::item[1] on 20,000 and 100,000 items, median times.
// XPathSiblingPredicates: count(r/item/preceding-sibling::item[position()<3]) on 8,000,
// 20,000 and 100,000 items, and (FromLast) count(r/item/following-sibling::item[position()>
// last()-2]) on 8,000 and 20,000, median times; libxml2 (quadratic here) runs in a child that
// is stopped after two minutes.
// NestedGroups: a document whose DTD declares one element with a content model of nested
// groups, at 100 KB, 400 KB and 800 KB, loaded with its models by a fresh copy of this
// program (ours) and read with DTD validation by libxml2: time and peak memory of each.
// Load: what a user's load of each document shape at 1, 10 and 100 MB costs as a whole
// process, CPU, wall time and memory, beside xmllint --noout --noent (see its section).
// XPathManyContexts: steps from many context nodes (preceding, following, following
// siblings, ancestors, namespaces) as whole processes beside xmllint --xpath, each side
// under a memory and a time limit (see its section).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/XmlLoadShapes.h"
#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"
#include "xml/xpath/XPathExpression.h"

namespace {

using Clock = std::chrono::steady_clock;
// A file of this run's own in the temporary folder ("kelvor-xml-bench-NAME-PID.xml"): two
// runs at once (another build's tests) must not rewrite each other's documents.
std::string benchFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("kelvor-xml-bench-" + name + "-" + std::to_string(getpid()) + ".xml"))
      .string();
}

constexpr std::size_t kTargetBytes = 20u * 1024 * 1024;

std::string path() { return benchFile("load"); }

double oursMs = 0, libxml2Ms = 0;

void writeFile(const std::string& file, const std::string& text) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// Our parser with the implementation that owns what it parses.
struct OurParser {
  OurParser() { parser.SetDOMImpl(&implementation); }
  xml::TDomImplementation implementation;
  xml::TXmlToDomParser parser;
};

// The policy records, about bytes long, as an XML file's text.
std::string PoliciesText(std::size_t bytes) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<policies>\n";
  text.reserve(bytes + 512);
  char line[512];
  for (int n = 0; text.size() < bytes; ++n) {
    std::snprintf(line, sizeof line,
                  "  <policy id=\"P%07d\" state=\"PA\" class=\"%04d\" premium=\"%d.%02d\" note=\"a &amp; b\">\n"
                  "    <insured>Gro\xC3\x9F &amp; S\xC3\xB6hne &#8364; &lt;%d&gt; \xE2\x82\xAC</insured>\n"
                  "    <!-- rated on the manual rates -->\n"
                  "    <remark><![CDATA[x < y & z]]></remark><payroll>%d</payroll>\n"
                  "  </policy>\n",
                  n, n % 9999, n % 100000, n % 100, n, n * 7);
    text += line;
  }
  text += "</policies>\n";
  return text;
}

void generate() { writeFile(path(), PoliciesText(kTargetBytes)); }

void BM_ParseOurs(benchmark::State& state) {
  OurParser ours;
  xml::TDomImplementation& implementation = ours.implementation;
  xml::TXmlToDomParser& parser = ours.parser;
  xml::TdomDocument* warmUp = parser.ParseFile(xml::Utf8ToUtf16(path()));
  implementation.freeDocument(warmUp);
  double total = 0, freeing = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    xml::TdomDocument* document = parser.ParseFile(xml::Utf8ToUtf16(path()));
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.PauseTiming();
    auto freeStart = Clock::now();
    implementation.freeDocument(document);
    freeing += std::chrono::duration<double, std::milli>(Clock::now() - freeStart).count();
    state.ResumeTiming();
  }
  oursMs = total / static_cast<double>(state.iterations());
  state.counters["free_ms"] = freeing / static_cast<double>(state.iterations());
}

void BM_ParseLibxml2(benchmark::State& state) {
  xmlFreeDoc(xmlReadFile(path().c_str(), nullptr, XML_PARSE_NONET));
  double total = 0, freeing = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    xmlDocPtr document = xmlReadFile(path().c_str(), nullptr, XML_PARSE_NONET);
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.PauseTiming();
    auto freeStart = Clock::now();
    xmlFreeDoc(document);
    freeing += std::chrono::duration<double, std::milli>(Clock::now() - freeStart).count();
    state.ResumeTiming();
  }
  libxml2Ms = total / static_cast<double>(state.iterations());
  state.counters["free_ms"] = freeing / static_cast<double>(state.iterations());
}

// A document's text in a file, loaded once by both libraries.
struct BothDocuments {
  BothDocuments(const std::string& name, const std::string& text)
      : file(benchFile("xpath-" + name)) {
    writeFile(file, text);
    ours = parsing.parser.ParseFile(xml::Utf8ToUtf16(file));
    theirs = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET);
  }
  ~BothDocuments() {
    xmlFreeDoc(theirs);
    std::filesystem::remove(file);
  }
  std::string file;
  OurParser parsing;
  xml::TdomDocument* ours = nullptr;
  xmlDocPtr theirs = nullptr;
};

// XPath: one document of items per root name and size.
BothDocuments& Items(int items, const std::string& root = "r") {
  static std::map<std::pair<std::string, int>, std::unique_ptr<BothDocuments>> documents;
  auto& slot = documents[{root, items}];
  if (!slot) {
    std::string text = "<" + root + ">\n";
    for (int i = 0; i < items; ++i) text += "<item id=\"i" + std::to_string(i) + "\"/>\n";
    text += "</" + root + ">\n";
    slot = std::make_unique<BothDocuments>(root + "-" + std::to_string(items), text);
  }
  return *slot;
}

// The expressions with k an id near the end.
std::string XPathText(int which, int items) {
  if (which == 0) return "//item[@id='i" + std::to_string(items - 10) + "']";
  return "//item/@id";
}

struct Medians {
  double ours = 0, libxml2 = 0;
};
std::map<std::pair<int, int>, Medians> xpathMedians;

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void BM_XPathOurs(benchmark::State& state, int which, int items) {
  BothDocuments& documents = Items(items);
  xml::TXPathExpression expression;
  expression.SetExpression(xml::Utf8ToUtf16(XPathText(which, items)));
  expression.SetContextNode(documents.ours);
  std::vector<double> times;
  for (auto _ : state) {
    auto start = Clock::now();
    expression.Evaluate();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["nodes"] = expression.ResultLength();
  xpathMedians[{which, items}].ours = Median(times);
}

// Times libxml2's evaluation of the expression on the document; the median in ms.
double Libxml2XPathMedian(benchmark::State& state, xmlDocPtr document, const std::string& text) {
  xmlXPathContextPtr context = xmlXPathNewContext(document);
  xmlXPathCompExprPtr compiled = xmlXPathCompile(reinterpret_cast<const xmlChar*>(text.c_str()));
  std::vector<double> times;
  int nodes = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    context->node = reinterpret_cast<xmlNodePtr>(document);
    xmlXPathObjectPtr result = xmlXPathCompiledEval(compiled, context);
    nodes = result && result->nodesetval ? result->nodesetval->nodeNr : 0;
    xmlXPathFreeObject(result);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["nodes"] = nodes;
  xmlXPathFreeCompExpr(compiled);
  xmlXPathFreeContext(context);
  return Median(times);
}

void BM_XPathLibxml2(benchmark::State& state, int which, int items) {
  xpathMedians[{which, items}].libxml2 = Libxml2XPathMedian(state, Items(items).theirs, XPathText(which, items));
}

// Many attributes on one element.
constexpr int kAttributes = 200'000;
double attributesOursMs = 0, attributesLibxml2Ms = 0;

std::string attributesPath() {
  return benchFile("attributes");
}

void generateAttributes() {
  std::string text = "<r";
  for (int i = 0; i < kAttributes; ++i) text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  text += "/>\n";
  writeFile(attributesPath(), text);
}

void BM_AttributesOurs(benchmark::State& state) {
  OurParser ours;
  xml::TDomImplementation& implementation = ours.implementation;
  xml::TXmlToDomParser& parser = ours.parser;
  double total = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    xml::TdomDocument* document = parser.ParseFile(xml::Utf8ToUtf16(attributesPath()));
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.PauseTiming();
    if (!document || document->documentElement()->attributes()->length() != kAttributes)
      state.SkipWithError("the attributes did not parse");
    implementation.freeDocument(document);
    state.ResumeTiming();
  }
  attributesOursMs = total / static_cast<double>(state.iterations());
}

void BM_AttributesLibxml2(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    xmlDocPtr document = xmlReadFile(attributesPath().c_str(), nullptr, XML_PARSE_NONET);
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.PauseTiming();
    if (!document) state.SkipWithError("libxml2 did not parse the attributes");
    xmlFreeDoc(document);
    state.ResumeTiming();
  }
  attributesLibxml2Ms = total / static_cast<double>(state.iterations());
}

// Siblings: the next item of every item.
const char* const kSiblingExpression = "/root/item/following-sibling::item[1]";
std::map<int, Medians> siblingMedians;

void BM_SiblingOurs(benchmark::State& state, int items) {
  BothDocuments& documents = Items(items, "root");
  xml::TXPathExpression expression;
  expression.SetExpression(xml::Utf8ToUtf16(kSiblingExpression));
  expression.SetContextNode(documents.ours);
  std::vector<double> times;
  for (auto _ : state) {
    auto start = Clock::now();
    expression.Evaluate();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["nodes"] = expression.ResultLength();
  if (expression.ResultLength() != items - 1) state.SkipWithError("wrong number of nodes");
  siblingMedians[items].ours = Median(times);
}

void BM_SiblingLibxml2(benchmark::State& state, int items) {
  siblingMedians[items].libxml2 = Libxml2XPathMedian(state, Items(items, "root").theirs, kSiblingExpression);
}

void RegisterAttributesAndSiblings() {
  benchmark::RegisterBenchmark(("Attributes/ours/" + std::to_string(kAttributes)).c_str(), BM_AttributesOurs)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  // libxml2 2.9 is quadratic in the attributes of one element: one run.
  benchmark::RegisterBenchmark(("Attributes/libxml2/" + std::to_string(kAttributes)).c_str(), BM_AttributesLibxml2)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  for (int items : {20'000, 100'000}) {
    benchmark::RegisterBenchmark(("Sibling/ours/" + std::to_string(items)).c_str(), BM_SiblingOurs, items)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(11);
    // libxml2 merges its step results pair by pair: seconds per run at 100,000.
    benchmark::RegisterBenchmark(("Sibling/libxml2/" + std::to_string(items)).c_str(), BM_SiblingLibxml2, items)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(items > 20'000 ? 1 : 3);
  }
}

void RegisterXPath() {
  for (int which : {0, 1})
    for (int items : {10'000, 100'000}) {
      std::string suffix = "/" + std::to_string(which) + "/" + std::to_string(items);
      int runs = items > 10'000 ? 7 : 21;
      benchmark::RegisterBenchmark(("XPath/ours" + suffix).c_str(), BM_XPathOurs, which, items)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(runs);
      benchmark::RegisterBenchmark(("XPath/libxml2" + suffix).c_str(), BM_XPathLibxml2, which, items)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(runs);
    }
}

// Sibling predicates: the two items before each item, a position the axis's walk stops
// at; and the last two of each item's following siblings, a position counted from last(),
// which takes the axis's size once per item. Each with the count it must give.
struct SiblingPredicate {
  const char* name;
  const char* expression;
  int (*count)(int items);
  std::vector<int> sizes;
};
const SiblingPredicate kSiblingPredicates[] = {
    {"XPathSiblingPredicates", "count(r/item/preceding-sibling::item[position()<3])",
     [](int items) { return items - 1; }, {8'000, 20'000, 100'000}},
    {"XPathSiblingPredicatesFromLast", "count(r/item/following-sibling::item[position()>last()-2])",
     [](int) { return 2; }, {8'000, 20'000}},
};
constexpr unsigned kLibxml2CapSeconds = 120;
std::map<std::pair<int, int>, Medians> siblingPredicateMedians;  // by form and items; libxml2 -1: stopped at the cap

void BM_SiblingPredicatesOurs(benchmark::State& state, int form, int items) {
  const SiblingPredicate& predicate = kSiblingPredicates[form];
  BothDocuments& documents = Items(items);
  xml::TXPathExpression expression;
  expression.SetExpression(xml::Utf8ToUtf16(predicate.expression));
  expression.SetContextNode(documents.ours);
  std::vector<double> times;
  for (auto _ : state) {
    auto start = Clock::now();
    expression.Evaluate();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.SetIterationTime(ms / 1000);
    times.push_back(ms);
  }
  if (expression.ResultAsNumber() != predicate.count(items)) state.SkipWithError("wrong count");
  siblingPredicateMedians[{form, items}].ours = Median(times);
}

void BM_SiblingPredicatesLibxml2(benchmark::State& state, int form, int items) {
  const SiblingPredicate& predicate = kSiblingPredicates[form];
  xmlDocPtr document = Items(items).theirs;
  std::vector<double> times;
  for (auto _ : state) {
    std::string answer;
    int status = 0;
    rusage usage{};
    const bool ran = child_process::ForkAndWait(
        [&](int fd) {
          alarm(kLibxml2CapSeconds);
          xmlXPathContextPtr context = xmlXPathNewContext(document);
          context->node = reinterpret_cast<xmlNodePtr>(document);
          auto start = Clock::now();
          xmlXPathObjectPtr result =
              xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(predicate.expression), context);
          double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
          char line[64];
          int length = std::snprintf(line, sizeof line, "%f %f", ms, result ? result->floatval : -1.0);
          _exit(write(fd, line, static_cast<std::size_t>(length)) == length ? 0 : 1);
        },
        answer, status, usage);
    double ms = 0, count = 0;
    if (!ran || std::sscanf(answer.c_str(), "%lf %lf", &ms, &count) != 2) {
      state.SkipWithError(WIFSIGNALED(status) ? "libxml2 did not finish within the cap" : "libxml2 failed");
      siblingPredicateMedians[{form, items}].libxml2 = -1;
      return;
    }
    if (count != predicate.count(items)) state.SkipWithError("wrong count");
    state.SetIterationTime(ms / 1000);
    times.push_back(ms);
  }
  if (!times.empty()) siblingPredicateMedians[{form, items}].libxml2 = Median(times);
}

void RegisterSiblingPredicates() {
  for (int form = 0; form < int(std::size(kSiblingPredicates)); ++form)
    for (int items : kSiblingPredicates[form].sizes) {
      const std::string name = kSiblingPredicates[form].name;
      benchmark::RegisterBenchmark((name + "/ours/" + std::to_string(items)).c_str(), BM_SiblingPredicatesOurs, form,
                                   items)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(items > 20'000 ? 3 : 11);
      benchmark::RegisterBenchmark((name + "/libxml2/" + std::to_string(items)).c_str(), BM_SiblingPredicatesLibxml2,
                                   form, items)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(items > 8'000 ? 1 : 3);
    }
}

void PrintSiblingPredicates() {
  for (const auto& [key, medians] : siblingPredicateMedians) {
    const char* expression = kSiblingPredicates[key.first].expression;
    const int items = key.second;
    if (medians.ours <= 0 || medians.libxml2 == 0) continue;
    if (medians.libxml2 < 0)
      std::printf("xpath %s %d: ours %.2f ms, libxml2 over %u s\n", expression, items, medians.ours,
                  kLibxml2CapSeconds);
    else
      std::printf("xpath %s %d: ours %.2f ms, libxml2 %.2f ms, ours/libxml2 = %.4f\n", expression, items, medians.ours,
                  medians.libxml2, medians.ours / medians.libxml2);
  }
}

// Nested content-model groups: each load in a process of its own, so that its peak
// resident memory is the load's alone.
constexpr const char* kNestedChildFlag = "--nested-groups-child";
constexpr long kNestedPeakLimitKb = 64 * 1024;
struct NestedFigures {
  double ms = 0;
  long peakKb = 0;
};
std::map<std::pair<std::string, int>, NestedFigures> nestedFigures;
bool nestedGroupsFailed = false;

std::string NestedGroupsPath(int kilobytes) {
  return benchFile("nested-" + std::to_string(kilobytes));
}

void GenerateNestedGroups(int kilobytes) {
  std::size_t depth = static_cast<std::size_t>(kilobytes) * 1000 / 2;
  writeFile(NestedGroupsPath(kilobytes), "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ELEMENT r " +
                                             std::string(depth, '(') + "a" + std::string(depth, ')') +
                                             ">\n]>\n<r/>\n");
}

// Loads the file and answers its time in ms and whether the declaration was refused
// (error type 69 for ours, any error for libxml2).
std::string LoadNestedGroups(const std::string& side, const std::string& file) {
  bool refused = false;
  auto start = Clock::now();
  if (side == "ours") {
    OurParser ours;
    ours.implementation.OnError = [&](void*, const xml::TdomError& error, bool&) {
      if (error.ErrorType() == xml::ET_INVALID_ELEMENT_DECL) refused = true;
    };
    try {
      if (xml::TdomDocument* document = ours.parser.ParseFile(xml::Utf8ToUtf16(file))) document->buildASModels();
    } catch (const xml::XmlException&) {
    }
  } else {
    xmlDocPtr document = xmlReadFile(file.c_str(), nullptr, XML_PARSE_DTDVALID | XML_PARSE_NONET | XML_PARSE_NOERROR);
    refused = !document || xmlGetLastError() != nullptr;
    xmlFreeDoc(document);
  }
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return std::to_string(ms) + " " + (refused ? "1" : "0");
}

// Forks a child that runs start and waits for it: true when it ended with exit status 0.
bool ForkAndWait(const std::function<void(int fd)>& start, std::string& output, rusage& usage) {
  int status = 0;
  return child_process::ForkAndWait(start, output, status, usage) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The fresh copy of this program: a child of its own does the load, so that getrusage
// gives the load's peak memory alone (an exec keeps counting the memory of the process
// it replaced). Prints the time, the refusal and the peak in KB.
int NestedGroupsChild(const std::string& side, const std::string& file) {
  std::string answer;
  rusage usage{};
  bool done = ForkAndWait(
      [&](int fd) {
        std::string text = LoadNestedGroups(side, file);
        if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(1);
        _exit(0);
      },
      answer, usage);
  if (!done) return 1;
  std::printf("%s %ld\n", answer.c_str(), usage.ru_maxrss);
  return 0;
}

// Runs one load from a fresh copy of this program: its time, peak memory and refusal.
bool RunNestedGroupsChild(const std::string& side, const std::string& file, NestedFigures& figures, bool& refused) {
  std::string answer;
  rusage usage{};
  bool done = ForkAndWait(
      [&](int fd) {
        dup2(fd, STDOUT_FILENO);
        execl("/proc/self/exe", "xml_bench", kNestedChildFlag, side.c_str(), file.c_str(), static_cast<char*>(nullptr));
      },
      answer, usage);
  int refusedFlag = 0;
  if (!done || std::sscanf(answer.c_str(), "%lf %d %ld", &figures.ms, &refusedFlag, &figures.peakKb) != 3) return false;
  refused = refusedFlag != 0;
  return true;
}

void BM_NestedGroups(benchmark::State& state, const std::string& side, int kilobytes) {
  GenerateNestedGroups(kilobytes);
  std::vector<double> times;
  long peakKb = 0;
  for (auto _ : state) {
    NestedFigures figures;
    bool refused = false;
    if (!RunNestedGroupsChild(side, NestedGroupsPath(kilobytes), figures, refused)) {
      nestedGroupsFailed = true;
      state.SkipWithError("the load did not finish");
      break;
    }
    // Ours must refuse the nest, and within the memory a small document takes.
    if (side == "ours" && (!refused || figures.peakKb >= kNestedPeakLimitKb)) {
      nestedGroupsFailed = true;
      state.SkipWithError(refused ? "the refusal took more than 64 MB" : "the nest was not refused");
    }
    state.SetIterationTime(figures.ms / 1000);
    times.push_back(figures.ms);
    peakKb = std::max(peakKb, figures.peakKb);
  }
  std::filesystem::remove(NestedGroupsPath(kilobytes));
  if (times.empty()) return;
  state.counters["peak_kb"] = static_cast<double>(peakKb);
  nestedFigures[{side, kilobytes}] = {Median(times), peakKb};
}

void RegisterNestedGroups() {
  for (int kilobytes : {100, 400, 800})
    for (const char* side : {"ours", "libxml2"})
      benchmark::RegisterBenchmark(("NestedGroups/" + std::string(side) + "/" + std::to_string(kilobytes) + "KB").c_str(),
                                   BM_NestedGroups, std::string(side), kilobytes)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(3);
}

void PrintNestedGroups() {
  for (int kilobytes : {100, 400, 800}) {
    auto ours = nestedFigures.find({"ours", kilobytes}), theirs = nestedFigures.find({"libxml2", kilobytes});
    if (ours == nestedFigures.end() || theirs == nestedFigures.end()) continue;
    std::printf("nested groups %d KB: ours %.1f ms %ld KB, libxml2 %.1f ms %ld KB\n", kilobytes, ours->second.ms,
                ours->second.peakKb, theirs->second.ms, theirs->second.peakKb);
  }
}

// A user's load, as a whole process beside the peer as its users run it: ours is
// `xpatheval FILE true()` (parse, models built, entity references resolved, as the program
// loads a file), libxml2's is `xmllint --noout --noent FILE` (xmlReadFile with its default
// compact text and big line numbers, entities substituted: the same work). Each runs as a
// child of a fresh, small copy of this program, which times it from fork to exit and reads
// its CPU time and peak resident memory from wait4: nothing runs in the child after the
// load, and no figure carries this benchmark's own memory. The shapes are those of
// tests/support/XmlLoadShapes.h at 1, 10 and 100 MB. Ours and libxml2 alternate; each
// figure is the median of the runs. libxml2 2.9 compares each attribute's name with every
// earlier one of its element, so it reads the wide element only at 1 MB (at 10 MB its load
// would take minutes).
#if defined(KELVOR_XPATHEVAL) && defined(KELVOR_XMLLINT)
constexpr const char* kLaunchSwitch = "--launch";
using xml_load_shapes::Shape;

std::string loadPath(Shape shape, int megabytes) {
  return benchFile(std::string(xml_load_shapes::ShapeName(shape)) + "-" + std::to_string(megabytes) + "mb");
}

double Ms(const timeval& time) { return static_cast<double>(time.tv_sec) * 1000 + time.tv_usec / 1000.0; }

// The launcher's side: runs the program with its arguments as a child, its output
// dropped (or, after "--output FILE", written to FILE), and prints its wall time and CPU
// time in ms, its peak in KiB and its exit status (128 + the signal when one ended it, 124
// when the time limit did). The child is spawned without copying this process (its peak
// starts from this small process's resident set, which every load exceeds). Before the
// program, "--limit-mib N" caps its address space at N MiB (as ulimit -v does) and
// "--timeout-s S" stops it after S seconds of wall time, so that a run gone wrong cannot
// take the machine.
pid_t launchedChild = 0;
volatile sig_atomic_t launchTimedOut = 0;

void StopLaunchedChild(int) {
  launchTimedOut = 1;
  if (launchedChild > 0) kill(launchedChild, SIGKILL);
}

int Launch(char** command) {
  const char* output = "/dev/null";
  long limitMiB = 0, timeoutSeconds = 0;
  for (;;) {
    if (command[0] && command[1] && std::strcmp(command[0], "--output") == 0) output = command[1];
    else if (command[0] && command[1] && std::strcmp(command[0], "--limit-mib") == 0) limitMiB = std::atol(command[1]);
    else if (command[0] && command[1] && std::strcmp(command[0], "--timeout-s") == 0) timeoutSeconds = std::atol(command[1]);
    else break;
    command += 2;
  }
  if (!command[0]) return 2;
  // The child inherits the limits; this small launcher stays far below them.
  if (limitMiB > 0) {
    const rlimit memory{static_cast<rlim_t>(limitMiB) << 20, static_cast<rlim_t>(limitMiB) << 20};
    setrlimit(RLIMIT_AS, &memory);
  }
  if (timeoutSeconds > 0) {
    const rlimit cpu{static_cast<rlim_t>(timeoutSeconds + 5), static_cast<rlim_t>(timeoutSeconds + 5)};
    setrlimit(RLIMIT_CPU, &cpu);
    struct sigaction stop {};
    stop.sa_handler = StopLaunchedChild;
    sigaction(SIGALRM, &stop, nullptr);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  auto start = Clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, command[0], &actions, nullptr, command, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) return 1;
  launchedChild = pid;
  if (timeoutSeconds > 0) alarm(static_cast<unsigned>(timeoutSeconds));
  int status = 0;
  rusage usage{};
  pid_t waited = 0;
  while ((waited = wait4(pid, &status, 0, &usage)) < 0 && errno == EINTR) {
  }
  alarm(0);
  if (waited != pid) return 1;
  const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const int exitStatus = launchTimedOut ? 124 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%f %f %ld %d\n", wallMs, Ms(usage.ru_utime) + Ms(usage.ru_stime), usage.ru_maxrss, exitStatus);
  return 0;
}

struct ChildRun {
  double wallMs = 0, cpuMs = 0, peakMiB = 0;
  bool ok = false;
  int exitStatus = -1;
};

// One run through a fresh copy of this program as launcher (a child forked from the large
// benchmark would start with its peak); words are the launcher's options, the program and
// its arguments.
ChildRun RunThroughLauncher(std::vector<std::string> words) {
  words.insert(words.begin(), {std::filesystem::read_symlink("/proc/self/exe").string(), kLaunchSwitch});
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);
  std::string answer;
  int status = 0;
  rusage usage{};
  ChildRun run;
  if (!child_process::ForkAndWait([&](int fd) {
        dup2(fd, STDOUT_FILENO);
        execv(args[0], args.data());
      },
                                  answer, status, usage))
    return run;
  long peakKiB = 0;
  run.ok = std::sscanf(answer.c_str(), "%lf %lf %ld %d", &run.wallMs, &run.cpuMs, &peakKiB, &run.exitStatus) == 4 &&
           run.exitStatus == 0;
  run.peakMiB = static_cast<double>(peakKiB) / 1024.0;
  return run;
}

ChildRun RunLoad(bool ours, const std::string& file) {
  if (ours) return RunThroughLauncher({KELVOR_XPATHEVAL, file, "true()"});
  return RunThroughLauncher({KELVOR_XMLLINT, "--noout", "--noent", file});
}

struct LoadFigures {
  ChildRun ours, libxml2;  // medians
  bool oursFailed = false;
};
std::map<std::pair<Shape, int>, LoadFigures> wholeProcessLoads;

bool Libxml2Loads(Shape shape, int megabytes) { return shape != Shape::wideElement || megabytes <= 1; }

ChildRun MedianRun(const std::vector<ChildRun>& runs) {
  std::vector<double> wall, cpu, peak;
  for (const ChildRun& run : runs) {
    wall.push_back(run.wallMs);
    cpu.push_back(run.cpuMs);
    peak.push_back(run.peakMiB);
  }
  if (runs.empty()) return {};
  return {Median(wall), Median(cpu), Median(peak), true, 0};
}

void BM_LoadWholeProcess(benchmark::State& state, Shape shape, int megabytes) {
  const std::string file = loadPath(shape, megabytes);
  writeFile(file, xml_load_shapes::ShapeText(shape, static_cast<std::size_t>(megabytes) * 1024 * 1024));
  const bool theirs = Libxml2Loads(shape, megabytes);
  std::vector<ChildRun> oursRuns, libxml2Runs;
  LoadFigures& figures = wholeProcessLoads[{shape, megabytes}];
  bool oursFirst = true;
  for (auto _ : state) {
    ChildRun ours, libxml2;
    if (oursFirst || !theirs) ours = RunLoad(true, file);
    if (theirs) libxml2 = RunLoad(false, file);
    if (!oursFirst && theirs) ours = RunLoad(true, file);
    if (!ours.ok) figures.oursFailed = true;
    if (!ours.ok || (theirs && !libxml2.ok)) state.SkipWithError("a load failed");
    oursRuns.push_back(ours);
    if (theirs) libxml2Runs.push_back(libxml2);
    state.SetIterationTime(ours.wallMs / 1000.0);
    oursFirst = !oursFirst;
  }
  std::filesystem::remove(file);
  figures.ours = MedianRun(oursRuns);
  figures.libxml2 = MedianRun(libxml2Runs);
  state.counters["ours_cpu_ms"] = figures.ours.cpuMs;
  state.counters["ours_MiB"] = figures.ours.peakMiB;
  if (theirs) {
    state.counters["libxml2_wall_ms"] = figures.libxml2.wallMs;
    state.counters["libxml2_cpu_ms"] = figures.libxml2.cpuMs;
    state.counters["libxml2_MiB"] = figures.libxml2.peakMiB;
  }
}

void RegisterLoads() {
  for (Shape shape : xml_load_shapes::kShapes)
    for (int megabytes : {1, 10, 100}) {
      const std::string name =
          "Load/" + std::string(xml_load_shapes::ShapeName(shape)) + "/" + std::to_string(megabytes) + "MB";
      benchmark::RegisterBenchmark(name.c_str(), BM_LoadWholeProcess, shape, megabytes)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(megabytes >= 100 ? 3 : megabytes >= 10 ? 5 : 7);
    }
}

void PrintLoads() {
  if (wholeProcessLoads.empty()) return;
  std::printf("load, whole process (medians), ours = xpatheval FILE 'true()', libxml2 = xmllint --noout --noent "
              "FILE: CPU ms, wall ms, peak MiB each, and ours/libxml2\n");
  for (const auto& [key, f] : wholeProcessLoads) {
    const char* shape = xml_load_shapes::ShapeName(key.first);
    if (f.oursFailed) {
      std::printf("load %s %d MB: ours failed\n", shape, key.second);
    } else if (f.libxml2.ok) {
      std::printf("load %s %d MB: CPU %.0f / %.0f ms = %.2f, wall %.0f / %.0f ms = %.2f, peak %.0f / %.0f MiB = "
                  "%.2f\n",
                  shape, key.second, f.ours.cpuMs, f.libxml2.cpuMs, f.ours.cpuMs / f.libxml2.cpuMs, f.ours.wallMs,
                  f.libxml2.wallMs, f.ours.wallMs / f.libxml2.wallMs, f.ours.peakMiB, f.libxml2.peakMiB,
                  f.ours.peakMiB / f.libxml2.peakMiB);
    } else {
      std::printf("load %s %d MB: ours CPU %.0f ms, wall %.0f ms, peak %.0f MiB; libxml2 not run\n", shape,
                  key.second, f.ours.cpuMs, f.ours.wallMs, f.ours.peakMiB);
    }
  }
}

// Steps from many context nodes, as whole processes beside the peer as its users run it:
// `xpatheval FILE EXPR` beside `xmllint --xpath EXPR FILE` (the load, the evaluation and
// the printed count), each run by a fresh launcher under a 1 GiB address-space limit and a
// 120 s time limit, so that a side gone wrong is stopped before it takes the machine; CPU,
// wall and peak memory come from wait4; beside ours, the load of the document alone. The
// documents: <r> holding <a><b>a line of text</b></a> items (118 bytes each) to about 0.25,
// 0.5, 1 and 2 MB, where the preceding (and the following) elements of one b are nearly all
// of those of the next; 10,000 <s id="i00000"/> siblings, where the following siblings of
// the first hold those of every other; the ancestors of the 40,000 b of 20,000
// <a><b/><b/></a> items, which all share the root; and the namespace nodes of 1,000
// elements in the scope of 1,000 declarations. Ours fails the benchmark when a limit stops
// it or its count is wrong.
constexpr long kManyContextLimitMiB = 1024;
constexpr long kManyContextTimeoutSeconds = 120;

struct ManyContextRow {
  std::string name, expression;
  std::string text;
  // The counts each side prints (libxml2 leaves out the namespace node of the prefix xmlns).
  double count = 0, libxml2Count = 0;
  int libxml2Runs = 1;
};

// <r> with <a><b>a line of text</b></a> items to about bytes: the text and the number of items.
std::pair<std::string, int> TextItems(std::size_t bytes) {
  const std::string item =
      "<a><b>Harbor and Sons Roofing Co, Inc., 12 Main Street, Springfield, Massachusetts 01101, roofing - all "
      "kinds</b></a>\n";
  std::string text = "<r>\n";
  int items = 0;
  for (; text.size() + item.size() + 5 < bytes; ++items) text += item;
  return {text + "</r>\n", items};
}

std::vector<ManyContextRow> ManyContextRows() {
  std::vector<ManyContextRow> rows;
  for (const char* axis : {"preceding", "following"})
    for (int quarters : {1, 2, 4, 8}) {
      auto [text, items] = TextItems(static_cast<std::size_t>(quarters) * 256 * 1024);
      // Every a and b but those of the last item (of the first).
      const double count = 2.0 * (items - 1);
      char size[16];
      std::snprintf(size, sizeof size, "%.2gMB", quarters / 4.0);
      rows.push_back({std::string(axis) + "/" + size, std::string("count(r/a/b/") + axis + "::*)", text, count, count,
                      quarters <= 1 ? 3 : 1});
    }
  std::string siblings = "<r>\n";
  for (int i = 0; i < 10'000; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "<s id=\"i%05d\"/>\n", i);
    siblings += line;
  }
  rows.push_back({"following-sibling/10000", "count(r/s/following-sibling::s)", siblings + "</r>\n", 9'999, 9'999, 1});
  std::string ancestors = "<r>";
  for (int i = 0; i < 20'000; ++i) ancestors += "<a><b/><b/></a>";
  rows.push_back({"ancestor/20000", "count(r/a/b/ancestor::*)", ancestors + "</r>\n", 20'001, 20'001, 3});
  std::string namespaces = "<r";
  for (int i = 0; i < 1'000; ++i) namespaces += " xmlns:p" + std::to_string(i) + "=\"urn:p" + std::to_string(i) + "\"";
  namespaces += ">";
  for (int i = 0; i < 1'000; ++i) namespaces += "<a/>";
  rows.push_back({"namespace/1000", "count(r/a/namespace::*)", namespaces + "</r>\n", 1'002'000, 1'001'000, 3});
  return rows;
}

struct ManyContextFigures {
  std::string expression;
  std::size_t bytes = 0;
  ChildRun ours, libxml2;  // medians, or the failed run
  ChildRun load;           // ours loading the document alone (`xpatheval FILE 'true()'`), medians
};
std::map<std::string, ManyContextFigures> manyContextFigures;
bool manyContextsFailed = false;

// One side's run of the row: its figures, and whether it printed the count.
ChildRun RunManyContexts(bool ours, const ManyContextRow& row, const std::string& file, bool& countRight) {
  const std::string output = file + (ours ? ".ours" : ".libxml2");
  std::vector<std::string> words{"--output", output, "--limit-mib", std::to_string(kManyContextLimitMiB), "--timeout-s",
                                 std::to_string(kManyContextTimeoutSeconds)};
  if (ours) words.insert(words.end(), {KELVOR_XPATHEVAL, file, row.expression});
  else words.insert(words.end(), {KELVOR_XMLLINT, "--xpath", row.expression, file});
  ChildRun run = RunThroughLauncher(words);
  std::ifstream printed(output);
  std::string word;
  if (ours) printed >> word;  // "number"
  double count = -1;
  countRight = static_cast<bool>(printed >> count) && count == (ours ? row.count : row.libxml2Count);
  std::filesystem::remove(output);
  return run;
}

void BM_ManyContexts(benchmark::State& state, const ManyContextRow& row, bool ours) {
  const std::string file = benchFile("many");
  writeFile(file, row.text);
  ManyContextFigures& figures = manyContextFigures[row.name];
  figures.expression = row.expression;
  figures.bytes = row.text.size();
  std::vector<ChildRun> runs, loads;
  for (auto _ : state) {
    // What the document alone takes, beside which ours's step is read.
    if (ours) loads.push_back(RunThroughLauncher({"--limit-mib", std::to_string(kManyContextLimitMiB), "--timeout-s",
                                                  std::to_string(kManyContextTimeoutSeconds), KELVOR_XPATHEVAL, file,
                                                  "true()"}));
    bool countRight = false;
    ChildRun run = RunManyContexts(ours, row, file, countRight);
    if (!run.ok || !countRight) {
      (ours ? figures.ours : figures.libxml2) = run;
      if (ours) manyContextsFailed = true;
      state.SkipWithError(run.exitStatus == 124 ? "stopped at the time limit"
                          : run.ok              ? "wrong count"
                                                : "stopped (the memory limit, or an error)");
      break;
    }
    state.SetIterationTime(run.wallMs / 1000.0);
    runs.push_back(run);
  }
  std::filesystem::remove(file);
  if (runs.empty()) return;
  (ours ? figures.ours : figures.libxml2) = MedianRun(runs);
  if (ours) figures.load = MedianRun(loads);
  state.counters["cpu_ms"] = (ours ? figures.ours : figures.libxml2).cpuMs;
  state.counters["MiB"] = (ours ? figures.ours : figures.libxml2).peakMiB;
}

void RegisterManyContexts() {
  static const std::vector<ManyContextRow> rows = ManyContextRows();
  for (const ManyContextRow& row : rows)
    for (bool ours : {true, false})
      benchmark::RegisterBenchmark(("XPathManyContexts/" + row.name + (ours ? "/ours" : "/libxml2")).c_str(),
                                   BM_ManyContexts, row, ours)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(ours ? 3 : row.libxml2Runs);
}

std::string DescribeManyContextRun(const ChildRun& run) {
  char text[128];
  if (run.ok)
    std::snprintf(text, sizeof text, "CPU %.2f s, wall %.2f s, peak %.1f MiB", run.cpuMs / 1000, run.wallMs / 1000,
                  run.peakMiB);
  else if (run.exitStatus == 124)
    std::snprintf(text, sizeof text, "stopped at the %ld s limit", kManyContextTimeoutSeconds);
  else if (run.exitStatus < 0)
    std::snprintf(text, sizeof text, "not run");
  else
    std::snprintf(text, sizeof text, "failed (status %d; the %ld MiB limit?) after %.2f s, peak %.1f MiB",
                  run.exitStatus, kManyContextLimitMiB, run.wallMs / 1000, run.peakMiB);
  return text;
}

void PrintManyContexts() {
  if (manyContextFigures.empty()) return;
  std::printf("steps from many contexts, whole process (medians), ours = xpatheval FILE EXPR, libxml2 = xmllint "
              "--xpath EXPR FILE, each under %ld MiB and %ld s\n",
              kManyContextLimitMiB, kManyContextTimeoutSeconds);
  for (const auto& [name, f] : manyContextFigures) {
    std::printf("%s on %.0f KB (%s): ours %s (the load alone: %s); xmllint %s", f.expression.c_str(),
                f.bytes / 1024.0, name.c_str(), DescribeManyContextRun(f.ours).c_str(),
                DescribeManyContextRun(f.load).c_str(), DescribeManyContextRun(f.libxml2).c_str());
    if (f.ours.ok && f.libxml2.ok)
      std::printf("; ours/xmllint CPU %.4f, wall %.4f, peak %.2f", f.ours.cpuMs / f.libxml2.cpuMs,
                  f.ours.wallMs / f.libxml2.wallMs, f.ours.peakMiB / f.libxml2.peakMiB);
    std::printf("\n");
  }
}
#else
void RegisterLoads() {}
void PrintLoads() {}
void RegisterManyContexts() {}
void PrintManyContexts() {}
bool manyContextsFailed = false;
#endif

}  // namespace

BENCHMARK(BM_ParseOurs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseLibxml2)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kNestedChildFlag) == 0) return NestedGroupsChild(argv[2], argv[3]);
#if defined(KELVOR_XPATHEVAL) && defined(KELVOR_XMLLINT)
  if (argc >= 3 && std::string(argv[1]) == kLaunchSwitch) return Launch(argv + 2);
#endif
  benchmark::Initialize(&argc, argv);
  generate();
  generateAttributes();
  RegisterXPath();
  RegisterAttributesAndSiblings();
  RegisterSiblingPredicates();
  RegisterManyContexts();
  RegisterNestedGroups();
  RegisterLoads();
  benchmark::RunSpecifiedBenchmarks();
  if (oursMs > 0 && libxml2Ms > 0)
    std::printf("parse 20 MB: ours %.0f ms, libxml2 %.0f ms, ours/libxml2 = %.2f\n", oursMs, libxml2Ms,
                oursMs / libxml2Ms);
  for (const auto& [key, medians] : xpathMedians)
    if (medians.ours > 0 && medians.libxml2 > 0)
      std::printf("xpath %s %d: ours %.2f ms, libxml2 %.2f ms, ours/libxml2 = %.2f\n",
                  XPathText(key.first, key.second).c_str(), key.second, medians.ours, medians.libxml2,
                  medians.ours / medians.libxml2);
  if (attributesOursMs > 0 && attributesLibxml2Ms > 0)
    std::printf("attributes %d: ours %.0f ms, libxml2 %.0f ms, ours/libxml2 = %.3f\n", kAttributes, attributesOursMs,
                attributesLibxml2Ms, attributesOursMs / attributesLibxml2Ms);
  for (const auto& [items, medians] : siblingMedians)
    if (medians.ours > 0 && medians.libxml2 > 0)
      std::printf("xpath %s %d: ours %.2f ms, libxml2 %.2f ms, ours/libxml2 = %.3f\n", kSiblingExpression, items,
                  medians.ours, medians.libxml2, medians.ours / medians.libxml2);
  PrintSiblingPredicates();
  PrintManyContexts();
  PrintNestedGroups();
  PrintLoads();
  benchmark::Shutdown();
  xmlCleanupParser();
  std::filesystem::remove(path());
  std::filesystem::remove(attributesPath());
  return nestedGroupsFailed || manyContextsFailed ? 1 : 0;
}
