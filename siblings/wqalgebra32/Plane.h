#pragma once
// A plane of 3D space: the points p with n . p = d for a unit normal n. The side the normal points to is the
// plane's positive side.
#include "generation/Generation.h"

#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class AFX_EXT_CLASS Plane {
public:
    // The plane z = 0 with normal +z.
    Plane() = default;
    // Through the origin with the normal (a, b, c), normalised; a zero normal gives the default plane.
    Plane(double a, double b, double c);
    // Through the point with the normal, normalised; a zero normal gives the plane z = p.z.
    Plane(const SMat& point, const SMat& normal);

    const SMat& GetNormal() const { return m_normal; }
    double GetD() const { return m_d; }
    // Signed distance: positive on the side the normal points to.
    double Dist(const SMat& p) const { return m_normal.ProdScalar(p) - m_d; }
    // The foot of the perpendicular from p.
    SMat Project(const SMat& p) const { return p - m_normal * Dist(p); }

private:
    SMat m_normal{0.0, 0.0, 1.0};
    double m_d = 0.0;
};

}  // namespace ZQ
