#pragma once
// A straight line from P to Q used as a value function: one coordinate at a value of the other, its slope, its
// extent along an axis, a normal and a length. It speaks the line elements' vocabulary without being an element:
// the points are held by value and nothing is stamped.
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"
#include "platform/afx/CObject.h"

namespace ZQ {

class AFX_EXT_CLASS LineVal : public CObject {
public:
    // Both points at (0, 0).
    LineVal() = default;
    LineVal(const Point2D& p, const Point2D& q);

    // New lines, owned by the caller: P and Q; (a, 0) and (b, 0); (a, c) and (b, c).
    static LineVal* CreateLine(const Point2D& p, const Point2D& q);
    static LineVal* CreateLine(double a, double b);
    static LineVal* CreateLine(double a, double b, double c);

    // Point2D assignment.
    void SetP(const Point2D& p) { m_ptP = p; }
    void SetQ(const Point2D& q) { m_ptQ = q; }
    // The coordinates only.
    void SetP(double x, double y);
    void SetQ(double x, double y);
    Point2D GetP() const { return m_ptP; }
    Point2D GetQ() const { return m_ptQ; }
    // P for 0, Q for any other value.
    Point2D& GetEnd(BYTE nWhich) { return nWhich == 0 ? m_ptP : m_ptQ; }
    // Q - P, normalised when asked.
    void GetDir(Point2D& out, bool bNormalise) const;
    double GetLength() const;
    double GetMaxDimens() const { return GetLength(); }
    // 0 when the line runs at least as much along x as along y, else 1.
    BYTE GetProjectableAxis() const;
    // The other coordinate where the coordinate on nAxis (0 x, 1 y) is v; zUndefined when the line does not move
    // along that axis.
    double GetValAt(double v, BYTE nAxis) const;
    // dy / dx; zUndefined for a line that does not move along x.
    double GetDerivativeAt(double) const;
    // (P.y - Q.y, Q.x - P.x), not normalised.
    void GetNormalNatural(float, float* pOut) const;
    // Accepts any point and changes nothing.
    bool Modify(const Point2D&) { return true; }

    // y at x (GetValAt(x, 0)).
    virtual double GetValAt(double x) const;
    // The larger (smaller) of P and Q on the axis.
    virtual double GetMaxVal(int nAxis) const;
    virtual double GetMinVal(int nAxis) const;
    // (b - a) times the length.
    virtual double GetLength(double a, double b) const;
    virtual void GetNormal(float f, float* pOut) const { GetNormalNatural(f, pOut); }
    virtual bool Init() { return true; }

    Point2D m_ptQ;
    Point2D m_ptP;
};

}  // namespace ZQ
