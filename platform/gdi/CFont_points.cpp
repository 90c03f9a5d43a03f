// The members of CFont that size a font for a device context, above the context (CGdiObject.h says why).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiText.h"

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT logFont{};
    logFont.lfHeight = nPointSize;
    logFont.lfCharSet = DEFAULT_CHARSET;
    if (lpszFaceName)
        std::strncpy(logFont.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (!lpLogFont)
        return FALSE;
    LOGFONT logFont = *lpLogFont;
    const int nLogPixels = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : CDC::kLogPixels;
    // Tenths of a point: 720 of them to the inch.
    const double dPixels = std::min(std::abs(static_cast<double>(logFont.lfHeight)) * nLogPixels / 720.0,
                                    static_cast<double>(platform::GdiText::kMaxCharHeight));
    SIZE height{0, static_cast<LONG>(std::lround(dPixels))};
    if (pDC)
        pDC->DPtoLP(&height);
    logFont.lfHeight = -height.cy;
    return CreateFontIndirect(&logFont);
}
