#pragma once
// Inputs of about 1 MB nested as deep as their syntax allows, each read in a child process
// whose peak memory is measured: every recursive reader of the library refuses them, or
// reads them, in time and memory linear in their size.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "xml/Xml.h"

namespace xml::testing {

constexpr std::size_t kNestedInputUnits = 1'000'000;
// The peak resident memory a child may reach: input, document and reader together.
constexpr long kNestedPeakLimitKb = 64 * 1024;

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

// Runs work in a forked child and waits for it to exit.
inline ChildOutcome RunInChild(const std::function<std::string()>& work) {
  ChildOutcome outcome;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return outcome;
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
#ifndef __SANITIZE_ADDRESS__
    // A reader that goes wrong fails here instead of taking the machine's memory.
    rlimit space{2048L * 1024 * 1024, 2048L * 1024 * 1024};
    setrlimit(RLIMIT_AS, &space);
#endif
    std::string answer;
    try {
      answer = work();
    } catch (const XmlException& e) {
      answer = "raised " + Utf16ToUtf8(e.Message());
    } catch (const std::exception& e) {
      answer = std::string("raised ") + e.what();
    }
    for (std::size_t at = 0; at < answer.size();) {
      ssize_t written = write(pipeEnds[1], answer.data() + at, answer.size() - at);
      if (written <= 0) break;
      at += static_cast<std::size_t>(written);
    }
    _exit(0);
  }
  close(pipeEnds[1]);
  char chunk[4096];
  for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
    outcome.answer.append(chunk, static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
    outcome.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.peakKb = usage.ru_maxrss;
  }
  return outcome;
}

// The error types reported, as "errors 69 ..." ("errors" alone for none).
inline std::string ErrorTypesText(const std::vector<int>& types) {
  std::string text = "errors";
  for (int type : types) text += " " + std::to_string(type);
  return text;
}

}  // namespace xml::testing
