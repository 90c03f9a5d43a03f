// Changing a segment: moves of the whole or of one end with an outcome code and undo states in the end points,
// splits at a parameter, a point or a set of ranges, and the network node layers that splitting keeps
// consistent.
#include "generation/Generation.h"

#include <cmath>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "platform/afx/collections/CPtrList.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/SetR1.h"

namespace ZQ {

namespace {
// The elevation of a point's node layer; 0 without one.
float Elevation(Point2D* pPoint)
{
    const Point2DEx* pLayer = Point2DEx::GetEx(pPoint, false);
    return pLayer ? pLayer->m_fElevation : 0.0f;
}

// The end moves to the coordinates, keeping its own mark and form flags.
void MoveEndTo(Point2D& end, const Point2D& to) { end.Set(to.m_x, to.m_y); }
}  // namespace

bool MLine::ModifyBy(const Point2D& v, bool bPush)
{
#if ZQ_LEGACY
    // An end whose flag is set was moved earlier in the same operation (a connector shared with a line moved
    // before): it moves once.
    bool bMoved = false;
    for (Point2D* pEnd : {P, Q}) {
        if (pEnd->IsModified())
            continue;
        if (bPush)
            pEnd->Push();
        *pEnd += v;
        pEnd->SetModifiedFlag(true);
        bMoved = true;
    }
    if (bMoved)
        SetModifiedFlag(true);
    return bMoved;
#else
    for (Point2D* pEnd : {P, Q}) {
        // The undo state has to be taken before the move, or it would hold the new place.
        if (bPush)
            pEnd->Push();
        *pEnd += v;
        pEnd->SetModifiedNow();
    }
    SetModifiedNow();
    return true;
#endif
}

EModsResult MLine::Modify(const Point2D& to, const Point2D& from)
{
    // The displacement is to - from: dragging from (1, 1) to (4, 3) moves both ends by (3, 2).
    ModifyBy(to - from, true);
    return eModsChanged;
}

EModsResult MLine::Modify(double dx, double dy) { return Modify(Point2D(dx, dy), Point2D(0.0, 0.0)); }

EModsResult MLine::Modify(const Point2D& through, bool bPush)
{
    // Shifts the segment parallel to itself until its carrier passes through the point. For a
    // segment on y = 0 and the point (3, 5) the foot is (3, 0), so both ends move by (0, 5).
    Point2D foot;
    FindPtToLineProjection(through, &foot);
    const Point2D v = through - foot;
    // Already on the carrier: no undo state is pushed, even when asked for.
    if (v.Norm() < zTolerance)
        return eModsNone;
    ModifyBy(v, bPush);
    return eModsChanged;
}

void MLine::Translate(double dx, double dy)
{
    const Point2D v(dx, dy);
    *P += v;
    *Q += v;
}

void MLine::PushAll()
{
    // A connector shared by two segments gets a push from each of them.
    P->Push();
    Q->Push();
    Push();
}

void MLine::PopAll()
{
    P->Pop();
    Q->Pop();
    Pop();
}

EModsResult MLine::ModifyEnd(bool bAtP, const Point2D& pt, bool bPush)
{
    Point2D* pEnd = GetEnd(bAtP);
    if (!pEnd)
        return eModsNotPossible;
    return pEnd->Copy(pt, bPush) ? eModsChanged : eModsNone;
}

EModsResult MLine::ModifyEnd2(bool bAtP, const Point2D& pt, bool bPush)
{
    auto* pArc = dynamic_cast<MArc*>(this);
    // A curved arc takes its own route, which keeps the curvature; an arc that is straight is
    // handled like a line.
    if (pArc && !pArc->IsStraight())
        return pArc->ModifyEndKeepCurv(bAtP, pt, bPush);
    return ModifyEnd(bAtP, pt, bPush);
}

void MLine::ModifyEndPosition(unsigned char nEnd, double s)
{
    // The end keeps its mark and form; only its place changes.
    Point2D pt(*GetEnd2(nEnd));
    GetPointNatural(s, pt);
    ModifyEnd(nEnd == 0, pt, false);
}

void MLine::ModifyEndPositionRatio(unsigned char nEnd, double t)
{
    // Here t is a fraction of the length: on a segment of length 10, t = 0.5 is the place s = 5
    // gives in ModifyEndPosition.
    Point2D pt(*GetEnd2(nEnd));
    GetPoint(t, pt);
    ModifyEnd(nEnd == 0, pt, false);
}

// P stays, and the length of v becomes the segment's length.
void MLine::SetDir(const Point2D& v) { MoveEndTo(*Q, *P + v); }

void MLine::SetLength(double dLength, bool bMoveQ, bool bPush)
{
    Point2D d;
    GetDir(d, true);
    d *= dLength;
    Point2D& moving = bMoveQ ? *Q : *P;
    if (bPush)
        moving.Push();
    // With P (0, 0), Q (10, 0) and length 4, either Q moves to (4, 0) or P moves to (6, 0).
    MoveEndTo(moving, bMoveQ ? *P + d : *Q - d);
}

void MLine::SetLengthSymm(double dLength)
{
    Point2D h;
    GetDir(h, true);
    h *= 0.5 * dLength;
    Point2D m;
    GetPoint(0.5, m);
    // Direction and middle are both found before an end moves, as they depend on the ends. From
    // (0, 0) to (10, 0) with length 4, the middle (5, 0) stays and the ends become (3, 0) and (7,
    // 0).
    MoveEndTo(*P, m - h);
    MoveEndTo(*Q, m + h);
}

bool MLine::Localize(double x0, double x1)
{
    const double y0 = GetValAt(x0);
    const double y1 = GetValAt(x1);
    // Both values are computed before either end is set, so a failure leaves the segment as it
    // was.
    if (y0 == zUndefined || y1 == zUndefined)
        return false;
    P->Set(x0, y0);
    Q->Set(x1, y1);
    return true;
}

void MLine::MakeInfinite(unsigned char nEnd)
{
    Point2D* pEnd = GetEnd2(nEnd);
    Point2D d;
    // An end that is already infinite holds a direction instead of a place, so no new direction
    // may be derived from it.
    if (pEnd->m_bInfinite || !GetDir(d, true))
        return;
    // The direction runs from P to Q; at P it is turned round to point outwards.
    if (nEnd == 0)
        d.SwapDirection();
    Point2D direction(*pEnd);
    direction.m_x = d.m_x;
    direction.m_y = d.m_y;
    direction.m_bInfinite = true;
    pEnd->Copy(direction, false);
}

void MLine::Reverse(bool bWithSides)
{
    SwapEnds();
    // Reversal exchanges left and right, so the side polygons must follow. A data word other than
    // 0 is taken for a layer's address without a check.
    if (bWithSides && m_nData != 0)
        MLineEx::GetEx(this)->SwapSides();
}

bool MLine::UpdateModifiedFlags()
{
#if ZQ_LEGACY
    if (P->IsModified() || Q->IsModified())
        SetModifiedFlag(true);
    return IsModified();
#endif
    // Two separate statements, so that a change found at P does not keep Q's time from being taken
    // over.
    const bool bByP = UpdateModified(P->GetTimeModified());
    const bool bByQ = UpdateModified(Q->GetTimeModified());
    return bByP || bByQ;
}

DWORD MLine::UpdateTimeModified()
{
    UpdateModifiedFlags();
    return GetTimeModified();
}

MLine* MLine::BreakAt(double t)
{
    Point2D pt;
    GetPoint(t, pt);
    return BreakAtPoint(pt);
}

MLine* MLine::BreakAtPoint(const Point2D& pt)
{
    // A segment that owns its ends cannot share a connector with the new piece.
    if (m_bOwnsEnds)
        return nullptr;
    auto* pNext = static_cast<MLine*>(Create(eLineCreateP));
    pNext->Copy(this, eLineCreateQ);
    // From here both pieces share one connector, so placing Q also places the start of pNext. The
    // point is used as given, not projected onto the line.
    Q = pNext->P;
    Q->Copy(pt, false);
    return pNext;
}

double MLine::BreakAtPoint(const Point2D& pt, MLine* pNext)
{
    if (!pNext || m_bOwnsEnds)
        return 0.0;
    Point2D foot;
    const double s = FindPtToLineProjection(pt, &foot);
    // Unlike the other overload, this one breaks at the foot on the carrier. It sets only P of
    // pNext; its Q stays as the caller made it.
    pNext->SetP(foot);
    Q = pNext->P;
    return s;
}

Point2D* MLine::Extend(MLine& next)
{
    // Both segments must share the connector object itself; equal coordinates are not enough. A-B
    // and B-C then make A-C, and B is returned, while next keeps its own ends.
    if (m_bOwnsEnds || Q != next.P || !IsCollinear(next))
        return nullptr;
    Point2D* pFormer = Q;
    Q = next.Q;
    return pFormer;
}

Point2D* MLine::BifurcateEnd(unsigned char nEnd)
{
    Point2D*& pEnd = nEnd == 0 ? P : Q;
    Point2D* pOld = pEnd;
    // The copy lies at the same place, and other lines on the old point keep it. The old point is
    // returned for the caller to deal with.
    pEnd = new Point2D(*pOld);
    return pOld;
}

int MLine::DetachEnd(unsigned char nEnd)
{
    Point2DEx* pLayer = Point2DEx::GetEx(GetEnd2(nEnd), false);
    return pLayer ? pLayer->RemoveLine(this) : -1;
}

void MLine::GetSegment(const RangeR1& range, MLine* pTarget, bool bDetach)
{
    if (!pTarget)
        return;
    Point2D a(*P);
    Point2D b(*P);
    GetPointNatural(range.GetMin(), a);
    GetPointNatural(range.GetMax(), b);

    const bool bLayered = Point2DEx::GetEx(P, false) != nullptr;
    float fElevationP = 0.0f;
    float fElevationQ = 0.0f;
    // Read before any end moves: the target can be this very segment, and the depths are
    // interpolated between its present ends.
    if (bLayered) {
        fElevationP = GetDepth(range.GetEnd(true));
        fElevationQ = GetDepth(range.GetEnd(false));
    }

    // An end that moves leaves the connector it shared: it gets a point of its own. The ends of a segment that
    // owns them are shared with nobody, so they simply move.
    if (bDetach && !pTarget->m_bOwnsEnds) {
        for (Point2D** ppEnd : {&pTarget->P, &pTarget->Q}) {
            const Point2D& to = ppEnd == &pTarget->P ? a : b;
            Point2D* pOld = *ppEnd;
            if (pOld && pOld->IsSame(&to, zTolerance))
                continue;
            *ppEnd = new Point2D;
            // Only this segment can be listed at the old node's layer; a fresh piece was not
            // entered there.
            if (pTarget == this) {
                if (Point2DEx* pLayer = Point2DEx::GetEx(pOld, false))
                    pLayer->RemoveLine(this);
            }
        }
    }
    pTarget->SetP(a);
    pTarget->SetQ(b);

    if (bLayered) {
        Point2DEx::GetEx(pTarget->P, true)->m_fElevation = fElevationP;
        Point2DEx::GetEx(pTarget->Q, true)->m_fElevation = fElevationQ;
    }
}

bool MLine::Divide(const SetR1& ranges, CPtrList& out, bool* pbSingle)
{
    if (ranges.IsEmpty())
        return false;
    bool bCut = false;
    // The later ranges are cut first, while this segment still has its full extent. For length 10
    // and the ranges 0 to 3 and 6 to 10, the piece 6 to 10 goes into out, then this one shrinks to
    // 0 to 3.
    for (int i = 1; i < ranges.GetCount(); ++i) {
        auto* pPiece = static_cast<MLine*>(Create(eLineCreateBoth));
        GetSegment(ranges[i], pPiece, false);
        out.AddTail(pPiece);
        bCut = true;
    }
    const RangeR1& first = ranges[0];
    // Must precede GetSegment below, which changes the length. A single range over the whole line,
    // within the tolerance, does not count as a cut.
    if (std::fabs(first.GetMin()) > zTolerance || std::fabs(first.GetMax() - GetLength()) > zTolerance)
        bCut = true;
    GetSegment(first, this, true);
    if (pbSingle)
        *pbSingle = first.IsSingleton();
    return bCut;
}

float MLine::GetDepth(double s) const
{
    // Linear between the ends: with length 10 and elevations 2 and 4, s = 2.5 gives t = 0.25 and a
    // depth of 2.5. The length must not be zero.
    const double t = s / GetLength();
    return static_cast<float>((1.0 - t) * Elevation(P) + t * Elevation(Q));
}

void MLine::GetZRange(RangeR1& r) const
{
    r.SetEmpty();
    for (Point2D* pEnd : {P, Q}) {
        // An end without a node layer is left out, not counted as 0 as in GetDepth, so the range
        // stays empty when neither end has one.
        if (const Point2DEx* pLayer = Point2DEx::GetEx(pEnd, false))
            r.Include(pLayer->m_fElevation);
    }
}

}  // namespace ZQ
