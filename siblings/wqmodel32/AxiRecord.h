#pragma once
// An axial record of a profile point: over one link of the axis, how far the point is displaced in one
// coordinate of the section (x or y), at the link's first station (start) and at its second (end); linear in
// between. A profile point keeps two arrays of them, one per coordinate, one record per link; a longitudinal
// curve is bound to its link by holding the point's two records of that link, and binding stamps each record
// with the link.
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"

namespace ZQ {

class PrPoint;

class AFX_EXT_CLASS AxiRecord {
public:
    double GetValue(double r) const { return m_dStart + r * (m_dEnd - m_dStart); }

    double m_dStart = 0.0;
    double m_dEnd = 0.0;
    int m_nLink = -1;
    PrPoint* m_pOwner = nullptr;
};

}  // namespace ZQ
