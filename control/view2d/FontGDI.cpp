/*
 * Keeps a label font as size, face name and colour and makes the GDI font from size and face,
 * either on the first Select or through CreateFromLogFont; copying and comparing use the stored
 * values and leave the GDI handle out.
 */
#include "control/view2d/FontGDI.h"

#include <cstring>

namespace ZQ {

FontGDI::FontGDI(const FontGDI& other) : CFont()
{
    Copy(other);
}

void FontGDI::Copy(const FontGDI& other)
{
    m_nSize = other.m_nSize;
    m_strFace = other.m_strFace;
    std::memcpy(m_rgb, other.m_rgb, sizeof(m_rgb));
}

void FontGDI::Reset()
{
    m_nSize = kDefaultSize;
    m_strFace = kDefaultFace;
    SetColor(0, 0, 0);
}

void FontGDI::SetColor(BYTE red, BYTE green, BYTE blue)
{
    m_rgb[0] = red, m_rgb[1] = green, m_rgb[2] = blue;
}

bool FontGDI::IsEqual(const FontGDI& other) const
{
    return m_nSize == other.m_nSize && m_strFace == other.m_strFace &&
           std::memcmp(m_rgb, other.m_rgb, sizeof(m_rgb)) == 0;
}

CFont* FontGDI::Select(CDC* pDC)
{
    if (!pDC)
        return nullptr;
    if (!GetSafeHandle() && !CreatePointFont(m_nSize, m_strFace, pDC))
        return nullptr;
    return pDC->SelectObject(this);
}

BOOL FontGDI::CreateFromLogFont()
{
    LOGFONT logFont{};
    logFont.lfHeight = m_nSize / 10;
    // The record starts zeroed and its last byte is never written, so a longer face name is cut to
    // 31 characters and stays terminated.
    std::strncpy(logFont.lfFaceName, m_strFace.GetString(), LF_FACESIZE - 1);
    return CreateFontIndirect(&logFont);
}

}  // namespace ZQ
