#pragma once
// A circle of 3D space: a centre, a unit axis normal to the circle's plane and a radius.
#include "generation/Generation.h"

#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class Ray;

class AFX_EXT_CLASS Circle {
public:
    // A reference direction shorter than this, once projected on the circle's plane, gives no start point.
    static constexpr double kRefTolerance = 1e-10;

    // Radius 1 about the origin, axis +z.
    Circle() = default;
    explicit Circle(double dRadius) : m_dRadius(dRadius) {}

    double GetRadius() const { return m_dRadius; }
    void SetRadius(double dRadius) { m_dRadius = dRadius; }
    const SMat& GetCentre() const { return m_centre; }
    void SetCentre(const SMat& centre) { m_centre = centre; }
    const SMat& GetAxis() const { return m_axis; }
    // Normalised; false, unchanged, for a zero axis.
    bool SetAxis(const SMat& axis);

    // The point at angle a from the start direction u, counter-clockwise about the axis.
    void GetPoint(double a, const SMat& u, SMat& out) const;

    // n rays around the circle (n >= 1) into rays[0 .. n - 1]: ray j starts on the circle at the angle
    // 2 pi j / n, counter-clockwise about the axis from the reference direction, and points away from the centre
    // in the circle's plane. The reference direction is projected on the plane and normalised; that projection
    // becomes the new reference, so that a row of circles along a curve keeps its seam on one side. A zero
    // reference starts from a direction normal to the axis of the circle's own choosing. False, nothing written,
    // when a non-zero reference is (nearly) parallel to the axis, or for n below 1.
    bool GetSampling(int n, SMat& ref, Ray* rays) const;

private:
    SMat m_centre;
    SMat m_axis{0.0, 0.0, 1.0};
    double m_dRadius = 1.0;
};

}  // namespace ZQ
