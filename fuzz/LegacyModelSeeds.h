#pragma once
// The seeds of the harnesses that read a legacy model file: the sample models as the legacy library saves them.
// Built for the legacy generation.
#include "fuzz/FuzzSupport.h"
#include "samples/models/SampleModel.h"

namespace fuzz {

inline void WriteLegacyModelSeedsIfAsked(const Workspace& m)
{
    WriteSeedsIfAsked([&](const Seeds& seeds) {
        samplemodel::WriteLegacy(samplemodel::SampleModel(), m.System("seed.vkm"));
        seeds.Add("sample.vkm", m.Read("seed.vkm"));
        samplemodel::WriteLegacy(samplemodel::GasketModel(), m.System("seed.vkm"));
        seeds.Add("gasket.vkm", m.Read("seed.vkm"));
    });
}

}  // namespace fuzz
