/*
 * Implements the axis-aligned box by applying a scalar interval operation to x and to y, then
 * combining the answers: containment needs both axes, while growth is reported if either changed.
 * Calculations that tie the axes together go to the BoxAxes helpers shared with Range2D. Intersect
 * changes the box it is called on, so the overlap test runs it on a copy, and IsContact and
 * MoveAwayFrom build on that test.
 */
#include "generation/Generation.h"

#include "geometry2d/base/RangeR12D.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/base/BoxAxes.h"
#include "geometry2d/base/Rectangle.h"
#include "geometry2d/base/Zq2d.h"
#include "platform/afx/CRect.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/PCExScope.h"

namespace ZQ {

RangeR12D::RangeR12D(double a, double b) { Set(2, a, b); }

RangeR12D::RangeR12D(double x0, double x1, double y0, double y1) { Set(x0, x1, y0, y1); }

RangeR12D::RangeR12D(const CRect& rect) { Copy(rect); }

RangeR12D& RangeR12D::operator=(const RangeR12D& other)
{
    // Only the two ranges are copied; the CObject base is not assigned.
    m_range[0].Copy(other.m_range[0]);
    m_range[1].Copy(other.m_range[1]);
    return *this;
}

void RangeR12D::Copy(const CRect& rect)
{
    m_range[0].Set(rect.left, rect.right);
    m_range[1].Set(rect.top, rect.bottom);
}

void RangeR12D::CopyTo(CRect& rect) const
{
    // The casts drop the fraction, so an x range from -1.7 to 2.9 gives left -1 and right 2, and
    // the rectangle can end up smaller than the box.
    rect.left = static_cast<LONG>(m_range[0].GetMin());
    rect.right = static_cast<LONG>(m_range[0].GetMax());
    rect.top = static_cast<LONG>(m_range[1].GetMin());
    rect.bottom = static_cast<LONG>(m_range[1].GetMax());
}

void RangeR12D::Set(BYTE nAxis, double a, double b)
{
    // An axis of 2 or more falls through to setting both ranges, which the two-argument
    // constructor uses by passing 2.
    if (nAxis < 2) {
        m_range[nAxis].Set(a, b);
        return;
    }
    m_range[0].Set(a, b);
    m_range[1].Set(a, b);
}

void RangeR12D::Set(double x0, double x1, double y0, double y1)
{
    Set(0, x0, x1);
    Set(1, y0, y1);
}

void RangeR12D::SetRange(BYTE nAxis, const RangeR1& range)
{
    if (nAxis < 2)
        m_range[nAxis].Copy(range);
}

void RangeR12D::Reset()
{
    m_range[0].Reset();
    m_range[1].Reset();
}

void RangeR12D::SetEmpty()
{
    m_range[0].SetEmpty();
    m_range[1].SetEmpty();
}

void RangeR12D::Swap() { std::swap(m_range[0], m_range[1]); }

void RangeR12D::Rotate(bool bCounterClockwise)
{
    // A counter-clockwise quarter turn takes (x, y) to (-y, x), so after the swap the new x range
    // is negated; clockwise gives (y, -x) and negates y instead. For x from 1 to 2 and y from 3 to
    // 4, the counter-clockwise result spans -4 to -3 in x and 1 to 2 in y.
    Swap();
    m_range[bCounterClockwise ? 0 : 1] *= -1.0;
}

void RangeR12D::GetDimensions(double aSize[2]) const
{
    aSize[0] = GetDimension(0);
    aSize[1] = GetDimension(1);
}

std::pair<double, double> RangeR12D::GetSize() const { return {GetDimension(0), GetDimension(1)}; }

double RangeR12D::GetMaxDimension() const { return std::max(GetDimension(0), GetDimension(1)); }

double RangeR12D::GetMinDim() const { return std::min(GetDimension(0), GetDimension(1)); }

double RangeR12D::GetDiagLengthSq() const { return BoxAxes::GetDiagLengthSq(m_range[0], m_range[1]); }

double RangeR12D::GetDiagLength() const { return std::sqrt(GetDiagLengthSq()); }

double RangeR12D::GetRatio() const
{
    const double w = GetDimension(0);
    // The guard keeps a zero or tiny width out of the division. Callers get the huge zUndefined
    // instead, so they should test for it before calculating with the ratio.
    return w < zTolerance ? zUndefined : GetDimension(1) / w;
}

double RangeR12D::GetAspectRatio() const
{
    const double w = GetDimension(0);
    // Uses a coarser width limit than GetRatio, so a very narrow box can have a ratio but no
    // aspect. IsLandscape is then false, since zUndefined is not below 1.
    return w < kMinAspectWidth ? zUndefined : GetDimension(1) / w;
}

int RangeR12D::FindNonEmpty() const
{
    for (int i = 0; i < 2; ++i) {
        if (!m_range[i].IsEmpty())
            return i;
    }
    return -1;
}

void RangeR12D::GetCorners(double aCorners[4][2]) const { BoxAxes::GetCorners(m_range[0], m_range[1], aCorners); }

double RangeR12D::GetSidePosition(BYTE nSide) const
{
    // Sides 1 and 3 are vertical and so have a fixed x; sides 1 and 2 lie at the upper limit of
    // their axis. Side 2, for example, is horizontal and upper, which gives ymax. A side number
    // above 3 is treated like side 0.
    const bool bVertical = nSide == 1 || nSide == 3;
    const int nLimit = nSide == 1 || nSide == 2 ? 1 : 0;
    return m_range[bVertical ? 0 : 1].GetLimit(nLimit);
}

int RangeR12D::GetLimitFirst(BYTE nSide, bool bForward) { return IsPositiveDirect(nSide, bForward) ? 0 : 1; }

// Sides 0 and 1 run toward increasing coordinates and sides 2 and 3 against them; travelling
// backward flips the answer. Side 2 forward gives false, so GetLimitFirst returns 1: travel starts
// at xmax, which is corner 2.
bool RangeR12D::IsPositiveDirect(BYTE nSide, bool bForward) { return (nSide < 2) == bForward; }

ZQ2D RangeR12D::GetPoint(double u, double v) const { return {m_range[0].GetPoint(u), m_range[1].GetPoint(v)}; }

void RangeR12D::FromUniQuad(double& u, double& v) const
{
    u = m_range[0].GetPoint(u);
    v = m_range[1].GetPoint(v);
}

bool RangeR12D::ToUniQuad(double& x, double& y, bool bClamp) const
{
    return BoxAxes::ToUniQuad(m_range[0], m_range[1], x, y, bClamp);
}

void RangeR12D::ToRange(double& x, double& y) const { BoxAxes::ToRange(m_range[0], m_range[1], x, y); }

void RangeR12D::Map(double& x, double& y, const RangeR12D& other) const
{
    x = m_range[0].Map(x, other.m_range[0]);
    y = m_range[1].Map(y, other.m_range[1]);
}

void RangeR12D::Map(const RangeR12D& a, const RangeR12D& b)
{
    m_range[0].Map(a.m_range[0], b.m_range[0]);
    m_range[1].Map(a.m_range[1], b.m_range[1]);
}

Range2D::ELocn RangeR12D::GetPointLocation(double x, double y) const
{
    return BoxAxes::GetPointLocation(m_range[0], m_range[1], x, y);
}

bool RangeR12D::IsIn(double x, double y) const { return m_range[0].In(x, zTolerance) && m_range[1].In(y, zTolerance); }

bool RangeR12D::IsInOpen(const double p[2], double dTolerance) const
{
    return m_range[0].InOpen(p[0], dTolerance) && m_range[1].InOpen(p[1], dTolerance);
}

bool RangeR12D::Unite(const RangeR12D& other)
{
    // Both calls must run before the ||, or growth in x would skip y.
    const bool bX = m_range[0].Unite(other.m_range[0]);
    const bool bY = m_range[1].Unite(other.m_range[1]);
    return bX || bY;
}

RangeR12D& RangeR12D::operator+=(const RangeR12D& other)
{
    m_range[0] += other.m_range[0];
    m_range[1] += other.m_range[1];
    return *this;
}

bool RangeR12D::Include(double x, double y)
{
    const bool bX = m_range[0].Include(x);
    const bool bY = m_range[1].Include(y);
    return bX || bY;
}

bool RangeR12D::Intersect(const RangeR12D& other)
{
    // The && stops at x when there is no common part, and a failure on y comes after x was already
    // narrowed. A caller that still needs the old box should intersect a copy.
    return m_range[0].Intersect(other.m_range[0]) && m_range[1].Intersect(other.m_range[1]);
}

bool RangeR12D::IsIntersection(const RangeR12D& other, bool bOpen) const
{
    return m_range[0].IsIntersection(other.m_range[0], bOpen) && m_range[1].IsIntersection(other.m_range[1], bOpen);
}

bool RangeR12D::IsEmptyIntersection(const RangeR12D& other) const
{
    // One axis without a common part is enough to separate the boxes.
    return m_range[0].IsEmptyIntersection(other.m_range[0], false) ||
           m_range[1].IsEmptyIntersection(other.m_range[1], false);
}

bool RangeR12D::IsOpenIntersection(const RangeR12D& other, double dTolerance) const
{
    // Works on a copy because Intersect overwrites its box. For 0 to 2 on both axes against x 1 to
    // 3 and y 1.5 to 4, the common part is 1 by 0.5, so the boxes overlap for tolerances below
    // 0.5.
    RangeR12D common(*this);
    return common.Intersect(other) && common.GetMinDim() > dTolerance;
}

bool RangeR12D::IsContact(const RangeR12D& other) const
{
    // Contact is what remains between overlapping and being apart. Unit squares side by side share
    // a strip of zero width, which is not an open intersection but not empty either.
    return !IsOpenIntersection(other, zTolerance) && !IsEmptyIntersection(other);
}

bool RangeR12D::IsIn(const RangeR12D& other) const
{
    return m_range[0].IsIn(other.m_range[0]) && m_range[1].IsIn(other.m_range[1]);
}

bool RangeR12D::IsInsideOf(const RangeR12D& other) const
{
    return m_range[0].IsInsideOf(other.m_range[0]) && m_range[1].IsInsideOf(other.m_range[1]);
}

bool RangeR12D::IsSame(const RangeR12D& other, double dTolerance) const
{
    return m_range[0].IsSame(other.m_range[0], dTolerance) && m_range[1].IsSame(other.m_range[1], dTolerance);
}

void RangeR12D::Translate(double dx, double dy)
{
    m_range[0].Translate(dx);
    m_range[1].Translate(dy);
}

void RangeR12D::SetCenter(double x, double y)
{
    m_range[0].SetCenter(x);
    m_range[1].SetCenter(y);
}

void RangeR12D::Center(RangeR12D& other) const
{
    m_range[0].Center(other.m_range[0]);
    m_range[1].Center(other.m_range[1]);
}

void RangeR12D::Center2(const RangeR12D& other) { SetCenter(other.m_range[0].GetCenter(), other.m_range[1].GetCenter()); }

void RangeR12D::Expand(double dx, double dy)
{
    m_range[0].Expand(dx);
    m_range[1].Expand(dy);
}

void RangeR12D::AddMargin(const RangeR12D& other, double dMargin)
{
    m_range[0].AddMargin(other.m_range[0], dMargin);
    m_range[1].AddMargin(other.m_range[1], dMargin);
}

void RangeR12D::Scale(double f)
{
    // The names do not match the interval calls: this one inflates, while Scale2 scales the length
    // itself. With f = 0.5 a length of 10 becomes 20 here and 5 in Scale2.
    m_range[0].Inflate(f);
    m_range[1].Inflate(f);
}

void RangeR12D::Scale2(double f)
{
    m_range[0].Scale(f);
    m_range[1].Scale(f);
}

void RangeR12D::MakeValid(double dLength)
{
    for (RangeR1& range : m_range) {
        if (range.GetLength() < zTolerance)
            range.SetLength(dLength);
    }
}

std::string RangeR12D::ToString() const { return m_range[0].ToString() + "," + m_range[1].ToString(); }

platform::XmlElement RangeR12D::PersistXML(PCExBase& context)
{
    PCExScope box(context, kXmlElement);
    const platform::XmlElement element = box.Get();
    if (!element)
        return element;
    // Loading fills a copy, so that a box whose form is incomplete keeps its old ranges.
    RangeR12D loaded(*this);
    bool bComplete = true;
    for (int i = 0; i < 2 && bComplete; ++i) {
        PCExScope range(context, kXmlRange[i]);
        // The child scope is tested first, so a range is persisted only when its element was
        // obtained. The first failure ends the loop.
        bComplete = range && loaded.m_range[i].PersistXML(context);
    }
    // The child scopes have already ended with their loop passes, so the outer element is left
    // last, on success and failure alike.
    box.Leave();
    if (!bComplete)
        return {};
    // When saving, the box is left alone, since the copy served only as the source of the values.
    if (context.IsLoading())
        *this = loaded;
    return element;
}

void RangeR12D::GetCenter(Zq2d& centre) const { centre.Set(m_range[0].GetCenter(), m_range[1].GetCenter()); }

Zq2d RangeR12D::GetPoint(int i, int n, int j, int m) const
{
    return Zq2d(m_range[0].GetPoint(i, n), m_range[1].GetPoint(j, m));
}

bool RangeR12D::MoveAwayFrom(const RangeR12D& other)
{
    // Boxes that only touch, or overlap by no more than zTolerance, already count as separated and
    // stay put.
    if (!IsOpenIntersection(other, zTolerance))
        return false;
    Zq2d centre;
    Zq2d otherCentre;
    GetCenter(centre);
    other.GetCenter(otherCentre);
    // The direction points from the other box's centre to this one's, so this box leaves on the
    // side it already leans toward.
    Zq2d dir(centre);
    dir -= otherCentre;
    // Coinciding centres give a zero vector that cannot be normalised, so a fixed direction toward
    // negative x is used.
    if (!dir.Normalise())
        dir.Set(-1.0, 0.0);
    Rectangle moved(*this);
    // The sliding is done on temporary rectangles; the other box stays unchanged, and this one
    // takes over the moved position afterwards.
    Rectangle(other).MakeContactInDirection(dir, moved);
    Copy(moved);
    return true;
}

}  // namespace ZQ
