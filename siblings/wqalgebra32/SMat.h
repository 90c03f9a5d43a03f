#pragma once
// The algebra library's small matrix as its callers use it: a column of three doubles, a point or a vector of
// 3D space, with the vector arithmetic of the library.
//
// Angles between vectors follow the 2D library's conventions: the unsigned angle of a vector too short to have
// a direction (length not above the tolerance) is a geometric impossibility and throws GeometryException*; the
// oriented angle about a reference answers zUndefined instead, so that callers can fall back on another
// measure.
#include "generation/Generation.h"

#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

class AFX_EXT_CLASS SMat {
public:
    static constexpr const char* kClassName = "SMat";
    static constexpr const char* kMsgZeroVector = "zero vector in GetAngle()";

    SMat() = default;
    SMat(double x, double y, double z) : m_v{x, y, z} {}
    // A null array gives the zero vector.
    explicit SMat(const double* xyz);

    // Element i (0, 1, 2); no bounds test.
    double Element(int i) const { return m_v[i]; }
    double& Element(int i) { return m_v[i]; }
    double operator[](int i) const { return m_v[i]; }
    double& operator[](int i) { return m_v[i]; }
    double* GetBuffer() { return m_v; }
    const double* GetBuffer() const { return m_v; }
    void Set(double x, double y, double z);
    void CopyTo(double* xyz) const;

    SMat operator+(const SMat& v) const { return SMat(m_v[0] + v.m_v[0], m_v[1] + v.m_v[1], m_v[2] + v.m_v[2]); }
    SMat operator-(const SMat& v) const { return SMat(m_v[0] - v.m_v[0], m_v[1] - v.m_v[1], m_v[2] - v.m_v[2]); }
    SMat operator-() const { return SMat(-m_v[0], -m_v[1], -m_v[2]); }
    SMat operator*(double f) const { return SMat(m_v[0] * f, m_v[1] * f, m_v[2] * f); }
    SMat operator/(double f) const { return SMat(m_v[0] / f, m_v[1] / f, m_v[2] / f); }
    SMat& operator+=(const SMat& v);
    SMat& operator-=(const SMat& v);
    SMat& operator*=(double f);
    friend SMat operator*(double f, const SMat& v) { return v * f; }

    // Every element within zTolerance.
    bool operator==(const SMat& v) const;
    bool operator!=(const SMat& v) const { return !(*this == v); }
    bool IsZero(double dTol = zTolerance) const;

    double ProdScalar(const SMat& v) const { return m_v[0] * v.m_v[0] + m_v[1] * v.m_v[1] + m_v[2] * v.m_v[2]; }
    // this x v.
    SMat ProdVector(const SMat& v) const;
    double SqNorm() const { return ProdScalar(*this); }
    double Norm() const;
    double Dist(const SMat& p) const { return (*this - p).Norm(); }
    // Scales to length 1; false, unchanged, for a vector not longer than dTol.
    bool Normalize(double dTol = zTolerance);
    void SwapDirection();

    // The unsigned angle to v, 0 .. pi. Throws GeometryException* when either vector is not longer than dTol.
    double GetAngle(const SMat& v, double dTol = zTolerance) const;
    // The signed angle from this vector to v about the axis ref (counter-clockwise seen from the tip of ref),
    // in (-pi, pi], measured between their projections on the plane normal to ref; zUndefined when ref or a
    // projection is not longer than the tolerance.
    double GetAngleOrient(const SMat& v, const SMat& ref) const;
    // The sense of the turn from this vector to v about ref: the sign of (this x v) . ref, 0 within the
    // tolerance of the product.
    double GetOrientation(const SMat& v, const SMat& ref) const;

private:
    double m_v[3] = {0.0, 0.0, 0.0};
};

}  // namespace ZQ
