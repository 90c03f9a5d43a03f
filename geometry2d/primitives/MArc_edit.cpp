// The edits of the arc that strips and editors apply when a point or an end is dragged: bending through a point,
// moving an end keeping the central angle or the curvature, sliding an end along the circle, splitting and
// taking parts. An edit asked to save pushes the arc's state first; a failed edit gives back what it changed.
#include "generation/Generation.h"

#include <cmath>
#include <memory>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/base/Matrix33.h"
#include "siblings/wqcore32/DoubleWQ.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
double Determinant(const double aRows[3][3])
{
    Matrix33 m;
    for (BYTE i = 0; i < Matrix33::kOrder; ++i) {
        for (BYTE j = 0; j < Matrix33::kOrder; ++j)
            m.At(i, j) = aRows[i][j];
    }
    return m.Determinant();
}

// What an end edit changed, to give back when the arc cannot follow: the moved end (popped when the edit saved
// it, set back otherwise) and the arc's own values.
class EndEditUndo {
public:
    EndEditUndo(MArc& arc, bool bAtStart)
        : m_arc(arc),
          m_end(*arc.GetEnd(bAtStart)),
          m_endBefore(m_end),
          m_nEndSaved(m_end.GetStackCount()),
          m_nArcSaved(arc.GetStackCount()),
          m_arcBefore(arc)
    {
    }
    EModsResult Fail()
    {
        if (m_end.GetStackCount() > m_nEndSaved)
            m_end.Pop();
        else
            m_end.Copy(m_endBefore, false);
        if (m_arc.GetStackCount() > m_nArcSaved)
            m_arc.Pop();
        else
            m_arc.Copy(m_arcBefore);
        return eModsNotPossible;
    }

private:
    MArc& m_arc;
    Point2D& m_end;
    const Point2D m_endBefore;
    const int m_nEndSaved;
    const int m_nArcSaved;
    const MArc m_arcBefore;
};
}  // namespace

bool MArc::FindEquation(const Point2D& x, double eq[4]) const
{
    const Point2D& p = *P;
    const Point2D& q = *Q;
    const double sp = p.SqNorm();
    const double sx = x.SqNorm();
    const double sq = q.SqNorm();
    const double a0[3][3] = {{p.m_x, p.m_y, 1.0}, {x.m_x, x.m_y, 1.0}, {q.m_x, q.m_y, 1.0}};
    const double a1[3][3] = {{sp, p.m_y, 1.0}, {sx, x.m_y, 1.0}, {sq, q.m_y, 1.0}};
    const double a2[3][3] = {{sp, p.m_x, 1.0}, {sx, x.m_x, 1.0}, {sq, q.m_x, 1.0}};
    const double a3[3][3] = {{sp, p.m_x, p.m_y}, {sx, x.m_x, x.m_y}, {sq, q.m_x, q.m_y}};
    eq[0] = Determinant(a0);
    eq[1] = -Determinant(a1);
    eq[2] = Determinant(a2);
    eq[3] = -Determinant(a3);
    return true;
}

EModsResult MArc::Modify(const Point2D& x, bool bSave)
{
    if (std::fabs(m_dCurv) > zTolerance && InitLazy() &&
        std::fabs(m_centre.Dist(&x) - 1.0 / std::fabs(m_dCurv)) < kThroughTol &&
        S1::InRange(GetPolarAngle(&x), m_dAlpha, m_dBetta, m_dCurv >= 0.0))
        return eModsNone;
    if (bSave)
        Push();
    const double h = GetChordLength() / 2.0;
    Point2D mid;
    mid.Combine(*P, *Q, 0.5);
    if (h < zTolerance || mid.Dist(&x) >= h + zTolerance) {
        // Only arcs up to a half circle are made: the point must lie on or inside the circle over the chord.
        if (bSave)
            Pop();
        return h < zTolerance && x == *P ? eModsNone : eModsNotPossible;
    }
    double e[4];
    FindEquation(x, e);
    if (std::fabs(e[0]) < zTolerance) {
        // P, X and Q on one line: the arc becomes straight.
        if (std::fabs(m_dCurv) <= zTolerance)
            return eModsNone;
        m_dCurv = 0.0;
        SetModifiedNow();
        return eModsChanged;
    }
    const Point2D centre(-0.5 * e[1] / e[0], -0.5 * e[2] / e[0]);
    if (centre != m_centre)
        m_centre.Copy(centre, false);
    const double r = 0.5 * std::sqrt(e[1] * e[1] + e[2] * e[2] - 4.0 * e[0] * e[3]) / std::fabs(e[0]);
    const double k = x.GetOrientation(Q, P) / r;
    bool bChanged = false;
    if (std::fabs(k - m_dCurv) > zTolerance) {
        m_dCurv = k;
        bChanged = true;
    }
    bChanged = SetSweepAngle() || bChanged;
    if (!bChanged)
        return eModsNone;
    SetModifiedNow();
    return eModsChanged;
}

EModsResult MArc::Modify(const Point2D& x, const Point2D&) { return Modify(x, true); }

EModsResult MArc::MakeNearest(const Point2D& x, bool bSave)
{
    Point2D mid;
    MLine::GetPoint(0.5, mid);
    const double h = GetChordLength() / 2.0;
    if (mid.Dist(&x) <= h)
        return Modify(x, bSave);
    const double k = MLine::GetPointLocation(x, zTolerance) == eLocnRight ? 1.0 / h : -1.0 / h;
    return SetCurv(k, bSave) ? eModsChanged : eModsNone;
}

EModsResult MArc::ModifyEnd(bool bAtStart, const Point2D& x, bool bSave)
{
    if (!GetEnd(bAtStart))
        return eModsNotPossible;
    const double c = GetCentralAngle();
    EndEditUndo undo(*this, bAtStart);
    const EModsResult r = MLine::ModifyEnd(bAtStart, x, bSave);
    if (r <= eModsNone)
        return r;
    SetCentralAngle(c, bSave);
    if (!Init())
        return undo.Fail();
    SetModifiedNow();
    return eModsChanged;
}

EModsResult MArc::ModifyEndKeepCurv(bool bAtStart, const Point2D& x, bool bSave)
{
    if (!GetEnd(bAtStart))
        return eModsNotPossible;
    EndEditUndo undo(*this, bAtStart);
    const EModsResult r = MLine::ModifyEnd(bAtStart, x, bSave);
    if (r <= eModsNone)
        return r;
    if (!Init()) {
        // The chord outgrew the diameter: the half circle over it, bulging to the same side.
        const double h = GetChordLength() / 2.0;
        if (h < zTolerance)
            return undo.Fail();
        m_dCurv = m_dCurv < 0.0 ? -1.0 / h : 1.0 / h;
        if (!Init())
            return undo.Fail();
    }
    SetModifiedNow();
    return eModsChanged;
}

void MArc::ModifyEndPosition(unsigned char nEnd, double s)
{
    if (IsStraight()) {
        MLine::ModifyEndPosition(nEnd, s);
        return;
    }
    InitSafe(true);
    SlideEnd(nEnd, S1::Factorize(NaturalParamToPolarAngle(s)));
}

void MArc::ModifyEndPositionRatio(unsigned char nEnd, double t)
{
    if ((nEnd == 0 && DoubleWQ::IsEqual(t, 0.0, zTolerance)) || (nEnd == 1 && DoubleWQ::IsEqual(t, 1.0, zTolerance)))
        return;
    if (IsStraight()) {
        MLine::ModifyEndPositionRatio(nEnd, t);
        return;
    }
    InitSafe(true);
    SlideEnd(nEnd, S1::GetSegmentPoint(m_dAlpha, m_dBetta, t, IsCcw()));
}

void MArc::SlideEnd(unsigned char nEnd, double a)
{
    Point2D at;
    PolarPoint(a, at);
    GetEnd2(nEnd)->Set(at.m_x, at.m_y);
    (nEnd == 0 ? m_dAlpha : m_dBetta) = a;
}

EModsResult MArc::ModifyGeneralised(const Point2D& x)
{
    const Point2D pts[3] = {*P, x, *Q};
    Circle2D circle;
    if (!circle.DefineFromThreePoints(pts) || circle.m_dRadius < zTolerance)
        return eModsNotPossible;
    m_centre.Copy(circle.m_centre, false);
    m_dCurv = 1.0 / circle.m_dRadius;
    SetSweepAngleInit();
    SetModifiedNow();
    return eModsChanged;
}

MArc* MArc::BreakAtPoint(double t)
{
    if (m_bOwnsEnds)
        return nullptr;
    auto* pSecond = new MArc(eLineCreateP);
    BreakAtPoint(t, pSecond);
    return pSecond;
}

void MArc::BreakAtPoint(double t, MArc* pSecond)
{
    // Ends owned by one arc cannot be shared by two.
    if (!pSecond || m_bOwnsEnds || pSecond->m_bOwnsEnds)
        return;
    Point2D cut;
    GetPoint(t, cut);
    if (!pSecond->P)
        pSecond->P = new Point2D;
    Point2D* pCut = pSecond->P;
    pCut->Set(cut.m_x, cut.m_y);
    pSecond->Q = Q;
    Q = pCut;
    pSecond->m_dCurv = m_dCurv;
    pSecond->m_centre.Copy(m_centre, false);
    pSecond->m_dBetta = m_dBetta;
    m_dBetta = GetPolarAngle(pCut);
    pSecond->m_dAlpha = m_dBetta;
    pSecond->m_bInitialised = true;
}

void MArc::BreakAtPoint(const Point2D& x, MArc* pSecond)
{
    if (!pSecond || m_bOwnsEnds || pSecond->m_bOwnsEnds)
        return;
    auto pCut = std::make_unique<Point2D>();
    Dist(x, pCut.get(), false);
    pSecond->Copy(*this);
    Q = pCut.get();
    Init();
    pSecond->P = pCut.release();
    pSecond->Init();
}

void MArc::GetSegment(const RangeR1& range, MArc* pOut, bool bNewEnds)
{
    GetSegmentPolar(RangeS1(NaturalParamToPolarAngle(range.GetMin()), NaturalParamToPolarAngle(range.GetMax())),
                    pOut, bNewEnds);
}

float MArc::GetDepthAtAngle(double a) const
{
    // The elevation between the old ends, at the angle's place along the arc.
    const double dSweep = S1::diff(m_dBetta, m_dAlpha, IsCcw());
    const double t = dSweep <= zTolerance ? 0.0 : S1::diff(a, m_dAlpha, IsCcw()) / dSweep;
    return GetDepth(RangeR1::ToRange(0.0, 1.0, t) * GetLength());
}

void MArc::GetSegmentPolar(const RangeS1& range, MArc* pOut, bool bNewEnds)
{
    if (!pOut)
        return;
    Point2D a;
    Point2D b;
    GetPointPolar(range.GetA(), a);
    GetPointPolar(range.GetB(), b);
    const bool bLayered = Point2DEx::GetEx(P, false) != nullptr;
    const float fElevationA = bLayered ? GetDepthAtAngle(range.GetA()) : 0.0f;
    const float fElevationB = bLayered ? GetDepthAtAngle(range.GetB()) : 0.0f;
    pOut->m_dCurv = m_dCurv;
    pOut->m_bInitialised = false;

    // An end that moves gets a point of its own and leaves the node it shared. Owned ends are nobody else's.
    if (bNewEnds && !pOut->m_bOwnsEnds) {
        for (auto [ppEnd, pTo] : {std::pair{&pOut->P, &a}, std::pair{&pOut->Q, &b}}) {
            Point2D* pOld = *ppEnd;
            if (pOld && pOld->IsSame(pTo, zTolerance))
                continue;
            *ppEnd = new Point2D;
            if (pOut == this) {
                if (Point2DEx* pLayer = Point2DEx::GetEx(pOld, false))
                    pLayer->RemoveLine(this);
            }
        }
    }
    pOut->SetP(a);
    pOut->SetQ(b);
    if (bLayered) {
        Point2DEx::GetEx(pOut->P, true)->m_fElevation = fElevationA;
        Point2DEx::GetEx(pOut->Q, true)->m_fElevation = fElevationB;
    }
}

void MArc::GetDiffVectorCurve(EDiffVect eKind, MArc& out) const
{
    if (IsStraight()) {
        out.m_dCurv = 0.0;
        if (!out.P || !out.Q)
            return;
        Point2D d;
        MLine::GetTangentAt(0.0, d);
        d.Rotate(static_cast<int>(eKind - eDiffVectTangent) * zHalfPi);
        out.P->Set(d.m_x, d.m_y);
        out.Q->Set(d.m_x, d.m_y);
        return;
    }
    InitLazy();
    // Seen from the centre, the tangent of a counter-clockwise arc leads the radius by a quarter turn and its
    // right normal is the radius; a clockwise arc's lag by a quarter turn and a half turn.
    const bool bCcw = m_dCurv > -zTolerance;
    out.m_dCurv = bCcw ? 1.0 : -1.0;
    const double dShift = (bCcw ? 0.0 : zPi) + static_cast<int>(eKind) * zHalfPi;
    out.m_centre.m_x = 0.0;
    out.m_centre.m_y = 0.0;
    out.m_dAlpha = S1::Factorize(m_dAlpha + dShift);
    out.m_dBetta = S1::Factorize(m_dBetta + dShift);
    out.Update();
}

}  // namespace ZQ
