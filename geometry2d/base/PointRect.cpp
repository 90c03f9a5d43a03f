/*
 * The x and y locations held in the point are combined into a corner, side or inside answer, which
 * Update stores. Those two must be set beforehand.
 */
#include "generation/Generation.h"

#include "geometry2d/base/PointRect.h"

#include <cmath>

#include "geometry2d/base/Rectangle.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

namespace {
// A singleton range puts a value at both limits; it counts as the lower one.
bool IsAtLower(LONG n) { return n == RangeR1::eLocnAtMin || n == RangeR1::eLocnAtBoth; }
bool IsAtUpper(LONG n) { return n == RangeR1::eLocnAtMax; }
bool IsAtLimit(LONG n) { return IsAtLower(n) || IsAtUpper(n); }
}  // namespace

// Any coordinate not at a limit counts as inside here, even one outside or not located; IsInside
// tells those apart.
Rect::ELocn PointRect::GetLocn() const
{
    const bool bX = IsAtLimit(m_nLocnX);
    const bool bY = IsAtLimit(m_nLocnY);
    if (bX && bY)
        return Rect::eLocnCorner;
    return bX || bY ? Rect::eLocnEdge : Rect::eLocnInside;
}

// Meaningful only when both coordinates are at a limit.
BYTE PointRect::GetCorner() const
{
    if (IsAtLower(m_nLocnX))
        return IsAtLower(m_nLocnY) ? 0 : 3;
    return IsAtUpper(m_nLocnY) ? 2 : 1;
}

// Side i starts at corner i: 0 at lower y, 1 at upper x, 2 at upper y, and 3 for what remains. At
// corner 1 this answers 0, so GetSideAuto asks GetCorner there.
BYTE PointRect::GetSide() const
{
    if (IsAtLower(m_nLocnY))
        return 0;
    if (IsAtUpper(m_nLocnX))
        return 1;
    return IsAtUpper(m_nLocnY) ? 2 : 3;
}

BYTE PointRect::GetSideAuto() const
{
    switch (GetLocn()) {
    case Rect::eLocnCorner:
        return GetCorner();
    case Rect::eLocnEdge:
        return GetSide();
    default:
        return Rect::kNoSide;
    }
}

void PointRect::Update()
{
    m_nLocn = GetLocn();
    m_nSide = GetSideAuto();
}

// x is judged first, so an x outside answers false before y is looked at.
ETri PointRect::IsInside() const
{
    for (const LONG n : {m_nLocnX, m_nLocnY}) {
        if (n == RangeR1::eLocnUndef)
            return eTriUndef;
        if (n > RangeR1::eLocnAtBoth)
            return eTriFalse;
    }
    return eTriTrue;
}

bool PointRect::IsLocation(double x, double y) const
{
    return std::fabs(m_point.m_x - x) <= zTolerance && std::fabs(m_point.m_y - y) <= zTolerance;
}

void PointRect::SetIsCorner(BYTE i, const Rectangle& rect)
{
    double aCorner[2] = {0.0, 0.0};
    rect.GetCorner(i, aCorner);
    m_point.Set(aCorner[0], aCorner[1]);
    m_nLocn = Rect::eLocnCorner;
    m_nSide = i;
    // The axis locations no longer describe the point, so a later Update would replace the corner
    // with inside and kNoSide.
    m_nLocnX = RangeR1::eLocnUndef;
    m_nLocnY = RangeR1::eLocnUndef;
    m_nCrossMark = -1;
}

}  // namespace ZQ
