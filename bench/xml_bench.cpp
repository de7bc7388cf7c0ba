// The XML parser on a generated 20 MB document (attributes, references, comments, CDATA
// sections and non-ASCII text): our parse into the DOM beside libxml2's xmlReadFile of the
// same file in the same run. Freeing the documents is timed apart. Each side first parses
// and frees the file once untimed: whichever ran first would otherwise pay the process's
// first touch of fresh memory, which the other then reuses from the allocator.
// XPath on generated documents of 10,000 and 100,000 items (parsing excluded): our
// TXPathExpression beside libxml2's XPath on its tree of the same file, median times.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"
#include "xml/xpath/XPathExpression.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kTargetBytes = 20u * 1024 * 1024;

std::string path() { return (std::filesystem::temp_directory_path() / "kelvor-xml-bench.xml").string(); }

double oursMs = 0, libxml2Ms = 0;

void generate() {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<policies>\n";
  char line[512];
  for (int n = 0; text.size() < kTargetBytes; ++n) {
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
  std::FILE* f = std::fopen(path().c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

void BM_ParseOurs(benchmark::State& state) {
  xml::TDomImplementation implementation;
  xml::TXmlToDomParser parser;
  parser.SetDOMImpl(&implementation);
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

// XPath: one document per size, loaded once by both libraries.
struct ItemDocuments {
  explicit ItemDocuments(int items) {
    std::string text = "<r>\n";
    for (int i = 0; i < items; ++i) text += "<item id=\"i" + std::to_string(i) + "\"/>\n";
    text += "</r>\n";
    file = (std::filesystem::temp_directory_path() / ("kelvor-xpath-bench-" + std::to_string(items) + ".xml")).string();
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    parser.SetDOMImpl(&implementation);
    ours = parser.ParseFile(xml::Utf8ToUtf16(file));
    theirs = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET);
  }
  ~ItemDocuments() {
    xmlFreeDoc(theirs);
    std::filesystem::remove(file);
  }
  std::string file;
  xml::TDomImplementation implementation;
  xml::TXmlToDomParser parser;
  xml::TdomDocument* ours = nullptr;
  xmlDocPtr theirs = nullptr;
};

ItemDocuments& Items(int items) {
  static std::map<int, std::unique_ptr<ItemDocuments>> documents;
  auto& slot = documents[items];
  if (!slot) slot = std::make_unique<ItemDocuments>(items);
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
  ItemDocuments& documents = Items(items);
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

void BM_XPathLibxml2(benchmark::State& state, int which, int items) {
  ItemDocuments& documents = Items(items);
  xmlXPathContextPtr context = xmlXPathNewContext(documents.theirs);
  xmlXPathCompExprPtr compiled = xmlXPathCompile(reinterpret_cast<const xmlChar*>(XPathText(which, items).c_str()));
  std::vector<double> times;
  int nodes = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    context->node = reinterpret_cast<xmlNodePtr>(documents.theirs);
    xmlXPathObjectPtr result = xmlXPathCompiledEval(compiled, context);
    nodes = result && result->nodesetval ? result->nodesetval->nodeNr : 0;
    xmlXPathFreeObject(result);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["nodes"] = nodes;
  xmlXPathFreeCompExpr(compiled);
  xmlXPathFreeContext(context);
  xpathMedians[{which, items}].libxml2 = Median(times);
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

}  // namespace

BENCHMARK(BM_ParseOurs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseLibxml2)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  generate();
  RegisterXPath();
  benchmark::RunSpecifiedBenchmarks();
  if (oursMs > 0 && libxml2Ms > 0)
    std::printf("parse 20 MB: ours %.0f ms, libxml2 %.0f ms, ours/libxml2 = %.2f\n", oursMs, libxml2Ms,
                oursMs / libxml2Ms);
  for (const auto& [key, medians] : xpathMedians)
    if (medians.ours > 0 && medians.libxml2 > 0)
      std::printf("xpath %s %d: ours %.2f ms, libxml2 %.2f ms, ours/libxml2 = %.2f\n",
                  XPathText(key.first, key.second).c_str(), key.second, medians.ours, medians.libxml2,
                  medians.ours / medians.libxml2);
  benchmark::Shutdown();
  xmlCleanupParser();
  std::filesystem::remove(path());
  return 0;
}
