/*
 * Holds the made state of pens, brushes and fonts and releases them from the contexts they are
 * selected in. The Create methods store the attributes and end in MarkMade. DeleteObject and the
 * destructors of the three kinds go through DetachFromContexts.
 */
#include "platform/gdi/CGdiObject.h"

#include <algorithm>
#include <utility>

#include "platform/afx/AfxDefs.h"

CGdiObject::~CGdiObject() { ASSERT(m_aSelectedIn.empty()); }

BOOL CGdiObject::DeleteObject()
{
    if (!m_bMade)
        return FALSE;
    // Comes before the flag is cleared, so the holders copy an object that still counts as made.
    DetachFromContexts();
    m_bMade = false;
    return TRUE;
}

BOOL CGdiObject::MarkMade()
{
    if (m_bMade)
        return FALSE;
    m_bMade = true;
    return TRUE;
}

void CGdiObject::DetachFromContexts()
{
    // The list is taken out first, so a holder that changes m_aSelectedIn during its callback
    // cannot upset the loop.
    const std::vector<platform::GdiObjectHolder*> aHolders = std::move(m_aSelectedIn);
    m_aSelectedIn.clear();
    for (platform::GdiObjectHolder* pHolder : aHolders)
        pHolder->ReplaceByCopy(this);
}

CPen::~CPen() { DetachFromContexts(); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    if (nPenStyle < PS_SOLID || nPenStyle > PS_INSIDEFRAME || GetSafeHandle())
        return FALSE;
    m_nStyle = nPenStyle;
    // A negative width is stored as 0, which DrawLines treats as cosmetic.
    m_nWidth = std::max(nWidth, 0);
    m_crColor = crColor;
    return MarkMade();
}

std::unique_ptr<CGdiObject> CPen::Clone() const { return std::make_unique<CPen>(m_nStyle, m_nWidth, m_crColor); }

CBrush::~CBrush() { DetachFromContexts(); }

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    if (GetSafeHandle())
        return FALSE;
    m_crColor = crColor;
    return MarkMade();
}

std::unique_ptr<CGdiObject> CBrush::Clone() const { return std::make_unique<CBrush>(m_crColor); }

CFont::~CFont() { DetachFromContexts(); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    if (!lpLogFont || GetSafeHandle())
        return FALSE;
    m_logFont = *lpLogFont;
    // The caller's face name may fill the whole array, so the terminator is forced.
    m_logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return MarkMade();
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    if (!pLogFont || !GetSafeHandle())
        return 0;
    *pLogFont = m_logFont;
    return static_cast<int>(sizeof(LOGFONT));
}

std::unique_ptr<CGdiObject> CFont::Clone() const
{
    auto pFont = std::make_unique<CFont>();
    pFont->CreateFontIndirect(&m_logFont);
    return pFont;
}
