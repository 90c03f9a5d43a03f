#include "dialogs/bars/WindowFunctions.h"

#include <cmath>
#include <limits>

ZQ_UI_GLOBAL_BEGIN

namespace {
// From 2^52 on, every double is a whole number.
constexpr double kNoFraction = 4503599627370496.0;
}  // namespace

int qvFindMenuItem(CMenu* pMenu, const char* pszText)
{
    if (!pMenu || !pszText)
        return -1;
    const int nCount = static_cast<int>(pMenu->GetMenuItemCount());
    for (int i = 0; i < nCount; ++i) {
        char szItem[kMaxMenuItemText] = {};
        pMenu->GetMenuString(static_cast<UINT>(i), szItem, kMaxMenuItemText, MF_BYPOSITION);
        if (CString(szItem) == pszText)
            return i;
    }
    return -1;
}

void qvMoveWindow(CWnd* pWnd, CWnd* pParent, int dx, int dy)
{
    if (!pWnd || !pParent)
        return;
    CRect rc;
    pWnd->GetWindowRect(&rc);
    rc.OffsetRect(dx, dy);
    pParent->ScreenToClient(&rc);
    pWnd->MoveWindow(&rc, TRUE);
}

double qvTruncate(double x, int nDecimals)
{
    constexpr double kLowest = -std::numeric_limits<double>::max();
    if (!std::isfinite(x))
        return x;
    // Every finite value lies below 10^-nDecimals: the multiple below it is 0, or one beyond the range.
    if (nDecimals < -std::numeric_limits<double>::max_exponent10)
        return x >= 0 ? 0.0 : kLowest;
    // At a scale where a double holds no fraction (or that overflows) the value has no digits to cut.
    const double scaled = std::pow(10.0, nDecimals) * x;
    if (!(std::fabs(scaled) < kNoFraction))
        return x;
    const double result = std::floor(scaled) * std::pow(10.0, -nDecimals);
    return std::isfinite(result) ? result : kLowest;  // only a negative value moves down out of range
}

ZQ_UI_GLOBAL_END
