#pragma once
// The size of a dialog template of a loaded module, in dialog units or in pixels, without making the dialog.
#include "dialogs/UiNamespace.h"

#include "platform/afx/CRect.h"
#include "platform/afx/dlg/DialogTemplate.h"

ZQ_UI_GLOBAL_BEGIN

class AFX_EXT_CLASS ResTemplMngr {
public:
    // The library's own empty dialog whose window gives the text metrics for GetDlgTemplRect.
    static constexpr unsigned int kMeasuringDialog = 1030;

    virtual ~ResTemplMngr() = default;

    // [x, y, x + cx, y + cy] of the template's header, in dialog units; false when no module of that file name
    // (without its folder, regardless of case) is loaded or it has no such dialog.
    static bool GetDlgTemplRectLogical(const char* pszModule, unsigned int nID, CRect& rect);
    // The same in pixels: across by a quarter of the average character width, down by an eighth of the
    // character height of the measuring dialog's window context; false also when that cannot be measured.
    static bool GetDlgTemplRect(const char* pszModule, unsigned int nID, CRect& rect);
    // The template; null when the module or the dialog is missing.
    static const DLGTEMPLATE_RES* LoadDlgTempl(const char* pszModule, unsigned int nID);
};

ZQ_UI_GLOBAL_END
