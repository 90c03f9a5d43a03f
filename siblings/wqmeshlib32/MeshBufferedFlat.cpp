/*
 * Turns a Mesh into vertex rows and index triples for drawing. Copy walks the triangles once,
 * appending a vertex row the first time a corner's vertex and slot turn up and reusing its index
 * afterwards. The row size set at the start of Copy fixes the layout, and the accessors read that
 * layout back.
 */
#include "generation/Generation.h"

#include "siblings/wqmeshlib32/MeshBufferedFlat.h"

#include <map>
#include <utility>
#include <vector>

#include "siblings/wqalgebra32/Plane.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {

MeshBufferedFlat::MeshBufferedFlat() { m_bufVertex.SetRowSize(kFloatsPlain * sizeof(float)); }

const float* MeshBufferedFlat::GetNormal(unsigned long i) const
{
    const float* p = GetVertexData(i);
    return p ? p + 3 : nullptr;
}

const float* MeshBufferedFlat::GetTexCoord(unsigned long i) const
{
    const float* p = GetVertexData(i);
    return p && IsTextured() ? p + 6 : nullptr;
}

bool MeshBufferedFlat::Copy(const Mesh* pMesh, bool bTexture, const Plane* pMirror)
{
    Clear();
    m_bufVertex.SetRowSize((bTexture ? kFloatsTextured : kFloatsPlain) * sizeof(float));
    if (!pMesh || !pMesh->HasSimplices())
        return false;

    // Moves the point back by twice its distance along the normal, which needs a unit normal: for
    // the plane z = 1, a point at z = 3 has distance 2 and lands at -1. Directions, below, ignore
    // the plane's offset.
    const auto mirrorPoint = [pMirror](SMat p) {
        return pMirror ? p - pMirror->GetNormal() * (2.0 * pMirror->Dist(p)) : p;
    };
    const auto mirrorVector = [pMirror](SMat v) {
        return pMirror ? v - pMirror->GetNormal() * (2.0 * pMirror->GetNormal().ProdScalar(v)) : v;
    };

    std::map<std::pair<const Vertex*, int>, DWORD> rows;
    const auto rowOf = [&](const Simplex* s, int nCorner) {
        const Vertex* v = s->GetVertex(nCorner);
        const int nSlot = s->GetNormalIndex(nCorner);
        // The count is read before the row is added, so it is the index the new row will get; for
        // a known pair it is discarded.
        const auto [it, bNew] = rows.emplace(std::make_pair(v, nSlot), m_bufVertex.GetCount());
        if (bNew) {
            SMat n;
            v->GetNormal(nSlot, n);
            const SMat p = mirrorPoint(v->GetPoint());
            n = mirrorVector(n);
            float row[kFloatsTextured] = {float(p[0]), float(p[1]), float(p[2]), float(n[0]), float(n[1]),
                                          float(n[2]), float(v->GetParam().Get(0)), float(v->GetParam().Get(1))};
            m_bufVertex.AddRow(row);
        }
        return it->second;
    };

    struct Tri {
        DWORD a, b, c;
    };
    // Triangles wait here until the vertex rows are complete and the triangle count is known.
    std::vector<Tri> tris;
    tris.reserve(static_cast<size_t>(pMesh->GetSimplexCount()));
    const SimplexList& list = pMesh->GetSimplexList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const Simplex* s = list.GetNext(pos);
        // Separate declarators run in order, so a first triangle with three distinct corners gets
        // rows 0, 1, 2.
        const DWORD a = rowOf(s, 0), b = rowOf(s, 1), c = rowOf(s, 2);
        tris.push_back(pMirror ? Tri{a, c, b} : Tri{a, b, c});
    }
    CreateSimplexBufferAuto(static_cast<unsigned long>(tris.size()));
    for (size_t i = 0; i < tris.size(); ++i)
        SetSimplex(static_cast<unsigned>(i), tris[i].a, tris[i].b, tris[i].c);
    return true;
}

}  // namespace ZQ
