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
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
constexpr std::size_t kTargetBytes = 20u * 1024 * 1024;

std::string path() { return (std::filesystem::temp_directory_path() / "kelvor-xml-bench.xml").string(); }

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
      : file((std::filesystem::temp_directory_path() / ("kelvor-xpath-bench-" + name + ".xml")).string()) {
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
  return (std::filesystem::temp_directory_path() / "kelvor-xml-bench-attributes.xml").string();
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

// Steps from many context nodes whose results interleave and share nodes: the ancestors
// of the 40,000 b of 20,000 <a><b/><b/></a> items (all share the root), and the namespace
// nodes of 1,000 elements below a root that declares 1,000 prefixes. Ours beside libxml2's
// XPath on its tree of the same file, median times.
struct ManyContextForm {
  const char* name;
  const char* expression;
  // libxml2 leaves out the namespace node of the prefix xmlns, which ours gives.
  double count, libxml2Count;
  int oursRuns, libxml2Runs;
};
const ManyContextForm kManyContextForms[] = {
    {"Ancestors", "count(r/a/b/ancestor::*)", 20'001, 20'001, 5, 3},
    {"Namespaces", "count(r/a/namespace::*)", 1'002'000, 1'001'000, 3, 1},
};
std::map<int, Medians> manyContextMedians;

std::string ManyContextText(int form) {
  if (form == 0) {
    std::string text = "<r>";
    for (int i = 0; i < 20'000; ++i) text += "<a><b/><b/></a>";
    return text + "</r>\n";
  }
  std::string text = "<r";
  for (int i = 0; i < 1'000; ++i) text += " xmlns:p" + std::to_string(i) + "=\"urn:p" + std::to_string(i) + "\"";
  text += ">";
  for (int i = 0; i < 1'000; ++i) text += "<a/>";
  return text + "</r>\n";
}

BothDocuments& ManyContextDocument(int form) {
  static std::map<int, std::unique_ptr<BothDocuments>> documents;
  auto& slot = documents[form];
  if (!slot) slot = std::make_unique<BothDocuments>("many-" + std::to_string(form), ManyContextText(form));
  return *slot;
}

void BM_ManyContextsOurs(benchmark::State& state, int form) {
  xml::TXPathExpression expression;
  expression.SetExpression(xml::Utf8ToUtf16(kManyContextForms[form].expression));
  expression.SetContextNode(ManyContextDocument(form).ours);
  std::vector<double> times;
  for (auto _ : state) {
    auto start = Clock::now();
    expression.Evaluate();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  if (expression.ResultAsNumber() != kManyContextForms[form].count) state.SkipWithError("wrong count");
  manyContextMedians[form].ours = Median(times);
}

void BM_ManyContextsLibxml2(benchmark::State& state, int form) {
  xmlXPathContextPtr context = xmlXPathNewContext(ManyContextDocument(form).theirs);
  std::vector<double> times;
  double count = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    context->node = reinterpret_cast<xmlNodePtr>(ManyContextDocument(form).theirs);
    xmlXPathObjectPtr result =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(kManyContextForms[form].expression), context);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    count = result ? result->floatval : -1;
    xmlXPathFreeObject(result);
  }
  xmlXPathFreeContext(context);
  if (count != kManyContextForms[form].libxml2Count) state.SkipWithError("wrong count");
  manyContextMedians[form].libxml2 = Median(times);
}

void RegisterManyContexts() {
  for (int form = 0; form < int(std::size(kManyContextForms)); ++form) {
    const std::string name = std::string("XPathManyContexts/") + kManyContextForms[form].name;
    benchmark::RegisterBenchmark((name + "/ours").c_str(), BM_ManyContextsOurs, form)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kManyContextForms[form].oursRuns);
    benchmark::RegisterBenchmark((name + "/libxml2").c_str(), BM_ManyContextsLibxml2, form)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kManyContextForms[form].libxml2Runs);
  }
}

void PrintManyContexts() {
  for (const auto& [form, medians] : manyContextMedians)
    if (medians.ours > 0 && medians.libxml2 > 0)
      std::printf("xpath %s: ours %.1f ms, libxml2 %.1f ms, ours/libxml2 = %.3f\n", kManyContextForms[form].expression,
                  medians.ours, medians.libxml2, medians.ours / medians.libxml2);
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
  // The process's own name: a second run at once (another build's tests) must not rewrite it.
  return (std::filesystem::temp_directory_path() /
          ("kelvor-xml-bench-nested-" + std::to_string(getpid()) + "-" + std::to_string(kilobytes) + ".xml"))
      .string();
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
  return (std::filesystem::temp_directory_path() /
          ("kelvor-xml-bench-" + std::string(xml_load_shapes::ShapeName(shape)) + "-" + std::to_string(megabytes) +
           "mb.xml"))
      .string();
}

double Ms(const timeval& time) { return static_cast<double>(time.tv_sec) * 1000 + time.tv_usec / 1000.0; }

// The launcher's side: runs the program with its arguments as a child, its output
// dropped, and prints its wall time and CPU time in ms, its peak in KiB and its exit
// status. The child is spawned without copying this process (its peak starts from this
// small process's resident set, which every load exceeds).
int Launch(char** command) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  auto start = Clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, command[0], &actions, nullptr, command, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (!spawned || wait4(pid, &status, 0, &usage) != pid) return 1;
  const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%f %f %ld %d\n", wallMs, Ms(usage.ru_utime) + Ms(usage.ru_stime), usage.ru_maxrss,
              WIFEXITED(status) ? WEXITSTATUS(status) : 128);
  return 0;
}

struct ChildRun {
  double wallMs = 0, cpuMs = 0, peakMiB = 0;
  bool ok = false;
};

// One load through a fresh copy of this program as launcher: a child forked from the large
// benchmark would start with its peak.
ChildRun RunLoad(bool ours, const std::string& file) {
  std::vector<std::string> words{std::filesystem::read_symlink("/proc/self/exe").string(), kLaunchSwitch};
  if (ours) words.insert(words.end(), {KELVOR_XPATHEVAL, file, "true()"});
  else words.insert(words.end(), {KELVOR_XMLLINT, "--noout", "--noent", file});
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
  int exitStatus = -1;
  run.ok = std::sscanf(answer.c_str(), "%lf %lf %ld %d", &run.wallMs, &run.cpuMs, &peakKiB, &exitStatus) == 4 &&
           exitStatus == 0;
  run.peakMiB = static_cast<double>(peakKiB) / 1024.0;
  return run;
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
  return {Median(wall), Median(cpu), Median(peak), true};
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
#else
void RegisterLoads() {}
void PrintLoads() {}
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
  return nestedGroupsFailed ? 1 : 0;
}
