// A pattern run of the converter program (wqconv 'in/*.mzq' out/, 300 models of the gasket) into an output folder
// that holds nothing else, and into one beside 10^5 other files: each the quickest of a few runs taken in turn,
// the runs' wall time (the program's start included) and the ratio. The goal: beside 10^5 files within 1.5 times
// the empty folder's time and 1 s (goal_s); listing the folder on every save made it 8.9 s against 0.6 s.
#include "generation/Generation.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/win/HostPath.h"
#include "samples/models/SampleModel.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kModels = 300;
constexpr int kOtherFiles = 100'000;
constexpr int kRounds = 3;

// A private folder with the models in in/, an empty output folder and one beside the other files, made once.
struct PatternFolders {
    std::string root;

    PatternFolders()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "wqconv-pattern-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        ::setenv("ZQ_COMMON_APPDATA", (root + "/common").c_str(), 1);
        ::setenv("ZQ_LOCK_DIR", (root + "/locks").c_str(), 1);
        for (const char* pszFolder : {"/in", "/empty", "/crowded"})
            std::filesystem::create_directory(root + pszFolder);
        const samplemodel::Description gasket = samplemodel::GasketModel();
        for (int i = 0; i < kModels; ++i) {
            if (!samplemodel::WriteCurrent(gasket, platform::FromHostPath(root + "/in/g" + std::to_string(i) + ".mzq")))
                std::abort();
        }
        for (int i = 0; i < kOtherFiles; ++i)
            std::ofstream(root + "/crowded/other-" + std::to_string(i) + ".vkm");
    }
    ~PatternFolders()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    PatternFolders(const PatternFolders&) = delete;
    PatternFolders& operator=(const PatternFolders&) = delete;
};

// The run's wall time in seconds; a negative one when it failed.
double RunPattern(const std::string& root, const char* pszOutput)
{
    std::string program = ZQ_WQCONV, input = root + "/in/*.mzq", output = root + pszOutput + "/";
    char* argv[] = {program.data(), input.data(), output.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    int nStatus = 0;
    const bool bRan = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0 &&
                      ::waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
    const double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return bRan ? dSeconds : -1.0;
}

void BM_PatternRunBesideOtherFiles(benchmark::State& state)
{
    static const PatternFolders folders;
    double dEmpty = 1e300, dCrowded = 1e300;
    for (auto _ : state) {
        for (int nRound = 0; nRound < kRounds; ++nRound) {
            const double dRunEmpty = RunPattern(folders.root, "/empty");
            const double dRunCrowded = RunPattern(folders.root, "/crowded");
            if (dRunEmpty < 0 || dRunCrowded < 0) {
                state.SkipWithError("a pattern run failed");
                return;
            }
            dEmpty = std::min(dEmpty, dRunEmpty);
            dCrowded = std::min(dCrowded, dRunCrowded);
        }
    }
    state.counters["empty_s"] = dEmpty;
    state.counters["beside_1e5_s"] = dCrowded;
    state.counters["beside/empty"] = dCrowded / dEmpty;
    state.counters["goal_s"] = 1.5 * dEmpty + 1.0;
}
BENCHMARK(BM_PatternRunBesideOtherFiles)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
