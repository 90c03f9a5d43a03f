// The legacy model converted to and from a current one: entity by entity, the profiles through the legacy 2D
// library's strip conversions (points first, then the elements on the points at the same places, so that
// shared ends stay shared), and the view points.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include <cstring>
#include <memory>

#include "geometry2d/strips/MLineStrip.h"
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
        auto entity = std::make_unique<ModelEntity>(r.strName.c_str(), r.strType.c_str());
        entity->SetVisible(r.bVisible);
        std::vector<ModelPoint>& points = entity->GetPoints();
        points.reserve(r.aPoints.size() / 3);
        for (std::size_t i = 0; i + 2 < r.aPoints.size(); i += 3)
            points.push_back({r.aPoints[i], r.aPoints[i + 1], r.aPoints[i + 2]});
        if (r.pProfile)
            entity->SetProfile(new MLineStrip(*r.pProfile));
        m_entities.push_back(std::move(entity));
    }
    for (const modeltwin::ViewPointRecord& r : modeltwin::ReadViewPoints(current)) {
        ViewPoint vp;
        vp.strName = r.strName.c_str();
        std::memcpy(vp.eye, r.eye, sizeof vp.eye);
        std::memcpy(vp.target, r.target, sizeof vp.target);
        m_viewPoints.push_back(vp);
    }
}

void Model::CopyTo(ZqModel& current) const
{
    modeltwin::Clear(current);
    for (const auto& entity : m_entities) {
        modeltwin::EntityRecord r;
        r.strName = entity->GetName().GetString();
        r.strType = entity->GetType().GetString();
        r.bVisible = entity->IsVisible();
        const std::vector<ModelPoint>& points = entity->GetPoints();
        r.aPoints.reserve(3 * points.size());
        for (const ModelPoint& p : points)
            r.aPoints.insert(r.aPoints.end(), {p.x, p.y, p.z});
        std::unique_ptr<ZqMLineStrip, CurrentStripDeleter> profile;
        if (const MLineStrip* pProfile = entity->GetProfile()) {
            profile.reset(modeltwin::NewStrip());
            pProfile->CopyToZq(*profile);
        }
        r.pProfile = profile.release();
        modeltwin::AddEntity(current, r);
    }
    for (const ViewPoint& vp : m_viewPoints) {
        modeltwin::ViewPointRecord r;
        r.strName = vp.strName.GetString();
        std::memcpy(r.eye, vp.eye, sizeof r.eye);
        std::memcpy(r.target, vp.target, sizeof r.target);
        modeltwin::AddViewPoint(current, r);
    }
}

}  // namespace ZQ
