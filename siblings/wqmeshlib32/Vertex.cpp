/*
 * Implements the vertex's value, its reference count and its normal slots. Copying, assignment and
 * arithmetic work on the value alone, so count and array mark stay with each object. Slot access
 * is bounds-checked: SetNormal grows the rank on demand, while the other slot methods treat a slot
 * outside it as absent.
 */
#include "generation/Generation.h"

#include "siblings/wqmeshlib32/Vertex.h"

#include <algorithm>
#include <cmath>

#include "siblings/wqalgebra32/Ray.h"

namespace ZQ {

Vertex::Vertex(const Ray& ray) : m_point(ray.GetOrigin())
{
    SetNormal(0, ray.GetDirection());
}

Vertex::Vertex(const Vertex& other) : m_point(other.m_point), m_slots(other.m_slots)
{
    SetParam(other.m_param);
}

Vertex& Vertex::operator=(const Vertex& other)
{
    if (this != &other) {
        m_point = other.m_point;
        SetParam(other.m_param);
        m_slots = other.m_slots;
    }
    return *this;
}

ULONG Vertex::Release()
{
    if (m_nRefCount > 0)
        --m_nRefCount;
    if (m_nRefCount > 0)
        return m_nRefCount;
    // An array member reaching 0 stays in memory, since its storage belongs to the whole array.
    if (!m_bArrayMember)
        delete this;
    return 0;
}

void Vertex::Set(const Vertex& other)
{
    m_point = other.m_point;
    SetParam(other.m_param);
}

bool Vertex::IsSame(const Vertex* other, double dTol) const
{
    return other && m_point.Dist(other->m_point) <= dTol;
}

bool Vertex::IsValid() const
{
    // The finiteness test also catches NaN, which the size comparison alone would let through.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(m_point[i]) || std::fabs(m_point[i]) >= zUnlimited)
            return false;
    return true;
}

Vertex Vertex::operator+(const Vertex& other) const
{
    Vertex v(m_point + other.m_point);
    v.SetParam(m_param.Get(0) + other.m_param.Get(0), m_param.Get(1) + other.m_param.Get(1));
    return v;
}

Vertex operator*(double f, const Vertex& v)
{
    Vertex r(v.GetPoint() * f);
    r.SetParam(v.GetParam().Get(0) * f, v.GetParam().Get(1) * f);
    return r;
}

void Vertex::SetRank(int nRank, bool bReset)
{
    nRank = std::max(nRank, 0);
    if (bReset)
        m_slots.assign(static_cast<size_t>(nRank), Slot());
    else
        m_slots.resize(static_cast<size_t>(nRank));
}

void Vertex::SetNormal(int nSlot, const SMat& n)
{
    if (nSlot < 0)
        return;
    // Slots skipped over start as zero and not averaged: setting slot 3 at rank 1 gives rank 4
    // with slots 1 and 2 cleared. An existing slot keeps its averaged mark.
    if (nSlot >= GetRank())
        m_slots.resize(static_cast<size_t>(nSlot) + 1);
    m_slots[nSlot].normal = n;
}

bool Vertex::GetNormal(int nSlot, SMat& out) const
{
    if (nSlot < 0 || nSlot >= GetRank()) {
        out = SMat();
        return false;
    }
    out = m_slots[nSlot].normal;
    return true;
}

bool Vertex::GetNormal(int nSlot, Normal& out) const
{
    SMat n;
    const bool bFound = GetNormal(nSlot, n);
    out.Copy(n);
    return bFound;
}

void Vertex::ResetNormal(int nSlot)
{
    if (nSlot >= 0 && nSlot < GetRank())
        m_slots[nSlot] = Slot();
}

void Vertex::AverageNormal(int nSlot, const SMat& n)
{
    if (nSlot < 0)
        return;
    SMat sum;
    // A slot outside the rank reads as zero, so the first call simply stores n normalised.
    GetNormal(nSlot, sum);
    sum += n;
    // Normalising after each addition makes the result depend on order: x, then y, then z gives
    // about (0.5, 0.5, 0.71). When the sum cancels out, n replaces it.
    if (!sum.Normalize())
        sum = n;
    SetNormal(nSlot, sum);
}

bool Vertex::IsNormalAveraged(int nSlot) const
{
    return nSlot >= 0 && nSlot < GetRank() && m_slots[nSlot].bAveraged;
}

void Vertex::SetNormalAveraged(int nSlot, bool bAveraged)
{
    if (nSlot >= 0 && nSlot < GetRank())
        m_slots[nSlot].bAveraged = bAveraged;
}

void Vertex::FlipNormals()
{
    for (Slot& slot : m_slots)
        slot.normal.SwapDirection();
}

void Vertex::Reset(int /*nLevel*/)
{
    m_slots.clear();
}

}  // namespace ZQ
