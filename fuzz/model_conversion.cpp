// A legacy model file (".vkm") through the converter, both ways. Property: a legacy model that converts into a
// current file converts back into the very legacy file the loaded model persists to; whatever the converter
// refuses, it refuses without a crash. Built for the legacy generation, as the converter is.
#include "generation/Generation.h"

#include "converter/ModelConverter.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LegacyModelSeeds.h"
#include "siblings/wqmodel32/Model.h"

#if !ZQ_LEGACY
#error "the conversion harness is built for the legacy generation"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Workspace& m = fuzz::Workspace::Get();
    fuzz::WriteLegacyModelSeedsIfAsked(m);
    m.Write("input.vkm", std::string_view(reinterpret_cast<const char*>(data), size));
    m.Remove("current.mzq");

    WQ::ModelConverter converter;
    if (!converter.ConvertLegacyToCurrent(m.System("input.vkm").c_str(), m.System("current.mzq").c_str())) {
        FUZZ_CHECK(m.Read("current.mzq").empty(), "a failed conversion left a file");
        return 0;
    }
    WQ::Model legacy;
    FUZZ_CHECK(legacy.Load(m.System("input.vkm").c_str(), false), "a converted file does not load");
    FUZZ_CHECK(legacy.Persist(m.System("direct.vkm").c_str(), true, nullptr), "a loaded model does not persist");
    FUZZ_CHECK(converter.ConvertCurrentToLegacy(m.System("current.mzq").c_str(), m.System("back.vkm").c_str()),
               "a converted file does not convert back");
    FUZZ_CHECK(m.Read("back.vkm") == m.Read("direct.vkm"), "a model converted there and back is another model");
    return 0;
}
