/*
 * Paints a horizontal colour gradient pixel by pixel through a borrowed device context.
 */
#include "dialogs/bars/QVDC.h"

ZQ_UI_GLOBAL_BEGIN

namespace {
int Blend(int nFrom, int nTo, double dShare)
{
    return static_cast<int>(nFrom * (1.0 - dShare) + nTo * dShare);
}
}  // namespace

void QVDC::GradientFill(const CRect& rc, COLORREF crFrom, COLORREF crTo)
{
    if (!m_pDC || rc.right <= 0 || rc.bottom <= 0)
        return;
    for (int x = 0; x < rc.right; ++x) {
        // The share stops short of 1: with right = 4 it is 0, 0.25, 0.5, 0.75, and a channel going
        // from 0 to 255 gives 0, 63, 127, 191.
        const double dShare = static_cast<double>(x) / rc.right;
        const COLORREF crColor = RGB(Blend(GetRValue(crFrom), GetRValue(crTo), dShare),
                                     Blend(GetGValue(crFrom), GetGValue(crTo), dShare),
                                     Blend(GetBValue(crFrom), GetBValue(crTo), dShare));
        for (int y = 0; y < rc.bottom; ++y)
            m_pDC->SetPixel(x, y, crColor);
    }
}

ZQ_UI_GLOBAL_END
