/*
 * Stores a font description, compares descriptions with or without their colour, and turns one
 * into the LOGFONT from which a GDI font is made.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/FontSpecs.h"

#include <cstring>

namespace ZQ {

FontSpecs::FontSpecs(LPCTSTR lpszFaceName, int nSize) : m_nSize(nSize) { SetFaceName(lpszFaceName); }

void FontSpecs::SetFaceName(LPCTSTR lpszFaceName) { m_strFaceName = lpszFaceName; }

void FontSpecs::SetColor(unsigned char r, unsigned char g, unsigned char b)
{
    m_color[0] = r;
    m_color[1] = g;
    m_color[2] = b;
}

LOGFONT FontSpecs::GetLogFont() const
{
    LOGFONT logFont{};
    logFont.lfHeight = m_nSize;
    logFont.lfWeight = m_nWeight;
    logFont.lfItalic = m_bItalic ? 1 : 0;
    logFont.lfUnderline = m_bUnderline ? 1 : 0;
    logFont.lfCharSet = DEFAULT_CHARSET;
    // At most LF_FACESIZE - 1 characters are copied, that is 31 of 32. strncpy adds no terminator
    // to a longer name; the zeroed record above supplies it.
    std::strncpy(logFont.lfFaceName, m_strFaceName.GetString(), LF_FACESIZE - 1);
    return logFont;
}

bool FontSpecs::IsSameFont(const FontSpecs& other) const
{
    return m_strFaceName == other.m_strFaceName && m_nSize == other.m_nSize && m_nWeight == other.m_nWeight &&
           m_bItalic == other.m_bItalic && m_bUnderline == other.m_bUnderline;
}

bool FontSpecs::operator==(const FontSpecs& other) const
{
    return IsSameFont(other) && std::memcmp(m_color, other.m_color, sizeof m_color) == 0;
}

}  // namespace ZQ
