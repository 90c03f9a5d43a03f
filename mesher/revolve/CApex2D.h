#pragma once
// A connector of a revolved profile as its stacks see it: the shared profile point and the normals the two
// stacks meeting there use. A singular apex (a corner of the profile) keeps the incoming normal (normal 0, the
// end of the element ending here) apart from the outgoing one (normal 1); a smooth apex has one shared normal,
// normal 0. Owned by the revolved profile strip; the point is the profile's.
#include "generation/Generation.h"

#include "geometry2d/primitives/Elemt.h"

namespace ZQ {

class Point2D;

class CApex2D : public Elemt {
    DECLARE_DYNAMIC(CApex2D)
public:
    // Singular, zero normals.
    explicit CApex2D(Point2D* pPoint = nullptr) : m_pPoint(pPoint) {}
    CApex2D(const CApex2D&) = default;
    CApex2D& operator=(const CApex2D&) = default;
    ~CApex2D() override = default;

    bool IsSingular() const { return m_bSingular; }
    void SetSingular(bool bSingular) { m_bSingular = bSingular; }
    Point2D* GetPoint() const { return m_pPoint; }
    void SetPoint(Point2D* pPoint) { m_pPoint = pPoint; }
    // Normal 0 or 1 (any other index reads normal 1).
    const double* GetNormal(int i) const { return i == 0 ? m_normal0 : m_normal1; }
    void SetNormal(int i, double x, double y);
    // The normal a stack uses at its start (bStart) or end: the outgoing normal of a singular apex, else the
    // shared one.
    const double* GetStackNormal(bool bStart) const { return bStart && m_bSingular ? m_normal1 : m_normal0; }

    bool m_bSingular = true;
    Point2D* m_pPoint = nullptr;
    double m_normal0[2] = {0.0, 0.0};
    double m_normal1[2] = {0.0, 0.0};
};

}  // namespace ZQ
