/*
 * Does the corner and side arithmetic of a rectangle numbered counter-clockwise from the lower
 * left; only the two diagonal functions read the stored size.
 */
#include "generation/Generation.h"

#include "geometry2d/base/Rect.h"

#include <cmath>

#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

namespace {
// The strips' point location codes.
constexpr int kStripUndef = 0;
constexpr int kStripOnLine = 1;
constexpr int kStripAtVertex = 2;
constexpr int kStripInside = 3;
constexpr int kStripOutside = 4;
}  // namespace

int Rect::ELocnToStripLocn(ELocn eLocn)
{
    switch (eLocn) {
    case eLocnInside:
        return kStripInside;
    case eLocnEdge:
        return kStripOnLine;
    case eLocnCorner:
        return kStripAtVertex;
    case eLocnOutside:
        return kStripOutside;
    // Values without a name end here, such as 4, which IsIn accepts.
    default:
        return kStripUndef;
    }
}

int Rect::GetSide(BYTE nCorner1, BYTE nCorner2)
{
    if (nCorner1 == nCorner2)
        return kNoSide;
    const int nLow = nCorner1 < nCorner2 ? nCorner1 : nCorner2;
    const int nHigh = nCorner1 < nCorner2 ? nCorner2 : nCorner1;
    // Side i starts at corner i, so the lower corner names the side, except that corners 0 and 3
    // bound side 3.
    if (nLow != 0)
        return nLow;
    return nHigh == 1 ? 0 : 3;
}

int Rect::GetCornerBetweenSides(BYTE nSide1, BYTE nSide2)
{
    // The later of the two sides starts at the shared corner, also across the wrap: sides 3 and 0
    // give corner 0.
    return ZGroup::IsNextAfter(kCorners, nSide1, nSide2) ? nSide2 : nSide1;
}

double Rect::GetSidePolarAngle(BYTE nSide, bool bForward)
{
    double dAngle;
    switch (nSide) {
    case 0:
        dAngle = 0.0;
        break;
    case 1:
        dAngle = zHalfPi;
        break;
    case 2:
        dAngle = zPi;
        break;
    default:
        dAngle = -zHalfPi;
        break;
    }
    return bForward ? dAngle : S1::Factorize(dAngle + zPi);
}

double Rect::GetDiagLength() const { return std::sqrt(m_dWidth * m_dWidth + m_dHeight * m_dHeight); }

// atan2 gives 0 for a zero size, where a plain quotient would divide by zero.
double Rect::GetDiagAngle() const { return std::atan2(m_dHeight, m_dWidth); }

}  // namespace ZQ
