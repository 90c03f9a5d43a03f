// The turning of a polyline: angles at its vertices, its orientation, direction reversals and validity.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <optional>

#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/StripPosn.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

std::uint64_t MLineStrip::MixKey(std::uint64_t h, std::uint64_t v)
{
    v += 0x9e3779b97f4a7c15ull;
    v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ull;
    v = (v ^ (v >> 27)) * 0x94d049bb133111ebull;
    v ^= v >> 31;
    return (h ^ v) * 0x100000001b3ull + (h << 6);
}

std::uint64_t MLineStrip::MixKey(std::uint64_t h, double d) { return MixKey(h, std::bit_cast<std::uint64_t>(d)); }

std::uint64_t MLineStrip::GeometryKey() const
{
    std::uint64_t h = MixKey(static_cast<std::uint64_t>(GetCount()), static_cast<std::uint64_t>(m_connectors.GetCount()));
    h = MixKey(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(m_eClosed)));
    for (POSITION pos = GetHeadPosition(); pos;) {
        const MLine* e = GetNext(pos);
        for (const Point2D* p : {e->P, e->Q}) {
            if (p) {
                h = MixKey(h, p->m_x);
                h = MixKey(h, p->m_y);
            }
        }
        h = MixKey(h, e->GetCurvature());
    }
    if (IsEmpty()) {
        for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
            const Point2D* p = m_connectors.GetNext(pos);
            h = MixKey(h, p->m_x);
            h = MixKey(h, p->m_y);
        }
    }
    return h;
}

MLine* MLineStrip::MakeQueryLines() const
{
    return IsPointStrip(false) ? const_cast<MLineStrip*>(this)->CreateLines() : nullptr;
}

// --- Orientation ---

ETri MLineStrip::GetOrientation()
{
    if (m_eOrientation != eTriUndef && m_nOrientationKey == GeometryKey())
        return m_eOrientation;
    m_eOrientation = eTriUndef;
    const ETri eOrientation = MeasureOrientation();
    if (eOrientation == eTriUndef)
        return eTriUndef;
    m_eOrientation = eOrientation;
    m_nOrientationKey = GeometryKey();
    return m_eOrientation;
}

ETri MLineStrip::MeasureOrientation()
{
    if (m_connectors.IsEmpty() && !IsEmpty())
        UpdateState(true);
    if (GetConnectorCount() < 2)
        return eTriUndef;
    const double dTotal = GetClosedAngleChange();
    if (dTotal == kUnsettledReversal)
        return eTriUndef;
    if (std::fabs(std::fabs(dTotal) - z2Pi) > kFullTurnTol)
        throw new GeometryException(GeometryException::eTypeImpossibleGeometry, kMsgSelfIntersecting, kClassName,
                                    kFnGetOrientation);
    return dTotal > 0.0 ? eTriTrue : eTriFalse;
}

double MLineStrip::GetClosedAngleChange()
{
    // Lines of its own for a point strip, a closing line of its own for an open chain: the strip gets back
    // exactly what it had, and nothing is stamped as modified.
    struct Restore {
        MLineStrip& strip;
        MLine* pMade = nullptr;
        // Made only for an open chain: a closed loop, the common case, takes no line and no stamp for it.
        std::optional<MLine> closing;
        bool bClosing = false;
        ETri eClosed;
        explicit Restore(MLineStrip& s) : strip(s), eClosed(s.m_eClosed) {}
        ~Restore()
        {
            if (bClosing)
                strip.RemoveTail();
            strip.m_eClosed = eClosed;
            if (pMade)
                strip.DeleteLines();
        }
    } restore(*this);
    restore.pMade = MakeQueryLines();
    if (IsEmpty())
        return kUnsettledReversal;
    if (!IsClosedGeom()) {
        MLine& closing = restore.closing.emplace();
        closing.SetPRef(GetTail()->GetQ());
        closing.SetQRef(GetHead()->GetP());
        AddTail(&closing);
        restore.bClosing = true;
    }
    m_eClosed = eTriUndef;
    return GetAngleChange();
}

bool MLineStrip::CheckOrientation()
{
    if (GetOrientation() != eTriFalse)
        return false;
    Reverse(true);
    return true;
}

// --- Angles ---

namespace {

// The oriented angle of the corner where cur follows prev; a fold that runs back on itself
// MLineStrip::kUnsettledReversal.
double CornerTurn(MLine* prev, MLine* cur)
{
    Corner2D corner(prev, cur);
    const double a = corner.GetAngleOriented();
    if (a > zUnlimited)
        return zUndefined;
    if (std::fabs(a - zPi) < zTolerance && corner.IsFolded())
        return MLineStrip::kUnsettledReversal;
    return a;
}

}  // namespace

double MLineStrip::GetAngleAt(POSITION pos, bool bCorner, bool bStrict)
{
    if (!pos)
        return bStrict ? zUndefined : 0.0;
    if (IsPointStrip(false)) {
        POSITION before = pos;
        POSITION after = pos;
        const Point2D* c = m_connectors.GetAt(pos);
        const Point2D* p = m_connectors.GetPrevCyclic(before) ? m_connectors.GetAt(before) : nullptr;
        m_connectors.GetNextCyclic(after);
        const Point2D* n = m_connectors.GetAt(after);
        return (*c - *p).GetAngleOriented(*n - *c);
    }
    POSITION posCur = pos;
    if (GetAt(pos)->GetLength() < kZeroLength)
        GetNextEx(posCur, true, true);
    POSITION posPrev = pos;
    GetPrevEx(posPrev, true, true);
    if (!posCur || !posPrev)
        return bStrict ? zUndefined : 0.0;
    MLine* cur = GetAt(posCur);
    MLine* prev = GetAt(posPrev);
    if (bCorner)
        return CornerTurn(prev, cur);
    Point2D t1;
    Point2D t2;
    MArc::GetTangentAt(*prev, *prev->Q, t1);
    MArc::GetTangentAt(*cur, *cur->P, t2);
    if (t1.Norm() < zTolerance || t2.Norm() < zTolerance)
        return zUndefined;
    return t1.Angle(t2);
}

double MLineStrip::GetAngle(POSITION posConnector, bool bCorner)
{
    const POSITION pos = EndToElementPosn(posConnector);
    return pos ? GetAngleAt(pos, bCorner, true) : zUndefined;
}

double MLineStrip::GetAngleChange()
{
    InitSafe();
    // With no element of no length, each corner is that of an element and the one before it, the tail before the
    // head of a closed strip, as GetAngleAt finds it: the walk keeps the one before rather than stepping back to it
    // and measuring lengths at every step.
    bool bNoZero = true;
    for (POSITION pos = GetHeadPosition(); pos && bNoZero;)
        bNoZero = GetNext(pos)->GetLength() > kZeroLength;
    POSITION posPrev = bNoZero && IsClosed() ? GetTailPosition() : nullptr;
    double dSum = 0.0;
    POSITION pos = GetHeadPosn(true);
    while (pos) {
        double a = 0.0;
        if (!bNoZero)
            a = GetAngleAt(pos, true);
        else if (posPrev && posPrev != pos)
            a = CornerTurn(GetAt(posPrev), GetAt(pos));
        posPrev = pos;
        if (a < zUnlimited) {
            if (a == kUnsettledReversal) {
                const double dFold = GetFoldTurn(pos);
                if (dFold == kUnsettledReversal)
                    return kUnsettledReversal;
                dSum += dFold;
            } else {
                dSum += a;
            }
        }
        const MLine* e = bNoZero ? GetNext(pos) : GetNextEx(pos, true, false);
        try {
            dSum += e->GetCentralAngle();
        } catch (GeometryException* ex) {
            ex->Delete();
        }
    }
    return dSum;
}

void MLineStrip::GetCorner(POSITION pos, Corner2D& corner)
{
    if (!pos)
        return;
    if (!IsEmpty()) {
        POSITION before = pos;
        GetPrevCyclic(before);
        corner = Corner2D(GetAt(before), GetAt(pos));
        return;
    }
    if (!corner.m_pFirst || !corner.m_pSecond)
        corner.CreateLines(true);
    POSITION before = pos;
    POSITION after = pos;
    m_connectors.GetPrevCyclic(before);
    m_connectors.GetNextCyclic(after);
    const Point2D* pts[3] = {m_connectors.GetAt(before), m_connectors.GetAt(pos), m_connectors.GetAt(after)};
    for (BYTE i = 0; i < 3; ++i)
        corner.SetPoint(i, pts[i]->m_x, pts[i]->m_y);
}

// --- Reversals ---

bool MLineStrip::FindBifurcation(StripPosn& back, StripPosn& ahead)
{
    if (!back.MoveToNonZeroLine(false, true) || !back.GetLine())
        return false;
    // Every step passes at least one element end of one of the two positions.
    for (INT_PTR nSteps = 2 * GetCount() + 2; nSteps > 0; --nSteps) {
        const MLine* behind = back.GetLineEx(false);
        const MLine* front = ahead.GetLine();
        if (!front || !behind)
            return false;
        if (!behind->IsReverse(*front))
            return true;
        const double d = std::min(GetSegmentLength(back, false), GetSegmentLength(ahead, true));
        if (!(d > zTolerance) || d > zUnlimited)
            return false;
        back.Translate(-d);
        ahead.Translate(d);
        if (!back.m_posElem || !ahead.m_posElem)
            return false;
        if (back.m_posElem == ahead.m_posElem && std::fabs(back.m_dParam - ahead.m_dParam) < zTolerance)
            return false;
    }
    return false;
}

bool MLineStrip::FindBifurcation(POSITION pos, POSITION& back, POSITION& ahead)
{
    back = nullptr;
    if (!pos)
        return false;
    ahead = pos;
    POSITION probe = pos;
    GetPrevLinked(probe);
    while (probe && probe != pos && GetAt(probe)->GetLength() < kZeroLength)
        GetPrevLinked(probe);
    if (!probe || probe == pos)
        return false;
    for (INT_PTR nSteps = GetCount(); nSteps > 0; --nSteps) {
        const MLine* behind = GetPrevLinked(probe);
        const MLine* front = GetNextLinked(ahead);
        if (!behind->Coinside(*front))
            return true;
        back = probe;
        if (!probe || !ahead)
            return true;
    }
    return true;
}

double MLineStrip::GetFoldTurn(POSITION pos)
{
    StripPosn back(this, false);
    back.m_posElem = pos;
    back.m_nLine = PositionToIndex(pos);
    back.m_dParam = 0.0;
    back.m_dRatio = 0.0;
    back.m_eLocn = MLine::eLocnAtP;
    back.UpdateLocation();
    StripPosn ahead(back);
    if (!FindBifurcation(back, ahead))
        return kUnsettledReversal;
    // Where the sides part at two points apart, the side of the way back the way ahead lies on tells the turn: a
    // needle's sides run within the fold tolerance of each other up to its far side, and the corner of the
    // elements found there joins two different points. The points are the loop's own, or found on its elements
    // within a few units in the last place of its coordinates.
    const Point2D& apex = *GetAt(pos)->GetP();
    Point2D behind;
    Point2D onward;
    if (back.GetPoint(behind) && ahead.GetPoint(onward)) {
        const Point2D dBehind = behind - apex;
        const Point2D dOnward = onward - apex;
        const double dCross = dBehind.m_x * dOnward.m_y - dBehind.m_y * dOnward.m_x;
        const double dMagnitude = std::max({std::fabs(apex.m_x), std::fabs(apex.m_y), std::fabs(behind.m_x),
                                            std::fabs(behind.m_y), std::fabs(onward.m_x), std::fabs(onward.m_y)});
        const double dRounding = kFoldPartingUlps * DBL_EPSILON * dMagnitude;
        if (std::fabs(dCross) > dRounding * (dBehind.Norm() + dOnward.Norm()))
            return dCross < 0.0 ? zPi : -zPi;
    }
    Corner2D corner(back.GetLineEx(false), ahead.GetLine());
    return corner.GetAngleOriented() > -zTolerance ? zPi : -zPi;
}

// --- Validity ---

POSITION MLineStrip::FindZeroLine() const
{
    if (!IsEmpty()) {
        for (POSITION pos = GetHeadPosition(); pos;) {
            const POSITION here = pos;
            if (GetNext(pos)->IsZeroLength())
                return here;
        }
        return nullptr;
    }
    if (m_connectors.GetCount() < 2)
        return nullptr;
    const bool bClosed = IsClosed();
    const Point2D* prev = m_connectors.GetTail();
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        const Point2D* c = m_connectors.GetNext(pos);
        if ((here != m_connectors.GetHeadPosition() || bClosed) && c->IsSame(prev, zTolerance))
            return here;
        prev = c;
    }
    return nullptr;
}

bool MLineStrip::IsValidGeometry()
{
    if (FindZeroLine())
        return false;
    if (!IsClosed())
        return true;
    const bool bPoints = IsPointStrip(false);
    for (POSITION pos = bPoints ? m_connectors.GetHeadPosition() : GetHeadPosn(true); pos;) {
        const double a = GetAngleAt(pos, true);
        if (a > zUnlimited || a == kUnsettledReversal || std::fabs(std::fabs(a) - zPi) < kValidTurnTol)
            return false;
        if (bPoints)
            m_connectors.GetNext(pos);
        else
            GetNext(pos);
    }
    if (bPoints)
        return true;
    const double dTotal = GetAngleChange();
    // A loop turns by a full turn, either way round.
    return dTotal == kUnsettledReversal || std::fabs(std::fabs(dTotal) - z2Pi) < kValidTurnTol;
}

}  // namespace ZQ
