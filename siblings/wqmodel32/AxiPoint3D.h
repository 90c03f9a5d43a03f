#pragma once
// An axial point: a connector of the longitudinal curves of a profile point, at one station. Its two values
// (x, y of the Point2D it is) are the point's displacement in the section there, as the records of the curves
// that meet at it say; it keeps the undo stack and modification stamp of a Point2D.
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

class RangeMulti;

class AFX_EXT_CLASS AxiPoint3D : public Point2D {
    DECLARE_DYNAMIC(AxiPoint3D)
public:
    AxiPoint3D() = default;
    AxiPoint3D(double dx, double dy) : Point2D(dx, dy) {}

    int GetStation() const { return m_nStation; }
    void SetStation(int nStation) { m_nStation = nStation; }
    // Moves to p (saving the state first with bPush): 1 when it moved, 0 when it was there already, -1 for a
    // position outside the valid coordinates (nothing changed).
    int Modify(const Point2D& p, bool bPush);
    // The ranges the point may move in: unlimited (the range left reset).
    void GetRange(RangeMulti& range) const;

private:
    int m_nStation = -1;
};

}  // namespace ZQ
