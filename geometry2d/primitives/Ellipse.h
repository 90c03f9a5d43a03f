#pragma once
// An axis-aligned ellipse centred at the origin of its own coordinates, by its semi-axes a (along x) and b
// (along y). The point at the parameter t is (a cos t, b sin t); the foci are (-f, 0) and (f, 0) with
// f = sqrt(a^2 - b^2) when a >= b, else 0. Not an element: no undo stack, no modification stamp.
//
// The two distance problems without a solution throw a CString by value holding their message.
#include "generation/Generation.h"

#include "platform/afx/CObject.h"
#include "platform/xml/XmlElement.h"

namespace ZQ {

class MLine;
class PCExBase;
class Point2D;

class AFX_EXT_CLASS Ellipse : public CObject {
    DECLARE_DYNCREATE(Ellipse)
public:
    // The 45-degree point before Init has found it.
    static constexpr double kUnset45 = -1e307;
    // The normal angle of the point (x45, y45).
    static constexpr double kNormal45 = 0.7853981633974475;
    // 3 pi / 2 as the system writes it; the other quadrant limits of NormalAngleToParam are S1's.
    static constexpr double k3HalfPi = 4.712388980384685;
    static constexpr const char* kNoSolutionAtDistance = "Ellipse::GetPointAtDistance(c,d) no solution";
    static constexpr const char* kNoSolutionOblique = "Ellipse::PointToOblique() no solution";
    // XML: the ellipse's element and its semi-axes a, b as a double array.
    static constexpr const char* kXmlElement = "Ell";
    static constexpr const char* kXmlAxes = "ElR";

    // The unit circle.
    Ellipse() = default;
    Ellipse(const Ellipse&) = default;
    Ellipse& operator=(const Ellipse&) = default;
#if ZQ_LEGACY
    // The current generation's ellipse, value for value.
    explicit Ellipse(const ZqEllipse& current);
    Ellipse& operator=(const ZqEllipse& current);
#endif
    ~Ellipse() override = default;

    // a = b = 1, the 45-degree point unset.
    void Construct();
    void Copy(const Ellipse& other) { *this = other; }
    // Finds the point whose normal lies at 45 degrees (GetPointAtDistance needs it).
    void Init();
    // The ellipse of foci (-f, 0), (f, 0) whose points have the distance sum dLength (so a = dLength / 2);
    // false, the ellipse unchanged, when no ellipse has them (f negative or beyond a).
    bool DefineFromFocalDistAndLength2A(double f, double dLength);
    // Grows through a point outside, keeping the foci; nothing for a point inside or on the ellipse.
    void Include(const Point2D& p);
    bool IsCirce() const;
    bool Touch(const MLine&) const { return true; }
    // "Ell" holding "ElR" (a, b), in the context's direction. Loading changes the ellipse only when both
    // values load. The element, or null when it is missing on loading.
    platform::XmlElement PersistXML(PCExBase& context);

    void GetPoint(double t, double& x, double& y) const;
    // Sets the coordinates directly.
    void GetPoint(double t, Point2D& p) const;
    // The distance of the point at t from the centre.
    double GetRad(double t) const;
    // The unsigned angle between the position vectors of the points at t0 and t1.
    double GetAngle(double t0, double t1) const;
    double GetFocalDistance() const;
    void GetFocalPoints(Point2D& f0, Point2D& f1) const;
    // The outward normal at t, (b cos t, a sin t), not normalised.
    void GetNormal(double t, double& nx, double& ny) const;
    // The gradient direction (x / a^2, y / b^2) at the point at t, or at p.
    void GetNormal(double t, Point2D& n) const;
    void GetNormalAt(const Point2D& p, Point2D& n) const;
    // The direction of the normal at t, in [0, 2 pi).
    double GetNormalAngle(double t) const;
    // The parameter in [0, 2 pi) at which the normal lies at the angle (in [0, 2 pi)).
    double NormalAngleToParam(double dNormalAngle) const;
    // The x >= 0 of the ellipse at y; the tolerance (1e-10) at the top.
    double GetFirstCoord(double y) const;
    // The y of the ellipse at x, upper or lower; minus the tolerance at the right end, whichever half.
    double GetSecondCoord(double x, bool bLower) const;
    // -1 inside, 0 on (within dTol), 1 outside. A flat ellipse (b below dTol) is its segment on the x axis.
    int GetPointLocation(const Point2D& p, double dTol) const;
    // The other sign convention: 1 inside, 0 on (within 1e-10 of the implicit equation), -1 outside.
    int GetPointLocation(double x, double y) const;
    // The point of the lower half where |x| / |y| is |tan(angle)|: (0, -b) at 0, else with x <= 0.
    void TangentToPoint(double dAngle, double& x, double& y) const;
    // The ordinate y of the ellipse point at the distance d from (0, c), the root picked by bUpper. Throws a
    // CString (kNoSolutionAtDistance) when c lies outside the range where the system looks for a solution, or
    // when there is none.
    double GetPointAtDistance(double c, double d, bool bUpper) const;
    // pi minus the angle at (0, c) between the y axis and the ellipse point at distance d.
    double GetOblique(double c, double d, bool bUpper) const;
    // The angle whose sine is x / d (bObtuse: its supplement, signed as x). Throws a CString
    // (kNoSolutionOblique) when d is not positive or below |x|.
    double PointToOblique(double x, double, double d, bool bObtuse) const;
    // x = d sin(angle) and the lower y of the ellipse there.
    void ObliqueToPoint(double dAngle, double d, double& x, double& y) const;
    double GetAxialDist(double dAngle, double d, bool bBelow) const;

    double m_dB = 1.0;
    double m_dA = 1.0;
    double m_dX45 = kUnset45;
    double m_dY45 = kUnset45;

private:
    // The 45-degree point: as Init found it, or found now when Init has not run.
    void Get45(double& x, double& y) const;
};

}  // namespace ZQ
