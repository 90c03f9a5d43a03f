// The "Static" kind: a text label on the dialog's face.
#include "platform/afx/dlg/ControlKinds.h"
#include "platform/afx/dlg/ControlModelTable.h"
#include "platform/gdi/CDC.h"

namespace platform::controls {

namespace {

// A label holds nothing beyond what every control holds.
struct StaticModel : ControlModel {};

using Statics = ModelTable<StaticModel>;

void PaintStatic(HWND hWnd, CDC& dc)
{
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    Fill(dc, rc, ::GetSysColor(COLOR_BTNFACE));
    Text(dc, hWnd, Statics::FontOf(hWnd), rc, platform::WindowTextOf(hWnd),
         AlignOf(static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE))));
}

}  // namespace

LRESULT StaticProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    return nMsg == WM_PAINT ? PaintWith(hWnd, PaintStatic) : CommonControlProc<StaticModel>(hWnd, nMsg, wParam, lParam);
}

}  // namespace platform::controls
