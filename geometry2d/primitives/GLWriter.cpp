/*
 * Moves colours and colour sets through an attached archive, with the archive's direction choosing
 * between Store and Load. Both directions must keep the same order of values, as nothing in the
 * stream marks what a value is.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/GLWriter.h"

#include "geometry2d/primitives/ColorSet.h"
#include "platform/afx/CArchive.h"

namespace ZQ {

namespace {

void Store(CArchive& ar, const Color& color)
{
    Color repaired = color;
    repaired.MakeValid();
    for (int i = 0; i < Color::kComponents; ++i)
        ar << repaired[i];
}

Color Load(CArchive& ar)
{
    float fRGBA[Color::kComponents];
    // The four components are read into a local array first, so an exception midway never reaches
    // the caller's colour.
    for (float& f : fRGBA)
        ar >> f;
    Color color;
    color.Set(fRGBA[Color::eRed], fRGBA[Color::eGreen], fRGBA[Color::eBlue], fRGBA[Color::eAlpha]);
    color.MakeValid();
    return color;
}

}  // namespace

void GLWriter::Serialize(Color& color)
{
    if (!m_pArchive)
        return;
    if (m_pArchive->IsStoring())
        Store(*m_pArchive, color);
    else
        color = Load(*m_pArchive);
}

void GLWriter::Serialize(ColorSet& colorSet)
{
    if (!m_pArchive)
        return;
    CArchive& ar = *m_pArchive;
    if (ar.IsStoring()) {
        Store(ar, colorSet.m_colors[0]);
        Store(ar, colorSet.m_colors[1]);
        // Written as it stands: the repair covers the two colours, not this value.
        ar << colorSet.m_fTransparentAlpha;
        return;
    }
    // All three values are read before the set changes, so a short archive leaves it whole.
    const Color first = Load(ar);
    const Color second = Load(ar);
    float fTransparentAlpha = 0.0f;
    ar >> fTransparentAlpha;
    colorSet.m_colors[0] = first;
    colorSet.m_colors[1] = second;
    colorSet.m_fTransparentAlpha = fTransparentAlpha;
}

}  // namespace ZQ
