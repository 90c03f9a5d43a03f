/*
 * Builds a dialog and its controls from a template resource and runs it, modally or not. Create
 * and DoModal both go through CreateFromTemplate, which measures the font, creates the window
 * hidden, adds the controls and sends WM_INITDIALOG, where OnInitDialog loads the members into the
 * controls. DoModal then takes answers from ScriptedUser and sends them as button clicks until
 * EndDialog is called. EndDialog records the result and hides the window; DoModal reads that
 * result and destroys the window.
 */
#include "platform/afx/dlg/CDialog.h"

#include <string>

#include "platform/afx/AfxResource.h"
#include "platform/afx/dlg/CDataExchange.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/DCScope.h"
#include "platform/win/WinError.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_GETFONT, HandleGetFont)
    ON_COMMAND(IDOK, HandleOK)
    ON_COMMAND(IDCANCEL, HandleCancel)
END_MESSAGE_MAP()

namespace {

// The class of dialog windows: the face colour behind.
constexpr const char* kDialogClass = "#32770";
// The sample whose width, averaged, is the dialog unit's character width.
constexpr const char* kAverageSample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

LPCTSTR DialogClass()
{
    // The static's initializer runs once, so later calls do not register the class again.
    static const bool bRegistered = [] {
        WNDCLASS wc{0, ::DefWindowProc, 0, 0, nullptr, nullptr, nullptr,
                    reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1)), nullptr, kDialogClass};
        ::RegisterClass(&wc);
        return true;
    }();
    (void)bRegistered;
    return kDialogClass;
}

// Converts edges, not sizes, so controls that touch in dialog units also touch in pixels. With
// base units of 6 by 13, x 7 and cx 50 give left 42 / 4 = 10 and right 342 / 4 = 85, a width of
// 75.
CRect DialogUnitsToPixels(CSize baseUnits, int x, int y, int cx, int cy)
{
    return CRect(x * baseUnits.cx / 4, y * baseUnits.cy / 8, (x + cx) * baseUnits.cx / 4,
                 (y + cy) * baseUnits.cy / 8);
}

}  // namespace

const DLGTEMPLATE_RES* platform::FindDialogTemplate(UINT nIDTemplate)
{
    const HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDTemplate), RT_DIALOG);
    const HRSRC hResource = ::FindResource(hInst, MAKEINTRESOURCE(nIDTemplate), RT_DIALOG);
    if (!hResource)
        return nullptr;
    // A smaller resource would be read past its end through the cast below.
    if (::SizeofResource(hInst, hResource) < sizeof(DLGTEMPLATE_RES)) {
        ::SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return static_cast<const DLGTEMPLATE_RES*>(::LockResource(::LoadResource(hInst, hResource)));
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog()
{
    // The controls hold the dialog's font: they go before it does.
    if (m_hWnd)
        DestroyWindow();
}

CSize CDialog::GetBaseUnits(LPCTSTR lpszFontName, int nPointSize)
{
    CImageDC dc(1, 1);
    CFont font;
    font.CreatePointFont(nPointSize * 10, lpszFontName, &dc);
    const platform::ScopedSelection selected(dc, &font);
    const CSize sample = dc.GetTextExtent(kAverageSample, 52);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The width of 52 letters over 26 is twice the average; adding 1 and halving rounds it. A
    // sample of 338 pixels gives 13, then 14 / 2 = 7 for an average of 6.5.
    return CSize((sample.cx / 26 + 1) / 2, tm.tmHeight);
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    *lpRect = DialogUnitsToPixels(m_baseUnits, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                                  lpRect->bottom - lpRect->top);
}

BOOL CDialog::CreateFromTemplate(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DLGTEMPLATE_RES* pTemplate = platform::FindDialogTemplate(nIDTemplate);
    if (!pTemplate)
        return FALSE;
    platform::RegisterControlClasses();
    m_baseUnits = GetBaseUnits(pTemplate->lpszFontName, pTemplate->nPointSize);
    if (!m_font.GetSafeHandle())
        m_font.CreatePointFont(pTemplate->nPointSize * 10, pTemplate->lpszFontName);

    // The template's size is the client area's: the frame goes round it.
    const CRect rcClient = DialogUnitsToPixels(m_baseUnits, pTemplate->x, pTemplate->y, pTemplate->cx, pTemplate->cy);
    if (!CreateEx(0, DialogClass(), pTemplate->lpszCaption, pTemplate->dwStyle & ~WS_VISIBLE, rcClient, pParentWnd,
                  0))
        return FALSE;
    // The window was created with the client size as its outer size, so the frame is added now: if
    // 200 pixels leave 194 inside, the width becomes 206.
    CRect rcWindow, rcInside;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcInside);
    MoveWindow(rcClient.left, rcClient.top, rcClient.Width() + rcWindow.Width() - rcInside.Width(),
               rcClient.Height() + rcWindow.Height() - rcInside.Height(), FALSE);

    for (int i = 0; i < pTemplate->nItems; ++i) {
        const DLGITEM_RES& item = pTemplate->pItems[i];
        const CRect rc = DialogUnitsToPixels(m_baseUnits, item.x, item.y, item.cx, item.cy);
        const HWND hItem = ::CreateWindowEx(0, item.lpszClass, item.lpszText, item.dwStyle | WS_CHILD, rc.left,
                                            rc.top, rc.Width(), rc.Height(), m_hWnd,
                                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.nID)), nullptr, nullptr);
        if (!hItem) {
            // DestroyWindow may change the last error, so the one from the failed control is kept
            // across it.
            const DWORD dwError = ::GetLastError();
            DestroyWindow();
            ::SetLastError(dwError);
            return FALSE;
        }
        ::SendMessage(hItem, WM_SETFONT, reinterpret_cast<WPARAM>(&m_font), FALSE);
    }
    // Reset before WM_INITDIALOG, so an EndDialog called from OnInitDialog keeps its result and
    // DoModal asks for no answer.
    m_bEnded = false;
    m_nModalResult = -1;
    SendMessage(WM_INITDIALOG, 0, 0);
    if (IsWindow(m_hWnd) && (pTemplate->dwStyle & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    return IsWindow(m_hWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return CreateFromTemplate(nIDTemplate, pParentWnd); }

INT_PTR CDialog::DoModal()
{
    // The owner takes no input while the dialog is up.
    const HWND hOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // EnableWindow tells whether the window was disabled before. An owner that already was stays
    // disabled at the end; without an owner, TRUE skips the restoring.
    const BOOL bOwnerWasDisabled = hOwner ? ::EnableWindow(hOwner, FALSE) : TRUE;
    INT_PTR nResult = -1;
    if (CreateFromTemplate(m_nIDTemplate, m_pParentWnd)) {
        CString strCaption;
        GetWindowText(strCaption);
        platform::ScriptedUser::Record(std::string("Dialog: ") + strCaption.GetString());
        ShowWindow(SW_SHOW);
        platform::PumpWaitingMessages(CDialog::kMaxMessagesPerAnswer);
        while (!m_bEnded && IsWindow(m_hWnd)) {
            const std::optional<platform::ModalAnswer> answer = platform::ScriptedUser::Take(platform::ModalKind::dialog);
            // Without an answer the dialog is cancelled, and an OnCancel override that does not
            // end it is overruled, so DoModal still finishes.
            if (!answer) {
                OnCancel();
                if (!m_bEnded)
                    EndDialog(IDCANCEL);
                break;
            }
            // The answer serves as a control id, so IDOK is routed to HandleOK. An answer that
            // does not end the dialog leads to another turn of the loop.
            const HWND hControl = ::GetDlgItem(m_hWnd, answer->nResult);
            SendMessage(WM_COMMAND, MAKEWPARAM(answer->nResult, BN_CLICKED), reinterpret_cast<LPARAM>(hControl));
            platform::PumpWaitingMessages(CDialog::kMaxMessagesPerAnswer);
        }
        nResult = m_bEnded ? m_nModalResult : IDCANCEL;
        if (m_hWnd)
            DestroyWindow();
    }
    if (hOwner && !bOwnerWasDisabled)
        ::EnableWindow(hOwner, TRUE);
    return nResult;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // FALSE from OnInitDialog means it has placed the focus itself, so no child is chosen here.
    if (OnInitDialog()) {
        for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
            const DWORD dwStyle = pChild->GetStyle();
            if ((dwStyle & WS_TABSTOP) && (dwStyle & WS_VISIBLE) && !(dwStyle & WS_DISABLED)) {
                pChild->SetFocus();
                break;
            }
        }
    }
    return TRUE;
}

LRESULT CDialog::HandleGetFont(WPARAM, LPARAM)
{
    // Answers with the CFont's address, the same value WM_SETFONT gave the controls, not with a
    // GDI handle.
    return reinterpret_cast<LRESULT>(m_font.GetSafeHandle() ? &m_font : nullptr);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    // A dialog that is a child window stays visible when it ends.
    if (m_hWnd && !(GetStyle() & WS_CHILD))
        ShowWindow(SW_HIDE);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // CUserException is thrown by pointer and must be deleted here; exceptions of other types
    // travel on to the caller.
    try {
        DoDataExchange(&dx);
    } catch (CUserException* pException) {
        pException->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed exchange leaves the dialog open, so the entry can be corrected.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
