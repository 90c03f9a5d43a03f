/*
 * Computes a triangle's angles from its sides when asked and keeps them for later calls. SetSides
 * forgets the old angles; after writing a side directly, call ResetAngles before the next
 * GetAngle, or an angle of the former triangle may come back.
 */
#include "generation/Generation.h"

#include "geometry2d/base/TriangleMetric.h"

#include <algorithm>
#include <cmath>

#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

void TriangleMetric::SetSides(double s0, double s1, double s2)
{
    m_aSide[0] = s0;
    m_aSide[1] = s1;
    m_aSide[2] = s2;
    ResetAngles();
}

void TriangleMetric::ResetAngles() { std::fill(m_aAngle, m_aAngle + 3, kUnknown); }

void TriangleMetric::DefineRightFromCathets(double a, double b)
{
    Reset();
    SetSides(a, std::sqrt(a * a + b * b), b);
}

double TriangleMetric::GetAngle(BYTE i)
{
    if (i > 2)
        return kUnknown;
    // The bound lies just below 0 so that a kept angle of 0 counts as known, unlike −1.
    if (m_aAngle[i] > -zTolerance)
        return m_aAngle[i];
    const int nNext = (i + 1) % 3;
    const int nPrev = (i + 2) % 3;
    if (m_aAngle[nNext] > -zTolerance && m_aAngle[nPrev] > -zTolerance) {
        m_aAngle[i] = zPi - m_aAngle[nNext] - m_aAngle[nPrev];
        return m_aAngle[i];
    }
    if (m_aSide[0] <= zTolerance || m_aSide[1] <= zTolerance || m_aSide[2] <= zTolerance)
        return kUnknown;
    const double si = m_aSide[i];
    const double sPrev = m_aSide[nPrev];
    const double sOpposite = m_aSide[nNext];
    // Sides 3, 5, 4 with i = 0 give (9 + 16 − 25) / 24 = 0, hence a right angle.
    const double c = (si * si + sPrev * sPrev - sOpposite * sOpposite) / (2.0 * si * sPrev);
    // Sides that break the triangle inequality form no triangle; rounding alone stays within the tolerance.
    if (std::fabs(c) > 1.0 + zTolerance)
        return kUnknown;
    m_aAngle[i] = std::acos(std::clamp(c, -1.0, 1.0));
    return m_aAngle[i];
}

}  // namespace ZQ
