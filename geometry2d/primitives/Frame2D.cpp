/*
 * Turns points, vectors and lines between a frame's local coordinates and the global ones, in
 * place. Vectors are only rotated; points also involve the origin, which is added after the
 * rotation on the way out and subtracted before it on the way in. The formulas need a unit x axis,
 * and nothing here normalizes it.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Frame2D.h"

#include "geometry2d/base/Zq2d.h"

namespace ZQ {

#if ZQ_LEGACY
// The legacy frame has no direction until it is given one.
Frame2D::Frame2D() = default;
#else
Frame2D::Frame2D() { m_line.SetDirection(1.0, 0.0); }
#endif

void Frame2D::GetYAxis(Point2D& out) const { out.MakeOrtho(m_line.m_dir, true); }

bool Frame2D::IsIdentity(double dTol) const
{
    return m_line.m_origin.Is(0.0, 0.0, dTol) && m_line.m_dir.Is(1.0, 0.0, dTol);
}

void Frame2D::Rotate(double dAngle) { m_line.m_dir.Rotate(dAngle); }

void Frame2D::Translate(const Point2D& v)
{
    // The conversion works in place and v is constant, hence the copy.
    Point2D global(v);
    ToGlobalVector(global);
    m_line.m_origin += global;
}

void Frame2D::ToGlobalVector(Point2D& v) const
{
    const Point2D& x = m_line.m_dir;
    Point2D global(x);
    // With x axis (0, 1) the vector (2, 3) becomes (-3, 2).
    global.m_x = x.m_x * v.m_x - x.m_y * v.m_y;
    global.m_y = x.m_y * v.m_x + x.m_x * v.m_y;
    v.Copy(global, false);
}

void Frame2D::ToGlobal(Point2D& p) const
{
    ToGlobalVector(p);
    p += m_line.m_origin;
}

void Frame2D::ToLocalVector(Point2D& v) const
{
    Point2D y;
    GetYAxis(y);
    // Two dot products undo the rotation because the axes are perpendicular unit vectors: with x
    // axis (0, 1), (-3, 2) gives (2, 3) again.
    v.Set(v.Prod(m_line.m_dir), v.Prod(y));
}

void Frame2D::ToLocal(Point2D& p) const
{
    Point2D local = p - m_line.m_origin;
    ToLocalVector(local);
    p.Copy(local, false);
}

void Frame2D::ToLocal(Zq2d& v) const
{
    Point2D local(v.m_x, v.m_y);
    ToLocal(local);
    v.m_x = local.m_x;
    v.m_y = local.m_y;
}

void Frame2D::ToGlobal(Lineal2D& line) const
{
    ToGlobal(line.m_origin);
    ToGlobalVector(line.m_dir);
}

void Frame2D::ToLocal(Lineal2D& line) const
{
    ToLocal(line.m_origin);
    ToLocalVector(line.m_dir);
}

}  // namespace ZQ
