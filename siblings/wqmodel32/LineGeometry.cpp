/*
 * Wraps an owned curve as model geometry and measures its box by sampling points along its length.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/LineGeometry.h"

#include "siblings/wqorb32/Box.h"
#include "siblings/wqshapes32/Line.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(LineGeometry, Geometry)

LineGeometry::LineGeometry() = default;

LineGeometry::LineGeometry(Line* pLine) : m_pLine(pLine) {}

LineGeometry::~LineGeometry() = default;

bool LineGeometry::GetDims(Box& box) const
{
    // The negated comparison turns away a NaN length as well as an unlimited one, neither of which
    // can be sampled.
    if (!m_pLine || !(m_pLine->GetNormalisedStripLength() < zUnlimited))
        return false;
    constexpr int kSamples = 64;
    const double L = m_pLine->GetNormalisedStripLength();
    // Takes 65 points, both ends included.
    for (int i = 0; i <= kSamples; ++i) {
        SMat p;
        m_pLine->GetPoint(L * i / kSamples, p);
        box.Include(p);
    }
    return true;
}

void LineGeometry::SetLine(Line* pLine)
{
    m_pLine.reset(pLine);
    SetModifiedNow();
}

}  // namespace ZQ
