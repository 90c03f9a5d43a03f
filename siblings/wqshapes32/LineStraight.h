/*
 * Keeps its two end points by value and computes the length from them on each call, so there is no
 * cached state to keep in step.
 */
#pragma once
// A straight segment of 3D space from A to B.
#include "generation/Generation.h"

#include "siblings/wqshapes32/Line.h"

namespace ZQ {

class AFX_EXT_CLASS LineStraight : public Line {
    DECLARE_DYNAMIC(LineStraight)
public:
    LineStraight(const SMat& a, const SMat& b) : m_a(a), m_b(b) {}

    int GetClass() const override { return eClassStraight; }
    int GetGeomType() const override { return eGeomStraight; }
    double GetLength() const override { return m_a.Dist(m_b); }
    void GetPoint(double t, SMat& out) const override;
    bool GetTangent(double t, SMat& out) const override;
    using Line::GetTangent;
    double GetCharacteristicSize() const override { return GetLength(); }
    // The copy is a new heap object with its own end points, independent of this segment's
    // lifetime.
    Line* Clone() const override { return new LineStraight(m_a, m_b); }

private:
    SMat m_a;
    SMat m_b;
};

}  // namespace ZQ
