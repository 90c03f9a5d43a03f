/*
 * Compares, sets and copies a colour and a width, with each setter and copy answering whether
 * something differed. The colour setters meet in the four-value SetColor. Copy and CopyTo hand
 * over to each other when the other side is a different kind of appearance.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/StyleBase.h"

#include <cmath>

namespace ZQ {

StyleBase::StyleBase(StyleBase& other) : Appearance() { Copy(other); }

bool StyleBase::operator==(const StyleBase& other) const
{
    return m_color == other.m_color && std::fabs(static_cast<double>(m_fWidth) - other.m_fWidth) <= kWidthTol;
}

void StyleBase::GetColor(float& r, float& g, float& b, float& a) const { m_color.GetColor(r, g, b, a); }

bool StyleBase::SetColor(float r, float g, float b, float a)
{
    if (m_color.IsEqual(r, g, b, a))
        return false;
    SetModifiedNow();
    m_color.Set(r, g, b, a);
    return true;
}

bool StyleBase::SetColor(const Color& color)
{
    return SetColor(color[Color::eRed], color[Color::eGreen], color[Color::eBlue], color[Color::eAlpha]);
}

bool StyleBase::SetWidth(int nWidth)
{
    const float fWidth = static_cast<float>(nWidth);
    // Going from 2.0000005 to 2 is within the tolerance: no stamp and false, yet the width still
    // becomes exactly 2.
    const bool bChanged = std::fabs(static_cast<double>(m_fWidth) - fWidth) > kWidthTol;
    if (bChanged)
        SetModifiedNow();
    m_fWidth = fWidth;
    return bChanged;
}

bool StyleBase::SetWidthF(float fWidth)
{
    const bool bChanged = !(m_fWidth == fWidth);
    m_fWidth = fWidth;
    return bChanged;
}

bool StyleBase::Copy(Appearance& source)
{
    const auto* pStyle = dynamic_cast<const StyleBase*>(&source);
    // The source writes itself here, so its CopyTo must not merely call Copy back, or the two
    // would recurse without end.
    if (!pStyle)
        return source.CopyTo(*this);
    // Widths within kWidthTol count as equal, so this width can stay slightly off the source's.
    if (*this == *pStyle)
        return false;
    m_color = pStyle->m_color;
    m_fWidth = pStyle->m_fWidth;
    return true;
}

bool StyleBase::CopyTo(Appearance& target) { return target.Copy(*this); }

}  // namespace ZQ
