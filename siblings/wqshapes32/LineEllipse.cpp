/*
 * Maps a parameter linearly to the ellipse's angle, using the approximated perimeter as the full
 * turn. Equal parameter steps are therefore equal angle steps, not equal arc lengths, unless both
 * axes match.
 */
#include "generation/Generation.h"

#include "siblings/wqshapes32/LineEllipse.h"

#include <cmath>

#include "geometry2d/primitives/Ellipse.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(LineEllipse, Line)

LineEllipse::LineEllipse(Ellipse* pEllipse) : m_pEllipse(pEllipse) {}

// Defined here because deleting the owned Ellipse needs its full type, which the header only
// declares.
LineEllipse::~LineEllipse() = default;

double LineEllipse::GetLength() const
{
    if (!m_pEllipse)
        return 0.0;
    // Ramanujan's second approximation of the perimeter.
    const double a = m_pEllipse->m_dA, b = m_pEllipse->m_dB;
    // h is 0 for a circle, which leaves 2 pi a; semi-axes 2 and 1 give h = 1/9 and a perimeter of
    // about 9.688.
    const double h = (a - b) * (a - b) / ((a + b) * (a + b));
    return M_PI * (a + b) * (1.0 + 3.0 * h / (10.0 + std::sqrt(4.0 - 3.0 * h)));
}

void LineEllipse::GetPoint(double t, SMat& out) const
{
    if (!m_pEllipse) {
        out = SMat();
        return;
    }
    const double L = GetLength();
    const double u = L > 0.0 ? z2Pi * t / L : 0.0;
    out.Set(m_pEllipse->m_dA * std::cos(u), m_pEllipse->m_dB * std::sin(u), 0.0);
}

Line* LineEllipse::Clone() const
{
    // Each line deletes its own ellipse, so the copy needs one of its own.
    return new LineEllipse(m_pEllipse ? new Ellipse(*m_pEllipse) : nullptr);
}

}  // namespace ZQ
