#pragma once
// The private window messages between the numeric edit, the dynamic slider and the library's dialogs. All are
// sent (never posted) with the sender in wParam unless said otherwise and lParam 0; every handler answers 1.
#include "generation/Generation.h"

#include "platform/afx/wnd/WndTypes.h"

namespace ZQ {

// Edit -> its controller: the edit's value changed (the slider takes it and moves its thumb).
inline constexpr UINT WM_QV_UPDATE_CONTROLLER = WM_USER + 150;
// Host -> dialog, wParam a CQVEdit: the edit's value changed.
inline constexpr UINT WM_QV_EDITBOX_CHANGED = WM_USER + 151;
// Edit -> its parent when a change ends; slider -> its client edit (wParam the slider) when floating stops.
inline constexpr UINT WM_QV_END_MODIFY = WM_USER + 152;
// Edit -> its controller: ranges or dynamic flags changed (the slider reads them again).
inline constexpr UINT WM_QV_SETUP_MODIFIED = WM_USER + 153;
// Edit -> its parent: the text was validated (after losing the focus, or when a change ended).
inline constexpr UINT WM_QV_VALIDATED = WM_USER + 154;
// Edit -> its parent: the edit got the focus.
inline constexpr UINT WM_QV_SET_FOCUS = WM_USER + 155;
// Child dialog -> parent CQVDialog, wParam the child, lParam a code of the host's.
inline constexpr UINT WM_QV_CHILD_MODIFIED = WM_USER + 156;

}  // namespace ZQ
