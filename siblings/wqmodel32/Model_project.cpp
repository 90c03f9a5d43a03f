// The model taken into a 2D scene: its entities' outlines projected onto, or cut by, a frame's x-y plane, each
// as one network item, the kind of item a 2D view fits its rulers to and draws. A network holds arcs beside its
// segments, so a profile's arc stays one line between the profile's own points: the view draws it smooth and
// its rulers tick at those points only.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MArc.h"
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

// A vertex of a projected polyline and how the line arriving at it runs: straight for curvature 0, else an arc
// of that curvature in the frame's plane. The first vertex of a polyline has none.
struct Node {
    Point2 p;
    double dCurv = 0.0;
};

using Polyline = std::vector<Node>;

// Profile points nearer than this (model units) are one point: where one element ends, the next begins.
constexpr double kSamePoint = 1e-10;
// The frame maps the model's plane by a similarity when its axes' images agree within this share of their
// length.
constexpr double kSimilarityTolerance = 1e-9;

bool IsSame(const Point2& a, const Point2& b) { return std::hypot(a.x - b.x, a.y - b.y) <= kSamePoint; }

// A point in the frame's coordinates.
SMat Local(const Frame& frame, double x, double y, double z)
{
    SMat m(x, y, z);
    frame.ToLocal(m);
    return m;
}

Point2 InFramePlane(const Frame& frame, double x, double y)
{
    const SMat m = Local(frame, x, y, 0.0);
    return {m[0], m[1]};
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

// How the frame takes the model's plane z = 0 into its own x-y plane. Where it turns, moves, scales it evenly
// or mirrors it, an arc stays an arc: its curvature is multiplied by dCurvFactor (the scale's inverse, negated
// by a mirror). Any other map (a plane seen at a slant) makes ellipses of circles.
struct PlaneMap {
    bool bKeepsArcs = false;
    double dCurvFactor = 0.0;
};

PlaneMap MapOfPlane(const Frame& frame)
{
    const Point2 o = InFramePlane(frame, 0.0, 0.0);
    const Point2 u0 = InFramePlane(frame, 1.0, 0.0);
    const Point2 v0 = InFramePlane(frame, 0.0, 1.0);
    const Point2 u{u0.x - o.x, u0.y - o.y};
    const Point2 v{v0.x - o.x, v0.y - o.y};
    const double dScale = std::hypot(u.x, u.y);
    const double dTol = kSimilarityTolerance * dScale;
    if (dScale <= kSamePoint || std::fabs(dScale - std::hypot(v.x, v.y)) > dTol)
        return {};
    if (std::fabs(u.x - v.y) <= dTol && std::fabs(u.y + v.x) <= dTol)
        return {true, 1.0 / dScale};
    if (std::fabs(u.x + v.y) <= dTol && std::fabs(u.y - v.x) <= dTol)
        return {true, -1.0 / dScale};
    return {};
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

// An arc of the profile that has a circle: bent, and a radius that spans its chord. A half circle's chord may
// exceed its diameter by the rounding of its ends' coordinates (a hole of radius 0.35 at x = 1234567.89), which
// the arc's own circle allows for.
const MArc* AsDrawableArc(const MLine& line)
{
    if (line.GetType2() != MLine::eTypeArc || line.IsStraight())
        return nullptr;
    const auto* pArc = static_cast<const MArc*>(&line);
    Circle2D circle;
    if (line.GetChordLength() < MArc::kArcTolerance || !pArc->GetCircle(circle))
        return nullptr;
    return pArc;
}

// The profile, which lies in the model's plane z = 0, as polylines in the frame's plane: one per run of
// elements that follow each other end to start, each element ending at a vertex of the profile's own: a segment,
// an arc, or (at a slant) an arc's samples. A closed run ends on its first point.
std::vector<Polyline> ProfilePolylines(const MLineStrip& profile, const Frame& frame)
{
    const PlaneMap map = MapOfPlane(frame);
    std::vector<Polyline> runs;
    Point2 last{};
    for (POSITION pos = profile.GetHeadPosition(); pos;) {
        const MLine* pLine = profile.GetNext(pos);
        // The ends are the profile's own points: an arc's point at 0 or 1, from its centre and angles, lies off
        // them by the rounding of its angle, which far from the centre is whole units (0.5 at 5e9).
        const Point2 start{pLine->GetP()->m_x, pLine->GetP()->m_y};
        if (runs.empty() || !IsSame(last, start))
            runs.push_back({{InFramePlane(frame, start.x, start.y)}});
        const Point2 end{pLine->GetQ()->m_x, pLine->GetQ()->m_y};
        last = end;
        const MArc* pArc = AsDrawableArc(*pLine);
        if (!pArc) {
            runs.back().push_back({InFramePlane(frame, end.x, end.y)});
        } else if (map.bKeepsArcs) {
            runs.back().push_back({InFramePlane(frame, end.x, end.y), pArc->m_dCurv * map.dCurvFactor});
        } else {
            const double dSweep = pArc->GetLength() * std::fabs(pArc->m_dCurv);
            const int nSteps = std::max(1, static_cast<int>(std::ceil(dSweep / Model::kSlantedArcStep - kSamePoint)));
            for (int k = 1; k <= nSteps; ++k) {
                const Point2 p = PointAt(*pLine, static_cast<double>(k) / nSteps);
                runs.back().push_back({InFramePlane(frame, p.x, p.y)});
            }
        }
    }
    return runs;
}

// The nodes without those nearer than dMinDistance (in the frame's plane) to the last one kept; the end is kept
// in any case, in place of a last one kept near it (the start excepted), so that the polyline still reaches its
// end and a closed one stays closed. A line that now spans a dropped node runs straight.
Polyline Thinned(const Polyline& nodes, double dMinDistance)
{
    Polyline kept;
    bool bDropped = false;
    for (const Node& node : nodes) {
        const bool bNear =
            !kept.empty() && std::hypot(node.p.x - kept.back().p.x, node.p.y - kept.back().p.y) < dMinDistance;
        if (bNear && &node == &nodes.back() && kept.size() > 1) {
            kept.back() = {node.p, 0.0};
        } else if (!bNear) {
            kept.push_back({node.p, bDropped ? 0.0 : node.dCurv});
            bDropped = false;
        } else {
            bDropped = true;
        }
    }
    return kept;
}

// The points, given in the frame's coordinates, as a polyline in its x-y plane.
Polyline InPlane(const std::vector<SMat>& local)
{
    Polyline plane;
    plane.reserve(local.size());
    for (const SMat& m : local)
        plane.push_back({{m[0], m[1]}});
    return plane;
}

// One network item holding the polylines (those of fewer than two points left out), each closed back to its
// first point by a segment when bClose is set and it has more than two points; none when no polyline is left.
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
        for (const Node& node : polyline) {
            const double xy[2] = {node.p.x, node.p.y};
            if (node.dCurv == 0.0)
                network.LineTo(xy);
            else
                network.ArcTo(xy, node.dCurv);
        }
        if (bClose && polyline.size() > 2 && !IsSame(polyline.front().p, polyline.back().p)) {
            const double xy[2] = {polyline.front().p.x, polyline.front().p.y};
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
            for (const Polyline& run : ProfilePolylines(*pProfile, frame))
                polylines.push_back(Thinned(run, record.m_dMinDistance));
        } else {
            polylines.push_back(Thinned(InPlane(LocalPoints(*spEntity, frame)), record.m_dMinDistance));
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
                cuts.push_back({{a[0], a[1]}});
                continue;
            }
            if (j + 1 < local.size()) {
                const SMat& b = local[j + 1];
                if (b[2] != 0.0 && (a[2] < 0.0) != (b[2] < 0.0)) {
                    const double t = a[2] / (a[2] - b[2]);
                    cuts.push_back({{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])}});
                }
            }
        }
        AddNetwork(list, {cuts}, false);
    }
}

}  // namespace ZQ
