// Saves per second of whole quote-store processes started at once on one quote folder, at
// 1, 8 and 64 writers, each waited for as an agent waits for a save; beside them, as the
// peer, the same processes rating the same quote without saving it (rate-quote): what the
// processes cost alone, so that the ratio is what saving and waiting for the tables add.
// Every process must end with exit 0: one save refused its lock fails the run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> kQuote{"--state", "MA", "--plan", "1", "--date", "08/01/2026", "--class", "8810=120000",
                                      "--class", "5403=90000"};

// A copy of the demonstration data folder, for the run.
const fs::path& DataFolder() {
  static const fs::path folder = [] {
    const fs::path copy = fs::temp_directory_path() / ("kelvor-parallel-save-" + std::to_string(getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(KELVOR_PROGRAM_DATA, copy / "Data", fs::copy_options::recursive);
    return copy;
  }();
  return folder;
}

// Starts the program with its output dropped; 0 when it could not be started.
pid_t Start(const std::vector<std::string>& words) {
  std::vector<std::string> copy = words;
  std::vector<char*> args;
  for (std::string& word : copy) args.push_back(word.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : 0;
}

// Starts every command at once and waits for each: the seconds until the last one ended,
// or a negative number when one could not be started or did not exit 0.
double RunAtOnce(const std::vector<std::vector<std::string>>& commands) {
  const auto start = Clock::now();
  std::vector<pid_t> pids;
  for (const auto& command : commands) pids.push_back(Start(command));
  bool allDone = true;
  for (const pid_t pid : pids) {
    int status = 0;
    allDone = pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && allDone;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return allDone ? seconds : -1;
}

std::vector<std::string> SaveCommand(const fs::path& quotes, int writer) {
  std::vector<std::string> words{KELVOR_QUOTE_STORE, "--data", (DataFolder() / "Data").string(), "--quotes",
                                 quotes.string(), "save"};
  words.insert(words.end(), kQuote.begin(), kQuote.end());
  words.insert(words.end(), {"--company", "Firm " + std::to_string(writer)});
  return words;
}

std::vector<std::string> RateCommand() {
  std::vector<std::string> words{KELVOR_RATE_QUOTE, "--data", (DataFolder() / "Data").string()};
  words.insert(words.end(), kQuote.begin(), kQuote.end());
  return words;
}

// The figures of each run, printed again together at the end.
std::map<std::string, std::map<int, double>> figures;

void Report(benchmark::State& state, const char* kind, double units, double seconds) {
  const double perSecond = seconds > 0 ? units / seconds : 0;
  state.counters["per_second"] = perSecond;
  figures[kind][int(state.range(0))] = perSecond;
}

// Runs a round of processes per iteration: prepare (untimed) gives the commands of the
// round, or none when it failed; the figure is processes per second of the rounds' time.
void RunRounds(benchmark::State& state, const char* kind,
               const std::function<std::vector<std::vector<std::string>>(int round)>& prepare) {
  double units = 0, seconds = 0;
  int round = 0;
  for (auto _ : state) {
    // (Manual time: only the round itself is reported, never the preparation.)
    const std::vector<std::vector<std::string>> commands = prepare(round++);
    const double elapsed = commands.empty() ? -1 : RunAtOnce(commands);
    if (elapsed < 0) {
      state.SkipWithError((std::string("a process of the ") + kind + " failed").c_str());
      break;
    }
    state.SetIterationTime(elapsed);
    units += double(commands.size());
    seconds += elapsed;
  }
  Report(state, kind, units, seconds);
}

// N saves at once on a quote folder that already holds a quote (set up before the clock).
void BM_ParallelSaves(benchmark::State& state) {
  const int writers = int(state.range(0));
  RunRounds(state, "saves", [&](int round) {
    const fs::path quotes = DataFolder() / ("Q" + std::to_string(writers) + "-" + std::to_string(round));
    fs::create_directories(quotes);
    std::vector<std::vector<std::string>> commands;
    if (RunAtOnce({SaveCommand(quotes, 0)}) < 0) return commands;
    for (int writer = 1; writer <= writers; ++writer) commands.push_back(SaveCommand(quotes, writer));
    return commands;
  });
}

// The peer: the same processes rating the same quote, saving nothing.
void BM_ParallelRatingsWithoutSaving(benchmark::State& state) {
  const int writers = int(state.range(0));
  RunRounds(state, "ratings", [&](int) { return std::vector<std::vector<std::string>>(writers, RateCommand()); });
}

void Writers(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMillisecond);
  b->Arg(1)->Arg(8)->Arg(64)->Iterations(3);
}

BENCHMARK(BM_ParallelSaves)->Apply(Writers);
BENCHMARK(BM_ParallelRatingsWithoutSaving)->Apply(Writers);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  DataFolder();  // copied before any clock runs
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(DataFolder(), ignored);
  if (figures.count("saves")) {
    std::printf("\nSaves per second (whole quote-store processes, all started at once, each waited for):\n");
    for (const auto& [writers, perSecond] : figures["saves"]) {
      const auto peer = figures["ratings"].find(writers);
      std::printf("  %2d writers: %6.1f saves/s", writers, perSecond);
      if (peer != figures["ratings"].end() && peer->second > 0)
        std::printf("   (rate-quote alone: %6.1f/s; saving takes %.2fx as long)", peer->second, peer->second / perSecond);
      std::printf("\n");
    }
  }
  return 0;
}
