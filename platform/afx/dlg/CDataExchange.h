#pragma once
// Dialog data exchange: DoDataExchange's DDX_ calls move values between a dialog's members and its controls,
// one way or the other as UpdateData asks. A text that does not parse as the member's type stops the exchange:
// the user is told in a message box (kParseIntMessage or kParseRealMessage, with MB_ICONEXCLAMATION), the
// control gets the focus, and UpdateData answers FALSE with the members read before it already changed.
#include "platform/afx/CException.h"
#include "platform/afx/CString.h"
#include "platform/afx/wnd/WndTypes.h"

class CWnd;

// The framework's silent exception: the user has been told already.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
};

class CDataExchange {
public:
    static constexpr LPCSTR kParseIntMessage = "Please enter an integer.";
    static constexpr LPCSTR kParseRealMessage = "Please enter a number.";

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // The control with the id, remembered as the one a failure gives the focus to; throws CUserException
    // (ERROR_CONTROL_ID_NOT_FOUND, no message box) for an id the dialog has no control of.
    HWND PrepareEditCtrl(int nIDC);
    // Gives the focus to the last control prepared and throws CUserException.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    HWND m_hWndLastControl = nullptr;
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
// Shown with 15 significant digits (6 for float), the shortest form that keeps them.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// The check state of a check box or radio button (BST_UNCHECKED, BST_CHECKED).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
