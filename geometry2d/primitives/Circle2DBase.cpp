/*
 * Converts a chord's distance from the centre, or its deviation from the arc, into a length, an
 * angle or an arc length through the right triangle of radius, distance and half chord.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Circle2DBase.h"

#include <algorithm>
#include <cmath>

#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

bool Circle2DBase::HasChordAt(double dDist) const { return m_dRadius > zTolerance && dDist <= m_dRadius; }

double Circle2DBase::ChordDistToCenterToLength(double dDist) const
{
    if (!HasChordAt(dDist))
        return zUndefined;
    // With radius 5 and distance 3 the half chord is 4 and the length 8.
    return 2.0 * std::sqrt(m_dRadius * m_dRadius - dDist * dDist);
}

double Circle2DBase::ChordDistToCenterToArcAngle(double dDist) const
{
    if (!HasChordAt(dDist))
        return zUndefined;
    // A distance of nearly minus the radius may leave the sine a rounding above 1.
    const double s = std::min(std::sqrt(m_dRadius * m_dRadius - dDist * dDist) / m_dRadius, 1.0);
    return 2.0 * std::asin(s);
}

double Circle2DBase::ChordDeviationToLength(double dDeviation) const
{
    if (m_dRadius <= zTolerance)
        return zUndefined;
    return ChordDistToCenterToLength(m_dRadius - std::clamp(dDeviation, 0.0, m_dRadius));
}

double Circle2DBase::ChordDeviationToArcLength(double dDeviation) const
{
    if (dDeviation > m_dRadius - zTolerance)
        return zPi * m_dRadius;
    const double dAngle = ChordDistToCenterToArcAngle(m_dRadius - dDeviation);
    // Radius 5 and deviation 2 give an angle of about 1.855 and an arc of about 9.27. The
    // undefined mark is caught before the radius scales it out of recognition.
    return dAngle >= zUndefined ? zUndefined : ArcAngleToArcLength(dAngle);
}

}  // namespace ZQ
