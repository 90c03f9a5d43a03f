#pragma once
// A pipe (geometry "Pipe"): a tube of radius R swept along an axis curve of the shapes library (owned),
// possibly hollow (an inner radius), solid, with covered ends, and with a gap: a range of axis parameters left
// out.
#include "generation/Generation.h"

#include <memory>
#include <optional>

#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqmodel32/SurfaceGeometry.h"

namespace ZQ {

class Line;

class AFX_EXT_CLASS PipeGeometry : public SurfaceGeometry {
    DECLARE_DYNAMIC(PipeGeometry)
public:
    static constexpr const char* kType = "Pipe";

    PipeGeometry();
    // Takes over the axis.
    PipeGeometry(Line* pAxis, double dRadius);
    ~PipeGeometry() override;

    CString GetGeometryType() const override { return kType; }
    // The axis' box grown by the radius.
    bool GetDims(Box& box) const override;
    bool IsEmpty() const override { return !m_pLine; }
    // The axis initialises.
    bool Init(bool bForce) override;

    Line* GetLine() const { return m_pLine.get(); }
    // Takes over the axis (the old one deleted); stamps the geometry.
    void SetLine(Line* pLine);
    double GetR() const { return m_dRadius; }
    void SetR(double dRadius);
    double GetInnerRadius() const { return m_dInnerRadius; }
    void SetInnerRadius(double dRadius);
    bool IsSolid() const { return m_bSolid; }
    void SetSolid(bool bSolid);
    // The gap: a range of axis parameters left out; null when there is none.
    const RangeR1* GetGap() const { return m_gap ? &*m_gap : nullptr; }
    // A copy of the range; null clears the gap.
    void SetGap(const RangeR1* pGap);

    // The piece becomes this pipe over the parameter range of the axis (its axis the piece of this one's,
    // re-parametrised from 0), with the same radii, solidity and covers and without a gap. False, the piece
    // unchanged, without an axis or for an empty range.
    bool GetPiece(const RangeR1& range, PipeGeometry& piece) const;

private:
    std::unique_ptr<Line> m_pLine;
    double m_dRadius = 1.0;
    double m_dInnerRadius = 0.0;
    bool m_bSolid = false;
    std::optional<RangeR1> m_gap;
};

}  // namespace ZQ
