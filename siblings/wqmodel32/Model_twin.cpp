// The legacy model converted to and from a current one: entity by entity, the profiles through the legacy 2D
// library's strip conversions (points first, then the elements on the points at the same places, so that
// shared ends stay shared), and the view points.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include <memory>

#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqmodel32/ModelRecords.h"
#include "siblings/wqmodel32/ModelTwin.h"

#if !ZQ_LEGACY
#error "the model conversions belong to the legacy generation"
#endif

namespace ZQ {

namespace {

struct CurrentStripDeleter {
    void operator()(ZqMLineStrip* p) const { modeltwin::DeleteStrip(p); }
};

}  // namespace

Model::Model(const ZqModel& current)
{
    for (const modeltwin::EntityRecord& r : modeltwin::ReadEntities(current)) {
        CComPtr<ModelEntity> entity(modelrecords::NewEntityOf(r));
        if (r.pProfile)
            entity->SetProfile(new MLineStrip(*r.pProfile));
        m_entities.push_back(entity);
    }
    for (const modeltwin::ViewPointRecord& r : modeltwin::ReadViewPoints(current))
        m_viewPoints.push_back(modelrecords::ViewPointOf(r));
}

void Model::CopyTo(ZqModel& current) const
{
    modeltwin::Clear(current);
    for (const auto& entity : m_entities) {
        modeltwin::EntityRecord r = modelrecords::RecordOf(*entity);
        std::unique_ptr<ZqMLineStrip, CurrentStripDeleter> profile;
        if (const MLineStrip* pProfile = entity->GetProfile()) {
            profile.reset(modeltwin::NewStrip());
            pProfile->CopyToZq(*profile);
        }
        r.pProfile = profile.release();
        modeltwin::AddEntity(current, r);
    }
    for (const ViewPoint& vp : m_viewPoints)
        modeltwin::AddViewPoint(current, modelrecords::RecordOf(vp));
}

}  // namespace ZQ
