// The model taken into a 2D scene: its entities' point polylines projected onto, or cut by, a frame's x-y plane.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include <cmath>
#include <vector>

#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqmodel32/ContextProjection.h"

#if ZQ_LEGACY
#error "the model's projections are the current generation's"
#endif

namespace ZQ {

namespace {

struct Point2 {
    double x;
    double y;
};

// The entity's points in the frame's coordinates.
std::vector<SMat> LocalPoints(const ModelEntity& entity, const Frame& frame)
{
    std::vector<SMat> local;
    local.reserve(entity.GetPoints().size());
    for (const ModelPoint& p : entity.GetPoints()) {
        SMat m(p.x, p.y, p.z);
        frame.ToLocal(m);
        local.push_back(m);
    }
    return local;
}

// One line item through the points; none for fewer than two.
void AddPolyline(Model2D& list, const std::vector<Point2>& points, bool bShowPoints, bool bClosed)
{
    if (points.size() < 2)
        return;
    SceneItem2DLine* pItem = list.AddNewLine(nullptr);
    pItem->SetRenderPoints(bShowPoints);
    MLineStrip* pStrip = pItem->GetStrip();
    for (const Point2& p : points)
        pStrip->AddPoint(p.x, p.y, MLine::eTypeLine, false);
    if (bClosed && points.size() > 2)
        pStrip->CloseLoopEx(MLine::eTypeLine);
}

}  // namespace

void Model::Project(const Frame& frame, Model2D& list, const ContextProjection& record) const
{
    for (const auto& spEntity : m_entities) {
        if (record.m_bVisibleOnly && !spEntity->IsVisible())
            continue;
        std::vector<Point2> points;
        for (const SMat& m : LocalPoints(*spEntity, frame)) {
            if (!points.empty() && std::hypot(m[0] - points.back().x, m[1] - points.back().y) < record.m_dMinDistance)
                continue;
            points.push_back({m[0], m[1]});
        }
        AddPolyline(list, points, record.m_bShowPoints, record.m_bClosedSurfaceHint);
    }
}

void ModelEx::Project(const Frame& frame, int nGeometryType, Model2D& list)
{
    if (nGeometryType == kProjection) {
        m_model.Project(frame, list, ContextProjection());
        return;
    }
    if (nGeometryType != kIntersection)
        return;
    for (int i = 0; i < m_model.GetEntityCount(); ++i) {
        const ModelEntity& entity = *m_model.GetEntity(i);
        if (!entity.IsVisible())
            continue;
        const std::vector<SMat> local = LocalPoints(entity, frame);
        std::vector<Point2> cuts;
        for (std::size_t j = 0; j < local.size(); ++j) {
            const SMat& a = local[j];
            if (a[2] == 0.0) {
                cuts.push_back({a[0], a[1]});
                continue;
            }
            if (j + 1 < local.size()) {
                const SMat& b = local[j + 1];
                if (b[2] != 0.0 && (a[2] < 0.0) != (b[2] < 0.0)) {
                    const double t = a[2] / (a[2] - b[2]);
                    cuts.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
                }
            }
        }
        AddPolyline(list, cuts, false, false);
    }
}

}  // namespace ZQ
