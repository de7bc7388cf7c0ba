// The XML parser on a generated 20 MB document (attributes, references, comments, CDATA
// sections and non-ASCII text): our parse into the DOM beside libxml2's xmlReadFile of the
// same file in the same run. Freeing the documents is timed apart.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"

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

}  // namespace

BENCHMARK(BM_ParseOurs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseLibxml2)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  generate();
  benchmark::RunSpecifiedBenchmarks();
  if (oursMs > 0 && libxml2Ms > 0)
    std::printf("parse 20 MB: ours %.0f ms, libxml2 %.0f ms, ours/libxml2 = %.2f\n", oursMs, libxml2Ms,
                oursMs / libxml2Ms);
  benchmark::Shutdown();
  xmlCleanupParser();
  std::filesystem::remove(path());
  return 0;
}
