#include "generation/Generation.h"

#include "siblings/wqmeshlib32/MeshEdge2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>
#include <utility>
#include <vector>

#include "geometry2d/base/Range2D.h"
#include "siblings/wqcore32/S1.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Mesh2D.h"

namespace ZQ {

namespace {

struct P2 {
    double x;
    double y;
};

P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
P2 operator*(P2 a, double f) { return {a.x * f, a.y * f}; }
double Dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
double Cross(P2 a, P2 b) { return a.x * b.y - a.y * b.x; }
// Twice the signed area of (o, a, b): positive for a left turn.
double Turn(P2 o, P2 a, P2 b) { return Cross(a - o, b - o); }
double Len(P2 a) { return std::sqrt(Dot(a, a)); }

double SegmentDistSq(P2 q, P2 a, P2 b)
{
    const P2 d = b - a;
    const double len2 = Dot(d, d);
    const double t = len2 > 0.0 ? std::clamp(Dot(q - a, d) / len2, 0.0, 1.0) : 0.0;
    const P2 e = a + d * t - q;
    return Dot(e, e);
}

// The front over a counter-clockwise working loop. Nodes are point indexes; the front is a ring through next
// and prev. Every front edge (a node and its next) is registered in the grid cells its box covers, so that the
// tests of a step only look at the edges near it.
class Front2D {
public:
    Front2D(std::vector<P2> points, double dStep, double dArea) : m_pts(std::move(points)), m_dStep(dStep)
    {
        const int n = static_cast<int>(m_pts.size());
        double xMin = m_pts[0].x, xMax = xMin, yMin = m_pts[0].y, yMax = yMin, dPerimeter = 0.0;
        for (int i = 0; i < n; ++i) {
            xMin = std::min(xMin, m_pts[i].x);
            xMax = std::max(xMax, m_pts[i].x);
            yMin = std::min(yMin, m_pts[i].y);
            yMax = std::max(yMax, m_pts[i].y);
            dPerimeter += Len(m_pts[(i + 1) % n] - m_pts[i]);
        }
        const double dScale = std::max(xMax - xMin, yMax - yMin);
        m_dScale = dScale;
        m_dEps = 1e-13 * dScale * dScale;
        // Cells of the mean edge length or the step, but no larger than would hold about one loop point each
        // (a loop of long, close edges, like a star, has a short spacing across them), and at most a few
        // million cells.
        double dCell = std::max(dPerimeter / n, m_dStep > 0.0 ? m_dStep : 0.0);
        dCell = std::min(dCell, std::sqrt((xMax - xMin) * (yMax - yMin) / n));
        dCell = std::max(dCell, dScale * 1e-9);
        constexpr double kMaxCells = 4e6;
        if ((xMax - xMin) / dCell * ((yMax - yMin) / dCell) > kMaxCells)
            dCell = std::sqrt((xMax - xMin) * (yMax - yMin) / kMaxCells);
        m_x0 = xMin;
        m_y0 = yMin;
        m_dCell = dCell;
        m_nx = std::max(1, static_cast<int>((xMax - xMin) / dCell) + 1);
        m_ny = std::max(1, static_cast<int>((yMax - yMin) / dCell) + 1);
        m_cells.resize(static_cast<size_t>(m_nx) * m_ny);

        // Enough room for a mesh of the step's size over the area; beyond it the front only clips ears.
        m_nMaxPoints = n + 16;
        if (m_dStep > 0.0)
            m_nMaxPoints += static_cast<int>(std::min(4.0 * dArea / (0.433 * m_dStep * m_dStep) + 2.0 * n, 5e7));

        m_next.resize(n);
        m_prev.resize(n);
        for (int i = 0; i < n; ++i) {
            m_next[i] = (i + 1) % n;
            m_prev[i] = (i + n - 1) % n;
        }
        m_version.assign(n, 0);
        m_tries.assign(n, 0);
        m_stamp.assign(n, 0);
        m_nCount = n;
        for (int i = 0; i < n; ++i)
            AddEdge(i);
        for (int i = 0; i < n; ++i)
            Push(i);
    }

    const std::vector<P2>& GetPoints() const { return m_pts; }
    const std::vector<std::array<int, 3>>& GetTriangles() const { return m_triangles; }

    void Run()
    {
        int nFailures = 0;
        while (m_nCount > 3) {
            const int a = Pop();
            if (a < 0 || nFailures > 2 * m_nCount + 16) {
                if (a >= 0)
                    Push(a);
                ForceEar();
                nFailures = 0;
                continue;
            }
            if (Step(a)) {
                nFailures = 0;
            } else {
                ++nFailures;
                ++m_tries[a];
                Push(a);
            }
        }
        const int a = m_head;
        const int p = m_prev[a], n = m_next[a];
        if (Turn(m_pts[p], m_pts[a], m_pts[n]) > 0.0)
            m_triangles.push_back({p, a, n});
    }

private:
    struct Entry {
        double dPriority;
        int nNode;
        int nVersion;
        bool operator<(const Entry& o) const { return dPriority > o.dPriority; }
    };

    // --- Angles and the queue ---

    // The inner angle at a: counter-clockwise from the direction to next to the direction to prev, 0 .. 2 pi.
    double Angle(int a) const
    {
        const P2 d1 = m_pts[m_next[a]] - m_pts[a];
        const P2 d2 = m_pts[m_prev[a]] - m_pts[a];
        double dAngle = std::atan2(Cross(d1, d2), Dot(d1, d2));
        if (dAngle < 0.0)
            dAngle += z2Pi;
        return dAngle;
    }

    // Fronts that place points work at their sharpest corner. Fronts that only clip ears take the ear of the
    // shortest closing edge first (reflex corners last): that clips a convex run every other corner, so that
    // the closing edges grow slowly instead of fanning out from one corner.
    double Priority(int a) const
    {
        const double dAngle = Angle(a);
        if (CanAddPoint())
            return dAngle;
        if (dAngle >= zPi)
            return 1e6 + dAngle;
        return Len(m_pts[m_next[a]] - m_pts[m_prev[a]]) / m_dScale;
    }

    void Push(int a) { m_queue.push({Priority(a) + 10.0 * m_tries[a], a, m_version[a]}); }

    // A node whose angle changed: a fresh entry, the old ones go stale.
    void Touch(int a)
    {
        ++m_version[a];
        m_tries[a] = 0;
        Push(a);
    }

    // The live node of smallest priority; -1 when the queue ran dry.
    int Pop()
    {
        while (!m_queue.empty()) {
            const Entry e = m_queue.top();
            m_queue.pop();
            if (m_next[e.nNode] >= 0 && e.nVersion == m_version[e.nNode])
                return e.nNode;
        }
        return -1;
    }

    // --- Grid of front edges ---

    void CellRange(double xa, double ya, double xb, double yb, int& i0, int& i1, int& j0, int& j1) const
    {
        const auto cell = [this](double v, double v0, int nMax) {
            return std::clamp(static_cast<int>(std::floor((v - v0) / m_dCell)), 0, nMax - 1);
        };
        i0 = cell(std::min(xa, xb), m_x0, m_nx);
        i1 = cell(std::max(xa, xb), m_x0, m_nx);
        j0 = cell(std::min(ya, yb), m_y0, m_ny);
        j1 = cell(std::max(ya, yb), m_y0, m_ny);
    }

    // f for every cell the edge from s to its next node passes through: column by column, the rows the edge
    // spans within the column (a long edge then costs its length in cells, not its box).
    template <class F>
    void ForCells(int s, F f)
    {
        P2 a = m_pts[s], b = m_pts[m_next[s]];
        if (a.x > b.x)
            std::swap(a, b);
        int i0, i1, j0, j1;
        CellRange(a.x, a.y, b.x, b.y, i0, i1, j0, j1);
        const double dx = b.x - a.x;
        for (int i = i0; i <= i1; ++i) {
            double ya = a.y, yb = b.y;
            if (i0 != i1 && dx > 0.0) {
                const double xa = std::max(a.x, m_x0 + i * m_dCell), xb = std::min(b.x, m_x0 + (i + 1) * m_dCell);
                ya = a.y + (b.y - a.y) * std::clamp((xa - a.x) / dx, 0.0, 1.0);
                yb = a.y + (b.y - a.y) * std::clamp((xb - a.x) / dx, 0.0, 1.0);
            }
            int k0, k1, l0, l1;
            CellRange(a.x, ya, a.x, yb, k0, k1, l0, l1);
            for (int j = l0; j <= l1; ++j)
                f(m_cells[static_cast<size_t>(j) * m_nx + i]);
        }
    }

    // Register (forget) the edge from s to its next node; forget it before next changes.
    void AddEdge(int s)
    {
        ForCells(s, [s](std::vector<int>& cell) { cell.push_back(s); });
    }
    void RemoveEdge(int s)
    {
        ForCells(s, [s](std::vector<int>& cell) {
            auto it = std::find(cell.begin(), cell.end(), s);
            if (it != cell.end()) {
                *it = cell.back();
                cell.pop_back();
            }
        });
    }

    // f(s) once for every front edge registered in a cell that the box (widened by dMargin) touches.
    template <class F>
    bool AllEdgesNear(std::initializer_list<P2> box, double dMargin, F f)
    {
        double xa = box.begin()->x, xb = xa, ya = box.begin()->y, yb = ya;
        for (const P2& p : box) {
            xa = std::min(xa, p.x);
            xb = std::max(xb, p.x);
            ya = std::min(ya, p.y);
            yb = std::max(yb, p.y);
        }
        int i0, i1, j0, j1;
        CellRange(xa - dMargin, ya - dMargin, xb + dMargin, yb + dMargin, i0, i1, j0, j1);
        ++m_nQuery;
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                for (int s : m_cells[static_cast<size_t>(j) * m_nx + i]) {
                    if (m_stamp[s] == m_nQuery)
                        continue;
                    m_stamp[s] = m_nQuery;
                    if (!f(s))
                        return false;
                }
        return true;
    }

    // --- Tests ---

    bool InTriangle(P2 q, P2 a, P2 b, P2 c) const
    {
        return Turn(a, b, q) >= -m_dEps && Turn(b, c, q) >= -m_dEps && Turn(c, a, q) >= -m_dEps;
    }

    // The segments share a point (touching counts), tested with the working tolerance.
    bool Intersect(P2 a, P2 b, P2 c, P2 d) const
    {
        const double d1 = Turn(a, b, c), d2 = Turn(a, b, d), d3 = Turn(c, d, a), d4 = Turn(c, d, b);
        if (((d1 > m_dEps && d2 < -m_dEps) || (d1 < -m_dEps && d2 > m_dEps)) &&
            ((d3 > m_dEps && d4 < -m_dEps) || (d3 < -m_dEps && d4 > m_dEps)))
            return true;
        const auto onSegment = [this](P2 p, P2 q, P2 r, double t) {
            return std::fabs(t) <= m_dEps && std::min(p.x, q.x) - 1e-12 <= r.x && r.x <= std::max(p.x, q.x) + 1e-12 &&
                   std::min(p.y, q.y) - 1e-12 <= r.y && r.y <= std::max(p.y, q.y) + 1e-12;
        };
        return onSegment(a, b, c, d1) || onSegment(a, b, d, d2) || onSegment(c, d, a, d3) || onSegment(c, d, b, d4);
    }

    // The ear (p, a, n) has area and no other front node in it or on it.
    bool IsFreeEar(int a)
    {
        const int p = m_prev[a], n = m_next[a];
        const P2 A = m_pts[a], P = m_pts[p], N = m_pts[n];
        if (Turn(P, A, N) <= m_dEps)
            return false;
        return AllEdgesNear({P, A, N}, 0.0, [&](int s) {
            return s == p || s == a || s == n || !InTriangle(m_pts[s], P, A, N);
        });
    }

    // The new point x may join the front with the new edges from each of `from` to x, closing the triangles
    // (edge, x) for the front edges in `tris` (counter-clockwise), while the front edges starting at the nodes in `removed` leave: no other node
    // lies in a triangle, no front edge crosses a new edge, and x keeps its clearance from the remaining front.
    bool IsFreePoint(P2 x, std::initializer_list<std::array<int, 2>> tris, std::initializer_list<int> from,
                     std::initializer_list<int> removed, double dClearance)
    {
        for (const auto& t : tris)
            if (Turn(m_pts[t[0]], m_pts[t[1]], x) <= m_dEps)
                return false;
        const auto inTris = [&](int s) {
            for (const auto& t : tris)
                if (s != t[0] && s != t[1] && InTriangle(m_pts[s], m_pts[t[0]], m_pts[t[1]], x))
                    return true;
            return false;
        };
        std::vector<P2> box{x};
        for (const auto& t : tris)
            for (int k = 0; k < 2; ++k)
                box.push_back(m_pts[t[k]]);
        double xa = x.x, xb = x.x, ya = x.y, yb = x.y;
        for (const P2& p : box) {
            xa = std::min(xa, p.x);
            xb = std::max(xb, p.x);
            ya = std::min(ya, p.y);
            yb = std::max(yb, p.y);
        }
        const double dClear2 = dClearance * dClearance;
        return AllEdgesNear({P2{xa, ya}, P2{xb, yb}}, dClearance, [&](int s) {
            const int t = m_next[s];
            if (inTris(s))
                return false;
            if (std::find(removed.begin(), removed.end(), s) != removed.end())
                return true;
            for (int f : from)
                if (s != f && t != f && Intersect(m_pts[f], x, m_pts[s], m_pts[t]))
                    return false;
            return SegmentDistSq(x, m_pts[s], m_pts[t]) >= dClear2;
        });
    }

    // --- Steps ---

    // The target edge length near a, graded from the lengths of the front there towards the step.
    double Target(double dLocal) const { return std::clamp(m_dStep, 0.6 * dLocal, 1.5 * dLocal); }

    bool CanAddPoint() const { return m_dStep > 0.0 && static_cast<int>(m_pts.size()) < m_nMaxPoints; }

    bool Step(int a)
    {
        const double dAngle = Angle(a);
        const int p = m_prev[a], n = m_next[a];
        const P2 A = m_pts[a], P = m_pts[p], N = m_pts[n];
        if (!CanAddPoint() || dAngle < MeshEdge2D::kCloseAngle)
            return dAngle < zPi && TryEar(a);
        const double lap = Len(P - A), lan = Len(N - A);
        if (dAngle < MeshEdge2D::kCutAngle) {
            const double h = Target(0.5 * (lap + lan));
            if (Len(N - P) < 1.3 * h && TryEar(a))
                return true;
            // On the bisector, h away from a.
            const P2 u = (N - A) * (1.0 / lan);
            const double c = std::cos(0.5 * dAngle), s = std::sin(0.5 * dAngle);
            const P2 x = A + P2{u.x * c - u.y * s, u.x * s + u.y * c} * h;
            if (IsFreePoint(x, {{p, a}, {a, n}}, {p, n}, {p, a}, MeshEdge2D::kClearance * h)) {
                CutCorner(a, x);
                return true;
            }
            return TryEar(a);
        }
        if (TrySegment(a, n) || TrySegment(p, a))
            return true;
        return dAngle < zPi && TryEar(a);
    }

    bool TryEar(int a)
    {
        if (!IsFreeEar(a))
            return false;
        const int p = m_prev[a], n = m_next[a];
        m_triangles.push_back({p, a, n});
        RemoveEdge(p);
        RemoveEdge(a);
        m_next[p] = n;
        m_prev[n] = p;
        m_next[a] = m_prev[a] = -1;
        AddEdge(p);
        --m_nCount;
        if (m_head == a)
            m_head = p;
        Touch(p);
        Touch(n);
        return true;
    }

    // A triangle on the front edge from s to its next node, with a new point on its inner side.
    bool TrySegment(int s, int t)
    {
        const P2 S = m_pts[s], T = m_pts[t];
        const double L = Len(T - S);
        if (!(L > 0.0))
            return false;
        const double h = Target(L);
        const double H = std::max(std::sqrt(std::max(h * h - 0.25 * L * L, 0.0)), 0.3 * L);
        const P2 x = (S + T) * 0.5 + P2{-(T.y - S.y) / L, (T.x - S.x) / L} * H;
        if (!IsFreePoint(x, {{s, t}}, {s, t}, {s}, MeshEdge2D::kClearance * h))
            return false;
        const int nx = NewNode(x);
        m_triangles.push_back({s, t, nx});
        RemoveEdge(s);
        m_next[s] = nx;
        m_prev[nx] = s;
        m_next[nx] = t;
        m_prev[t] = nx;
        AddEdge(s);
        AddEdge(nx);
        ++m_nCount;
        Touch(s);
        Touch(t);
        Touch(nx);
        return true;
    }

    void CutCorner(int a, P2 x)
    {
        const int p = m_prev[a], n = m_next[a];
        const int nx = NewNode(x);
        m_triangles.push_back({p, a, nx});
        m_triangles.push_back({a, n, nx});
        RemoveEdge(p);
        RemoveEdge(a);
        m_next[p] = nx;
        m_prev[nx] = p;
        m_next[nx] = n;
        m_prev[n] = nx;
        m_next[a] = m_prev[a] = -1;
        AddEdge(p);
        AddEdge(nx);
        if (m_head == a)
            m_head = p;
        Touch(p);
        Touch(n);
        Touch(nx);
    }

    int NewNode(P2 x)
    {
        m_pts.push_back(x);
        m_next.push_back(-1);
        m_prev.push_back(-1);
        m_version.push_back(0);
        m_tries.push_back(0);
        m_stamp.push_back(0);
        return static_cast<int>(m_pts.size()) - 1;
    }

    // The free ear of smallest angle anywhere on the front; a front without one is not simple.
    void ForceEar()
    {
        int best = -1;
        double dBest = zPi;
        int a = m_head;
        for (int i = 0; i < m_nCount; ++i, a = m_next[a]) {
            const double dAngle = Angle(a);
            if (dAngle < dBest && IsFreeEar(a)) {
                dBest = dAngle;
                best = a;
            }
        }
        if (best < 0)
            throw new ExceptMeshing(MeshEdge2D::kMsgNoEar, MeshEdge2D::kClassName, "GenerateMesh",
                                    ExceptMeshing::eCauseFrontStuck);
        TryEar(best);
    }

    std::vector<P2> m_pts;
    double m_dStep;
    double m_dEps = 0.0;
    double m_dScale = 1.0;
    int m_nMaxPoints = 0;
    std::vector<int> m_next, m_prev, m_version, m_tries, m_stamp;
    int m_nQuery = 0;
    int m_nCount = 0;
    int m_head = 0;
    std::priority_queue<Entry> m_queue;
    double m_x0 = 0.0, m_y0 = 0.0, m_dCell = 1.0;
    int m_nx = 1, m_ny = 1;
    std::vector<std::vector<int>> m_cells;
    std::vector<std::array<int, 3>> m_triangles;
};

}  // namespace

MeshEdge2D::~MeshEdge2D()
{
    RemoveAllPoints();
}

MeshEdgePoint2D* MeshEdge2D::AddPoint(double x, double y)
{
    m_points.TransferAddTail(new MeshEdgePoint2D(x, y));
    return m_points.GetTail();
}

void MeshEdge2D::RemoveAllPoints()
{
    while (!m_points.IsEmpty())
        delete m_points.RemoveHead();
}

void MeshEdge2D::GetRange(Range2D& range) const
{
    range.SetEmpty();
    POSITION pos = m_points.GetHeadPosition();
    while (pos) {
        const MeshEdgePoint2D* p = m_points.GetNext(pos);
        range.Include(p->Get(0), p->Get(1));
    }
}

bool MeshEdge2D::GenerateMesh()
{
    if (!m_pMesh)
        return false;
    // The loop without repeated points, centred for precision.
    std::vector<const MeshEdgePoint2D*> loop;
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    POSITION pos = m_points.GetHeadPosition();
    while (pos) {
        const MeshEdgePoint2D* p = m_points.GetNext(pos);
        if (loop.empty()) {
            xMin = xMax = p->Get(0);
            yMin = yMax = p->Get(1);
        }
        xMin = std::min(xMin, p->Get(0));
        xMax = std::max(xMax, p->Get(0));
        yMin = std::min(yMin, p->Get(1));
        yMax = std::max(yMax, p->Get(1));
        loop.push_back(p);
    }
    const double dScale = std::max(xMax - xMin, yMax - yMin);
    const double dSame = 1e-12 * dScale;
    const auto same = [dSame](const MeshEdgePoint2D* a, const MeshEdgePoint2D* b) {
        return std::fabs(a->Get(0) - b->Get(0)) <= dSame && std::fabs(a->Get(1) - b->Get(1)) <= dSame;
    };
    std::vector<const MeshEdgePoint2D*> kept;
    for (const MeshEdgePoint2D* p : loop)
        if (kept.empty() || !same(kept.back(), p))
            kept.push_back(p);
    while (kept.size() > 1 && same(kept.front(), kept.back()))
        kept.pop_back();
    if (kept.size() < 3)
        return false;

    const double cx = 0.5 * (xMin + xMax), cy = 0.5 * (yMin + yMax);
    double dArea2 = 0.0;
    for (size_t i = 0; i < kept.size(); ++i) {
        const MeshEdgePoint2D* a = kept[i];
        const MeshEdgePoint2D* b = kept[(i + 1) % kept.size()];
        dArea2 += (a->Get(0) - cx) * (b->Get(1) - cy) - (b->Get(0) - cx) * (a->Get(1) - cy);
    }
    if (std::fabs(dArea2) <= 1e-24 * dScale * dScale || !(dScale > 0.0))
        return false;
    // The front works on a counter-clockwise loop: a clockwise one is mirrored in y.
    const double dSign = dArea2 > 0.0 ? 1.0 : -1.0;
    std::vector<P2> points;
    points.reserve(kept.size());
    for (const MeshEdgePoint2D* p : kept)
        points.push_back({p->Get(0) - cx, dSign * (p->Get(1) - cy)});

    Front2D front(std::move(points), m_dStep, 0.5 * std::fabs(dArea2));
    front.Run();

    const int nBase = m_pMesh->GetVertexCount();
    const std::vector<P2>& all = front.GetPoints();
    // The loop's own points exactly as given; the inner ones back from the working coordinates.
    for (const MeshEdgePoint2D* p : kept)
        m_pMesh->AddVertex(p->Get(0), p->Get(1), p->GetData());
    for (size_t i = kept.size(); i < all.size(); ++i)
        m_pMesh->AddVertex(all[i].x + cx, dSign * all[i].y + cy);
    // Working triangles turn counter-clockwise; mirrored back they turn the loop's way.
    const bool bReverse = (dSign > 0.0) != m_bCounterClockwise;
    for (const auto& t : front.GetTriangles()) {
        if (bReverse)
            m_pMesh->AddTriangle(nBase + t[0], nBase + t[2], nBase + t[1]);
        else
            m_pMesh->AddTriangle(nBase + t[0], nBase + t[1], nBase + t[2]);
    }
    return true;
}

}  // namespace ZQ
