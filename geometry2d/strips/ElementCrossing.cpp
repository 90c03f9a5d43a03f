#include "generation/Generation.h"

#include "geometry2d/strips/ElementCrossing.h"

#include <cmath>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/LinesIntersInfo.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

namespace {

// The stretch of e that the collinear line covers, as natural parameters of e; false when they share nothing.
bool GetOverlap(const MLine& e, const MLine& line, bool bBounded, RangeR1& r)
{
    if (!bBounded) {
        r.Set(0.0, e.GetLength());
        return true;
    }
    if (e.IsStraight() && line.IsStraight())
        return e.MLine::GetCollinearRange(line, r);
    return e.GetCollinearRange(line, r);
}

// How far the ends of e lie from the carrier of the straight line; false for a line without direction.
bool GetEndOffsets(const MLine& e, const MLine& line, double& dOffP, double& dOffQ)
{
    Point2D d;
    if (!line.GetDir(d, true))
        return false;
    const auto offCarrier = [&](const Point2D* p) {
        return std::fabs(d.m_x * (p->m_y - line.P->m_y) - d.m_y * (p->m_x - line.P->m_x));
    };
    dOffP = offCarrier(e.P);
    dOffQ = offCarrier(e.Q);
    return true;
}

// A crossing of two straight elements moved to the end of e that lies on the line (FindEndOnCarrier): the walk
// meets that end on the next element too, and must see one vertex there.
void MoveToEndOnCarrier(const MLine& e, const MLine& line, bool bBounded, LinesSingleIntersInfo& r)
{
    if (r.m_eLocn[0] == MLine::eLocnAtP || r.m_eLocn[0] == MLine::eLocnAtQ)
        return;
    const MLine::ELocn eEnd = ElementCrossing::FindEndOnCarrier(e, line, r.m_point);
    if (eEnd == MLine::eLocnUndef)
        return;
    const Point2D& end = eEnd == MLine::eLocnAtP ? *e.P : *e.Q;
    r.m_point.m_x = end.m_x;
    r.m_point.m_y = end.m_y;
    r.m_eLocn[0] = eEnd;
    r.m_dParam[0] = LinesSingleIntersInfo::kUnsetParam;
    r.m_dParam[1] = line.GetNatParam(end);
    if (r.m_bLocn[1]) {
        r.m_eLocn[1] = bBounded ? line.GetPointLocation(end, MLine::GetCrossingTolerance(e, line))
                                : line.ParamToLocation(r.m_dParam[1]);
    }
    r.UpdateState();
}

// Where the tolerance of a crossing is the rounding of the coordinates, a straight e whose ends both lie on the
// straight line's carrier within it runs along the line, though the rounding turns its direction by more than the
// parallel tolerance: an element short against the rounding of the ends' magnitude.
bool IsAlongWithinRounding(const MLine& e, const MLine& line)
{
    const double dTol = MLine::GetCrossingTolerance(e, line);
    double dOffP = 0.0;
    double dOffQ = 0.0;
    return dTol > zTolerance && GetEndOffsets(e, line, dOffP, dOffQ) && dOffP <= dTol && dOffQ <= dTol;
}

}  // namespace

MLine::ELocn ElementCrossing::FindEndOnCarrier(const MLine& e, const MLine& line, const Point2D& crossing)
{
    const double dTol = MLine::GetCrossingTolerance(e, line);
    double dOffP = 0.0;
    double dOffQ = 0.0;
    if (!GetEndOffsets(e, line, dOffP, dOffQ) || (dOffP > dTol && dOffQ > dTol))
        return MLine::eLocnUndef;
    // Both ends on it make the elements nearly collinear: the end nearer the crossing.
    const bool bAtP = dOffQ > dTol || (dOffP <= dTol && crossing.DistSquare(*e.P) <= crossing.DistSquare(*e.Q));
    return bAtP ? MLine::eLocnAtP : MLine::eLocnAtQ;
}

int ElementCrossing::Intersect(const MLine& e, const MLine& line, LinesIntersInfo& info)
{
    // The element is bounded whatever the caller asked: the locations on it decide.
    const bool bSaved[2] = {info.m_info[0].m_bLocn[0], info.m_info[1].m_bLocn[0]};
    info.m_info[0].m_bLocn[0] = info.m_info[1].m_bLocn[0] = true;
    int n = MArc::IntersectAny(e, line, info);
    info.m_info[0].m_bLocn[0] = bSaved[0];
    info.m_info[1].m_bLocn[0] = bSaved[1];
    const bool bStraight = e.IsStraight() && line.IsStraight();
    if (bStraight && n <= 2 && IsAlongWithinRounding(e, line))
        n = MLine::kCollinear;
    if (n == 0)
        return 0;
    if (n > 2) {
        RangeR1 overlap;
        if (!GetOverlap(e, line, info.m_bSegment[1], overlap) || overlap.IsEmptyInterval())
            return 0;
        if (!info.m_bHandleCollinear)
            return n;
        // The ends of the overlap lie on both within the tolerance of points computed from them.
        const double dTol = MArc::GetCrossingToleranceAny(e, line);
        for (int i = 0; i < 2; ++i) {
            LinesSingleIntersInfo& r = info.m_info[i];
            r.m_bPoint = true;
            r.m_dParam[0] = overlap.GetLimit(i);
            e.GetPointNatural(r.m_dParam[0], r.m_point);
            r.m_eLocn[0] = e.GetPointLocation(r.m_point, dTol);
            if (r.m_bLocn[1])
                r.m_eLocn[1] = info.m_bSegment[1] ? line.GetPointLocation(r.m_point, dTol) : MLine::eLocnInside;
            r.m_dParam[1] = LinesSingleIntersInfo::kUnsetParam;
        }
        info.m_info[0].m_posn[0].m_eLocn2Other = info.m_info[1].m_eLocn[1];
        info.UpdateState();
        // Collinear elements that meet end to end touch at one point.
        return overlap.GetLength() < zTolerance ? 1 : n;
    }
    if (n == 1 && bStraight)
        MoveToEndOnCarrier(e, line, info.m_bSegment[1], info.m_info[0]);
    // The carrier crossing places a crossing at the line's end only as exactly as it computes: the line's own
    // location test gives its ends their tolerance.
    if (info.m_bSegment[1]) {
        for (int i = 0; i < n; ++i) {
            LinesSingleIntersInfo& r = info.m_info[i];
            if (r.m_bLocn[1] && r.m_eLocn[1] >= MLine::eLocnBeforeP)
                r.m_eLocn[1] = line.GetPointLocation(r.m_point, MLine::GetCrossingTolerance(e, line));
        }
    }
    const bool bLastInside = info.IsIntersection(n - 1, 0);
    if (n == 1)
        return bLastInside ? 1 : 0;
    if (info.IsIntersection(0, 0))
        return bLastInside ? 2 : 1;
    if (!bLastInside)
        return 0;
    TakeSecond(info);
    return 1;
}

void ElementCrossing::TakeSecond(LinesIntersInfo& info)
{
    // Not CopyResults: that would also carry the second record's strip position, whose element index is not the
    // walk's.
    LinesSingleIntersInfo& r0 = info.m_info[0];
    const LinesSingleIntersInfo& r1 = info.m_info[1];
    r0.m_point = r1.m_point;
    for (int i = 0; i < 2; ++i) {
        r0.m_eLocn[i] = r1.m_eLocn[i];
        r0.m_dParam[i] = r1.m_dParam[i];
    }
    r0.UpdateState();
}

TangentLine::TangentLine(const MLine& line, const Point2D& at) : m_tangent(&m_p, &m_q)
{
    if (line.IsStraight()) {
        m_pLine = &line;
        return;
    }
    Point2D d;
    MArc::GetTangentAt(line, at, d);
    m_p = at;
    m_q = at + d;
}

}  // namespace ZQ
