#pragma once
// A rigid movement of 3D space as a view's interaction makes it: a turn by an angle (radians) about an axis
// through the origin, then a shift. Points are moved by both, vectors by the turn alone.
#include "generation/Generation.h"

#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class AFX_EXT_CLASS Movement {
public:
    const SMat& GetOrigin() const { return m_origin; }
    void SetOrigin(const SMat& origin) { m_origin = origin; }
    const SMat& GetShift() const { return m_shift; }
    void SetShift(const SMat& shift) { m_shift = shift; }
    // A zero axis makes no turn.
    void SetTurn(double dAngle, const SMat& axis);

    // No shift and no turn (within the tolerance).
    bool IsTrivial() const;
    // Moves the point whose three coordinates start at pXYZ.
    void MovePoint(double* pXYZ) const;
    void MoveVector(SMat& v) const;
    // The same movement given in the frame's local coordinates.
    void MakeLocal(const Frame& frame);

private:
    SMat m_origin;
    SMat m_shift;
    SMat m_axis;  // a unit vector, or zero for no turn
    double m_dAngle = 0.0;
};

}  // namespace ZQ
