/*
 * Both bars pass the idle message to one helper, which runs the parent's update handlers only
 * while the bar's own style has WS_VISIBLE.
 */
#include "dialogs/bars/CDlgToolBar.h"

ZQ_UI_GLOBAL_BEGIN

namespace {
LRESULT UpdateFromParent(CControlBar& bar, WPARAM wParam)
{
    if (bar.GetStyle() & WS_VISIBLE)
        bar.OnUpdateCmdUI(bar.GetParent(), static_cast<BOOL>(wParam));
    return 0;
}
}  // namespace

LRESULT CDlgToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    return UpdateFromParent(*this, wParam);
}

LRESULT CDlgStatusBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    return UpdateFromParent(*this, wParam);
}

ZQ_UI_GLOBAL_END
