#pragma once
// The model's extension: operations on a whole model that its hosts' views ask for. A member of its model
// (Model::GetModelEx), reaching the model through it.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class Frame;
class Model;
class Model2D;

class AFX_EXT_CLASS ModelEx {
public:
    // The geometry types of Project (E2DViewGeometryType).
    static constexpr int kProjection = 0;
    static constexpr int kIntersection = 1;

    explicit ModelEx(Model& model) : m_model(model) {}
    ModelEx(const ModelEx&) = delete;
    ModelEx& operator=(const ModelEx&) = delete;

    // kProjection: the visible entities projected as Model::Project with a default record. kIntersection: the
    // visible entities cut by the frame's x-y plane: one network item per entity through the points where its
    // polyline crosses or touches the plane (an entity with fewer than two such points gives none). Other types
    // add nothing.
    void Project(const Frame& frame, int nGeometryType, Model2D& list);

private:
    Model& m_model;
};

}  // namespace ZQ
