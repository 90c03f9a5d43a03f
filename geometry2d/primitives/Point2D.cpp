/*
 * Does the arithmetic, comparison, conversion and persistence of a two-coordinate point. The pair
 * m_x, m_y holds x and y or radius and angle; of the conversions only MakeCartesian also records
 * the form, and the vector functions read the pair as cartesian whatever the flag says. Copy, Set
 * and ModifyBy stamp the point when they change its coordinates, while the arithmetic operators
 * and the turns do not. Undo relies on Push running before coordinates are overwritten. Vectors
 * without a direction make some angle functions throw and others return zUndefined.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/base/Geom2dConst.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/base/VectorMath2D.h"
#include "geometry2d/base/Range2D.h"
#include "platform/afx/CArchive.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/PCExScope.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

IMPLEMENT_SERIAL(Point2D, Elemt, kSchema)

namespace {

void ThrowZeroVector(const char* pszMessage, const char* pszFunction)
{
    throw new GeometryException(pszMessage, Point2D::kClassName, pszFunction);
}
}  // namespace

Point2D::Point2D(const double* xy)
{
    if (xy)
        CopyData(xy);
}

Point2D::Point2D(const Point2D& other)
    : Elemt(),
      m_x(other.m_x),
      m_y(other.m_y),
      m_bInfinite(other.m_bInfinite),
      m_cMark(other.m_cMark),
      m_bCartesian(other.m_bCartesian)
{
}

Point2D& Point2D::operator=(const Point2D& other)
{
#if ZQ_LEGACY
    // The values only: the kind, the element part and the modified flag stay the target's.
    m_x = other.m_x;
    m_y = other.m_y;
    m_cMark = other.m_cMark;
    m_bCartesian = other.m_bCartesian;
#else
    Copy(other, false);
#endif
    return *this;
}

Point2D& Point2D::operator=(double v)
{
    m_x = v;
    m_y = v;
    return *this;
}

Point2D::~Point2D() = default;

void Point2D::Construct()
{
    m_x = 0.0;
    m_y = 0.0;
    m_cMark = kDefaultMark;
    m_bCartesian = true;
    m_bInfinite = false;
}

bool Point2D::Copy(const Point2D& other, bool bSaveFirst)
{
    // The comparison is tolerant and ignores the infinity flag. A point at x = 5 given 5 + 5e-11
    // therefore keeps 5 and returns false, and a change of infinity alone is copied without a
    // stamp or a saved state.
    const bool bDifferent = other != *this;
    if (bDifferent) {
        // The state is saved while the old coordinates are still in place; after the assignments
        // Pop would bring back the new ones.
        if (bSaveFirst)
            Push();
        m_x = other.m_x;
        m_y = other.m_y;
        SetModifiedNow();
    }
    m_cMark = other.m_cMark;
    m_bCartesian = other.m_bCartesian;
    m_bInfinite = other.m_bInfinite;
    return bDifferent;
}

bool Point2D::Set(double x, double y)
{
    // Exact comparison, unlike Copy: a change of 1e-12 still counts and stamps. A NaN equals
    // nothing, so it gets past this test and is stored.
    if (x == m_x && y == m_y)
        return false;
    SetModifiedNow();
    m_x = x;
    m_y = y;
    return true;
}

bool Point2D::SetAuto(double a, double b, bool bCartesianValues)
{
    Point2D value(a, b);
    if (bCartesianValues && !m_bCartesian)
        value.ToPolar();
    else if (!bCartesianValues && m_bCartesian)
        value.ToCartesian();
    return Set(value.m_x, value.m_y);
}

void Point2D::SetPolar(double r, double dAngle)
{
    m_x = r * std::cos(dAngle);
    m_y = r * std::sin(dAngle);
}

bool Point2D::ToPolar()
{
    const double dNorm = Norm();
    if (dNorm < zTolerance)
        return false;
    // The angle comes first because atan2 still needs the old m_x; the length was taken before
    // either was touched.
    m_y = std::atan2(m_y, m_x);
    m_x = dNorm;
    return true;
}

// SetPolar takes its arguments by value, so overwriting m_x there does not disturb the radius used
// for m_y.
void Point2D::ToCartesian() { SetPolar(m_x, m_y); }

bool Point2D::MakeCartesian(bool bCartesian)
{
    if (m_bCartesian == bCartesian)
        return false;
    if (bCartesian)
        ToCartesian();
    else
        ToPolar();
    m_bCartesian = bCartesian;
    return true;
}

bool Point2D::ModifyBy(const Point2D& delta)
{
    if (delta.IsZero(zTolerance))
        return false;
    Push();
    *this += delta;
    SetModifiedNow();
    return true;
}

bool Point2D::Combine(const Point2D& a, const Point2D& b, double t)
{
    const double x = (1.0 - t) * a.m_x + t * b.m_x;
    const double y = (1.0 - t) * a.m_y + t * b.m_y;
    const bool bChanged = x != m_x || y != m_y;
    m_x = x;
    m_y = y;
    return bChanged;
}

Point2D Point2D::operator+(const Point2D& p) const { return Point2D(m_x + p.m_x, m_y + p.m_y); }

Point2D Point2D::operator-(const Point2D& p) const { return Point2D(m_x - p.m_x, m_y - p.m_y); }

Point2D& Point2D::operator*=(double f)
{
    m_x *= f;
    m_y *= f;
    return *this;
}

Point2D& Point2D::operator+=(const Point2D& p)
{
    m_x += p.m_x;
    m_y += p.m_y;
    return *this;
}

Point2D& Point2D::operator-=(const Point2D& p)
{
    m_x -= p.m_x;
    m_y -= p.m_y;
    return *this;
}

bool Point2D::operator==(const Point2D& p) const
{
    return Is(p.m_x, p.m_y, zTolerance) && m_bCartesian == p.m_bCartesian && m_bInfinite == p.m_bInfinite;
}

bool Point2D::operator!=(const Point2D& p) const
{
    return !Is(p.m_x, p.m_y, zTolerance) || m_bCartesian != p.m_bCartesian;
}

bool Point2D::operator==(double v) const { return Is(v, v, zTolerance); }

bool Point2D::IsUnitary(double dTol) const { return vec2d::IsUnitary(m_x, m_y, dTol); }

// The cross product is not divided by the lengths, so dTol bounds an area and not an angle: (1000,
// 0) and (1000, 0.001) have nearly the same direction yet give 1.
bool Point2D::IsCollinear(const Point2D& v, double dTol) const { return std::fabs(CrossProd(v)) <= dTol; }

bool Point2D::IsOrtho(const Point2D& v, double dTol) const { return std::fabs(Prod(v)) <= dTol; }

bool Point2D::IsValid() const
{
    if (std::fabs(m_x) > zUnlimited || std::fabs(m_y) > zUnlimited)
        return false;
    return m_bCartesian || (m_x >= -zTolerance && S1::IsValid(m_y));
}

bool Point2D::InRange(const Range2D& range) const { return range[0].In(m_x) && range[1].In(m_y); }

void Point2D::GetRange(RangeMulti& range) const
{
    if (m_bCartesian)
        range.Reset();
    else
        range.SetFullAngle();
}

void Point2D::CopyData(const double* xy)
{
    m_x = xy[0];
    m_y = xy[1];
}

void Point2D::CopyDataTo(double* xy) const
{
    xy[0] = m_x;
    xy[1] = m_y;
}

double Point2D::Norm() const { return vec2d::Norm(m_x, m_y); }

double Point2D::NormInf() const { return std::max(std::fabs(m_x), std::fabs(m_y)); }

bool Point2D::Normalize() { return vec2d::Normalize(m_x, m_y); }

double Point2D::DistSquare(const Point2D& p) const
{
    const double dx = p.m_x - m_x;
    const double dy = p.m_y - m_y;
    return dx * dx + dy * dy;
}

double Point2D::DistMax(const Point2D* p) const
{
    return std::max(std::fabs(p->m_x - m_x), std::fabs(p->m_y - m_y));
}

double Point2D::GetPolarAngle() const { return vec2d::PolarAngle(m_x, m_y); }

int Point2D::GetQuadrant(bool bEndAtAxis) const
{
    // Each band answers (flag false, flag true); the zero vector's zUndefined falls into the band of pi.
    const double a = GetPolarAngle();
    auto pick = [bEndAtAxis](int nStarting, int nEnding) { return bEndAtAxis ? nEnding : nStarting; };
    if (std::fabs(a) < zTolerance)
        return pick(0, 3);
    if (a >= dglPiBound)
        return pick(2, 1);
    // The bands are tested from the top down, so a lower bound is enough for each. An angle within
    // the tolerance of pi/2 fails this test and passes the next, giving 1 or, with the flag, 0.
    if (a >= kHalfPiAbove)
        return 1;
    if (a >= kHalfPiBelow)
        return pick(1, 0);
    if (a > 0.0)
        return 0;
    if (a < -kHalfPiAbove)
        return 2;
    if (a < -kHalfPiBelow)
        return pick(3, 2);
    return 3;
}

double Point2D::GetOrientation(const Point2D& v) const
{
    const double dCross = CrossProd(v);
    if (std::fabs(dCross) < zTolerance)
        return 0.0;
    return dCross > 0.0 ? 1.0 : -1.0;
}

double Point2D::GetOrientation(const Point2D* a, const Point2D* b) const
{
    // k is twice the signed area of the triangle, positive for a counter-clockwise turn: (0, 0),
    // (1, 0), (0, 1) gives 1.
    const double k = vec2d::Vec(*this, *a).CrossProd(vec2d::Vec(*this, *b));
    if (k > kTurnTolerance)
        return 1.0;
    if (k < -kTurnTolerance)
        return -1.0;
    return 0.0;
}

double Point2D::Angle(const Point2D& v) const
{
    const double dLen1 = Norm();
    const double dLen2 = v.Norm();
    if (dLen1 == 0.0 || dLen2 == 0.0)
        ThrowZeroVector(kMsgZeroLength, "Angle");
    return vec2d::UnsignedAngle(m_x, m_y, v.m_x, v.m_y, dLen1, dLen2);
}

double Point2D::Angle(const Point2D* a, const Point2D* b) const
{
    const Zq2d d1 = vec2d::Vec(*this, *a);
    const Zq2d d2 = vec2d::Vec(*this, *b);
    // Squared lengths are compared, so with zTolerance at 1e-10 a direction shorter than 1e-5
    // already counts as zero.
    if (d1.SqNorm() < zTolerance || d2.SqNorm() < zTolerance)
        ThrowZeroVector(kMsgZeroVectorAt, "Angle");
    // Rounding may carry the cosine of (anti)parallel directions just beyond 1, where acos has no value.
    const double c = d1.Prod(d2) / (d1.Norm() * d2.Norm());
    return std::acos(std::clamp(c, -1.0, 1.0));
}

double Point2D::GetAngleOriented(const Point2D& v) const
{
    const double dLen1 = Norm();
    const double dLen2 = v.Norm();
    if (dLen1 < zTolerance || dLen2 < zTolerance)
        ThrowZeroVector(kMsgZeroVectorOriented, "GetAngleOriented");
    return vec2d::OrientedAngle(m_x, m_y, v.m_x, v.m_y, dLen1, dLen2);
}

double Point2D::GetAngleOriented2(const Point2D& v) const
{
    return vec2d::OrientedAngle2(m_x, m_y, v.m_x, v.m_y);
}

double Point2D::GetRatio(const Point2D& a, const Point2D& b) const
{
    const Zq2d d = vec2d::Vec(a, b);
    const double dLength = d.Norm();
    if (dLength < zTolerance)
        return zUndefined;
    // One division turns the product into a length along a-b, the second into a fraction: a = (0,
    // 0), b = (10, 0) and this point at (4, 3) give 40 / 10 / 10 = 0.4. The result is not clamped
    // to 0 .. 1.
    return vec2d::Vec(a, *this).Prod(d) / dLength / dLength;
}

bool Point2D::MakeOrtho2(const Point2D& v)
{
    if (IsZero(zTolerance)) {
        MakeOrtho(v, true);
        return true;
    }
    const double dDot = Prod(v);
    if (dDot == 0.0)
        return true;
    // Subtracting the projection from a collinear vector would leave nothing, so it is refused
    // before anything changes.
    if (IsCollinear(v, kOrthoCollinearTol))
        return false;
    const double dSq = v.Prod(v);
    // The negated test refuses a NaN as well as 0. The step below subtracts the projection on v:
    // (3, 4) against v = (2, 0) has dDot 6 and dSq 4, loses 1.5 v and becomes (0, 4).
    if (!(dSq > 0.0))
        return false;
    *this -= (dDot / dSq) * v;
    return true;
}

void Point2D::MakeOrtho(const Point2D& v, bool bCcw)
{
    // Copied first because v may be this very point; m_y would otherwise be computed from the new
    // m_x.
    const double x = v.m_x;
    const double y = v.m_y;
    if (bCcw) {
        m_x = -y;
        m_y = x;
    } else {
        m_x = y;
        m_y = -x;
    }
}

void Point2D::MakeOrtho() { MakeOrtho(Point2D(m_x, m_y), true); }

void Point2D::Rotate(double dAngle)
{
    // Between the two conversions the pair holds radius and angle, so turning is one addition. A
    // vector too short to have an angle stays as it is.
    if (!ToPolar())
        return;
    m_y += dAngle;
    ToCartesian();
}

void Point2D::Rotate(double dAngle, const Point2D& centre)
{
    *this -= centre;
    // The point is relative to the centre here. When it coincides with the centre, this call
    // leaves it alone and adding the centre back restores it.
    Rotate(dAngle);
    *this += centre;
}

void Point2D::Swap() { std::swap(m_x, m_y); }

void Point2D::Swap(Point2D& other)
{
    const Point2D mine(*this);
    Copy(other, false);
    other.Copy(mine, false);
}

void Point2D::SwapDirection()
{
    m_x = -m_x;
    m_y = -m_y;
}

void Point2D::ClearExLayer()
{
    if (m_nData == 0)
        return;
    // The data word holds the layer's address as an integer. Clearing it after the delete keeps
    // Point2DEx::GetEx from handing out a dead layer.
    delete reinterpret_cast<Point2DEx*>(m_nData);
    m_nData = 0;
}

int Point2D::GetStackSize() const { return m_stack.GetCapacity(); }

void Point2D::AttachStack(int nSize) { m_stack.Attach(this, nSize); }

void Point2D::SetInitialStackSize(SHORT nSize) { m_stack.SetInitialSize(nSize); }

int Point2D::GetStackCount() const { return m_stack.GetCount(); }

void Point2D::Push()
{
    if (!m_stack.IsAttached())
        AttachStack(-1);
    m_stack.Push();
}

void Point2D::Pop() { m_stack.Pop(); }

bool Point2D::Discard() { return m_stack.Discard(); }

bool Point2D::PopDifferent() { return m_stack.PopDifferent(); }

void Point2D::ResetStack() { m_stack.Reset(); }

SHORT Point2D::GetMemberOffset(int nMember)
{
    if (nMember != 0)
        return -1;
    // The offset is measured on a real object, from the start of its Elemt part, so it follows the
    // actual layout. The static probe is built once.
    static const Point2D probe;
    const Elemt& element = probe;
    return static_cast<SHORT>(reinterpret_cast<const char*>(&probe.m_nData) -
                              reinterpret_cast<const char*>(&element));
}

bool Point2D::IsSameGeometry(Elemt*) { return false; }

std::string Point2D::GetName() { return kName; }

int Point2D::GetElemType() const { return eElemTypePoint; }

void Point2D::Serialize(CArchive& ar)
{
    // Reading must follow the writing order exactly. The form and the infinity flag are not in the
    // stream, so loading leaves them as the target has them.
    if (ar.IsStoring())
        ar << m_x << m_y << m_cMark;
    else
        ar >> m_x >> m_y >> m_cMark;
}

bool Point2D::PersistXML(PCExBase& context)
{
    const PCExScope scope(context, kXmlElement);
    if (!scope)
        return false;
    // A point is whole when its coordinates were persisted and nothing of its element part was a bad value.
    const int nBadValues = context.GetBadValueCount();
    Elemt::PersistXML(context);
    // The buffer starts with the current coordinates, which storing writes out. Loading fills the
    // buffer, and the members change only once the pair was read successfully.
    double xy[2];
    CopyDataTo(xy);
    const bool bCoords = context.PersistData(kXmlCoords, xy, 2);
    if (bCoords && context.IsLoading())
        CopyData(xy);
    return bCoords && context.GetBadValueCount() == nBadValues;
}

Point2D operator*(double f, const Point2D& p)
{
    Point2D scaled(p);
    scaled *= f;
    return scaled;
}

}  // namespace ZQ
