// One save (ReplaceFileAtomically of 4 KiB over the file it replaces) into folders that hold 0, 10^4 and 10^5 other
// files: the time of each, the quickest of a few taken in turn, and its ratio to the empty folder's. A save asks
// for its target's few temporary names one by one and lists no folder, so the ratios stay near 1 (listing the
// folder on every save cost about 32 ms at 10^5 files against 0.03 ms). The folders lie in the temporary folder
// (TMPDIR): on a disk the file system's sync weighs most in a save, on a tmpfs the look-ups of names.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/win/AtomicFile.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kOtherFiles[] = {0, 10'000, 100'000};
constexpr int kRounds = 7;
constexpr int kSavesPerRound = 20;

// A private folder with one folder of each size, made once.
struct Folders {
    std::string root;
    std::vector<std::string> folders;

    Folders()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "atomic-save-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        for (const int nOthers : kOtherFiles) {
            const std::string folder = root + "/" + std::to_string(nOthers);
            std::filesystem::create_directory(folder);
            for (int i = 0; i < nOthers; ++i)
                std::ofstream(folder + "/other-" + std::to_string(i) + ".mzq");
            folders.push_back(folder);
        }
    }
    ~Folders()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
};

// Seconds per save into the folder; false when a save failed.
bool SaveTime(const std::string& folder, const std::string& data, double& dSeconds)
{
    const std::string target = folder + "/saved.mzq";
    const auto start = Clock::now();
    for (int i = 0; i < kSavesPerRound; ++i) {
        if (platform::ReplaceFileAtomically(target, data) != 0)
            return false;
    }
    dSeconds = std::chrono::duration<double>(Clock::now() - start).count() / kSavesPerRound;
    return true;
}

void BM_SaveBesideOtherFilesRatio(benchmark::State& state)
{
    static const Folders folders;
    const std::string data(4096, 'x');
    std::vector<double> dBest(folders.folders.size(), 1e300);
    for (auto _ : state) {
        for (int nRound = 0; nRound < kRounds; ++nRound) {
            for (std::size_t i = 0; i < folders.folders.size(); ++i) {
                double dSeconds = 0.0;
                if (!SaveTime(folders.folders[i], data, dSeconds)) {
                    state.SkipWithError("a save failed");
                    return;
                }
                dBest[i] = std::min(dBest[i], dSeconds);
            }
        }
    }
    state.counters["empty_ms"] = 1e3 * dBest[0];
    state.counters["1e4/empty"] = dBest[1] / dBest[0];
    state.counters["1e5/empty"] = dBest[2] / dBest[0];
}
BENCHMARK(BM_SaveBesideOtherFilesRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
