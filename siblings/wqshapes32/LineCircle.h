#pragma once
// A circle of radius r about the origin in the xy plane, run counter-clockwise from (r, 0, 0); parameters are
// arc lengths over [0, 2 pi r].
#include "generation/Generation.h"

#include "siblings/wqshapes32/Line.h"

namespace ZQ {

class AFX_EXT_CLASS LineCircle : public Line {
    DECLARE_DYNAMIC(LineCircle)
public:
    explicit LineCircle(double dRadius) : m_dRadius(dRadius) {}

    int GetClass() const override { return eClassCircle; }
    double GetLength() const override;
    bool IsClosed() const override { return true; }
    void GetPoint(double t, SMat& out) const override;
    bool GetTangent(double t, SMat& out) const override;
    using Line::GetTangent;
    // The diameter.
    double GetCharacteristicSize() const override { return 2.0 * m_dRadius; }
    Line* Clone() const override { return new LineCircle(m_dRadius); }

    double GetRadius() const { return m_dRadius; }

private:
    double m_dRadius;
};

}  // namespace ZQ
