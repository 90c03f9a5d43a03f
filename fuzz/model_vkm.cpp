// The legacy model file (".vkm") as a file someone else wrote. Properties: a file loads whole or is refused,
// leaving the model it was loaded into as it was; a loaded model persists to a file that loads and persists to
// the same bytes. Built for the legacy generation.
#include "generation/Generation.h"

#include "fuzz/FuzzSupport.h"
#include "fuzz/LegacyModelSeeds.h"
#include "siblings/wqmodel32/Model.h"

#if !ZQ_LEGACY
#error "the legacy model harness is built for the legacy generation"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Workspace& m = fuzz::Workspace::Get();
    fuzz::WriteLegacyModelSeedsIfAsked(m);
    m.Write("input.vkm", std::string_view(reinterpret_cast<const char*>(data), size));

    WQ::Model model;
    model.AddEntity(new WQ::ModelEntity("kept", "SOR"));
    if (!model.Load(m.System("input.vkm").c_str(), false)) {
        FUZZ_CHECK(model.GetEntityCount() == 1 && model.GetViewPointCount() == 0, "a refused file changed the model");
        return 0;
    }
    FUZZ_CHECK(model.Persist(m.System("first.vkm").c_str(), true, nullptr), "a loaded model does not persist");
    const std::string first = m.Read("first.vkm");
    WQ::Model again;
    FUZZ_CHECK(again.Load(m.System("first.vkm").c_str(), false), "a persisted model does not load");
    FUZZ_CHECK(again.Persist(m.System("second.vkm").c_str(), true, nullptr), "a reloaded model does not persist");
    FUZZ_CHECK(m.Read("second.vkm") == first, "a persisted model loads to one that persists to other bytes");
    return 0;
}
