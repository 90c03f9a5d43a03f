#pragma once
// A normal vector that accumulates: corner normals of a fan are summed into one and normalised at the end.
#include "generation/Generation.h"

#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

class AFX_EXT_CLASS Normal {
public:
    // The zero vector.
    Normal() = default;
    Normal(double x, double y, double z) : m_v(x, y, z) {}
    explicit Normal(const SMat& v) : m_v(v) {}

    Normal& operator+=(const Normal& n);
    Normal& operator+=(const SMat& v);
    // Scales the sum to length 1; false, unchanged, when it vanishes (not longer than dTol).
    bool Normalize(double dTol = zTolerance) { return m_v.Normalize(dTol); }
    void Copy(const Normal& n) { m_v = n.m_v; }
    void Copy(const SMat& v) { m_v = v; }
    // Reverses the direction.
    void Swap() { m_v.SwapDirection(); }
    void Reset() { m_v = SMat(); }
    bool IsZero(double dTol = 0.0) const { return m_v.IsZero(dTol); }

    double operator[](int i) const { return m_v[i]; }
    const SMat& GetVector() const { return m_v; }
    void GetVector(SMat& out) const { out = m_v; }
    bool operator==(const Normal& n) const { return m_v == n.m_v; }

private:
    SMat m_v;
};

}  // namespace ZQ
