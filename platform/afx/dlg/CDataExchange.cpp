/*
 * Moves values between a dialog's controls and variables, in the direction m_bSaveAndValidate
 * gives. Each DDX_ function first has PrepareEditCtrl find and remember the control, then reads or
 * writes it. A number that does not parse goes through ParseFailed to Fail, which focuses the
 * control prepared last and throws. The exception leaves DoDataExchange at that point, so fields
 * later in the exchange are not touched.
 */
#include "platform/afx/dlg/CDataExchange.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageBox.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/win/WinError.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    const HWND hWnd = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC) : nullptr;
    if (!hWnd) {
        // A fault of the dialog's code, not of the user: nobody is asked, the last error says why.
        ::SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
        throw new CUserException;
    }
    m_hWndLastControl = hWnd;
    return hWnd;
}

void CDataExchange::Fail()
{
    if (m_hWndLastControl)
        ::SetFocus(m_hWndLastControl);
    throw new CUserException;
}

namespace {

// True when nothing but blanks follows the number.
bool OnlyBlanksFrom(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return *p == '\0';
}

// Accepts a decimal number from nMin to nMax with nothing but blanks after it: " 42 " gives 42,
// while an empty text, "4.5" and "42x" give false and leave value alone.
bool ParseLong(const std::string& text, long long nMin, long long nMax, long long& value)
{
    const char* p = text.c_str();
    char* pEnd = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long long parsed = std::strtoll(p, &pEnd, 10);
    if (pEnd == p || errno == ERANGE || !OnlyBlanksFrom(pEnd) || parsed < nMin || parsed > nMax)
        return false;
    value = parsed;
    return true;
}

bool ParseDouble(const std::string& text, double& value)
{
    const char* p = text.c_str();
    char* pEnd = nullptr;
    errno = 0;
    const double parsed = std::strtod(p, &pEnd);
    if (pEnd == p || errno == ERANGE || !OnlyBlanksFrom(pEnd))
        return false;
    value = parsed;
    return true;
}

// Does not return, because Fail throws; ExchangeInteger and the float DDX_Text rely on this to
// skip their assignment.
void ParseFailed(CDataExchange* pDX, LPCSTR lpszMessage)
{
    AfxMessageBox(lpszMessage, MB_ICONEXCLAMATION);
    pDX->Fail();
}

template <typename Int>
void ExchangeInteger(CDataExchange* pDX, int nIDC, Int& value, long long nMin, long long nMax)
{
    const HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseLong(platform::WindowTextOf(hWnd), nMin, nMax, parsed))
            ParseFailed(pDX, CDataExchange::kParseIntMessage);
        value = static_cast<Int>(parsed);
    } else {
        ::SetWindowText(hWnd, std::to_string(value).c_str());
    }
}

void ExchangeReal(CDataExchange* pDX, int nIDC, double& value, int nDigits)
{
    const HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!ParseDouble(platform::WindowTextOf(hWnd), value))
            ParseFailed(pDX, CDataExchange::kParseRealMessage);
    } else {
        // The longest 15-digit form, such as -1.23456789012345e-308, takes 22 characters and fits.
        char szText[64];
        std::snprintf(szText, sizeof szText, "%.*g", nDigits, value);
        ::SetWindowText(hWnd, szText);
    }
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = CString(platform::WindowTextOf(hWnd).c_str());
    else
        ::SetWindowText(hWnd, value.GetString());
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX); }

// Parsing as long long lets "-1" fail the range check instead of wrapping to 4294967295.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, DBL_DIG); }

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    // A local takes the parsed number, so the member keeps its value when the text is no number
    // or, like 1e39, exceeds FLT_MAX. When showing, the float goes to double and back unchanged.
    double wide = value;
    ExchangeReal(pDX, nIDC, wide, FLT_DIG);
    // A number beyond float's range does not fit the member: the same answer as a text that is no number.
    if (pDX->m_bSaveAndValidate && (wide > FLT_MAX || wide < -FLT_MAX))
        ParseFailed(pDX, CDataExchange::kParseRealMessage);
    value = static_cast<float>(wide);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    const HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(hWnd, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(hWnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}
