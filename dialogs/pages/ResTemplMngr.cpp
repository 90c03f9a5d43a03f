/*
 * Finds a dialog template in a loaded module and answers its rectangle in dialog units or pixels.
 * The methods build on one another: LoadDlgTempl finds the header, GetDlgTemplRectLogical reads
 * it, and GetDlgTemplRect scales the result by the font metrics of a small dialog created just for
 * measuring.
 */
#include "dialogs/pages/ResTemplMngr.h"

#include <cmath>

#include "platform/afx/dlg/CDialog.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/gdi/CDC.h"
#include "platform/win/Module.h"
#include "platform/win/Resource.h"

ZQ_UI_GLOBAL_BEGIN

namespace {

// The measuring dialog: empty, with a border.
const DLGTEMPLATE_RES kMeasuring = {WS_POPUP | WS_BORDER, "", "MS Sans Serif", 8, 0, 0, 81, 28, nullptr, 0};
const platform::ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(ResTemplMngr::kMeasuringDialog), &kMeasuring, sizeof kMeasuring}};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

// a * b / c rounded to the nearest integer, halves away from zero, as the system's MulDiv does.
int MulDiv(int a, int b, int c) { return static_cast<int>(std::lround(static_cast<double>(a) * b / c)); }

}  // namespace

const DLGTEMPLATE_RES* ResTemplMngr::LoadDlgTempl(const char* pszModule, unsigned int nID)
{
    // The system's GetModuleHandle takes a null name as the running executable, so null is turned
    // away before the call.
    const HMODULE hModule = pszModule ? ::GetModuleHandleA(pszModule) : nullptr;
    if (!hModule)
        return nullptr;
    const HRSRC hResource = ::FindResource(hModule, MAKEINTRESOURCE(nID), RT_DIALOG);
    // An entry shorter than the header is refused, since callers read the header's fields through
    // the cast pointer.
    if (!hResource || ::SizeofResource(hModule, hResource) < sizeof(DLGTEMPLATE_RES))
        return nullptr;
    return static_cast<const DLGTEMPLATE_RES*>(::LockResource(::LoadResource(hModule, hResource)));
}

bool ResTemplMngr::GetDlgTemplRectLogical(const char* pszModule, unsigned int nID, CRect& rect)
{
    const DLGTEMPLATE_RES* pTemplate = LoadDlgTempl(pszModule, nID);
    if (!pTemplate)
        return false;
    rect = CRect(pTemplate->x, pTemplate->y, pTemplate->x + pTemplate->cx, pTemplate->y + pTemplate->cy);
    return true;
}

bool ResTemplMngr::GetDlgTemplRect(const char* pszModule, unsigned int nID, CRect& rect)
{
    CRect rcLogical;
    if (!GetDlgTemplRectLogical(pszModule, nID, rcLogical))
        return false;
    CDialog measuring;
    if (!measuring.Create(kMeasuringDialog, nullptr))
        return false;
    // The context goes back before the dialog is destroyed with its object.
    const platform::ScopedWindowDC dc(&measuring);
    TEXTMETRIC tm{};
    if (!dc.Get() || !dc.Get()->GetTextMetrics(&tm))
        return false;
    // Edges are scaled, not sizes. With an average width of 6 and a height of 13, a right edge of
    // 81 gives 121.5, rounded to 122, and a bottom of 28 gives 45.5, rounded to 46.
    rect = CRect(MulDiv(rcLogical.left, tm.tmAveCharWidth, 4), MulDiv(rcLogical.top, tm.tmHeight, 8),
                 MulDiv(rcLogical.right, tm.tmAveCharWidth, 4), MulDiv(rcLogical.bottom, tm.tmHeight, 8));
    return true;
}

ZQ_UI_GLOBAL_END
