// Lengths, bounds and distances of a polyline.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/primitives/BiNear2DSet.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/strips/StripPosn.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

// --- Lengths and bounds ---

double MLineStrip::GetLength() const
{
    double dLength = 0.0;
    for (POSITION pos = GetHeadPosition(); pos;)
        dLength += GetNext(pos)->GetLength();
    return dLength;
}

// Gives how far a position can move along its element, ahead or back, before meeting the element's
// end. FindBifurcation takes the smaller of two such lengths as its next step, so neither of its
// positions passes a vertex unseen.
double MLineStrip::GetSegmentLength(StripPosn& posn, bool bAhead) const
{
    const MLine* e = posn.GetLine();
    if (!e)
        return zUndefined;
    // The parameter is read only after this update; a position that still has none counts as being
    // at the element's start.
    posn.UpdateParam();
    const double s = posn.IsParamSet() ? posn.m_dParam : 0.0;
    // At the start of an element nothing of it lies behind, so the length is that of the element
    // before. Returning s here would give about 0, a step on which FindBifurcation gives up.
    if (!bAhead && std::fabs(s) < zTolerance) {
        POSITION pos = posn.m_posElem;
        GetPrevEx(pos, true, true);
        return pos ? GetAt(pos)->GetLength() : zUndefined;
    }
    double dLength = e->GetLength();
    // An element of no length offers nothing to move along; the one GetNextEx finds stands in for
    // it.
    if (dLength < zTolerance) {
        POSITION pos = posn.m_posElem;
        GetNextEx(pos, true, true);
        if (!pos)
            return zUndefined;
        dLength = GetAt(pos)->GetLength();
    }
    // With a length of 10 and s at 3, 7 remain ahead and 3 behind.
    return bAhead ? dLength - s : s;
}

double MLineStrip::GetMaxVal(int nAxis) const
{
    // Empty means without elements: a strip holding only connectors ends here too.
    if (IsEmpty())
        return -kNoExtent;
    double d = -zUndefined;
    for (POSITION pos = GetHeadPosition(); pos;)
        d = std::max(d, GetNext(pos)->GetMaxVal(nAxis, nullptr));
    return d;
}

double MLineStrip::GetMinVal(int nAxis) const
{
    if (IsEmpty())
        return kNoExtent;
    double d = zUndefined;
    for (POSITION pos = GetHeadPosition(); pos;)
        d = std::min(d, GetNext(pos)->GetMinVal(nAxis, nullptr));
    return d;
}

// Writes six values, a minimum and maximum for each of three axes, so pOut must have room for all
// six. Elements are preferred to connectors as the source.
void MLineStrip::GetDimensions(double* pOut) const
{
    if (!IsEmpty()) {
        const double aOut[6] = {GetMinVal(0), GetMaxVal(0), GetMinVal(1), GetMaxVal(1), -1.0, 1.0};
        std::copy(aOut, aOut + 6, pOut);
        return;
    }
    if (m_connectors.GetCount() == 1) {
        const Point2D* p = m_connectors.GetHead();
        const double aOut[6] = {p->m_x, p->m_x, p->m_y, p->m_y, -1.0, 1.0};
        std::copy(aOut, aOut + 6, pOut);
        return;
    }
    // With nothing to bound, the result is a unit box, not an inverted range.
    if (m_connectors.IsEmpty()) {
        const double aOut[6] = {0.0, 1.0, 0.0, 1.0, 0.0, 1.0};
        std::copy(aOut, aOut + 6, pOut);
        return;
    }
    RangeR12D box;
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        const Point2D* p = m_connectors.GetNext(pos);
        // Points marked infinite would stretch the box beyond the real ones.
        if (!p->m_bInfinite)
            box.Include(p);
    }
    const double aOut[6] = {box[0].GetMin(), box[0].GetMax(), box[1].GetMin(), box[1].GetMax(), 0.0, 0.0};
    std::copy(aOut, aOut + 6, pOut);
}

// The third pair is dropped. A strip with nothing in it gives 0 to 1 on both axes, as
// GetDimensions does.
void MLineStrip::GetDims(RangeR12D& range) const
{
    double d[6];
    GetDimensions(d);
    range[0].Set(d[0], d[1]);
    range[1].Set(d[2], d[3]);
}

// Looks at the vertices alone, so the bulge of an arc beyond its ends does not count, and a strip
// without connectors gives the no-extent value.
double MLineStrip::GetExtrPointCoord(int nAxis, bool bMax) const
{
    if (m_connectors.IsEmpty())
        return bMax ? -kNoExtent : kNoExtent;
    double d = bMax ? -zUndefined : zUndefined;
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        const double v = m_connectors.GetNext(pos)->Get(nAxis);
        d = bMax ? std::max(d, v) : std::min(d, v);
    }
    return d;
}

void MLineStrip::GetZRange(RangeR1& range) const
{
    range.SetEmpty();
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        // Points for which GetEx returns null are passed over; if that is all of them, the range
        // stays empty.
        if (const Point2DEx* pLayer = Point2DEx::GetEx(m_connectors.GetNext(pos), false))
            range.Include(pLayer->m_fElevation);
    }
}

void MLineStrip::GetAnyInternalPoint(Point2D& out) const
{
    // Without elements, out keeps what the caller had in it.
    if (!IsEmpty())
        GetHead()->GetNearPoint(0.5, kInternalOffset, out);
}

// --- Distances ---

double MLineStrip::Dist(const Point2D& pt, Point2D* pNearest) const
{
    // A point strip has no elements for the loop to visit; without these lines the result would
    // stay kNotMeasured.
    MakeQueryLines();
    double dBest = kNotMeasured;
    for (POSITION pos = GetHeadPosition(); pos;) {
        Point2D foot;
        const double d = GetNext(pos)->DistSegm(pt, &foot);
        // A later element must be nearer by more than the tolerance, so ties stay with the earlier
        // one: of distances 5, 3 and 3 the second wins. A foot on a shared vertex is thus reported
        // once, steadily.
        if (d < dBest - zTolerance) {
            dBest = d;
            if (pNearest)
                *pNearest = foot;
        }
    }
    return dBest;
}

double MLineStrip::Dist2(const Point2D& pt, Point2D* pNearest) const
{
    MakeQueryLines();
    double dBest = kNotMeasured;
    for (POSITION pos = GetHeadPosition(); pos;) {
        Point2D foot;
        const double d = GetNext(pos)->Dist(pt, &foot, false);
        if (d < dBest - zTolerance) {
            dBest = d;
            if (pNearest)
                *pNearest = foot;
        }
    }
    return dBest;
}

double MLineStrip::DistPt(const Point2D& pt, StripPosnBase* pPosn) const
{
    if (pPosn)
        pPosn->Reset();
    // A single point makes no element, so the index is -1 and the point itself is the nearest
    // place.
    if (IsEmpty() && m_connectors.GetCount() == 1) {
        const Point2D* p = m_connectors.GetHead();
        if (pPosn) {
            pPosn->m_nIndex = -1;
            pPosn->SetPoint(*p);
        }
        return pt.Dist(p);
    }
    MakeQueryLines();
    double dBest = kNotMeasured;
    int nIndex = 0;
    for (POSITION pos = GetHeadPosition(); pos; ++nIndex) {
        const POSITION here = pos;
        Point2D foot;
        const double d = GetNext(pos)->DistSegm(pt, &foot);
        if (d < dBest - zTolerance) {
            dBest = d;
            if (pPosn) {
                pPosn->m_posElem = here;
                pPosn->m_nIndex = nIndex;
                pPosn->SetPoint(foot);
            }
        }
    }
    return dBest;
}

// Hands out the strip's own connector, not a copy, or null if there is none.
double MLineStrip::DistPtArray(const Point2D& pt, Point2D** ppNearest) const
{
    if (ppNearest)
        *ppNearest = nullptr;
    double dBest = kNotMeasured;
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        Point2D* c = m_connectors.GetNext(pos);
        const double d = pt.Dist(c);
        if (d < dBest - zTolerance) {
            dBest = d;
            if (ppNearest)
                *ppNearest = c;
        }
    }
    return dBest;
}

// Compares vertices with vertices, at a cost of the product of the two counts. Points (0,0) and
// (10,0) against (5,1) give about 5.1, although the segment between them passes at 1.
double MLineStrip::DistPtArray(const MLineStrip& other, Point2D** ppMine, Point2D** ppTheirs) const
{
    double dBest = kNotMeasured;
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        Point2D* c = m_connectors.GetNext(pos);
        Point2D* pTheirs = nullptr;
        const double d = other.DistPtArray(*c, &pTheirs);
        if (d < dBest - zTolerance) {
            dBest = d;
            if (ppMine)
                *ppMine = c;
            if (ppTheirs)
                *ppTheirs = pTheirs;
        }
    }
    return dBest;
}

double MLineStrip::Dist(const MLine& line, BiNear2DSet* pPair) const
{
    MakeQueryLines();
    double dBest = kNotMeasured;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const double d = GetNext(pos)->GetDist(line, pPair);
        // A negative result from GetDist is not taken as a distance; letting it through would beat
        // every real one.
        if (d >= 0.0 && d < dBest - zTolerance)
            dBest = d;
    }
    return dBest;
}

// Returns -1 for any location but outside, which includes an undefined one, as for open strips.
// Strips that touch only from outside still count as outside and are measured.
double MLineStrip::Dist(MLineStrip& other, BiNear2DSet* pPair)
{
    Point2D* pCommon = pPair && pPair->m_bCommonPoint ? &pPair->m_pt[0] : nullptr;
    // The true keeps lines made for point strips: the loop below walks the other strip's elements,
    // and the distance to a line makes lines for this strip only.
    if (GetStripLocation(other, true, pCommon) != eLocnStripOutside) {
        if (pCommon)
            pPair->m_pt[1] = pPair->m_pt[0];
        return -1.0;
    }
    double dBest = kNotMeasured;
    for (POSITION pos = other.GetHeadPosition(); pos;) {
        const double d = Dist(*other.GetNext(pos), pPair);
        if (d < dBest - zTolerance)
            dBest = d;
    }
    return dBest;
}

// Stops at the first element near enough, and one at exactly d is not closer. No lines are made
// here, so a strip of points alone gives false.
bool MLineStrip::IsCloserThan(const MLine& line, double d) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const double dElem = GetNext(pos)->GetDist(line, nullptr);
        if (dElem >= 0.0 && dElem < d - zTolerance)
            return true;
    }
    return false;
}

}  // namespace ZQ
