#pragma once
// A forked child's work, its output on a pipe and its resource use: what the XML tests and
// benchmarks measure a reader's peak memory with.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>

namespace child_process {

inline void WriteAll(int fd, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    ssize_t written = write(fd, text.data() + at, text.size() - at);
    if (written <= 0) return;
    at += static_cast<std::size_t>(written);
  }
}

inline std::string ReadAll(int fd) {
  std::string text;
  char chunk[4096];
  for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(got));
  return text;
}

// Forks a child that runs start (given the pipe's write end; it should end the child) and
// waits for it: its output, its wait status and its rusage. False when it could not be run.
inline bool ForkAndWait(const std::function<void(int fd)>& start, std::string& output, int& status, rusage& usage) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    start(pipeEnds[1]);
    _exit(127);
  }
  close(pipeEnds[1]);
  output = ReadAll(pipeEnds[0]);
  close(pipeEnds[0]);
  return pid > 0 && wait4(pid, &status, 0, &usage) == pid;
}

}  // namespace child_process
