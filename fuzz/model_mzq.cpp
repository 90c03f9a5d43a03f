// The current model file (".mzq") as a file someone else wrote. Properties: a file loads whole or is refused,
// leaving the model it was loaded into as it was; a loaded model persists to a file that loads and persists to
// the same text.
#include "generation/Generation.h"

#include "fuzz/FuzzSupport.h"
#include "samples/models/SampleModel.h"
#include "siblings/wqmodel32/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Workspace& m = fuzz::Workspace::Get();
    fuzz::WriteSeedsIfAsked([&](const fuzz::Seeds& seeds) {
        samplemodel::WriteCurrent(samplemodel::SampleModel(), m.System("seed.mzq"));
        seeds.Add("sample.mzq", m.Read("seed.mzq"));
        samplemodel::WriteCurrent(samplemodel::GasketModel(), m.System("seed.mzq"));
        seeds.Add("gasket.mzq", m.Read("seed.mzq"));
    });
    m.Write("input.mzq", std::string_view(reinterpret_cast<const char*>(data), size));

    ZQ::Model model;
    model.AddEntity(new ZQ::ModelEntity("kept", "SOR"));
    if (!model.Load(m.System("input.mzq").c_str(), false)) {
        FUZZ_CHECK(model.GetEntityCount() == 1 && model.GetViewPointCount() == 0, "a refused file changed the model");
        return 0;
    }
    // A model may hold what its file cannot carry (a name with a NUL, a strip too long to read back): then
    // persisting refuses, and there is nothing more to check.
    if (!model.Persist(m.System("first.mzq").c_str(), true, nullptr))
        return 0;
    const std::string first = m.Read("first.mzq");
    ZQ::Model again;
    FUZZ_CHECK(again.Load(m.System("first.mzq").c_str(), false), "a persisted model does not load");
    FUZZ_CHECK(again.Persist(m.System("second.mzq").c_str(), true, nullptr), "a reloaded model does not persist");
    FUZZ_CHECK(m.Read("second.mzq") == first, "a persisted model loads to one that persists to another text");
    return 0;
}
