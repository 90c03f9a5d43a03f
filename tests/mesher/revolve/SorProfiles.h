#pragma once
// Surfaces of revolution for the tests: geometries whose profiles run so that the right-hand normals face out
// (x decreasing along the top), and checks of the meshes against the analytic surfaces.
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "mesher/revolve/SORStrip.h"
#include "mesher/revolve/SORTriangulator.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/SORGeometry.h"

namespace ZQ::test {

// A profile point and, for the element reaching it, the curvature (0: a straight line).
struct ProfileStep {
    double x;
    double y;
    double dCurvature = 0.0;
};

// Fills the geometry's profile through the steps; bClose adds the closing element (an arc of dCloseCurvature,
// straight when 0).
inline void SetProfile(SORGeometry& g, const std::vector<ProfileStep>& steps, bool bClose = false,
                       double dCloseCurvature = 0.0)
{
    MLineStrip& p = *g.GetMLineStrip();
    p.ClearAll();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0 && steps[i].dCurvature != 0.0)
            p.AddArc(steps[i].x, steps[i].y, steps[i].dCurvature);
        else
            p.AddPoint(steps[i].x, steps[i].y, MLine::eTypeLine, false);
    }
    if (bClose) {
        if (dCloseCurvature != 0.0)
            p.CloseLoopArc(dCloseCurvature);
        else
            p.CloseLoop(false);
    }
    p.Init();
    g.SetModifiedNow();
}

// The triangulator's mesh built once.
inline Mesh& Build(SORTriangulator& t)
{
    t.InitEx();
    return *t.GetHeldMesh();
}

inline double Radius(const SMat& p) { return std::hypot(p[0], p[1]); }
inline double Azimuth(const SMat& p) { return std::atan2(p[1], p[0]); }
inline SMat Centroid(const Simplex& s)
{
    return (s.GetVertex(0)->GetPoint() + s.GetVertex(1)->GetPoint() + s.GetVertex(2)->GetPoint()) / 3.0;
}

// The largest angle between a corner's normal and normalAt(corner, centroid of its triangle), over the corners
// off the axis (bOnAxis false) or on it.
inline double MaxCornerNormalAngle(const Mesh& mesh, const std::function<SMat(const SMat&, const SMat&)>& normalAt,
                                   bool bOnAxis)
{
    double dMax = 0.0;
    POSITION pos = mesh.GetSimplexList().GetHeadPosition();
    while (pos) {
        const Simplex* s = mesh.GetSimplexList().GetNext(pos);
        const SMat c = Centroid(*s);
        for (int i = 0; i < 3; ++i) {
            const SMat p = s->GetVertex(i)->GetPoint();
            if ((Radius(p) < 1e-5) != bOnAxis)
                continue;
            SMat n;
            if (!s->GetCornerNormal(i, n) || n.IsZero()) {
                dMax = M_PI;
                continue;
            }
            dMax = std::max(dMax, n.GetAngle(normalAt(p, c)));
        }
    }
    return dMax;
}

// The largest distance of an off-axis vertex's azimuth from the nearest slice angle a0 + k * step.
inline double MaxSliceAngleError(const Mesh& mesh, double a0, double step)
{
    double dMax = 0.0;
    POSITION pos = mesh.GetVertexList().GetHeadPosition();
    while (pos) {
        const SMat p = mesh.GetVertexList().GetNext(pos)->GetPoint();
        if (Radius(p) < 1e-5)
            continue;
        const double k = (Azimuth(p) - a0) / step;
        dMax = std::max(dMax, std::fabs(k - std::round(k)) * step);
    }
    return dMax;
}

// The profile points of the strip's stacks in ring order, one list per stack.
inline std::vector<std::vector<std::pair<double, double>>> StackRings(SORStrip& strip)
{
    std::vector<std::vector<std::pair<double, double>>> out;
    POSITION pos = strip.GetHeadPosition();
    while (pos) {
        StackSOR* s = strip.GetNext(pos);
        std::vector<std::pair<double, double>> rings;
        double* p = nullptr;
        double* n = nullptr;
        for (int r = 0; s->GetVertexAll(r, p, n); ++r)
            rings.emplace_back(p[0], p[1]);
        out.push_back(std::move(rings));
    }
    return out;
}

// The volume inside the revolved polyline of the rings over a regular polygon of `slices` sides: every band is
// a frustum of a pyramid, (h / 3) (A0 + sqrt(A0 A1) + A1), the ring polygons being similar and aligned.
inline double PolygonalVolume(const std::vector<std::vector<std::pair<double, double>>>& stacks, int slices)
{
    const double a = 0.5 * slices * std::sin(2.0 * M_PI / slices);
    double v = 0.0;
    for (const auto& rings : stacks)
        for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
            const auto [x0, y0] = rings[i];
            const auto [x1, y1] = rings[i + 1];
            v += -(x1 - x0) / 3.0 * a * (y0 * y0 + y0 * y1 + y1 * y1);
        }
    return v;
}

// Triangles the stacks' bands and fans make: 2 x slices per band between full rings, slices per band that
// touches an axis vertex, none between axis vertices.
inline int BandTriangles(const std::vector<std::vector<std::pair<double, double>>>& stacks, int slices)
{
    int n = 0;
    for (const auto& rings : stacks)
        for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
            const bool a = std::fabs(rings[i].second) < 1e-5, b = std::fabs(rings[i + 1].second) < 1e-5;
            n += a && b ? 0 : (a || b ? slices : 2 * slices);
        }
    return n;
}

}  // namespace ZQ::test
