// Loading the converter benchmark's model (four entities of 25 000 profile points, 10^5 in all) into the control
// by its model path (the machine-wide reload lock, the load, the view and gateway notices) against loading the
// same file with the model library alone. Both load into a model that already holds it, as a reload does.
//
// The counter control/model is the control's time over the model library's (close to 1: the control adds little).
#include "generation/Generation.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "control/core/SolvixCtrl.h"
#include "platform/win/HostPath.h"
#include "samples/models/SampleModel.h"

namespace {

constexpr int kEntities = 4;
constexpr int kPointsEach = 25000;

// A private machine (registry, data folders, lock files) with the model file, made once.
struct Machine {
    std::string folder;
    std::string model;

    Machine()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zqcontrol-load-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        for (const auto& [name, sub] : {std::pair{"ZQ_REGISTRY_ROOT", "/registry"}, {"ZQ_COMMON_APPDATA", "/common"},
                                        {"ZQ_APPDATA", "/appdata"}, {"ZQ_TEMP", ""}, {"ZQ_LOCK_DIR", "/locks"}})
            ::setenv(name, (folder + sub).c_str(), 1);
        model = platform::FromHostPath(folder + "/model.mzq");
        if (!samplemodel::WriteCurrent(samplemodel::LargeModel(kEntities, kPointsEach), model))
            std::abort();
    }
    ~Machine()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
};

const Machine& TheMachine()
{
    static const Machine machine;
    return machine;
}

class BenchControl : public ZQ::SolvixCtrl {
public:
    void Reload(const std::string& path)
    {
        m_strModelPath = path.c_str();
        OnModelPathChanged();
    }
};

void BM_LoadIntoControlAgainstModelAlone(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const Machine& machine = TheMachine();
    auto* pControl = new BenchControl;
    ZQ::Model model;
    Clock::duration control{}, alone{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        pControl->Reload(machine.model);
        const auto t1 = Clock::now();
        const bool bLoaded = model.Load(machine.model.c_str(), false);
        alone += Clock::now() - t1;
        control += t1 - t0;
        if (!bLoaded || pControl->GetModelObject()->GetEntityCount() != kEntities) {
            state.SkipWithError("load failed");
            break;
        }
    }
    pControl->InternalRelease();
    state.counters["points"] = kEntities * kPointsEach;
    const double dAlone = std::chrono::duration<double>(alone).count();
    state.counters["control/model"] = dAlone > 0 ? std::chrono::duration<double>(control).count() / dAlone : 0.0;
}
BENCHMARK(BM_LoadIntoControlAgainstModelAlone)->Unit(benchmark::kMillisecond);

}  // namespace
