/*
 * Builds triangles over three vertex pointers and measures them: sides, corner angles, area,
 * circumscribed circle, distance to the boundary. The vertices may be shared with other triangles,
 * so setting a coordinate through one triangle moves the point for the others too; the ownership
 * flag alone decides whether they are deleted here. Side and corner measures reach the vertices
 * through Corn, which wraps the index, and build on one another: corner angles come from side
 * vectors, valid tolerances from corner angles, minimum side lengths from those tolerances. The
 * measures generally expect three vertices to be set.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Triangle2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/LineEnds.h"
#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/regions/Segment2D.h"
#include "geometry2d/base/QVPtrList.h"
#include "platform/afx/collections/CMapPtrToWord.h"
#include "platform/afx/collections/CObList.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

namespace {
// The result must wrap into 0..2 at both ends: Next(2) is 0 and Prev(0) is 2.
int Next(int i) { return ZGroup::Factorize(3, i + 1); }
int Prev(int i) { return ZGroup::Factorize(3, i - 1); }
}  // namespace

Triangle2D::Triangle2D(bool bCreate)
{
    if (bCreate) {
        for (Point2D*& pCorn : m_pCorn)
            pCorn = new Point2D;
        m_bOwns = true;
    }
}

Triangle2D::Triangle2D(Point2D* a, Point2D* b, Point2D* c) : m_pCorn{a, b, c} {}

Triangle2D::Triangle2D(Point2D aPoints[3]) : m_pCorn{&aPoints[0], &aPoints[1], &aPoints[2]} {}

Triangle2D::Triangle2D(const Triangle2D* pOther) { CopyShallow(pOther); }

Triangle2D::~Triangle2D() { ReleaseOwned(); }

// Leaves the deleted pointers in m_pCorn, so a caller that lives on must overwrite them at once,
// as Construct, CopyShallow and Copy do.
void Triangle2D::ReleaseOwned()
{
    if (m_bOwns) {
        for (Point2D* pCorn : m_pCorn)
            delete pCorn;
    }
    m_bOwns = false;
}

void Triangle2D::Construct()
{
    ReleaseOwned();
    std::fill(m_pCorn, m_pCorn + 3, nullptr);
}

void Triangle2D::CopyShallow(const Triangle2D* pOther)
{
    // Without this test a triangle that owns its vertices would delete them and then refer to them
    // again.
    if (pOther == this)
        return;
    ReleaseOwned();
    std::copy(pOther->m_pCorn, pOther->m_pCorn + 3, m_pCorn);
}

bool Triangle2D::Copy(QVPtrList<Point2D>& points)
{
    // Tested before the release, so that a list that is too short costs the triangle nothing.
    if (points.GetCount() < 3)
        return false;
    ReleaseOwned();
    POSITION pos = points.GetHeadPosition();
    for (Point2D*& pCorn : m_pCorn)
        pCorn = points.GetNext(pos);
    return true;
}

Point2D* Triangle2D::Corn(int i) const { return m_pCorn[ZGroup::Factorize(3, i)]; }

// Unlike Corn this does not wrap the index: an i above 2 or a missing vertex is ignored.
void Triangle2D::SetCorn(BYTE i, double x, double y)
{
    if (i < 3 && m_pCorn[i])
        m_pCorn[i]->Set(x, y);
}

// V0 stays and the sign of the area flips. The sides are renumbered with it: side 0 now runs along
// the former side 2, in reverse.
void Triangle2D::SwapOrientation() { std::swap(m_pCorn[1], m_pCorn[2]); }

void Triangle2D::SolveAngleAndSides(double a, double b, double dAngle)
{
    SetCorn(0, 0.0, 0.0);
    SetCorn(1, a, 0.0);
    SetCorn(2, b * std::cos(dAngle), b * std::sin(dAngle));
}

bool Triangle2D::SolveSideAngles(double c, double alpha, double beta)
{
    // d is the length from V0 to V2, the side opposite the angle beta at V1.
    const double d = SolveSideAndAngles(c, alpha, beta);
    if (d == zUndefined)
        return false;
    SetCorn(0, 0.0, 0.0);
    SetCorn(1, c, 0.0);
    SetCorn(2, d * std::cos(alpha), d * std::sin(alpha));
    return true;
}

// Law of sines: gamma, the third angle, lies opposite c. For c = 1 and alpha = beta = π/4, gamma
// is π/2 and the result sin(π/4) ≈ 0.707. A gamma near 0 or π would divide by almost nothing.
double Triangle2D::SolveSideAndAngles(double c, double alpha, double beta)
{
    const double gamma = zPi - alpha - beta;
    const double dSinGamma = std::sin(gamma);
    if (std::fabs(c) <= zTolerance || std::fabs(gamma) <= zTolerance || std::fabs(zPi - gamma) <= zTolerance ||
        std::fabs(dSinGamma) < zTolerance)
        return zUndefined;
    return std::sin(beta) * c / dSinGamma;
}

// Weights 1, 1, 2 become 0.25, 0.25, 0.5. False does not tell a sum of 1 from a sum of 0, so
// callers that care must test for 0 themselves.
bool Triangle2D::Normalize(double& a, double& b, double& c)
{
    const double dSum = a + b + c;
    if (std::fabs(dSum - 1.0) <= zTolerance || std::fabs(dSum) < zTolerance)
        return false;
    a /= dSum;
    b /= dSum;
    c /= dSum;
    return true;
}

void Triangle2D::ListVertices(CTypedPtrList<CObList, Point2D*>& list, CMapPtrToWord* pSeen) const
{
    for (Point2D* pCorn : m_pCorn) {
        if (pSeen) {
            WORD nValue = 0;
            // Sharing one map over several triangles lists their common vertices once, in the
            // order they are first met.
            if (!pSeen->Lookup(pCorn, nValue)) {
                list.AddTail(pCorn);
                pSeen->SetAt(pCorn, 1);
            }
            continue;
        }
        // Kept in increasing address order, each vertex once.
        POSITION pos = list.GetHeadPosition();
        // The scan stops at the first address not below pCorn, so a list passed in must already be
        // sorted. std::less orders unrelated pointers, which the built-in < does not guarantee.
        while (pos && std::less<const void*>()(list.GetAt(pos), pCorn))
            list.GetNext(pos);
        if (pos && list.GetAt(pos) == pCorn)
            continue;
        if (pos)
            list.InsertBefore(pos, pCorn);
        else
            list.AddTail(pCorn);
    }
}

double Triangle2D::GetSideLength(BYTE i) const { return Corn(i)->Dist(Corn(i + 1)); }

void Triangle2D::GetSideVector(BYTE i, Point2D& v) const
{
    const Point2D* p = Corn(i);
    const Point2D* q = Corn(i + 1);
    if (p && q)
        v.Set(q->m_x - p->m_x, q->m_y - p->m_y);
}

void Triangle2D::GetSide(BYTE i, MLine& line) const
{
    if (Corn(i) && Corn(i + 1))
        LineEnds::Set(line, *Corn(i), *Corn(i + 1));
}

void Triangle2D::GetSideRef(BYTE i, MLine& line) const
{
    line.SetPRef(Corn(i));
    line.SetQRef(Corn(i + 1));
}

bool Triangle2D::GetSide(BYTE i, Segment2D& side) const
{
    return Corn(i) && Corn(i + 1) && side.SetEnds(*Corn(i), *Corn(i + 1));
}

// t is not limited to 0..1; a value outside gives a point on the side's extension.
void Triangle2D::GetSidePoint(WORD i, double t, Point2D& point) const
{
    const Point2D* p = Corn(i);
    const Point2D* q = Corn(i + 1);
    point.Set((1.0 - t) * p->m_x + t * q->m_x, (1.0 - t) * p->m_y + t * q->m_y);
}

bool Triangle2D::GetSidePointNat(WORD i, double s, Point2D& point) const
{
    // Reduced modulo 3 before the cast, since a WORD cut to a BYTE may name another side: 256
    // would become 0, but 256 % 3 is 1. An s up to zTolerance past either end is still accepted.
    const double dLength = GetSideLength(static_cast<BYTE>(i % 3));
    if (dLength < zTolerance || s > dLength + zTolerance || s < -zTolerance)
        return false;
    GetSidePoint(i, s / dLength, point);
    return true;
}

int Triangle2D::GetLongestSide(double* pLength) const
{
    int nLongest = 0;
    double dLongest = GetSideLength(0);
    for (BYTE i = 1; i < 3; ++i) {
        const double d = GetSideLength(i);
        // Strictly greater, so equal lengths go to the lowest index; an equilateral triangle gives
        // 0.
        if (d > dLongest) {
            dLongest = d;
            nLongest = i;
        }
    }
    if (pLength)
        *pLength = dLongest;
    return nLongest;
}

// Half the cross product of V0 − V2 and V1 − V0. For (0, 0), (1, 0), (0, 1) these are (0, −1) and
// (1, 0), which gives 0.5.
double Triangle2D::GetArea() const
{
    Point2D side2;
    Point2D side0;
    GetSideVector(2, side2);
    GetSideVector(0, side0);
    return 0.5 * side2.CrossProd(side0);
}

// False for a clockwise triangle and also for one whose vertices lie practically on a line.
bool Triangle2D::GetOrientation() const { return m_pCorn[0]->GetOrientation(m_pCorn[1], m_pCorn[2]) > zTolerance; }

double Triangle2D::GetCornerAngle(BYTE i) const
{
    if (i > 2)
        return kNoCornerAngle;
    Point2D arriving;
    Point2D leaving;
    GetSideVector(static_cast<BYTE>(Prev(i)), arriving);
    GetSideVector(i, leaving);
    // Both vectors must point away from Vi. Without the reversal the result would be the
    // supplement: 135° instead of 45° at V1 of (0, 0), (1, 0), (0, 1).
    arriving.SwapDirection();
    return arriving.Angle(leaving);
}

double Triangle2D::GetCornerValidToler(BYTE i) const
{
    const double dAngle = GetCornerAngle(i);
    if (dAngle < zTolerance)
        return zUndefined;
    if (dAngle > kOpenCornerAngle)
        return kMinValidToler;
    // The sharper the corner, the longer the side must be: an angle of 0.1 needs about 0.001. At
    // kOpenCornerAngle the tangent is about 1, so the two branches meet without a jump; beyond π/2
    // it would turn negative.
    return kMinValidToler / std::tan(dAngle);
}

// Side i touches corners i and i + 1, and the more demanding one decides. If either has no angle,
// the result is zUndefined, which no real side reaches.
double Triangle2D::GetMinSideLength(BYTE i) const
{
    return std::max(GetCornerValidToler(static_cast<BYTE>(i % 3)), GetCornerValidToler(static_cast<BYTE>(Next(i))));
}

double Triangle2D::GetHeight(BYTE i) const { return Lineal2D(*Corn(i), *Corn(i + 1)).Dist(*Corn(i - 1)); }

double Triangle2D::GetApexToSideProjection(BYTE i, Point2D& foot) const
{
    const MLine side(Corn(i), Corn(i + 1));
    return side.Dist(*Corn(i - 1), &foot);
}

void Triangle2D::GetAxisProjections(BYTE nAxis, double aOut[3]) const
{
    for (int i = 0; i < 3; ++i)
        aOut[i] = m_pCorn[i]->Get(nAxis);
}

void Triangle2D::GetBoundingRectangle(RangeR12D& box) const
{
    box.SetEmpty();
    for (const Point2D* pCorn : m_pCorn)
        box.Include(pCorn);
}

bool Triangle2D::GetCorner(BYTE i, Corner2D& corner) const
{
    if (corner.IsStandalone() || !corner.m_pFirst || !corner.m_pSecond || corner.m_pFirst->m_bOwnsEnds ||
        corner.m_pSecond->m_bOwnsEnds)
        return false;
    GetSideRef(static_cast<BYTE>(Prev(i)), *corner.m_pFirst);
    GetSideRef(i, *corner.m_pSecond);
    return true;
}

bool Triangle2D::GetCircumscribedCircle(Circle2D& circle) const
{
    // With side 0 the longest the order is V1, V2, V0, so the point pairs are sides 1 and 2.
    const int nLongest = GetLongestSide(nullptr);
    // The circle is the crossing of the bisectors of points 0-1 and 1-2: the two shorter sides.
    const Point2D aPoints[3] = {*Corn(nLongest + 1), *Corn(nLongest - 1), *Corn(nLongest)};
    return circle.DefineFromThreePoints(aPoints);
}

bool Triangle2D::GetPointBaricentr(double a, double b, double c, Point2D& out) const
{
    // Normalize returns false for a zero sum and for weights already normalised, so the zero sum
    // is sorted out here and its result can be ignored.
    if (std::fabs(a + b + c) < zTolerance)
        return false;
    Normalize(a, b, c);
    out.Set(a * m_pCorn[0]->m_x + b * m_pCorn[1]->m_x + c * m_pCorn[2]->m_x,
            a * m_pCorn[0]->m_y + b * m_pCorn[1]->m_y + c * m_pCorn[2]->m_y);
    return true;
}

bool Triangle2D::IsCorner(BYTE i, double x, double y) const
{
    return i < 3 && m_pCorn[i] && m_pCorn[i]->Is(x, y, zTolerance);
}

// Looks at side lengths alone; three distant points on one line pass.
bool Triangle2D::IsValidGeom() const
{
    for (BYTE i = 0; i < 3; ++i) {
        if (GetSideLength(i) < kMinValidSide)
            return false;
    }
    return true;
}

// A point inside gets its distance to the boundary, not 0. Sides and vertices compete for the
// minimum, and on a tie the first one found stays.
double Triangle2D::Dist(const Point2D& point, Point2D* pNearest) const
{
    double dNearest = zUndefined;
    Point2D nearest;
    for (BYTE i = 0; i < 3; ++i) {
        Segment2D side;
        GetSide(i, side);
        Point2D foot;
        const double dSide = side.DistSegm(point, &foot);
        if (dSide < dNearest) {
            dNearest = dSide;
            nearest.Set(foot.m_x, foot.m_y);
        }
        const double dVertex = point.Dist(m_pCorn[i]);
        if (dVertex < dNearest) {
            dNearest = dVertex;
            nearest.Set(m_pCorn[i]->m_x, m_pCorn[i]->m_y);
        }
    }
    if (pNearest)
        pNearest->Set(nearest.m_x, nearest.m_y);
    return dNearest;
}

}  // namespace ZQ
