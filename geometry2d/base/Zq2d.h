#pragma once
// A light 2D vector of two doubles with the usual arithmetic. The infinity flag makes it stand for a point at
// infinity lying in the direction (x, y).
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

struct ISection;

namespace ZQ {

class AFX_EXT_CLASS Zq2d {
public:
    Zq2d() = default;
    Zq2d(double x, double y) : m_x(x), m_y(y) {}
    Zq2d(double x, double y, bool bInfinite) : m_x(x), m_y(y), m_bInfinite(bInfinite) {}
    // From an array of two doubles (not null).
    explicit Zq2d(const double* xy) : m_x(xy[0]), m_y(xy[1]) {}
    Zq2d(const Zq2d&) = default;
    Zq2d& operator=(const Zq2d&) = default;
    virtual ~Zq2d() = default;

    void Copy(const Zq2d* pOther) { *this = *pOther; }
    // The two-value form leaves the infinity flag.
    void Set(double x, double y);
    void Set(double x, double y, bool bInfinite);
    void CopyData(const double* xy);
    void CopyDataTo(double* xy) const;
    // Coordinate 0 is x, any other y.
    double& operator[](int i) { return i == 0 ? m_x : m_y; }
    double operator[](int i) const { return i == 0 ? m_x : m_y; }

    Zq2d& operator*=(double f);
    void Mult(double f) { *this *= f; }
    Zq2d& operator+=(const Zq2d& v);
    Zq2d& operator-=(const Zq2d& v);
    void SwapDirection();
    // (x, y) turned by +90 degrees with bCcw, else by -90.
    void Rotate90degrees(bool bCcw);

    double Prod(const Zq2d& v) const { return m_x * v.m_x + m_y * v.m_y; }
    double CrossProd(const Zq2d& v) const { return m_x * v.m_y - m_y * v.m_x; }
    double SqNorm() const { return m_x * m_x + m_y * m_y; }
    // zUndefined when a coordinate lies beyond the largest valid one.
    double Norm() const;
    // False, unchanged, for a vector shorter than the tolerance.
    bool Normalise();
    bool SetLength(double dLength);
    double Dist(const Zq2d* pOther) const;
    double DistSquare(const Zq2d& other) const;
    // this := (1 - t) a + t b; true when a coordinate changed at all.
    bool Combine(const Zq2d& a, const Zq2d& b, double t);

    bool IsSameGeom(const Zq2d* pOther, double dTol) const;
    bool IsZero(double dTol) const;
    bool IsUnitary(double dTol) const;
    bool IsCollinear(const Zq2d& v, double dTol) const;

    // atan2(y, x); zUndefined for a vector shorter than the tolerance.
    double GetPolarAngle() const;
    // The unsigned angle to v; dglNoAngle when either is too short or the two are parallel within 1e-10.
    double Angle(const Zq2d& v) const;
    // The signed angle from this vector to v, in [-pi, pi]; vectors at infinity compare by their directions;
    // dglNoAngle for a vector too short.
    double GetAngleOriented(const Zq2d& v) const;
    // Makes this end point the unit direction from `from` to it; points at infinity are directions already.
    void SetDirectionFrom(const Zq2d& from);

    // The debugging viewer's picture and dump of a point at (x, y), as Point2D makes them, named after and
    // dumped as this vector (Zq2d_dump.cpp).
    ISection* CreateDump() const;
    void Dp() const;

    double m_x = 0.0;
    double m_y = 0.0;
    bool m_bInfinite = false;
};

}  // namespace ZQ
