#pragma once
// A polyline of 3D space, open or closed (a closed one runs on from its last point back to its first),
// parametrised by arc length. It proposes its corners for sampling, so that samples keep its kinks.
#include "generation/Generation.h"

#include <vector>

#include "siblings/wqshapes32/Line.h"

namespace ZQ {

class AFX_EXT_CLASS LinePolyline : public Line {
    DECLARE_DYNAMIC(LinePolyline)
public:
    LinePolyline(std::vector<SMat> points, bool bClosed);

    int GetClass() const override { return eClassPolyline; }
    double GetLength() const override { return m_lengths.empty() ? 0.0 : m_lengths.back(); }
    bool IsClosed() const override { return m_bClosed; }
    void GetPoint(double t, SMat& out) const override;
    // The direction of the piece that holds t (at a corner: of the piece that starts there).
    bool GetTangent(double t, SMat& out) const override;
    using Line::GetTangent;
    // Every corner, and points between them no farther apart than the step; a closed polyline does not repeat
    // its start at the end.
    int GetSamplingArray(double dStep, std::vector<double>& params) const override;
    Line* Clone() const override { return new LinePolyline(m_points, m_bClosed); }

    int GetPointCount() const { return static_cast<int>(m_points.size()); }

private:
    // The index of the piece that holds t.
    int FindPiece(double t) const;
    const SMat& PieceEnd(int i) const { return m_points[(i + 1) % m_points.size()]; }

    std::vector<SMat> m_points;
    bool m_bClosed;
    // The arc length at the start of each piece, and the total at the end.
    std::vector<double> m_lengths;
};

}  // namespace ZQ
