/*
 * Exchanges a number between a dialog's edit control and a member; the float form runs through the
 * double form and adds a range test.
 */
#include "generation/Generation.h"

#include "dialogs/edit/ZDDXText.h"

#include <cfloat>

#include "dialogs/base/NumberText.h"
#include "platform/afx/dlg/CDataExchange.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/WndApi.h"

void Z_DDX_Text(CDataExchange* pDX, int nIDC, double& value, int nDecimals)
{
    const HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(hWnd, ZQ::FormatFixed(value, nDecimals).GetString());
        return;
    }
    double parsed = 0.0;
    if (!ZQ::ParseRealOrEmpty(ZQ::ReadWindowNumberText(CWnd::FromHandle(hWnd)).GetString(), parsed)) {
        ZQ::PromptForReal();
        // Fail throws, so a bad text leaves the member unchanged.
        pDX->Fail();
    }
    value = parsed;
}

void Z_DDX_Text(CDataExchange* pDX, int nIDC, float& value, int nDecimals)
{
    double wide = value;
    Z_DDX_Text(pDX, nIDC, wide, nDecimals);
    // Tested before the cast: 1e39 fits a double but exceeds FLT_MAX, about 3.4e38.
    if (pDX->m_bSaveAndValidate && (wide > FLT_MAX || wide < -FLT_MAX)) {
        ZQ::PromptForReal();
        pDX->Fail();
    }
    value = static_cast<float>(wide);
}
