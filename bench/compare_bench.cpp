// Comparing two full scenarios that differ everywhere: the comparison and its listing in
// memory, and "ovtool diff" as a whole process, reading both files.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "CompareScenarios.h"
#include "compare/ChangeText.h"
#include "compare/CompareDocuments.h"

namespace {

// The platform is declared before the two documents because members are built in declaration order
// and both documents take it in their initialisers.
struct Pair {
  ov::Platform platform;
  COVDoc before{platform, "."};
  COVDoc after{platform, "."};
  std::string pathA, pathB;
  Pair() {
    ovbench::FillForCompare(before, 0);
    ovbench::FillForCompare(after, 1);
    // The random number in the name keeps runs at the same time from writing to each other's
    // files.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("ov-bench-compare-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    pathA = (folder / "a.zqm").string();
    pathB = (folder / "b.zqm").string();
    before.WriteScenario(pathA);
    after.WriteScenario(pathB);
  }
};

// Built on the first call and then reused, so filling and writing the scenarios happens once,
// before the caller's timed loop.
Pair& Shared() {
  static Pair p;
  return p;
}

void BM_CompareScenarios(benchmark::State& state) {
  Pair& p = Shared();
  std::size_t changes = 0;
  for (auto _ : state) {
    const ov::ChangeList list = ov::CompareDocuments(p.before, p.after);
    changes = list.size();
    // Using the size of the listing keeps the compiler from dropping the work, so each pass times
    // comparing and listing together.
    benchmark::DoNotOptimize(ov::ChangeLines(list).size());
  }
  state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(BM_CompareScenarios)->Unit(benchmark::kMillisecond);

// What "Compare With..." does before it shows the list: read the other file, compare.
void BM_CompareWithFile(benchmark::State& state) {
  Pair& p = Shared();
  for (auto _ : state) {
    // A new document for each pass puts its construction inside the measured time, along with the
    // reading.
    ov::Platform platform;
    COVDoc other(platform, ".");
    if (!other.ReadScenario(p.pathA)) state.SkipWithError("the scenario did not read");
    const ov::ChangeList list = ov::CompareDocuments(other, p.after);
    benchmark::DoNotOptimize(ov::ChangeLines(list).size());
  }
}
BENCHMARK(BM_CompareWithFile)->Unit(benchmark::kMillisecond);

// Runs ovtool with `args`, its output thrown away; the exit status.
int RunOvtool(std::vector<std::string> args) {
  args.insert(args.begin(), OVTOOL_PATH);
  // These pointers lead into the strings of args, which must not change until the spawn is done.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn returns an error number, so anything but 0 means there is no child to wait for.
  const int failed = posix_spawn(&pid, OVTOOL_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return -1;
  int raw = 0;
  waitpid(pid, &raw, 0);
  // A child ended by a signal has no exit status and gives -1, which no real status (0 to 255) can
  // equal.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The two files differ, so the expected exit status is 1, and 0 counts as a failure too.
void BM_OvtoolDiffProcess(benchmark::State& state) {
  Pair& p = Shared();
  for (auto _ : state)
    if (RunOvtool({"diff", p.pathA, p.pathB}) != 1) state.SkipWithError("ovtool diff failed");
}
// The work is done in a child process, which this process's CPU time leaves out, so wall-clock
// time is used.
BENCHMARK(BM_OvtoolDiffProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
