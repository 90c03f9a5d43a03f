/*
 * Keeps two colours and picks the one to read or write through Resolve. The transparent alpha is
 * stored apart from them, so SetTransparent can make both opaque and later transparent again.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/ColorSet.h"

namespace ZQ {

ColorSet& ColorSet::operator=(const ColorSet& other)
{
    m_eCurrent = other.m_eCurrent;
    m_colors[0] = other.m_colors[0];
    m_colors[1] = other.m_colors[1];
    return *this;
}

int ColorSet::Resolve(EColorSet eIndex) const
{
    // eColorSetBoth also lands on the current colour, so SetColor with it changes one colour, not
    // two.
    return eIndex == eColorSetFirst || eIndex == eColorSetSecond ? eIndex : m_eCurrent;
}

void ColorSet::GetColor(Color& color, EColorSet eIndex) const { color = At(eIndex); }

void ColorSet::SetColor(const Color& color, EColorSet eIndex) { At(eIndex) = color; }

void ColorSet::SetColor(float r, float g, float b, EColorSet eIndex) { SetColor(Color(r, g, b), eIndex); }

COLORREF ColorSet::GetColorref(EColorSet eIndex) const { return At(eIndex).ToColorref(); }

void ColorSet::SetColor(COLORREF colorref, EColorSet eIndex) { At(eIndex).Set(colorref); }

void ColorSet::SetCurrent(EColorSet eIndex)
{
    // Keeps m_eCurrent at 0 or 1, since Resolve returns it unchecked as an index into m_colors.
    if (eIndex == eColorSetFirst || eIndex == eColorSetSecond)
        m_eCurrent = eIndex;
}

void ColorSet::SetAlpha(float fAlpha)
{
    m_fTransparentAlpha = fAlpha;
    At(eColorSetCurrent).SetAlpha(fAlpha);
}

void ColorSet::SetAlpha(EColorSet eIndex, float fAlpha)
{
    if (eIndex == eColorSetBoth) {
        m_colors[0].SetAlpha(fAlpha);
        m_colors[1].SetAlpha(fAlpha);
    } else {
        At(eIndex).SetAlpha(fAlpha);
    }
}

void ColorSet::SetTransparent(bool bTransparent)
{
    // After SetAlpha(0.5), true gives both colours 0.5; false gives them 1 and leaves 0.5 stored.
    const float fAlpha = bTransparent ? m_fTransparentAlpha : 1.0f;
    m_colors[0].SetAlpha(fAlpha);
    m_colors[1].SetAlpha(fAlpha);
}

}  // namespace ZQ
