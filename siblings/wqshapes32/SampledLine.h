#pragma once
// A curve given by a table of points, the polyline through them parametrised by arc length. Its tangent at a
// table point is the direction from the point before to the point after (one-sided at the ends).
#include "generation/Generation.h"

#include <vector>

#include "siblings/wqshapes32/Line.h"

namespace ZQ {

class AFX_EXT_CLASS SampledLine : public Line {
    DECLARE_DYNAMIC(SampledLine)
public:
    explicit SampledLine(std::vector<SMat> points);

    int GetClass() const override { return eClassSampled; }
    int GetGeomType() const override { return eGeomTable; }
    double GetLength() const override { return m_lengths.empty() ? 0.0 : m_lengths.back(); }
    void GetPoint(double t, SMat& out) const override;
    Line* Clone() const override { return new SampledLine(m_points); }

    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    // Pieces between consecutive table points.
    int GetSegmentCount() const { return std::max(GetPointCount() - 1, 0); }
    // Table point i; an index outside the table raises the invalid-argument exception.
    void GetTablePoint(int i, SMat& out) const;
    // The unit tangent at table point i; false without a direction there (or outside the table).
    bool GetTableTangent(int i, SMat& out) const;
    // Places the circle at table point i across the curve; false, unchanged, without a tangent.
    bool GetTableTangent(int i, Circle& circle) const;

protected:
    std::vector<SMat> m_points;
    std::vector<double> m_lengths;
};

}  // namespace ZQ
