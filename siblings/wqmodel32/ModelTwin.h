#pragma once
// The meeting point of the two generations of the model library inside its legacy twin. A source is compiled
// for one generation only, so the legacy model names the current one through the aliases of CurrentModels.h
// and reads or fills it through the functions here, which ModelTwin.cpp implements as a current-generation
// source. The records are plain values, the same in both generations; profiles cross as current strips, which
// the legacy 2D library converts.
#include "generation/Generation.h"

#include <string>
#include <vector>

#include "generation/CurrentTwins.h"
#include "siblings/wqmodel32/CurrentModels.h"

namespace modeltwin {

struct EntityRecord {
    std::string strName;
    std::string strType;
    bool bVisible = true;
    std::vector<double> aPoints;  // x, y, z of each point
    ZqMLineStrip* pProfile = nullptr;
};

struct ViewPointRecord {
    std::string strName;
    double eye[3] = {0.0, 0.0, 0.0};
    double target[3] = {0.0, 0.0, 0.0};
};

// The entities in order; their profiles stay the model's.
std::vector<EntityRecord> ReadEntities(const ZqModel& model);
std::vector<ViewPointRecord> ReadViewPoints(const ZqModel& model);

void Clear(ZqModel& model);
// A new entity from the record, appended last; the model takes over the record's profile.
void AddEntity(ZqModel& model, const EntityRecord& record);
void AddViewPoint(ZqModel& model, const ViewPointRecord& record);

// An empty current strip, and its disposal (ClearAll, then delete) for one that no model took over.
ZqMLineStrip* NewStrip();
void DeleteStrip(ZqMLineStrip* strip);

}  // namespace modeltwin
