/*
 * Keeps a list of ranges that is filled either with the limits of a point's two coordinates or
 * with the pieces of an angular intersection. Each filling replaces the previous content, so
 * indices and references taken earlier no longer hold.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/RangeMulti.h"

#include "platform/afx/CException.h"

namespace ZQ {

namespace {
constexpr int kCoordinateCount = 2;
}  // namespace

RangeMulti::RangeMulti() { RangeMulti::Reset(); }

void RangeMulti::Reset()
{
    Range full;
    full.SetFull();
    m_aRanges.assign(kCoordinateCount, full);
}

void RangeMulti::SetFullAngle()
{
    Range radius(0.0, zUndefined);
    Range angle;
    angle.SetScalarType(Range::eScalarAngular);
    // The type must be set first, because SetFull chooses between unlimited limits and a whole
    // turn by it.
    angle.SetFull();
    m_aRanges = {radius, angle};
}

Range& RangeMulti::operator[](int i)
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    return m_aRanges[i];
}

const Range& RangeMulti::operator[](int i) const
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    return m_aRanges[i];
}

int RangeMulti::IntersectS1(const RangeS1& a, const RangeS1& b)
{
    RangeS1 aPieces[2];
    const int n = RangeS1::Intersect(a, b, aPieces);
    m_aRanges.clear();
    // The pieces are in radians, which is how a new Range reads its limits.
    for (int i = 0; i < n; ++i)
        m_aRanges.emplace_back(aPieces[i].GetA(), aPieces[i].GetB(), Range::eScalarAngular);
    return n;
}

int RangeMulti::FindRange(double x, double dTolerance) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_aRanges[i].In(x, dTolerance))
            return i;
    }
    return -1;
}

}  // namespace ZQ
