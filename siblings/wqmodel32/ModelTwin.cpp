// The current side of the model conversions: compiled for the current generation (without ZQ_LEGACY), it alone
// sees the current model's definitions.
#include "generation/Generation.h"

#include "siblings/wqmodel32/ModelTwin.h"

#include <cstring>

#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqmodel32/Model.h"

#if ZQ_LEGACY
#error "the current side of the model conversions is built for the current generation"
#endif

namespace modeltwin {

using namespace ZQ;

std::vector<EntityRecord> ReadEntities(const ZqModel& model)
{
    std::vector<EntityRecord> records;
    for (int i = 0; i < model.GetEntityCount(); ++i) {
        const ModelEntity& entity = *model.GetEntity(i);
        EntityRecord r;
        r.strName = entity.GetName().GetString();
        r.strType = entity.GetType().GetString();
        r.bVisible = entity.IsVisible();
        const std::vector<ModelPoint>& points = entity.GetPoints();
        r.aPoints.reserve(3 * points.size());
        for (const ModelPoint& p : points)
            r.aPoints.insert(r.aPoints.end(), {p.x, p.y, p.z});
        r.pProfile = entity.GetProfile();
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<ViewPointRecord> ReadViewPoints(const ZqModel& model)
{
    std::vector<ViewPointRecord> records;
    for (int i = 0; i < model.GetViewPointCount(); ++i) {
        const ViewPoint& vp = model.GetViewPoint(i);
        ViewPointRecord r;
        r.strName = vp.strName.GetString();
        std::memcpy(r.eye, vp.eye, sizeof r.eye);
        std::memcpy(r.target, vp.target, sizeof r.target);
        records.push_back(std::move(r));
    }
    return records;
}

void Clear(ZqModel& model) { model.Clear(); }

void AddEntity(ZqModel& model, const EntityRecord& record)
{
    auto* entity = model.AddEntity(new ModelEntity(record.strName.c_str(), record.strType.c_str()));
    entity->SetVisible(record.bVisible);
    std::vector<ModelPoint>& points = entity->GetPoints();
    points.reserve(record.aPoints.size() / 3);
    for (std::size_t i = 0; i + 2 < record.aPoints.size(); i += 3)
        points.push_back({record.aPoints[i], record.aPoints[i + 1], record.aPoints[i + 2]});
    entity->SetProfile(record.pProfile);
}

void AddViewPoint(ZqModel& model, const ViewPointRecord& record)
{
    ViewPoint vp;
    vp.strName = record.strName.c_str();
    std::memcpy(vp.eye, record.eye, sizeof vp.eye);
    std::memcpy(vp.target, record.target, sizeof vp.target);
    model.AddViewPoint(vp);
}

ZqMLineStrip* NewStrip() { return new MLineStrip; }

void DeleteStrip(ZqMLineStrip* strip)
{
    strip->ClearAll();
    delete strip;
}

}  // namespace modeltwin
