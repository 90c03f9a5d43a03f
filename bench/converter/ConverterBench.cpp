// Converting a model of 10^5 profile points (four entities of 25 000 points, lines and arcs alternating, each with
// as many 3D points) both ways through the converter's conversions, files included. Throughput is in bytes of
// model data: the input file's size per second (bytes_per_second), and the output file's ("written"). The goal
// is 50 MB/s or more in a release build.
#include "generation/Generation.h"

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "converter/ModelConverter.h"
#include "platform/win/HostPath.h"
#include "samples/models/SampleModel.h"

namespace {

constexpr int kEntities = 4;
constexpr int kPointsEach = 25000;

// A private folder with the model written in both generations' files, made once.
struct Models {
    std::string folder;
    std::string legacy;
    std::string current;
    std::size_t nLegacyBytes = 0;
    std::size_t nCurrentBytes = 0;

    Models()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "wqconv-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        ::setenv("ZQ_COMMON_APPDATA", (folder + "/common").c_str(), 1);
        ::setenv("ZQ_LOCK_DIR", (folder + "/locks").c_str(), 1);
        legacy = platform::FromHostPath(folder + "/model.vkm");
        current = platform::FromHostPath(folder + "/model.mzq");
        const samplemodel::Description description = samplemodel::LargeModel(kEntities, kPointsEach);
        if (!samplemodel::WriteLegacy(description, legacy) || !samplemodel::WriteCurrent(description, current))
            std::abort();
        nLegacyBytes = std::filesystem::file_size(folder + "/model.vkm");
        nCurrentBytes = std::filesystem::file_size(folder + "/model.mzq");
    }
    ~Models()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    Models(const Models&) = delete;
    Models& operator=(const Models&) = delete;

    std::string Output(const char* name) const { return platform::FromHostPath(folder + "/" + name); }
};

const Models& TheModels()
{
    static const Models models;
    return models;
}

// The bytes of the output file per second.
benchmark::Counter Written(const benchmark::State& state, const std::string& hostPath)
{
    std::error_code ec;
    const auto nBytes = std::filesystem::file_size(hostPath, ec);
    return benchmark::Counter(ec ? 0.0 : static_cast<double>(state.iterations() * nBytes),
                              benchmark::Counter::kIsRate, benchmark::Counter::kIs1024);
}

void BM_LegacyToCurrent(benchmark::State& state)
{
    const Models& models = TheModels();
    const std::string output = models.Output("out.mzq");
    WQ::ModelConverter converter;
    for (auto _ : state) {
        if (!converter.ConvertLegacyToCurrent(models.legacy.c_str(), output.c_str()))
            state.SkipWithError("conversion failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * models.nLegacyBytes));
    state.counters["points"] = kEntities * kPointsEach;
    state.counters["written"] = Written(state, models.folder + "/out.mzq");
}
BENCHMARK(BM_LegacyToCurrent)->Unit(benchmark::kMillisecond);

void BM_CurrentToLegacy(benchmark::State& state)
{
    const Models& models = TheModels();
    const std::string output = models.Output("out.vkm");
    WQ::ModelConverter converter;
    for (auto _ : state) {
        if (!converter.ConvertCurrentToLegacy(models.current.c_str(), output.c_str()))
            state.SkipWithError("conversion failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * models.nCurrentBytes));
    state.counters["points"] = kEntities * kPointsEach;
    state.counters["written"] = Written(state, models.folder + "/out.vkm");
}
BENCHMARK(BM_CurrentToLegacy)->Unit(benchmark::kMillisecond);

}  // namespace
