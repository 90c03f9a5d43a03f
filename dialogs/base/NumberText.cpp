/*
 * Converts between doubles and the text of edit windows. Both parse functions share one
 * strtod-based routine and differ only in how they treat blank text; window text is read in a
 * bounded piece, ready to be parsed.
 */
#include "generation/Generation.h"

#include "dialogs/base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/afx/dlg/CDataExchange.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageBox.h"

namespace ZQ {

namespace {

const char* SkipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

bool Parse(const char* pszText, double& value, bool bEmptyIsZero)
{
    const char* p = SkipBlanks(pszText ? pszText : "");
    // Tested after the blanks are skipped, so a text of spaces counts as empty too.
    if (*p == '\0' && bEmptyIsZero) {
        value = 0.0;
        return true;
    }
    char* pEnd = nullptr;
    value = std::strtod(p, &pEnd);
    // strtod turns an overflow such as "1e999" into infinity and accepts "nan"; zeroing here keeps
    // non-finite values from the callers.
    if (!std::isfinite(value)) {
        value = 0.0;
        return false;
    }
    // Nothing converted: an empty text, or one that does not start with a number.
    if (pEnd == p)
        return false;
    return *SkipBlanks(pEnd) == '\0';
}

}  // namespace

CString FormatFixed(double value, int nPrecision)
{
    CString text;
    text.Format("%.*f", std::clamp(nPrecision, 0, kMaxPrecision), value);
    return text;
}

bool ParseReal(const char* pszText, double& value) { return Parse(pszText, value, false); }

bool ParseRealOrEmpty(const char* pszText, double& value) { return Parse(pszText, value, true); }

CString ReadWindowNumberText(const CWnd* pWnd)
{
    char szText[kReadTextChars + 1] = {};
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->GetWindowText(szText, kReadTextChars + 1);
    return CString(szText);
}

void PromptForReal() { AfxMessageBox(CDataExchange::kParseRealMessage, MB_OK | MB_ICONEXCLAMATION); }

}  // namespace ZQ
