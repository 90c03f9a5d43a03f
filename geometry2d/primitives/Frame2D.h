#pragma once
// A 2D coordinate frame: an origin and the unit direction of its x axis, kept as the frame's carrier line; the y
// axis is the x axis turned by +90 degrees. Converts points, vectors, infinite lines and other frames between
// its local coordinates and the global ones.
#include "generation/Generation.h"

#include "geometry2d/primitives/Lineal2D.h"

namespace ZQ {

class Zq2d;

class AFX_EXT_CLASS Frame2D {
public:
    // The identity: origin (0, 0), x axis (1, 0).
    Frame2D();
    Frame2D(const Frame2D& other) = default;
    Frame2D& operator=(const Frame2D& other) = default;
    ~Frame2D() = default;

    void Copy(const Frame2D& other) { *this = other; }

    const Point2D& GetOrigin() const { return m_line.m_origin; }
    const Point2D& GetXAxis() const { return m_line.m_dir; }
    void GetYAxis(Point2D& out) const;
    // Origin within dTol of (0, 0) and x axis within dTol of (1, 0), coordinate by coordinate.
    bool IsIdentity(double dTol) const;
    bool IsSame(const Frame2D& other, double dTol) const { return m_line.IsSame(other.m_line, dTol); }
    bool IsValid() const { return m_line.IsValid(); }

    // Turns the x axis counter-clockwise by the angle (radians) about the origin.
    void Rotate(double dAngle);
    // Moves the origin by v given in local coordinates.
    void Translate(const Point2D& v);

    // A vector: rotation only. The result is taken over with Point2D::Copy, so v also takes the x axis's point
    // flags (mark, form, infinity).
    void ToGlobalVector(Point2D& v) const;
    void ToGlobal(Point2D& p) const;
    // Set with Point2D::Set: stamped when the coordinates change.
    void ToLocalVector(Point2D& v) const;
    void ToLocal(Point2D& p) const;
    // The vector's coordinates converted as a point; its infinity flag is left alone.
    void ToLocal(Zq2d& v) const;
    // A line's origin converts as a point, its direction as a vector.
    void ToGlobal(Lineal2D& line) const;
    void ToLocal(Lineal2D& line) const;
    void ToGlobal(Frame2D& frame) const { ToGlobal(frame.m_line); }
    void ToLocal(Frame2D& frame) const { ToLocal(frame.m_line); }

    // Origin and x axis.
    Lineal2D m_line;
};

}  // namespace ZQ
