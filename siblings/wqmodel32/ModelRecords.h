#pragma once
// Between a model of this source's generation and the plain records both generations share: each side of the
// model conversions (ModelTwin.cpp for the current generation, Model_twin.cpp for the legacy one) includes it and
// gets the functions for its own generation's classes. Profiles are left to the callers, who convert them.
#include "generation/Generation.h"

#include <cstring>

#include "siblings/wqmodel32/Model.h"
#include "siblings/wqmodel32/ModelTwin.h"

namespace ZQ::modelrecords {

// A record's text as a string of the model's generation, whole.
inline CString TextOf(const std::string& text) { return CString(text.data(), static_cast<int>(text.size())); }

// Name, type, visibility and points; no profile.
inline modeltwin::EntityRecord RecordOf(const ModelEntity& entity)
{
    modeltwin::EntityRecord r;
    r.strName = WholeText(entity.GetName());
    r.strType = WholeText(entity.GetType());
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
    auto* entity = new ModelEntity(TextOf(r.strName), TextOf(r.strType));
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
    r.strName = WholeText(vp.strName);
    std::memcpy(r.eye, vp.eye, sizeof r.eye);
    std::memcpy(r.target, vp.target, sizeof r.target);
    return r;
}

inline ViewPoint ViewPointOf(const modeltwin::ViewPointRecord& r)
{
    ViewPoint vp;
    vp.strName = TextOf(r.strName);
    std::memcpy(vp.eye, r.eye, sizeof vp.eye);
    std::memcpy(vp.target, r.target, sizeof vp.target);
    return vp;
}

}  // namespace ZQ::modelrecords
