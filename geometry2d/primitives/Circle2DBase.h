#pragma once
// A radius and the conversions between the measures of its chords and arcs: the samplers turn a permitted
// chord deviation into a step along a curve with it.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS Circle2DBase {
public:
    Circle2DBase() = default;
    explicit Circle2DBase(double dRadius) : m_dRadius(dRadius) {}

    double ArcAngleToArcLength(double dAngle) const { return m_dRadius * dAngle; }
    // The chord at the distance from the centre: its length, or its central angle. zUndefined for a radius
    // not above the tolerance or a distance beyond the radius.
    double ChordDistToCenterToLength(double dDist) const;
    double ChordDistToCenterToArcAngle(double dDist) const;
    // The chord whose sagitta is the deviation (clamped to 0 .. radius); zUndefined for a radius not above the
    // tolerance.
    double ChordDeviationToLength(double dDeviation) const;
    // The arc over that chord; half the circumference once the deviation reaches the radius.
    double ChordDeviationToArcLength(double dDeviation) const;

    double m_dRadius = 1.0;

private:
    bool HasChordAt(double dDist) const;
};

}  // namespace ZQ
