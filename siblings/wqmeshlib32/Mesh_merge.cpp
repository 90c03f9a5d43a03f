// Mesh: merging, copying, moving between frames and clipping.
#include "generation/Generation.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqalgebra32/Plane.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {

// Vertices and triangles are shared, not copied: both meshes list the same objects afterwards, so
// moving a vertex or reversing a triangle through one shows in the other.
void Mesh::MergeTo(Mesh& target)
{
    if (&target == this)
        return;
    POSITION pos = m_vertices.GetHeadPosition();
    while (pos)
        target.AddVertex(m_vertices.GetNext(pos), true);
    pos = m_simplices.GetHeadPosition();
    while (pos)
        target.AddSimplex(m_simplices.GetNext(pos));
    // Vertices made as array members live only as long as their array, so the target lists the
    // source's arrays too, skipping those it already has.
    for (const auto& array : m_cleanup)
        if (std::find(target.m_cleanup.begin(), target.m_cleanup.end(), array) == target.m_cleanup.end())
            target.m_cleanup.push_back(array);
}

void Mesh::Merge(Mesh& other)
{
    other.MergeTo(*this);
}

namespace {

// The copy of each source vertex, made on first use and listed in the target.
class ReplicaMap {
public:
    explicit ReplicaMap(Mesh& target) : m_target(target) {}

    Vertex* Get(const Vertex* v)
    {
        auto it = m_copies.find(v);
        if (it != m_copies.end())
            return it->second;
        // The assignment does not take over the source's reference count or array mark, only its
        // value.
        Vertex* copy = m_target.CreateTempVertex();
        *copy = *v;
        m_copies.emplace(v, copy);
        return copy;
    }

    void CopySimplex(const Simplex* s)
    {
        // A new triangle has count 0 and belongs to this method until AddSimplex lists it, hence
        // the delete on failure. The corners must not be null, since Get reads through them.
        auto* copy = new Simplex(*s);
        for (int i = 0; i < 3; ++i)
            copy->SetVertex(i, Get(s->GetVertex(i)));
        try {
            m_target.AddSimplex(copy);
        } catch (...) {
            delete copy;
            throw;
        }
    }

private:
    Mesh& m_target;
    std::unordered_map<const Vertex*, Vertex*> m_copies;
};

}  // namespace

void Mesh::MergeReplica(const Mesh* pSource, bool, bool, bool, const void*, const void*, const void*, bool)
{
    if (!pSource || pSource == this)
        return;
    ReplicaMap copies(*this);
    // The vertex pass copies even vertices that no triangle uses; the triangles then find their
    // corners in the map, so neighbours go on sharing them.
    POSITION pos = pSource->m_vertices.GetHeadPosition();
    while (pos)
        copies.Get(pSource->m_vertices.GetNext(pos));
    pos = pSource->m_simplices.GetHeadPosition();
    while (pos)
        copies.CopySimplex(pSource->m_simplices.GetNext(pos));
}

Mesh* Mesh::Clone(bool, bool, bool, const void*) const
{
    auto* pClone = new Mesh(1);
    try {
        pClone->MergeReplica(this);
        // MergeReplica brings over only vertices and triangles, so the mesh's own settings have to
        // be copied one by one.
        pClone->m_dSampler = m_dSampler;
        pClone->m_bColor = m_bColor;
        pClone->m_format = m_format;
    } catch (...) {
        pClone->Release();
        throw;
    }
    return pClone;
}

void Mesh::Copy2(const Mesh& source, bool bShare, POSITION from, POSITION to)
{
    if (&source == this || source.m_simplices.IsEmpty())
        return;
    ReplicaMap copies(*this);
    // A null from starts at the head; a null to matches no position, so the walk runs to the tail.
    // The triangle at to is still included, as the test follows the work.
    POSITION pos = from ? from : source.m_simplices.GetHeadPosition();
    while (pos) {
        const POSITION cur = pos;
        Simplex* s = source.m_simplices.GetNext(pos);
        if (bShare)
            AddSimplex(s);
        else
            copies.CopySimplex(s);
        if (cur == to)
            break;
    }
}

// Applies f to positions and g to normals, which must turn but not shift. A vertex listed by
// several meshes changes for all of them. Averaged marks and parameter points stay.
template <class F, class G>
void Mesh::TransformVertices(F f, G g)
{
    POSITION pos = m_vertices.GetHeadPosition();
    while (pos) {
        Vertex* v = m_vertices.GetNext(pos);
        SMat p = v->GetPoint();
        f(p);
        v->Set(p);
        for (int i = 0; i < v->GetRank(); ++i) {
            SMat n;
            v->GetNormal(i, n);
            g(n);
            n.Normalize();
            v->SetNormal(i, n);
        }
    }
}

void Mesh::ToGlobal(const Frame& frame)
{
    TransformVertices([&](SMat& p) { frame.ToGlobal(p); }, [&](SMat& n) { frame.ToGlobalVector(n); });
}

void Mesh::ToLocal(const Frame& frame)
{
    TransformVertices([&](SMat& p) { frame.ToLocal(p); }, [&](SMat& n) { frame.ToLocalVector(n); });
}

// Exchanging two different axes is a mirror: the stored normals follow it, but the corner order is
// left alone, which SwapOrientation changes separately.
void Mesh::SwapCoords(int a, int b)
{
    const auto swap = [a, b](SMat& v) { std::swap(v[a], v[b]); };
    TransformVertices(swap, swap);
}

// Reverses only the normals stored in the vertices, while SwapOrientation reverses only the corner
// order; turning a surface over completely takes both.
void Mesh::FlipNormals()
{
    POSITION pos = m_vertices.GetHeadPosition();
    while (pos)
        m_vertices.GetNext(pos)->FlipNormals();
}

void Mesh::SwapOrientation()
{
    POSITION pos = m_simplices.GetHeadPosition();
    while (pos)
        m_simplices.GetNext(pos)->Reverse();
}

namespace {

// A corner of a triangle being clipped: its vertex, the slot it uses and its signed distance from the plane.
struct ClipCorner {
    Vertex* v;
    int nSlot;
    double d;
};

}  // namespace

// Keeps the side where the distance is not negative. Each triangle reaching behind the plane is
// replaced by at most two pieces, or by none when no corner is in front.
void Mesh::Clip(const Plane& plane, const void*, bool)
{
    // The vertex where an edge crosses the plane, made once per edge and pair of slots so that the triangles
    // on either side of the edge share it.
    std::map<std::tuple<const Vertex*, const Vertex*, int, int>, Vertex*> cuts;
    const auto cutVertex = [&](const ClipCorner& a, const ClipCorner& b) {
        // Neighbouring triangles run along a shared edge in opposite directions; ordering the ends
        // gives both the same key. The slots belong to the key because the normals differ across a
        // crease.
        const bool bOrdered = a.v < b.v;
        const ClipCorner& p = bOrdered ? a : b;
        const ClipCorner& q = bOrdered ? b : a;
        const auto key = std::make_tuple(p.v, q.v, p.nSlot, q.nSlot);
        if (auto it = cuts.find(key); it != cuts.end())
            return it->second;
        // The distances have opposite signs, so the divisor is not zero and t lies between 0 and
        // 1: distances 3 and -1 give t = 0.75, three quarters of the way to q.
        const double t = p.d / (p.d - q.d);
        Vertex* v = CreateTempVertex();
        v->Set((1.0 - t) * *p.v + t * *q.v);
        SMat np, nq;
        p.v->GetNormal(p.nSlot, np);
        q.v->GetNormal(q.nSlot, nq);
        SMat n = np * (1.0 - t) + nq * t;
        if (!n.Normalize())
            n = np;
        v->SetNormal(0, n);
        cuts.emplace(key, v);
        return v;
    };

    POSITION pos = m_simplices.GetHeadPosition();
    while (pos) {
        const POSITION cur = pos;
        Simplex* s = m_simplices.GetNext(pos);
        ClipCorner c[3];
        int nBehind = 0;
        for (int i = 0; i < 3; ++i) {
            // A corner no more than zTolerance behind counts as lying on the plane, with distance
            // 0, so that it causes no sliver cuts.
            c[i] = {s->GetVertex(i), s->GetNormalIndex(i), plane.Dist(s->GetVertex(i)->GetPoint())};
            if (c[i].d < -zTolerance)
                ++nBehind;
            else if (c[i].d < 0.0)
                c[i].d = 0.0;
        }
        if (nBehind == 0)
            continue;
        // The part in front: the triangle's polygon cut by the half-space d >= 0, corner order kept.
        std::vector<std::pair<Vertex*, int>> poly;
        for (int i = 0; i < 3; ++i) {
            const ClipCorner& a = c[i];
            const ClipCorner& b = c[(i + 1) % 3];
            if (a.d >= 0.0)
                poly.emplace_back(a.v, a.nSlot);
            // A corner on the plane enters the polygon itself and needs no cut. Cut vertices hold
            // their blended normal in slot 0.
            if ((a.d > 0.0 && b.d < -zTolerance) || (a.d < -zTolerance && b.d > 0.0))
                poly.emplace_back(cutVertex(a, b), 0);
        }
        // The pieces go to the tail, where the walk meets them again and keeps them (nothing of them lies
        // behind the plane).
        m_simplices.RemoveAt(cur);
        // A fan around the first point: distances 1, 1, -1 give c0, c1, cut(c1,c2), cut(c2,c0) and
        // so two triangles. Fewer than three points give none.
        for (size_t k = 1; k + 1 < poly.size(); ++k) {
            auto* t = new Simplex(poly[0].first, poly[k].first, poly[k + 1].first);
            t->SetNormalIndex(0, poly[0].second);
            t->SetNormalIndex(1, poly[k].second);
            t->SetNormalIndex(2, poly[k + 1].second);
            if (t->GetArea() <= 0.0) {
                delete t;
                continue;
            }
            try {
                AddSimplex(t);
            } catch (...) {
                delete t;
                s->Release();
                throw;
            }
        }
        // RemoveAt only unlinked the triangle; this gives up the reference the list held.
        s->Release();
    }
}

}  // namespace ZQ
