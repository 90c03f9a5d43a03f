#pragma once
// Between a model of this source's generation and the plain records both generations share: each side of the
// model conversions (ModelTwin.cpp for the current generation, Model_twin.cpp for the legacy one) includes it and
// gets the functions for its own generation's classes. Profiles are left to the callers, who convert them.
#include "generation/Generation.h"

#include <cstring>

#include "siblings/wqmodel32/Model.h"
#include "siblings/wqmodel32/ModelTwin.h"

namespace ZQ::modelrecords {

// Name, type, visibility and points; no profile.
inline modeltwin::EntityRecord RecordOf(const ModelEntity& entity)
{
    modeltwin::EntityRecord r;
    r.strName = entity.GetName().GetString();
    r.strType = entity.GetType().GetString();
    r.bVisible = entity.IsVisible();
    const std::vector<ModelPoint>& points = entity.GetPoints();
    r.aPoints.reserve(3 * points.size());
    for (const ModelPoint& p : points)
        r.aPoints.insert(r.aPoints.end(), {p.x, p.y, p.z});
    return r;
}

// A new entity of the record's name, type, visibility and points; no profile.
inline ModelEntity* NewEntityOf(const modeltwin::EntityRecord& r)
{
    auto* entity = new ModelEntity(r.strName.c_str(), r.strType.c_str());
    entity->SetVisible(r.bVisible);
    std::vector<ModelPoint>& points = entity->GetPoints();
    points.reserve(r.aPoints.size() / 3);
    for (std::size_t i = 0; i + 2 < r.aPoints.size(); i += 3)
        points.push_back({r.aPoints[i], r.aPoints[i + 1], r.aPoints[i + 2]});
    return entity;
}

inline modeltwin::ViewPointRecord RecordOf(const ViewPoint& vp)
{
    modeltwin::ViewPointRecord r;
    r.strName = vp.strName.GetString();
    std::memcpy(r.eye, vp.eye, sizeof r.eye);
    std::memcpy(r.target, vp.target, sizeof r.target);
    return r;
}

inline ViewPoint ViewPointOf(const modeltwin::ViewPointRecord& r)
{
    ViewPoint vp;
    vp.strName = r.strName.c_str();
    std::memcpy(vp.eye, r.eye, sizeof vp.eye);
    std::memcpy(vp.target, r.target, sizeof vp.target);
    return vp;
}

}  // namespace ZQ::modelrecords
