/*
 * Shifts parameters by the piece's start and passes them to the owned curve, so [2, 5] maps t = 1
 * to 3 and t = 9 to 5.
 */
#include "generation/Generation.h"

#include "siblings/wqshapes32/LinePiece.h"

#include <algorithm>

namespace ZQ {

IMPLEMENT_DYNAMIC(LinePiece, Line)

LinePiece::LinePiece(Line* pLine, double a, double b) : m_pLine(pLine)
{
    const double L = m_pLine->GetNormalisedStripLength();
    m_dA = std::clamp(a, 0.0, L);
    // Using the clamped start as the lower bound keeps the length from going negative; a reversed
    // range shrinks to a point.
    m_dB = std::clamp(b, m_dA, L);
}

void LinePiece::GetPoint(double t, SMat& out) const
{
    m_pLine->GetPoint(std::clamp(m_dA + t, m_dA, m_dB), out);
}

bool LinePiece::GetTangent(double t, SMat& out) const
{
    return m_pLine->GetTangent(std::clamp(m_dA + t, m_dA, m_dB), out);
}

Line* LinePiece::Clone() const
{
    return new LinePiece(m_pLine->Clone(), m_dA, m_dB);
}

}  // namespace ZQ
