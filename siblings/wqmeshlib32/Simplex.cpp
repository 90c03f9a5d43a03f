/*
 * Implements a triangle's corner lookup, geometry and lifetime. Plane normal and area are computed
 * from the current vertex positions on every call, so they follow moved vertices, while corner
 * normals are read from the vertex slots.
 */
#include "generation/Generation.h"

#include "siblings/wqmeshlib32/Simplex.h"

#include <utility>

#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {

Simplex::Simplex(Vertex* a, Vertex* b, Vertex* c) : m_pVertex{a, b, c} {}

Simplex::Simplex(const Simplex& other)
    : m_pVertex{other.m_pVertex[0], other.m_pVertex[1], other.m_pVertex[2]},
      m_nNormalIndex{other.m_nNormalIndex[0], other.m_nNormalIndex[1], other.m_nNormalIndex[2]}
{
}

// A triangle starts at count 0, so releasing one that was never listed deletes it too; the first
// test keeps the unsigned count from wrapping.
ULONG Simplex::Release()
{
    if (m_nRefCount > 0)
        --m_nRefCount;
    if (m_nRefCount > 0)
        return m_nRefCount;
    delete this;
    return 0;
}

bool Simplex::HasVertex(const Vertex* v) const
{
    return FindVertex(v) >= 0;
}

int Simplex::FindVertex(const Vertex* v) const
{
    for (int i = 0; i < 3; ++i)
        if (m_pVertex[i] == v)
            return i;
    return -1;
}

void Simplex::SetNormalIndecies(const unsigned char* pSlots)
{
    for (int i = 0; i < 3; ++i)
        m_nNormalIndex[i] = pSlots[i];
}

bool Simplex::GetCornerNormal(int nCorner, SMat& out) const
{
    const Vertex* v = m_pVertex[nCorner];
    if (!v) {
        out = SMat();
        return false;
    }
    return v->GetNormal(m_nNormalIndex[nCorner], out);
}

bool Simplex::GetNormal(SMat& out) const
{
    if (!m_pVertex[0] || !m_pVertex[1] || !m_pVertex[2])
        return false;
    const SMat& a = m_pVertex[0]->GetPoint();
    SMat n = (m_pVertex[1]->GetPoint() - a).ProdVector(m_pVertex[2]->GetPoint() - a);
    // The cross product's length is twice the area, a product of two lengths, hence the squared
    // tolerance. On failure out is left untouched, whereas GetCornerNormal zeroes it.
    if (!n.Normalize(zTolerance * zTolerance))
        return false;
    out = n;
    return true;
}

double Simplex::GetArea() const
{
    if (!m_pVertex[0] || !m_pVertex[1] || !m_pVertex[2])
        return 0.0;
    const SMat& a = m_pVertex[0]->GetPoint();
    return 0.5 * (m_pVertex[1]->GetPoint() - a).ProdVector(m_pVertex[2]->GetPoint() - a).Norm();
}

void Simplex::Reverse()
{
    std::swap(m_pVertex[1], m_pVertex[2]);
    // The slots must move with their vertices, or the corners would use the wrong normals.
    std::swap(m_nNormalIndex[1], m_nNormalIndex[2]);
}

}  // namespace ZQ
