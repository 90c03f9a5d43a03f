#pragma once
// A frame of 3D space: an origin and three axes given in global coordinates. A local point (x, y, z) is the
// global point origin + x * axis 0 + y * axis 1 + z * axis 2.
//
// The axes are whatever the caller sets (GetAxis gives them for writing): they need not form a right-handed
// or orthonormal triple, only an invertible one. A cap frame whose third axis is turned to -z while the first
// two stay is a left-handed frame and maps as such.
#include "generation/Generation.h"

#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class AFX_EXT_CLASS Frame {
public:
    // The global frame: origin 0, axes x, y, z.
    Frame();
    Frame(const SMat& origin, const SMat& x, const SMat& y, const SMat& z);

    void Copy(const Frame& other) { *this = other; }

    SMat& GetOrigin() { return m_origin; }
    const SMat& GetOrigin() const { return m_origin; }
    void SetOrigin(const SMat& origin) { m_origin = origin; }
    void SetOrigin(double x, double y, double z) { m_origin.Set(x, y, z); }
    // Axis i (0, 1, 2).
    SMat& GetAxis(int i) { return m_axes[i]; }
    const SMat& GetAxis(int i) const { return m_axes[i]; }
    void SetAxis(int i, const SMat& axis) { m_axes[i] = axis; }
    // Origin 0 and the unit axes.
    void SetIdentity();
    // The axes are orthonormal within the tolerance (either handedness).
    bool IsOrthonormal(double dTol = 1e-9) const;
    // The determinant of the axes: +1 for a right-handed, -1 for a left-handed orthonormal frame.
    double GetDeterminant() const;

    // Points and vectors from local to global coordinates and back, in place.
    void ToGlobal(SMat& p) const;
    void ToLocal(SMat& p) const;
    void ToGlobalVector(SMat& v) const;
    void ToLocalVector(SMat& v) const;
    // A frame given in this frame's local coordinates expressed in global ones, and back.
    void ToGlobal(Frame& f) const;
    void ToLocal(Frame& f) const;

    // Turns the frame about its origin so that its z axis points away from the point (an eye frame looks along
    // -z) with its y axis towards the up direction. False, the frame unchanged, when the point is the origin or
    // the up direction is zero or parallel to the line of sight. bKeepUp is not used by the stand-in.
    bool LookAt(const SMat& point, const SMat& up, bool bKeepUp);

private:
    // Solves axes * (x, y, z) = v; false (v unchanged) for axes without an inverse.
    bool Solve(SMat& v) const;

    SMat m_origin;
    SMat m_axes[3];
};

}  // namespace ZQ
