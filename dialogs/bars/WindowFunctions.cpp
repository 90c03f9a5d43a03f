#include "dialogs/bars/WindowFunctions.h"

#include <cmath>

ZQ_UI_GLOBAL_BEGIN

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
    return std::floor(std::pow(10.0, nDecimals) * x) * std::pow(10.0, -nDecimals);
}

ZQ_UI_GLOBAL_END
