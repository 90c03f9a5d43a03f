/*
 * Measures triangle meshes in space and in the plane and hands back plain counts, areas and
 * angles, leaving the verdict to the caller. CheckMesh turns corners into point indexes through
 * PointIndex, while CheckMesh2D takes the indexes the mesh already has; both then pass their index
 * triples to AnalyseEdges, which derives the edge counts from them alone. CountSelfIntersections
 * works instead on copied positions and vertex identity, filtering pairs by bounding box before
 * the exact test. The Max functions keep the worst value over the triangle corners and answer 0
 * for a mesh without triangles.
 */
#include "generation/Generation.h"

#include "tests/support/MeshChecker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Mesh2D.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ::test {

namespace {

// Disjoint sets over the indexes 0 to n - 1, used to gather boundary edges into connected pieces.
// A root is its own parent, which is how Find knows where to stop.
class UnionFind {
public:
    explicit UnionFind(int n) : m_parent(static_cast<size_t>(n)) { std::iota(m_parent.begin(), m_parent.end(), 0); }
    int Find(int i)
    {
        // Each step also hangs i on its grandparent, so long chains get shorter as they are
        // walked. This changes the parents but not which root an index leads to.
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    // Roots are linked, not a and b themselves, or the rest of a's set would be left behind. When
    // both already share a root, it is set to itself and nothing changes.
    void Unite(int a, int b) { m_parent[Find(a)] = Find(b); }

private:
    std::vector<int> m_parent;
};

// Undirected edges with the directed uses: +1 for a -> b with a < b, -1 for the reverse.
struct EdgeUse {
    int nForward = 0;
    int nBackward = 0;
};

struct Topology {
    int nEdges = 0, nBoundary = 0, nNonManifold = 0, nMisoriented = 0, nLoops = 0;
};

// Counts how often each edge is run in either direction, then sorts the edges into classes.
// Indexes must lie in 0 to nPoints - 1. For (0,1,2) and (2,1,3), edge 1-2 is run once each way and
// is sound; the other four edges are used once, so nEdges = 5, nBoundary = 4 and nLoops = 1. With
// (1,2,3) as the second triangle, edge 1-2 is run twice forward and counts as misoriented.
Topology AnalyseEdges(int nPoints, const std::vector<std::array<int, 3>>& triangles)
{
    std::map<std::pair<int, int>, EdgeUse> edges;
    for (const auto& t : triangles)
        for (int i = 0; i < 3; ++i) {
            const int a = t[i], b = t[(i + 1) % 3];
            // A repeated corner gives no edge of its own. Triangle (4,4,7) still adds 4 -> 7 and 7
            // -> 4, that is, one edge used once each way.
            if (a == b)
                continue;
            // The smaller index goes first in the key, so both directions meet in one entry, and a
            // new entry starts with both counters at 0.
            EdgeUse& use = edges[{std::min(a, b), std::max(a, b)}];
            (a < b ? use.nForward : use.nBackward)++;
        }
    Topology topo;
    topo.nEdges = static_cast<int>(edges.size());
    UnionFind boundary(nPoints);
    std::set<int> boundaryPoints;
    for (const auto& [key, use] : edges) {
        const int n = use.nForward + use.nBackward;
        if (n == 1) {
            ++topo.nBoundary;
            boundary.Unite(key.first, key.second);
            boundaryPoints.insert(key.first);
        } else if (n > 2) {
            ++topo.nNonManifold;
        } else if (use.nForward != 1) {
            // Exactly two uses remain here, so a forward count of 0 or 2 means both triangles run
            // the edge the same way. Edges with more uses were taken by the branch before and are
            // not counted twice.
            ++topo.nMisoriented;
        }
    }
    std::set<int> roots;
    for (int p : boundaryPoints)
        roots.insert(boundary.Find(p));
    // One root stands for one connected piece. Two holes that touch in a point are therefore a
    // single loop in this count.
    topo.nLoops = static_cast<int>(roots.size());
    return topo;
}

// Point indexes for the vertices of the triangles: by identity, or welded by position.
class PointIndex {
public:
    explicit PointIndex(double dWeld) : m_dWeld(dWeld) {}

    int Get(const Vertex* v)
    {
        // A vertex keeps the index it got first, and the position search below runs once per
        // vertex object.
        if (auto it = m_byVertex.find(v); it != m_byVertex.end())
            return it->second;
        int index = -1;
        if (m_dWeld > 0.0) {
            const SMat& p = v->GetPoint();
            const auto cell = Cell(p);
            // Cells are m_dWeld wide, so a point within that distance is at most one cell away on
            // each axis and the 27 cells around p suffice. With m_dWeld = 0.5, x = 0.9 is in cell
            // 1 and x = 1.1 in cell 2. The tests of index end all three loops at the first match.
            for (int dx = -1; dx <= 1 && index < 0; ++dx)
                for (int dy = -1; dy <= 1 && index < 0; ++dy)
                    for (int dz = -1; dz <= 1 && index < 0; ++dz) {
                        auto it = m_grid.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
                        if (it == m_grid.end())
                            continue;
                        for (int k : it->second)
                            if (m_points[k].Dist(p) <= m_dWeld) {
                                index = k;
                                break;
                            }
                    }
            if (index < 0) {
                index = static_cast<int>(m_points.size());
                m_points.push_back(p);
                m_grid[cell].push_back(index);
            }
        } else {
            // Without welding each vertex object is a point of its own, even where two have the
            // same position; the grid stays empty.
            index = static_cast<int>(m_points.size());
            m_points.push_back(v->GetPoint());
        }
        m_byVertex.emplace(v, index);
        return index;
    }

    int GetCount() const { return static_cast<int>(m_points.size()); }
    const SMat& GetPoint(int i) const { return m_points[i]; }

private:
    std::array<long long, 3> Cell(const SMat& p) const
    {
        // Rounding goes down, also below zero: with m_dWeld = 0.5, x = -0.2 falls in cell -1. The
        // quotient has to fit a long long.
        return {static_cast<long long>(std::floor(p[0] / m_dWeld)), static_cast<long long>(std::floor(p[1] / m_dWeld)),
                static_cast<long long>(std::floor(p[2] / m_dWeld))};
    }

    double m_dWeld;
    std::unordered_map<const Vertex*, int> m_byVertex;
    std::map<std::array<long long, 3>, std::vector<int>> m_grid;
    std::vector<SMat> m_points;
};

// Calls f on the triangles in list order; GetNext also moves pos on. A return inside f ends the
// work on that triangle alone, and the walk goes on.
template <class F>
void ForSimplices(const Mesh& mesh, F f)
{
    POSITION pos = mesh.GetSimplexList().GetHeadPosition();
    while (pos)
        f(*mesh.GetSimplexList().GetNext(pos));
}

}  // namespace

std::string MeshReport::Describe() const
{
    std::ostringstream s;
    s << "V=" << nVertices << " (listed " << nListedVertices << ") E=" << nEdges << " F=" << nTriangles
      << " chi=" << GetEulerCharacteristic() << " boundary edges=" << nBoundaryEdges << " loops=" << nBoundaryLoops
      << " non-manifold=" << nNonManifoldEdges << " misoriented=" << nMisorientedEdges << " degenerate=" << nDegenerate
      << " duplicate=" << nDuplicate << " unlisted=" << nUnlisted << " area=" << dArea << " volume=" << dSignedVolume;
    return s.str();
}

// Makes one pass over the triangles for the geometric sums and the index triples, then leaves the
// edge counts to AnalyseEdges. Areas and volume use the vertices' real positions; welding affects
// only the indexes, and so the topology, the duplicates and the repeated corners.
MeshReport CheckMesh(const Mesh& mesh, double dWeld, double dDegenerateArea)
{
    MeshReport report;
    report.nListedVertices = mesh.GetVertexCount();
    PointIndex points(dWeld);
    std::vector<std::array<int, 3>> triangles;
    std::set<std::array<int, 3>> seen;
    ForSimplices(mesh, [&](const Simplex& s) {
        std::array<int, 3> t;
        for (int i = 0; i < 3; ++i) {
            t[i] = points.Get(s.GetVertex(i));
            // Counted per corner, so an unlisted vertex shared by six triangles adds six.
            if (!mesh.HasVertex(s.GetVertex(i)))
                ++report.nUnlisted;
        }
        triangles.push_back(t);
        const SMat& a = s.GetVertex(0)->GetPoint();
        const SMat& b = s.GetVertex(1)->GetPoint();
        const SMat& c = s.GetVertex(2)->GetPoint();
        const SMat cross = (b - a).ProdVector(c - a);
        const double dArea = 0.5 * cross.Norm();
        report.dArea += dArea;
        // Vector areas cancel over a closed, consistently oriented surface, so the sum there is
        // zero up to rounding.
        report.signedArea += cross * 0.5;
        // Signed volume of the tetrahedron from the origin to the triangle: corners (1,0,0),
        // (0,1,0), (0,0,1) give 1/6. The parts outside a closed surface cancel, whereas for an
        // open one the sum depends on where the origin lies.
        report.dSignedVolume += a.ProdScalar(b.ProdVector(c)) / 6.0;
        // The index comparisons catch triangles whose corners were welded together although their
        // real area is above the limit.
        if (dArea <= dDegenerateArea || t[0] == t[1] || t[1] == t[2] || t[0] == t[2])
            ++report.nDegenerate;
        // Sorting makes the key blind to starting corner and winding: (5,2,9) and (9,2,5) both
        // become (2,5,9). Three copies of a triangle count as two duplicates.
        std::array<int, 3> key = t;
        std::sort(key.begin(), key.end());
        if (!seen.insert(key).second)
            ++report.nDuplicate;
    });
    report.nTriangles = static_cast<int>(triangles.size());
    std::set<int> used;
    for (const auto& t : triangles)
        used.insert(t.begin(), t.end());
    report.nVertices = static_cast<int>(used.size());
    const Topology topo = AnalyseEdges(points.GetCount(), triangles);
    report.nEdges = topo.nEdges;
    report.nBoundaryEdges = topo.nBoundary;
    report.nNonManifoldEdges = topo.nNonManifold;
    report.nMisorientedEdges = topo.nMisoriented;
    report.nBoundaryLoops = topo.nLoops;
    return report;
}

namespace {

// A triangle copied out for the crossing tests. The pointers in v belong to the mesh and serve to
// recognise shared corners; lo and hi are the corners of its bounding box.
struct Triangle3 {
    std::array<const Vertex*, 3> v;
    std::array<SMat, 3> p;
    SMat n;  // unit normal; zero for a degenerate triangle
    SMat lo, hi;
};

// The segment runs from one side of the triangle's plane to the other (each end farther than dTol) through a
// point of its inside farther than dTol from its edges.
bool CrossesInside(const SMat& p0, const SMat& p1, const Triangle3& t, double dTol)
{
    if (t.n.IsZero())
        return false;
    const double s0 = (p0 - t.p[0]).ProdScalar(t.n);
    const double s1 = (p1 - t.p[0]).ProdScalar(t.n);
    if (!((s0 > dTol && s1 < -dTol) || (s0 < -dTol && s1 > dTol)))
        return false;
    // Point where the segment meets the plane, from the signed distances: s0 = 3 and s1 = -1 give
    // 3/4 of the way from p0. The opposite signs checked above keep the divisor from being zero.
    const SMat x = p0 + (p1 - p0) * (s0 / (s0 - s1));
    for (int i = 0; i < 3; ++i) {
        const SMat edge = t.p[(i + 1) % 3] - t.p[i];
        const double dLength = edge.Norm();
        // Signed distance of x from the edge's line, positive on the inner side because n follows
        // the winding of the corners. It must exceed dTol for all three edges.
        if (dLength <= 0.0 || edge.ProdVector(x - t.p[i]).ProdScalar(t.n) / dLength <= dTol)
            return false;
    }
    return true;
}

// Two segments of one plane (normal n) cross each other away from their ends.
bool SegmentsCross(const SMat& a, const SMat& b, const SMat& c, const SMat& d, const SMat& n, double dTol)
{
    // Signed distance of r from the line through p and q, measured in the plane of n. A segment of
    // no length gives 0, which fails the tests below.
    const auto side = [&](const SMat& p, const SMat& q, const SMat& r) {
        const double dLength = (q - p).Norm();
        return dLength > 0.0 ? (q - p).ProdVector(r - p).ProdScalar(n) / dLength : 0.0;
    };
    const double c1 = side(a, b, c), c2 = side(a, b, d), c3 = side(c, d, a), c4 = side(c, d, b);
    return ((c1 > dTol && c2 < -dTol) || (c1 < -dTol && c2 > dTol)) &&
           ((c3 > dTol && c4 < -dTol) || (c3 < -dTol && c4 > dTol));
}

// Chooses the test by the number of shared vertices: three is no crossing, two can only be a fold,
// one or none calls for edges against insides, and none also allows for triangles in one plane.
bool Cross(const Triangle3& t, const Triangle3& u, double dTol)
{
    std::array<int, 3> inU{-1, -1, -1};  // for each corner of t, the corner of u with the same vertex
    int nShared = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (t.v[i] == u.v[j]) {
                inU[i] = j;
                ++nShared;
            }
    if (nShared == 3)
        return false;
    const auto own = [](const std::array<int, 3>& shared, int k) {
        std::vector<int> out;
        for (int i = 0; i < 3; ++i)
            if (shared[i] < 0 && static_cast<int>(out.size()) < k)
                out.push_back(i);
        return out;
    };
    if (nShared == 2) {
        // Folded: the other triangle's third corner in this one's plane, on the same side of the shared edge.
        const int i = own(inU, 1)[0];
        int j = 0;
        while (j < 3 && (u.v[j] == t.v[0] || u.v[j] == t.v[1] || u.v[j] == t.v[2]))
            ++j;
        // a and b are the ends of the shared edge, since i is the one corner of t that u lacks.
        const SMat& a = t.p[(i + 1) % 3];
        const SMat& b = t.p[(i + 2) % 3];
        if (t.n.IsZero() || std::fabs((u.p[j] - a).ProdScalar(t.n)) > dTol)
            return false;
        // Both products are perpendicular to the shared edge, and they point the same way when the
        // two third corners lie on the same side of it.
        return (b - a).ProdVector(t.p[i] - a).ProdScalar((b - a).ProdVector(u.p[j] - a)) > 0.0;
    }
    // The same relation seen from u: if corner 1 of t is corner 2 of u, inU[1] = 2 and inT[2] = 1.
    std::array<int, 3> inT{-1, -1, -1};
    for (int i = 0; i < 3; ++i)
        if (inU[i] >= 0)
            inT[inU[i]] = i;
    // The edges away from the shared vertex (all edges when none is shared) against the other triangle.
    const auto edgesCross = [&](const Triangle3& a, const std::array<int, 3>& shared, const Triangle3& b) {
        for (int i = 0; i < 3; ++i) {
            const int k = (i + 1) % 3;
            // An edge that starts or ends in the shared vertex meets the other triangle there,
            // which is no crossing. With one shared vertex this leaves the opposite edge, and a
            // real crossing line leaving that vertex must end on the opposite edge of one of the
            // two.
            if (shared[i] >= 0 || shared[k] >= 0)
                continue;
            if (CrossesInside(a.p[i], a.p[k], b, dTol))
                return true;
        }
        return false;
    };
    // Both directions are needed: a small triangle can pierce a large one whose own edges all pass
    // it by.
    if (edgesCross(t, inU, u) || edgesCross(u, inT, t))
        return true;
    if (nShared > 0 || t.n.IsZero())
        return false;
    // No edge passes through an inside, so what remains is overlap within one plane. That needs
    // all corners of u within dTol of t's plane.
    for (const SMat& q : u.p)
        if (std::fabs((q - t.p[0]).ProdScalar(t.n)) > dTol)
            return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (SegmentsCross(t.p[i], t.p[(i + 1) % 3], u.p[j], u.p[(j + 1) % 3], t.n, dTol))
                return true;
    return false;
}

}  // namespace

// Sorts the triangles by their lowest x and compares each with the later ones only as long as
// their x ranges meet, so a pair is tested at most once. The sort must come before the sweep, as
// the inner loop stops at the first triangle that starts too far right.
int CountSelfIntersections(const Mesh& mesh)
{
    std::vector<Triangle3> triangles;
    SMat lo, hi;
    ForSimplices(mesh, [&](const Simplex& s) {
        Triangle3 t;
        for (int i = 0; i < 3; ++i) {
            t.v[i] = s.GetVertex(i);
            t.p[i] = s.GetVertex(i)->GetPoint();
        }
        t.n = (t.p[1] - t.p[0]).ProdVector(t.p[2] - t.p[0]);
        // Where no unit normal can be formed, a zero one marks the triangle, and CrossesInside and
        // Cross look for that mark.
        if (!t.n.Normalize(0.0))
            t.n = SMat();
        t.lo = t.hi = t.p[0];
        for (const SMat& q : t.p)
            for (int k = 0; k < 3; ++k) {
                t.lo[k] = std::min(t.lo[k], q[k]);
                t.hi[k] = std::max(t.hi[k], q[k]);
            }
        // The overall box starts from the first triangle, so that the origin is not drawn into it.
        if (triangles.empty()) {
            lo = t.lo;
            hi = t.hi;
        }
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], t.lo[k]);
            hi[k] = std::max(hi[k], t.hi[k]);
        }
        triangles.push_back(t);
    });
    // The tolerance follows the size of the mesh: a box diagonal of 2 gives 2e-9. It can be set
    // only once all triangles have been read.
    const double dTol = 1e-9 * (hi - lo).Norm();
    std::sort(triangles.begin(), triangles.end(),
              [](const Triangle3& a, const Triangle3& b) { return a.lo[0] < b.lo[0]; });
    int nCrossing = 0;
    for (size_t i = 0; i < triangles.size(); ++i)
        for (size_t j = i + 1; j < triangles.size() && triangles[j].lo[0] <= triangles[i].hi[0] + dTol; ++j) {
            const Triangle3& t = triangles[i];
            const Triangle3& u = triangles[j];
            // Boxes apart in y or z rule the pair out cheaply; x is already settled by the order
            // and the loop condition.
            if (u.lo[1] > t.hi[1] + dTol || t.lo[1] > u.hi[1] + dTol || u.lo[2] > t.hi[2] + dTol ||
                t.lo[2] > u.hi[2] + dTol)
                continue;
            if (Cross(t, u, dTol))
                ++nCrossing;
        }
    return nCrossing;
}

double MaxSurfaceDistance(const Mesh& mesh, const std::function<double(const SMat&)>& dist)
{
    double dMax = 0.0;
    ForSimplices(mesh, [&](const Simplex& s) {
        for (int i = 0; i < 3; ++i)
            dMax = std::max(dMax, std::fabs(dist(s.GetVertex(i)->GetPoint())));
    });
    return dMax;
}

double MaxNormalLengthError(const Mesh& mesh)
{
    double dMax = 0.0;
    ForSimplices(mesh, [&](const Simplex& s) {
        for (int i = 0; i < 3; ++i) {
            // Made anew for each corner, so no value carries over from the corner before.
            SMat n;
            s.GetCornerNormal(i, n);
            dMax = std::max(dMax, std::fabs(n.Norm() - 1.0));
        }
    });
    return dMax;
}

double MaxNormalAngle(const Mesh& mesh, const std::function<SMat(const SMat&)>& normalAt)
{
    double dMax = 0.0;
    ForSimplices(mesh, [&](const Simplex& s) {
        for (int i = 0; i < 3; ++i) {
            SMat n;
            if (!s.GetCornerNormal(i, n) || n.IsZero()) {
                // A missing or zero normal has no angle, so it counts as pi, the largest there is,
                // and shows up in the result instead of being passed over.
                dMax = std::max(dMax, M_PI);
                continue;
            }
            dMax = std::max(dMax, n.GetAngle(normalAt(s.GetVertex(i)->GetPoint())));
        }
    });
    return dMax;
}

double MaxNormalFacetAngle(const Mesh& mesh)
{
    double dMax = 0.0;
    ForSimplices(mesh, [&](const Simplex& s) {
        SMat facet;
        // A triangle without a normal of its own gives nothing to compare with and is left out;
        // the walk goes on with the next one.
        if (!s.GetNormal(facet))
            return;
        for (int i = 0; i < 3; ++i) {
            SMat n;
            if (!s.GetCornerNormal(i, n) || n.IsZero()) {
                dMax = std::max(dMax, M_PI);
                continue;
            }
            dMax = std::max(dMax, n.GetAngle(facet));
        }
    });
    return dMax;
}

std::string Mesh2DReport::Describe() const
{
    std::ostringstream s;
    s << "points=" << nPoints << " triangles=" << nTriangles << " ccw=" << nCounterClockwise << " cw=" << nClockwise
      << " degenerate=" << nDegenerate << " boundary edges=" << nBoundaryEdges << " loops=" << nBoundaryLoops
      << " non-manifold=" << nNonManifoldEdges << " misoriented=" << nMisorientedEdges << " unused=" << nUnusedPoints
      << " area=" << dSignedArea << " boundary is loop=" << bBoundaryIsLoop;
    return s.str();
}

// Adds up signed areas and winding counts, takes the edge counts from AnalyseEdges, and then, if a
// loop length of at least 3 was given, compares the boundary with that loop. The triangles'
// indexes must be below the vertex count, since they index the used flags directly.
Mesh2DReport CheckMesh2D(const Mesh2D& mesh, int nLoopPoints, double dDegenerateArea)
{
    Mesh2DReport report;
    report.nPoints = mesh.GetVertexCount();
    report.nTriangles = mesh.GetTriangleCount();
    std::vector<std::array<int, 3>> triangles;
    std::vector<bool> used(static_cast<size_t>(report.nPoints), false);
    for (int i = 0; i < report.nTriangles; ++i) {
        const auto& t = mesh.GetTriangle(i);
        triangles.push_back(t);
        for (int k : t)
            used[k] = true;
        const Point2D& a = mesh.GetVertex(t[0]);
        const Point2D& b = mesh.GetVertex(t[1]);
        const Point2D& c = mesh.GetVertex(t[2]);
        // Half the cross product of two sides, positive for counterclockwise corners: (0,0),
        // (2,0), (0,1) give 0.5 * (2 * 1 - 0 * 0) = 1.
        const double dArea = 0.5 * ((b.Get(0) - a.Get(0)) * (c.Get(1) - a.Get(1)) -
                                    (b.Get(1) - a.Get(1)) * (c.Get(0) - a.Get(0)));
        report.dSignedArea += dArea;
        // Tested before the sign, so each triangle falls into one of the three classes. With a
        // limit of 0, only an area of exactly 0 is degenerate.
        if (std::fabs(dArea) <= dDegenerateArea)
            ++report.nDegenerate;
        else if (dArea > 0.0)
            ++report.nCounterClockwise;
        else
            ++report.nClockwise;
    }
    report.nUnusedPoints = static_cast<int>(std::count(used.begin(), used.end(), false));
    const Topology topo = AnalyseEdges(report.nPoints, triangles);
    report.nBoundaryEdges = topo.nBoundary;
    report.nNonManifoldEdges = topo.nNonManifold;
    report.nMisorientedEdges = topo.nMisoriented;
    report.nBoundaryLoops = topo.nLoops;

    // Equal numbers matter: with as many boundary edges as loop edges, finding each loop edge
    // among them proves that there are no others.
    if (nLoopPoints >= 3 && topo.nBoundary == nLoopPoints) {
        // The directed boundary edges must be the loop's edges, all run one way.
        std::set<std::pair<int, int>> directed;
        // Uses per undirected edge must be complete before the second pass can tell boundary edges
        // from inner ones. For (0,1,2) and (0,2,3), edge 0-2 has two uses and drops out, leaving 0
        // -> 1, 1 -> 2, 2 -> 3 and 3 -> 0, the loop of 4 points run forward.
        std::map<std::pair<int, int>, int> count;
        for (const auto& t : triangles)
            for (int i = 0; i < 3; ++i)
                ++count[{std::min(t[i], t[(i + 1) % 3]), std::max(t[i], t[(i + 1) % 3])}];
        for (const auto& t : triangles)
            for (int i = 0; i < 3; ++i) {
                const int a = t[i], b = t[(i + 1) % 3];
                if (count[{std::min(a, b), std::max(a, b)}] == 1)
                    directed.insert({a, b});
            }
        // Kept apart so that a boundary running partly one way and partly the other fails both.
        bool bForward = true, bBackward = true;
        for (int i = 0; i < nLoopPoints; ++i) {
            const int a = i, b = (i + 1) % nLoopPoints;
            bForward = bForward && directed.count({a, b});
            bBackward = bBackward && directed.count({b, a});
        }
        report.bBoundaryIsLoop = bForward || bBackward;
    }
    return report;
}

}  // namespace ZQ::test
