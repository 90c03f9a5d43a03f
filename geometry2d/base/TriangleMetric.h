#pragma once
// A triangle by its side lengths s0, s1, s2, with its angles computed on demand and kept. Angle ai lies at
// vertex i, between sides i and (i − 1) mod 3, opposite side (i + 1) mod 3. −1 marks a value not known yet.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS TriangleMetric {
public:
    static constexpr double kUnknown = -1.0;

    TriangleMetric() = default;
    TriangleMetric(double s0, double s1, double s2) { SetSides(s0, s1, s2); }

    void Reset() { *this = TriangleMetric(); }
    void SetSides(double s0, double s1, double s2);
    void ResetAngles();
    // The right triangle of two cathets a and b, its right angle a0: sides (a, hypotenuse, b).
    void DefineRightFromCathets(double a, double b);
    // Angle i: known, or from the other two angles, or from the sides by the law of cosines (then kept); −1
    // when it cannot be formed (a side not above 1e-10, or sides that make no triangle).
    double GetAngle(BYTE i);

    double m_aSide[3] = {kUnknown, kUnknown, kUnknown};
    double m_aAngle[3] = {kUnknown, kUnknown, kUnknown};
};

}  // namespace ZQ
