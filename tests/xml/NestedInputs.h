#pragma once
// Inputs of about 1 MB nested as deep as their syntax allows, each read in a child process
// whose peak memory is measured: every recursive reader of the library refuses them, or
// reads them, in time and memory linear in their size.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "xml/Xml.h"

namespace xml::testing {

constexpr std::size_t kNestedInputUnits = 1'000'000;
// The peak resident memory a child may reach: input, document and reader together.
#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer holds freed blocks back and adds its shadow memory: four times as much.
constexpr long kNestedPeakLimitKb = 4 * 64 * 1024;
#else
constexpr long kNestedPeakLimitKb = 64 * 1024;
#endif

// Copies of open, then middle, then as many copies of close: as many as fit in units.
inline std::u16string NestedText(std::u16string_view open, std::u16string_view middle, std::u16string_view close,
                                 std::size_t units = kNestedInputUnits) {
  std::size_t depth = (units - middle.size()) / (open.size() + close.size());
  std::u16string text;
  text.reserve(depth * (open.size() + close.size()) + middle.size());
  for (std::size_t i = 0; i < depth; ++i) text += open;
  text += middle;
  for (std::size_t i = 0; i < depth; ++i) text += close;
  return text;
}

struct ChildOutcome {
  std::string answer;  // what the work answered, or the exception it let through
  long peakKb = 0;     // the child's peak resident memory
  bool exited = false;
};

namespace nested_detail {

using child_process::ForkAndWait;
using child_process::ReadAll;
using child_process::WriteAll;

}  // namespace nested_detail

// Runs work in a process of its own and measures its peak memory with getrusage. A child
// forked from this process would count this process's memory as its own (and keeps
// counting it through an exec), so a fresh copy of the test program is started that runs
// only the current test, and the call named name forks the work from there. In that copy
// the other calls are left out.
inline ChildOutcome RunInChild(const std::string& name, const std::function<std::string()>& work) {
  using namespace nested_detail;
  ChildOutcome outcome;
  if (const char* only = std::getenv("KELVOR_NESTED_CHILD")) {
    if (name != only) return outcome;
    std::string answer;
    int status = 0;
    rusage usage{};
    bool waited = ForkAndWait(
        [&](int fd) {
#ifndef __SANITIZE_ADDRESS__
          // A reader that goes wrong fails here instead of taking the machine's memory.
          rlimit space{2048L * 1024 * 1024, 2048L * 1024 * 1024};
          setrlimit(RLIMIT_AS, &space);
#endif
          std::string text;
          try {
            text = work();
          } catch (const XmlException& e) {
            text = "raised " + Utf16ToUtf8(e.Message());
          } catch (const std::exception& e) {
            text = std::string("raised ") + e.what();
          }
          WriteAll(fd, text);
          _exit(0);
        },
        answer, status, usage);
    bool exited = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    WriteAll(std::atoi(std::getenv("KELVOR_NESTED_FD")),
             std::to_string(exited ? usage.ru_maxrss : -1) + "\n" + answer);
    _exit(0);
  }
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::string output;
  int status = 0;
  rusage usage{};
  bool waited = ForkAndWait(
      [&](int fd) {
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        setenv("KELVOR_NESTED_CHILD", name.c_str(), 1);
        setenv("KELVOR_NESTED_FD", std::to_string(fd).c_str(), 1);
        execl("/proc/self/exe", "xml_tests", filter.c_str(), static_cast<char*>(nullptr));
      },
      output, status, usage);
  std::size_t newline = output.find('\n');
  if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || newline == std::string::npos) return outcome;
  outcome.peakKb = std::atol(output.substr(0, newline).c_str());
  outcome.exited = outcome.peakKb >= 0;
  outcome.answer = output.substr(newline + 1);
  return outcome;
}

// The error types reported, as "errors 69 ..." ("errors" alone for none).
inline std::string ErrorTypesText(const std::vector<int>& types) {
  std::string text = "errors";
  for (int type : types) text += " " + std::to_string(type);
  return text;
}

}  // namespace xml::testing
