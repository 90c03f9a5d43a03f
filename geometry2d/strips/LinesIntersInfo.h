#pragma once
// The record the intersection operations of line elements fill: up to two intersections (a line cuts an arc
// twice; an overlap of collinear operands is reported by its two ends) and the options that steer the
// computation. Callers raise the request flags of the inner records for what they need.
#include "generation/Generation.h"

#include "geometry2d/strips/LinesSingleIntersInfo.h"

namespace ZQ {

class AFX_EXT_CLASS LinesIntersInfo {
public:
    LinesIntersInfo() = default;
    LinesIntersInfo(MLine* a, MLine* b);
    explicit LinesIntersInfo(bool bPoint);
    // The record's own flags start at their defaults: only the inner records are copied.
    LinesIntersInfo(const LinesIntersInfo& other) { Copy(other); }
    LinesIntersInfo& operator=(const LinesIntersInfo& other);

    // The defaults of the record's own flags.
    void Construct();
    void AttachLine(unsigned char i, MLine* pLine);
    void AttachStrip(unsigned char i, MLineStrip* pStrip);
    // Both inner records; the record's own flags are not copied.
    void Copy(const LinesIntersInfo& other);
    // The bounding of operand 1 and the inner records' location requests.
    void CopyMin(const LinesIntersInfo& other);

    // Record i's locations on both operands; null unless record i asked for the location on operand 0.
    MLine::ELocn* GetLocn(int i);
    // Record i's point; null unless it was asked for.
    Point2D* GetPt(int i);
    // Both points into pPoints[0] and pPoints[1]; nothing for null.
    void GetPoints(Point2D* pPoints) const;
    // Whether record i's point counts on operand b, bounded as m_bSegment says.
    bool IsIntersection(int i, unsigned char b) const { return m_info[i].IsIntersection(b, m_bSegment[b]); }
    bool IsValid() const { return m_info[0].IsValid() && m_info[1].IsValid(); }
    void ResetResults(bool bAll);
    void SetHandleCollinear(bool b);
    void Swap();
    void UpdateState();

    LinesSingleIntersInfo m_info[2];
    // Operand i is bounded by its ends.
    bool m_bSegment[2] = {true, true};
    bool m_bHandleCollinear = false;
};

}  // namespace ZQ
