#pragma once
// The part of another curve between two of its parameters, re-parametrised from 0. The piece owns a copy of
// the curve it cuts.
#include "generation/Generation.h"

#include <memory>

#include "siblings/wqshapes32/Line.h"

namespace ZQ {

class AFX_EXT_CLASS LinePiece : public Line {
    DECLARE_DYNAMIC(LinePiece)
public:
    // Takes over pLine; the range [a, b] is clamped into the curve's.
    LinePiece(Line* pLine, double a, double b);

    int GetGeomType() const override { return eGeomCurve; }
    double GetLength() const override { return m_dB - m_dA; }
    void GetPoint(double t, SMat& out) const override;
    bool GetTangent(double t, SMat& out) const override;
    using Line::GetTangent;
    Line* Clone() const override;

private:
    std::unique_ptr<Line> m_pLine;
    double m_dA;
    double m_dB;
};

}  // namespace ZQ
