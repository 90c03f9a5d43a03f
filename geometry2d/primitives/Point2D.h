#pragma once
// The point element: two coordinates, cartesian (x, y) or polar (radius, angle in radians), an infinity flag
// (the coordinates are then the unit direction in which the point lies), a mark byte, an undo stack of its own
// saved states, and the vector arithmetic of the library. Points are the connectors of lines and strips and the
// nodes of networks; the segment and network code reach a node layer through the data word.
//
// Equality is tolerant: two coordinates are equal when they differ by at most zTolerance (1e-10).
#include "generation/Generation.h"

#include <cinttypes>
#include <cmath>

#include "geometry2d/base/VectorMath2D.h"
#include "geometry2d/primitives/Elemt.h"
#include "geometry2d/primitives/StateStack.h"

struct ISection;

namespace ZQ {

class PCExBase;
class Range2D;
class RangeMulti;

class AFX_EXT_CLASS Point2D : public Elemt {
    DECLARE_SERIAL(Point2D)
public:
    static constexpr const char* kName = "2D Point";
    static constexpr char kDefaultMark = '1';
    // XML: the point's element and its coordinates as a double array.
    static constexpr const char* kXmlElement = "P2D";
    static constexpr const char* kXmlCoords = "Cd";
    // What the angle functions report for vectors without a direction, as the exception's class and message.
    static constexpr const char* kClassName = "Point2D";
    static constexpr const char* kMsgZeroLength = "One of vectors has zero length";
    static constexpr const char* kMsgZeroVectorAt = "zero vector in Angle()";
    static constexpr const char* kMsgZeroVectorOriented = "zero vector for Angle()";
    // The axes' bands of GetQuadrant: pi/2 less and plus the tolerance, as the system writes them.
    static constexpr double kHalfPiBelow = 1.570796326694895;
    static constexpr double kHalfPiAbove = 1.570796326894895;
    // GetOrientation of a triangle: a turn of smaller area is none.
    static constexpr double kTurnTolerance = 1e-20;
    // MakeOrtho2 refuses vectors collinear within this (10^-3 x 1e-10).
    static constexpr double kOrthoCollinearTol = 1e-13;
    // The debugging viewer's picture of a point: its name, applied to the point's address, and its size.
    static constexpr const char* kDumpName = "Point2D %#8" PRIxPTR;
    static constexpr float kDumpPointSize = 4.0f;

    Point2D() = default;
    Point2D(double x, double y) : m_x(x), m_y(y) {}
    Point2D(double x, double y, bool bInfinite) : m_x(x), m_y(y), m_bInfinite(bInfinite) {}
    // A null array gives (0, 0).
    explicit Point2D(const double* xy);
    // A fresh element part (data word 0, flags clear) and a fresh stack; coordinates and point flags copied.
    Point2D(const Point2D& other);
#if ZQ_LEGACY
    // From and into the current generation's point; the current point's modification time is left alone.
    explicit Point2D(const ZqPoint2D& current);
    void CopyTo(ZqElemt* pCurrent) override;
    using Elemt::CopyTo;
#endif
    // Copy(other, false).
    Point2D& operator=(const Point2D& other);
    Point2D& operator=(double v);
    ~Point2D() override;

    // Coordinates, mark, form and infinity back to the defaults.
    void Construct();

    // Takes over the other's coordinates when they or the form differ (saving the state first with bSaveFirst,
    // then stamping), and its mark, form and infinity flag in every case; true when coordinates or form
    // differed.
    bool Copy(const Point2D& other, bool bSaveFirst);
    using Elemt::Copy;
    // False, nothing changed, when both equal the current coordinates exactly; otherwise stamps and sets.
    bool Set(double x, double y);
    // Sets the point from values in cartesian (bCartesianValues) or polar form, converted to its own form.
    bool SetAuto(double a, double b, bool bCartesianValues);
    // x := r cos(angle), y := r sin(angle); the form flag is not touched.
    void SetPolar(double r, double dAngle);
    // The coordinates converted; the form flag is not touched. ToPolar refuses a vector too short.
    bool ToPolar();
    void ToCartesian();
    // Converts to the requested form and records it; false when the point was in that form already.
    bool MakeCartesian(bool bCartesian);
    bool IsCartesian() const { return m_bCartesian; }
    // Moves by delta with a saved state and a stamp; false for a delta within the tolerance of zero.
    bool ModifyBy(const Point2D& delta);
    // this := (1 - t) a + t b, without a stamp; true when a coordinate changed at all.
    bool Combine(const Point2D& a, const Point2D& b, double t);

    // New points of default flags.
    Point2D operator+(const Point2D& p) const;
    Point2D operator-(const Point2D& p) const;
    // Componentwise, without a stamp.
    Point2D& operator*=(double f);
    Point2D& operator+=(const Point2D& p);
    Point2D& operator-=(const Point2D& p);

    // Coordinates within the tolerance and both flags equal.
    bool operator==(const Point2D& p) const;
    // A coordinate beyond the tolerance or another form; the infinity flag is not compared.
    bool operator!=(const Point2D& p) const;
    bool operator==(double v) const;
    bool operator!=(double v) const { return !(*this == v); }
    // Both coordinates within dTol of (x, y), inclusive. Inline, as the distance below: the location and
    // distance kernels of the elements call them in their inner loops.
    bool Is(double x, double y, double dTol) const
    {
        return std::fabs(m_x - x) <= dTol && std::fabs(m_y - y) <= dTol;
    }
    // False for null.
    bool IsSame(const Point2D* p, double dTol) const { return p && Is(p->m_x, p->m_y, dTol); }
    bool IsZero(double dTol) const { return Is(0.0, 0.0, dTol); }
    bool IsUnitary(double dTol) const;
    bool IsCollinear(const Point2D& v, double dTol) const;
    bool IsOrtho(const Point2D& v, double dTol) const;
    // Coordinates not beyond the largest valid one; a polar point also needs a radius not below -1e-10 and an
    // angle of one turn. (Elemt::IsValid, which a point leaves alone, answers for the undo stack.)
    bool IsValid() const;
    bool InRange(const Range2D& range) const;
    // The ranges in which the point may move: the full angle for a polar point, else the reset ranges.
    void GetRange(RangeMulti& range) const;

    // Coordinate 0 is x, any other y.
    double Get(int i) const { return i == 0 ? m_x : m_y; }
    double GetElement(int i) const { return Get(i); }
    double& operator[](int i) { return i == 0 ? m_x : m_y; }
    double operator[](int i) const { return Get(i); }
    void CopyData(const double* xy);
    void CopyDataTo(double* xy) const;

    double Prod(const Point2D& v) const { return m_x * v.m_x + m_y * v.m_y; }
    double CrossProd(const Point2D& v) const { return m_x * v.m_y - m_y * v.m_x; }
    double SqNorm() const { return m_x * m_x + m_y * m_y; }
    // zUndefined when a coordinate lies beyond the largest valid one.
    double Norm() const;
    double NormInf() const;
    // False, unchanged, for a vector shorter than the tolerance.
    bool Normalize();
    double Dist(const Point2D* p) const { return vec2d::Length(p->m_x - m_x, p->m_y - m_y); }
    double SquareDist(const Point2D* p) const { return DistSquare(*p); }
    double DistSquare(const Point2D& p) const;
    // max(|dx|, |dy|).
    double DistMax(const Point2D* p) const;

    // atan2(y, x); zUndefined for a vector shorter than the tolerance.
    double GetPolarAngle() const;
    // 0 .. 3 by the polar angle; a vector on an axis (within the tolerance) belongs to the quadrant that
    // starts there counter-clockwise, or with bEndAtAxis to the one that ends there.
    int GetQuadrant(bool bEndAtAxis) const;
    // Sign of the cross product with v (0 within the tolerance).
    double GetOrientation(const Point2D& v) const;
    // Turn of the triangle (this, a, b): +1, -1, or 0 within 1e-20.
    double GetOrientation(const Point2D* a, const Point2D* b) const;
    // The unsigned angle to v, 0 .. pi. Throws GeometryException* for a vector of length 0.
    double Angle(const Point2D& v) const;
    // The angle at this point between the directions to a and to b. Throws GeometryException* when either is
    // too short.
    double Angle(const Point2D* a, const Point2D* b) const;
    // The signed angle from this vector to v, in [-pi, pi]. Throws GeometryException* for a vector too short.
    double GetAngleOriented(const Point2D& v) const;
    // The signed angle from this vector to v, in (-pi, pi]; zUndefined for a vector too short.
    double GetAngleOriented2(const Point2D& v) const;
    // The position of this point's projection on the segment a-b as a fraction of its length (0 at a, 1 at b);
    // zUndefined for a segment shorter than the tolerance.
    double GetRatio(const Point2D& a, const Point2D& b) const;
    // Makes this vector orthogonal to v; false when the two are collinear or v is null.
    bool MakeOrtho2(const Point2D& v);
    // this := v turned by +90 degrees (bCcw) or -90.
    void MakeOrtho(const Point2D& v, bool bCcw);
    // This vector turned by +90 degrees.
    void MakeOrtho();
    // A cartesian point turned about the origin or about a centre.
    void Rotate(double dAngle);
    void Rotate(double dAngle, const Point2D& centre);
    // Exchanges x and y.
    void Swap();
    // Exchanges the two points' coordinates and point flags (no saving; each side stamped when it changes).
    void Swap(Point2D& other);
    void SwapDirection();
    // Deletes the network node layer that the data word holds, if any.
    void ClearExLayer();

    // The undo stack. Push attaches it with its initial size on first use.
    virtual int GetStackSize() const;
    virtual void AttachStack(int nSize);
    virtual void SetInitialStackSize(SHORT nSize);
    int GetStackCount() const override;
    void Push() override;
    void Pop() override;
    bool Discard() override;
    bool PopDifferent() override;
    void ResetStack() override;
    // The i-th saved state from the top (0: the most recent), null beyond.
    Point2D* GetState(int i) const { return m_stack.GetAt(i); }

    // Points are owned, not reference counted.
    ULONG Release() { return 1; }
    // For 0 the byte position of the data word inside the element; -1 for anything else.
    static SHORT GetMemberOffset(int nMember);

    bool IsSameGeometry(Elemt* pOther) override;
    std::string GetName() override;
    int GetElemType() const override;

    // x and y as doubles and the mark byte; nothing else of the point.
    void Serialize(CArchive& ar) override;
    // "P2D" holding the element part "El" and the coordinates "Cd". Loading answers false, the coordinates left
    // as they were, when the element or its two coordinates are missing or not finite numbers, and false too
    // when the element part held a bad value (PCExBase.h). Storing answers false for a coordinate that is not
    // finite.
    bool PersistXML(PCExBase& context);

    // The debugging viewer's picture (Point2D_dump.cpp): a red point set of this one point, named after its
    // address; null without the viewer's objects. The caller owns the section's reference.
    ISection* CreateDump() const;
    // The picture handed to the library's debugging sink.
    void Dp() const;
    // The picture of a point at (x, y), named after the object at pObject, which it shows.
    static ISection* CreateDump(double x, double y, const void* pObject);

    double m_x = 0.0;
    double m_y = 0.0;
    bool m_bInfinite = false;
    char m_cMark = kDefaultMark;
    bool m_bCartesian = true;

private:
    StateStack<Point2D> m_stack;
};

// A copy of p (coordinates and point flags) scaled by f.
AFX_EXT_API Point2D operator*(double f, const Point2D& p);

}  // namespace ZQ
