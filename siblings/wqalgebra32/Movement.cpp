/*
 * Applies a turn about an axis through an origin, followed by a shift, and can re-express both in
 * a frame's local coordinates.
 */
#include "generation/Generation.h"

#include "siblings/wqalgebra32/Movement.h"

#include <cmath>

namespace ZQ {

void Movement::SetTurn(double dAngle, const SMat& axis)
{
    m_axis = axis;
    // Angle and axis are zeroed together, so testing the angle for exactly 0 is enough elsewhere.
    m_dAngle = m_axis.Normalize() ? dAngle : 0.0;
    if (m_dAngle == 0.0)
        m_axis = SMat();
}

bool Movement::IsTrivial() const { return m_shift.IsZero() && std::fabs(m_dAngle) <= zTolerance; }

void Movement::MoveVector(SMat& v) const
{
    if (m_dAngle == 0.0)
        return;
    // Rodrigues' rotation formula.
    const double c = std::cos(m_dAngle);
    const double s = std::sin(m_dAngle);
    v = v * c + m_axis.ProdVector(v) * s + m_axis * (m_axis.ProdScalar(v) * (1.0 - c));
}

void Movement::MovePoint(double* pXYZ) const
{
    SMat p = SMat(pXYZ) - m_origin;
    MoveVector(p);
    (p + m_origin + m_shift).CopyTo(pXYZ);
}

void Movement::MakeLocal(const Frame& frame)
{
    frame.ToLocal(m_origin);
    frame.ToLocalVector(m_shift);
    if (m_dAngle != 0.0) {
        frame.ToLocalVector(m_axis);
        // Local conversion can change the axis length if the frame is not orthonormal, so it is
        // normalised again.
        SetTurn(m_dAngle, m_axis);
    }
}

}  // namespace ZQ
