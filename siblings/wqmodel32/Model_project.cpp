// The model taken into a 2D scene: its entities' outlines projected onto, or cut by, a frame's x-y plane, each
// as one network item, the kind of item a 2D view fits its rulers to and draws.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include <cmath>
#include <vector>

#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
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

using Polyline = std::vector<Point2>;

// Profile points nearer than this (model units) are one point: where one element ends, the next begins.
constexpr double kSamePoint = 1e-10;

bool IsSame(const Point2& a, const Point2& b) { return std::hypot(a.x - b.x, a.y - b.y) <= kSamePoint; }

// A point in the frame's coordinates.
SMat Local(const Frame& frame, double x, double y, double z)
{
    SMat m(x, y, z);
    frame.ToLocal(m);
    return m;
}

// The entity's points in the frame's coordinates.
std::vector<SMat> LocalPoints(const ModelEntity& entity, const Frame& frame)
{
    std::vector<SMat> local;
    local.reserve(entity.GetPoints().size());
    for (const ModelPoint& p : entity.GetPoints())
        local.push_back(Local(frame, p.x, p.y, p.z));
    return local;
}

// The element's point at t; an arc that cannot be measured stands for its chord.
Point2 PointAt(const MLine& line, double t)
{
    Point2D p;
    try {
        line.GetPoint(t, p);
    } catch (GeometryException* pException) {
        pException->Delete();
        line.MLine::GetPoint(t, p);
    }
    return {p.m_x, p.m_y};
}

// The profile, which lies in the model's plane z = 0, as polylines in that plane: one per run of elements that
// follow each other end to start, straight elements by their ends, arcs sampled. A closed run ends on its first
// point.
std::vector<Polyline> ProfilePolylines(const MLineStrip& profile)
{
    std::vector<Polyline> runs;
    for (POSITION pos = profile.GetHeadPosition(); pos;) {
        const MLine* pLine = profile.GetNext(pos);
        const int nSteps = pLine->GetType2() == MLine::eTypeArc ? Model::kProjectedArcSegments : 1;
        const Point2 start = PointAt(*pLine, 0.0);
        if (runs.empty() || !IsSame(runs.back().back(), start))
            runs.push_back({start});
        for (int k = 1; k <= nSteps; ++k)
            runs.back().push_back(PointAt(*pLine, static_cast<double>(k) / nSteps));
    }
    return runs;
}

// The points, given in the frame's coordinates, in its x-y plane without those nearer than dMinDistance to the
// last one kept; the end is kept in any case, in place of a last one kept near it (the start excepted), so that
// the polyline still reaches its end and a closed one stays closed.
Polyline InPlane(const std::vector<SMat>& local, double dMinDistance)
{
    Polyline plane;
    for (const SMat& m : local) {
        const Point2 p{m[0], m[1]};
        const bool bNear = !plane.empty() && std::hypot(p.x - plane.back().x, p.y - plane.back().y) < dMinDistance;
        if (bNear && &m == &local.back() && plane.size() > 1)
            plane.back() = p;
        else if (!bNear)
            plane.push_back(p);
    }
    return plane;
}

// One network item holding the polylines (those of fewer than two points left out), each closed back to its
// first point when bClose is set and it has more than two points; none when no polyline is left.
void AddNetwork(Model2D& list, const std::vector<Polyline>& polylines, bool bClose)
{
    SceneItem2DNetwork* pItem = nullptr;
    for (const Polyline& polyline : polylines) {
        if (polyline.size() < 2)
            continue;
        if (!pItem) {
            pItem = new SceneItem2DNetwork;
            list.AddItem(pItem);
        }
        NetworkMLine& network = pItem->GetNetwork();
        for (const Point2& p : polyline) {
            const double xy[2] = {p.x, p.y};
            network.LineTo(xy);
        }
        if (bClose && polyline.size() > 2 && !IsSame(polyline.front(), polyline.back())) {
            const double xy[2] = {polyline.front().x, polyline.front().y};
            network.LineTo(xy);
        }
        network.End();
    }
}

}  // namespace

void Model::Project(const Frame& frame, Model2D& list, const ContextProjection& record) const
{
    for (const auto& spEntity : m_entities) {
        if (record.m_bVisibleOnly && !spEntity->IsVisible())
            continue;
        std::vector<Polyline> polylines;
        if (const MLineStrip* pProfile = spEntity->GetProfile()) {
            for (const Polyline& run : ProfilePolylines(*pProfile)) {
                std::vector<SMat> local;
                for (const Point2& p : run)
                    local.push_back(Local(frame, p.x, p.y, 0.0));
                polylines.push_back(InPlane(local, record.m_dMinDistance));
            }
        } else {
            polylines.push_back(InPlane(LocalPoints(*spEntity, frame), record.m_dMinDistance));
        }
        AddNetwork(list, polylines, record.m_bClosedSurfaceHint);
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
        Polyline cuts;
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
        AddNetwork(list, {cuts}, false);
    }
}

}  // namespace ZQ
