#include "generation/Generation.h"

#include "geometry2d/primitives/Corner2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <typeinfo>

#include "geometry2d/base/VectorMath2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

Corner2D::Corner2D(bool bStandalone)
{
    if (bStandalone)
        CreateLines(true);
}

Corner2D::Corner2D(short /*nUnused*/)
    : m_pFirst(new MArc(eLineCreateQ)), m_pSecond(new MArc), m_bStandalone(true)
{
    m_pSecond->SetPRef(m_pFirst->Q);
}

Corner2D::Corner2D(const Corner2D& other)
    : m_pFirst(other.m_pFirst), m_pSecond(other.m_pSecond), m_bFolded(other.m_bFolded)
{
}

Corner2D& Corner2D::operator=(const Corner2D& other)
{
    if (other.m_pFirst != m_pFirst || other.m_pSecond != m_pSecond) {
        FreeOwnLines();
        m_pFirst = other.m_pFirst;
        m_pSecond = other.m_pSecond;
    }
    m_bFolded = other.m_bFolded;
    return *this;
}

Corner2D::~Corner2D() { FreeOwnLines(); }

void Corner2D::FreeOwnLines()
{
    if (!m_bStandalone)
        return;
    // The points the lines do not own: the second's far end, and the apex unless the first line owns it.
    if (m_pSecond) {
        delete m_pSecond->Q;
        if (!(m_pFirst && m_pFirst->m_bOwnsEnds))
            delete m_pSecond->P;
        m_pSecond->SetPRef(nullptr);
        m_pSecond->SetQRef(nullptr);
    }
    delete m_pSecond;
    delete m_pFirst;
    m_pFirst = m_pSecond = nullptr;
    m_bStandalone = false;
}

void Corner2D::CreateLines(bool /*bStandalone*/)
{
    if (!m_bStandalone) {
        m_pFirst = new MArc(eLineCreateOwned);
        m_pSecond = new MArc(eLineCreateQ);
        m_bStandalone = true;
    }
    m_pSecond->SetPRef(m_pFirst->Q);
}

bool Corner2D::CopyBrake(const MLine& line, Point2D* pPoint)
{
    if (m_bStandalone || !m_pFirst || !m_pSecond)
        return false;
    m_pFirst->SetPRef(line.P);
    m_pFirst->SetQRef(pPoint);
    m_pSecond->SetPRef(pPoint);
    m_pSecond->SetQRef(line.Q);
    return true;
}

Point2D* Corner2D::GetPoint(BYTE i) const
{
    if (i == 0)
        return m_pFirst ? m_pFirst->P : nullptr;
    if (i == 1)
        return m_pFirst ? m_pFirst->Q : nullptr;
    return m_pSecond ? m_pSecond->Q : nullptr;
}

void Corner2D::SetPoint(BYTE i, double x, double y)
{
    if (Point2D* p = GetPoint(i))
        p->Set(x, y);
}

void Corner2D::GetApex(Point2D& p) const
{
    if (const Point2D* pApex = GetPoint(1))
        p.Set(pApex->m_x, pApex->m_y);
}

bool Corner2D::IsValidMin() const { return m_pFirst && m_pSecond && m_pFirst->Q; }

bool Corner2D::IsValid() const { return IsValidMin() && m_pSecond->P == m_pFirst->Q; }

bool Corner2D::IsStraight() const
{
    return m_pFirst && m_pSecond && m_pFirst->IsStraight() && m_pSecond->IsStraight();
}

bool Corner2D::IsSameApexLocation(const Corner2D& other, double dTol) const
{
    const Point2D* pApex = GetPoint(1);
    const Point2D* pOther = other.GetPoint(1);
    return pApex && pOther && pApex->Dist(pOther) < dTol;
}

bool Corner2D::SetCurv(bool bFirst, double dCurvature)
{
    auto* pArc = dynamic_cast<MArc*>(bFirst ? m_pFirst : m_pSecond);
    if (!HasEnds(pArc))
        return false;
    pArc->SetCurvMin(dCurvature);
    return pArc->Init();
}

bool Corner2D::GetTangent(bool bFirst, Point2D& t) const
{
    if (bFirst) {
        if (!HasEnds(m_pFirst) || !m_pFirst->GetTangentAt(1.0, t))
            return false;
        t.SwapDirection();
        return true;
    }
    return HasEnds(m_pSecond) && m_pSecond->GetTangentAt(0.0, t);
}

bool Corner2D::GetTangents(Point2D& t1, Point2D& t2) const
{
    if (!GetTangent(true, t1) || !GetTangent(false, t2))
        return false;
    t1.SwapDirection();
    return true;
}

double Corner2D::GetMinSideChord() const
{
    if (!HasLines())
        return 0.0;
    return std::min(m_pFirst->GetChordLength(), m_pSecond->GetChordLength());
}

void Corner2D::GetPolarRange(RangeR1& range) const
{
    Point2D back;
    Point2D ahead;
    if (!GetTangent(true, back) || !GetTangent(false, ahead)) {
        range.SetEmpty();
        return;
    }
    range.Set(ahead.GetPolarAngle(), back.GetPolarAngle());
}

Corner2D::ELocn Corner2D::LineToCornLocn(MLine::ELocn eLocn)
{
    switch (eLocn) {
    case MLine::eLocnAtQ:
        return eLocnApexByLine;
    case MLine::eLocnInside:
    case MLine::eLocnAtP:
    case MLine::eLocnOnLine:
    case MLine::eLocnBeforeP:
        return eLocnFirst;
    case MLine::eLocnBeyondQ:
        return eLocnSecond;
    case MLine::eLocnLeft:
        return eLocnLeft;
    case MLine::eLocnRight:
        return eLocnRight;
    default:
        return eLocnUndef;
    }
}

double Corner2D::GetAngle()
{
    m_bFolded = false;
    Point2D t1;
    Point2D t2;
    if (!GetTangents(t1, t2))
        return zUndefined;
    return zPi - t1.Angle(t2);
}

bool Corner2D::GetTurn(double& dTurn) const
{
    // Two plain straight lines' tangents are their directions, measured on the coordinates as MLine::GetDir
    // measures them: a loop's orientation sums a turn at every corner, and tangent points of their own cost most
    // of it. A direction too short to measure has no tangent.
    if (HasLines() && typeid(*m_pFirst) == typeid(MLine) && typeid(*m_pSecond) == typeid(MLine)) {
        double x1 = m_pFirst->Q->m_x - m_pFirst->P->m_x;
        double y1 = m_pFirst->Q->m_y - m_pFirst->P->m_y;
        double x2 = m_pSecond->Q->m_x - m_pSecond->P->m_x;
        double y2 = m_pSecond->Q->m_y - m_pSecond->P->m_y;
        if (!vec2d::Normalize(x1, y1) || !vec2d::Normalize(x2, y2))
            return false;
        dTurn = vec2d::OrientedAngle(x1, y1, x2, y2, vec2d::Norm(x1, y1), vec2d::Norm(x2, y2));
        return true;
    }
    Point2D t1;
    Point2D t2;
    if (!GetTangents(t1, t2))
        return false;
    dTurn = t1.GetAngleOriented(t2);
    return true;
}

double Corner2D::GetAngleOriented()
{
    m_bFolded = false;
    double a = 0.0;
    if (!GetTurn(a))
        return zUndefined;
    if (std::fabs(std::fabs(a) - zPi) > GetFoldTolerance())
        return a;
    // The second line runs back: the side it takes off to tells the turn, where the probe lies off the first
    // farther than the ends' rounding. Nearer, it lies on either side by chance: far from the origin a needle's
    // sides part by less than that so near its tip.
    Point2D probe;
    m_pSecond->GetPoint(kFoldProbe, probe);
    if (m_pFirst->Dist(probe) > GetEndRounding()) {
        switch (m_pFirst->GetPointLocationOriented(probe)) {
        case MLine::eLocnRight:
            return -zPi;
        case MLine::eLocnLeft:
            return zPi;
        default:
            break;
        }
    }
    // Too near the first for its location to tell, as where two small arcs touch: they part as their curvatures
    // bend them, the second to the left of the first where it turns right more than the first turns left.
    const double k1 = m_pFirst->GetCurvature();
    const double k2 = m_pSecond->GetCurvature();
    if (std::fabs(k1 + k2) > kFoldCurvatureTol * std::max(std::fabs(k1), std::fabs(k2)))
        return k1 + k2 > 0.0 ? -zPi : zPi;
    m_bFolded = true;
    return zPi;
}

double Corner2D::GetEndRounding() const
{
    return MLine::kCrossingRoundingUlps * DBL_EPSILON *
           std::max(m_pFirst->GetEndMagnitude(), m_pSecond->GetEndMagnitude());
}

double Corner2D::GetFoldTolerance() const
{
    // A tangent's direction is rounded as the element's ends are, over half its chord (an arc's through its
    // centre, which those ends place): far from the origin small elements that touch run back within that.
    const double dRounding = GetEndRounding();
    const double dChord = std::min(m_pFirst->GetChordLength(), m_pSecond->GetChordLength());
    return dChord > 0.0 ? std::max(zTolerance, 2.0 * dRounding / dChord) : zTolerance;
}

int Corner2D::GetContainedQudrant()
{
    const double theta = GetAngle();
    if (theta >= zUnlimited)
        return -1;
    RangeR1 polar;
    GetPolarRange(polar);
    RangeS1 opening;
    opening.Copy(polar);
    if (polar.GetLength() < kBelowRightAngle && theta < kBelowRightAngle)
        return -1;
    double a0 = polar.GetMin();
    if (a0 <= -zTolerance)
        a0 += z2Pi;
    // The first quadrant starting at or after the opening's start.
    int q = zFactorN(a0, zHalfPi);
    if (std::fabs(q * zHalfPi - a0) > zTolerance)
        q = (q + 1) % 4;
    return opening.In(S1::Factorize((q + 1) * zHalfPi)) ? q : -1;
}

bool Corner2D::GetFilletBlendPoints(double dRadius, Point2D* pPoints, double* pDistance)
{
    if (dRadius <= zTolerance)
        return false;
    // A corner whose sides have no direction has no opening either.
    const double dHalfAngle = 0.5 * GetAngle();
    if (dHalfAngle >= zUnlimited || dHalfAngle <= zTolerance)
        return false;
    const double dLength = m_pFirst->GetLength();
    if (dLength <= zTolerance)
        return false;
    const double x = dRadius / std::tan(dHalfAngle);
    if (pDistance)
        *pDistance = x;
    m_pFirst->GetPoint((dLength - x) / dLength, pPoints[0]);
    m_pSecond->GetPointNatural(x, pPoints[1]);
    return true;
}

}  // namespace ZQ
