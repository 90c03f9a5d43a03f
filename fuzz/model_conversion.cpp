// A legacy model file (".vkm") through the converter, both ways. Property: a legacy model that converts into a
// current file converts back into the very legacy file the loaded model persists to, but for what the current
// file cannot hold: the points' marks, and the payload bits of a NaN (a model holding one need only convert back);
// whatever the converter refuses, it refuses without a crash. Built for the legacy generation, as the converter
// is.
#include "generation/Generation.h"

#include "converter/ModelConverter.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LegacyModelSeeds.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqmodel32/Model.h"
#include "siblings/wqmodel32/ModelEntity.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#if !ZQ_LEGACY
#error "the conversion harness is built for the legacy generation"
#endif

namespace {

// The current file holds no marks: they come back as the default.
void ResetPointMarks(const WQ::Model& model)
{
    for (int i = 0; i < model.GetEntityCount(); ++i) {
        const ZQ::MLineStrip* pProfile = model.GetEntity(i)->GetProfile();
        if (!pProfile)
            continue;
        const auto& points = pProfile->GetConnectors();
        for (POSITION pos = points.GetHeadPosition(); pos;)
            points.GetNext(pos)->m_cMark = ZQ::Point2D::kDefaultMark;
    }
}

// The current file's text keeps a NaN but not its payload bits, so a model holding one comes back another NaN.
bool HoldsNaN(const WQ::Model& model)
{
    auto nan = [](double d) { return std::isnan(d); };
    for (int i = 0; i < model.GetEntityCount(); ++i) {
        const WQ::ModelEntity* pEntity = model.GetEntity(i);
        for (const WQ::ModelPoint& p : pEntity->GetPoints())
            if (nan(p.x) || nan(p.y) || nan(p.z))
                return true;
        const ZQ::MLineStrip* pProfile = pEntity->GetProfile();
        if (!pProfile)
            continue;
        const auto& points = pProfile->GetConnectors();
        for (POSITION pos = points.GetHeadPosition(); pos;) {
            const ZQ::Point2D* pPoint = points.GetNext(pos);
            if (nan(pPoint->m_x) || nan(pPoint->m_y))
                return true;
        }
        for (POSITION pos = pProfile->GetHeadPosition(); pos;)
            if (nan(pProfile->GetNext(pos)->GetCurvature()))
                return true;
    }
    for (int i = 0; i < model.GetViewPointCount(); ++i) {
        const WQ::ViewPoint vp = model.GetViewPoint(i);
        if (std::any_of(std::begin(vp.eye), std::end(vp.eye), nan) ||
            std::any_of(std::begin(vp.target), std::end(vp.target), nan))
            return true;
    }
    return false;
}

}  // namespace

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
    ResetPointMarks(legacy);
    FUZZ_CHECK(legacy.Persist(m.System("direct.vkm").c_str(), true, nullptr), "a loaded model does not persist");
    FUZZ_CHECK(converter.ConvertCurrentToLegacy(m.System("current.mzq").c_str(), m.System("back.vkm").c_str()),
               "a converted file does not convert back");
    FUZZ_CHECK(HoldsNaN(legacy) || m.Read("back.vkm") == m.Read("direct.vkm"),
               "a model converted there and back is another model");
    return 0;
}
