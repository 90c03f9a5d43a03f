#pragma once
// A ray of 3D space: an origin and a unit direction. Parameters measure the distance from the origin along the
// direction; negative ones lie behind the origin, on the ray's line.
#include "generation/Generation.h"

#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class Plane;

class AFX_EXT_CLASS Ray {
public:
    // From the origin along +z.
    Ray() = default;
    // The direction is normalised; a zero direction gives +z.
    Ray(const SMat& origin, const SMat& direction);

    const SMat& GetOrigin() const { return m_origin; }
    const SMat& GetDirection() const { return m_dir; }
    void SetOrigin(const SMat& origin) { m_origin = origin; }
    // Normalised; false, unchanged, for a zero direction.
    bool SetDirection(const SMat& direction);

    // origin + t * direction.
    void GetPoint(double t, SMat& out) const { out = m_origin + m_dir * t; }
    // Moves the origin by d along the direction.
    void Slide(double d) { m_origin += m_dir * d; }
    void SwapDirection() { m_dir.SwapDirection(); }
    // The foot of the perpendicular from p on the ray's line; answers its parameter.
    double FindPtToLineProjection(const SMat& p, SMat& foot) const;
    // Where the ray's line meets the plane (the ray's direction is the direction of projection); false, out
    // unchanged, when the line runs parallel to the plane.
    bool ProjectToPlane(const Plane& plane, SMat& out) const;

private:
    SMat m_origin;
    SMat m_dir{0.0, 0.0, 1.0};
};

}  // namespace ZQ
