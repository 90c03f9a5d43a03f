// The current side of the model conversions: compiled for the current generation (without ZQ_LEGACY), it alone
// sees the current model's definitions.
#include "generation/Generation.h"

#include "siblings/wqmodel32/ModelTwin.h"

#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqmodel32/Model.h"
#include "siblings/wqmodel32/ModelRecords.h"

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
        EntityRecord r = modelrecords::RecordOf(entity);
        // RecordOf leaves the profile out. The pointer set here is borrowed: the strip still
        // belongs to the model read, so it must not be deleted through the record, nor used once
        // that model has dropped it.
        r.pProfile = entity.GetProfile();
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<ViewPointRecord> ReadViewPoints(const ZqModel& model)
{
    std::vector<ViewPointRecord> records;
    for (int i = 0; i < model.GetViewPointCount(); ++i)
        records.push_back(modelrecords::RecordOf(model.GetViewPoint(i)));
    return records;
}

void Clear(ZqModel& model) { model.Clear(); }

void AddEntity(ZqModel& model, const EntityRecord& record)
{
    // The entity is built without its profile, joins the model, and gets the strip last, through
    // the pointer AddEntity returns. The strip then has an owner, so DeleteStrip must not be
    // called for it.
    model.AddEntity(modelrecords::NewEntityOf(record))->SetProfile(record.pProfile);
}

void AddViewPoint(ZqModel& model, const ViewPointRecord& record)
{
    model.AddViewPoint(modelrecords::ViewPointOf(record));
}

ZqMLineStrip* NewStrip() { return new MLineStrip; }

void DeleteStrip(ZqMLineStrip* strip)
{
    // The contents are cleared first, while the strip still exists; delete then frees the strip
    // itself.
    strip->ClearAll();
    delete strip;
}

}  // namespace modeltwin
