#pragma once
// The circular arc through two points of a plane with a signed curvature (positive: counter-clockwise from the
// first point to the second; 0: the chord), parametrised by the fraction of its central angle. A curvature
// too strong for the chord gives the half circle. Shared by the profile arcs and the arc patches.
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"

namespace ZQ {

class AFX_EXT_CLASS ArcGeometry2D {
public:
    ArcGeometry2D(double ax, double ay, double bx, double by, double dCurvature);

    // The signed central angle (0 for the chord).
    double GetCentralAngle() const { return m_dAngle; }
    double GetLength() const;
    // The point at the fraction t (0 the first point, 1 the second).
    void GetPoint(double t, double* xy) const;

private:
    double m_ax, m_ay, m_bx, m_by;
    double m_dAngle = 0.0;
    double m_cx = 0.0, m_cy = 0.0, m_r = 0.0, m_a0 = 0.0;
};

}  // namespace ZQ
