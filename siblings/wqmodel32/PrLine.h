#pragma once
// A profile line of a swept-section surface: a segment of the section plane between two profile points (an
// MLine whose ends are PrPoints), swept along the axis; PrArc is the circular kind.
//
// Ends: GetEnd(int) counts from the start, 0 the start point P and 1 the end point Q; GetEnd(bool) is the
// strip's form, true for P. Both answer profile points.
#include "generation/Generation.h"

#include <deque>

#include "geometry2d/primitives/MLine.h"
#include "siblings/wqmodel32/AxiRecord.h"
#include "siblings/wqmodel32/PrElem.h"
#include "siblings/wqmodel32/PrPoint.h"

namespace ZQ {

class AFX_EXT_CLASS PrLine : public MLine, public PrElem {
    DECLARE_DYNAMIC(PrLine)
public:
    PrLine() = default;
    PrLine(PrPoint* p, PrPoint* q) : MLine(p, q) {}
    // The strip's closing element; the strip gives it its ends (eLineCreateNone is the only mode it uses).
    explicit PrLine(ELineCreate eMode) : MLine(eMode) {}
    ~PrLine() override = default;

    PrPoint* GetP() const { return static_cast<PrPoint*>(MLine::GetP()); }
    PrPoint* GetQ() const { return static_cast<PrPoint*>(MLine::GetQ()); }
    PrPoint* GetEnd(int nEnd) const { return nEnd == 0 ? GetP() : GetQ(); }
    PrPoint* GetEnd(bool bAtP) const { return bAtP ? GetP() : GetQ(); }

    // Whether the part of the surface this line sweeps over the link was modified at one of the sides of its
    // cell since t: side 1 is the end point's longitudinal curve, side 3 the start point's, sides 0 and 2 the
    // sections at the link's stations (the axis).
    virtual bool IsSideModified(int nLink, int nSide, DWORD t) const;
};

class AFX_EXT_CLASS PrArc : public PrLine {
    DECLARE_DYNAMIC(PrArc)
public:
    // A circular profile line of signed curvature (positive: counter-clockwise from P to Q).
    PrArc(PrPoint* p, PrPoint* q, double dCurvature) : PrLine(p, q), m_dCurvature(dCurvature) {}

    // Sizes the per-link arc records to the axis' links, new ones holding the arc's curvature; true.
    bool InitArc();

    double GetCurvature() const override { return m_dCurvature; }
    void SetCurvature(double dCurvature);
    bool IsStraight() const override { return m_dCurvature == 0.0; }
    double GetCentralAngle() const override;
    double GetLength() const override;
    void GetPoint(double t, Point2D& out) const override;
    void GetPoint(double t, double* xy) const override;

    // The per-link curvature records (curvature at the link's start and end).
    int GetRecordCount() const { return static_cast<int>(m_records.size()); }
    AxiRecord& GetRecord(int nLink);
    bool IsRadial() const { return m_bRadial; }
    void SetRadial(bool bRadial) { m_bRadial = bRadial; }

private:
    double m_dCurvature;
    std::deque<AxiRecord> m_records;
    bool m_bRadial = false;
};

}  // namespace ZQ
