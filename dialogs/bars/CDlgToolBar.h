#pragma once
// Tool and status bars for dialogs. A dialog is no frame, so nothing sends the bars the framework's idle
// update; the host routes WM_IDLEUPDATECMDUI to OnIdleUpdateCmdUI, which lets the bar's parent decide its
// elements through its update handlers.
#include "dialogs/UiNamespace.h"

#include "platform/afx/dlg/CStatusBar.h"
#include "platform/afx/dlg/CToolBar.h"

ZQ_UI_GLOBAL_BEGIN

class AFX_EXT_CLASS CDlgToolBar : public CToolBar {
public:
    // While the bar is visible, its buttons take their state from the parent's update handlers (wParam: a
    // command without any handler is disabled). Answers 0.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
};

class AFX_EXT_CLASS CDlgStatusBar : public CStatusBar {
public:
    // The same for the panes.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
};

ZQ_UI_GLOBAL_END
