// The "Edit" kind: one line of text with a selection, typed into by WM_CHAR.
#include <algorithm>
#include <string>
#include <utility>

#include "platform/afx/dlg/ControlKinds.h"
#include "platform/afx/dlg/ControlModelTable.h"
#include "platform/gdi/CDC.h"

namespace platform::controls {

namespace {

// The text limit of an edit before EM_LIMITTEXT, and after EM_LIMITTEXT with 0.
constexpr int kDefaultEditLimit = 30000;

// The edit's inner margin, in pixels, between its frame and its text.
constexpr int kEditMargin = 2;

// The selection (caret at its end), the most characters the text may hold, and whether the user changed the
// text since it was last set.
struct EditModel : ControlModel {
    int nSelStart = 0;
    int nSelEnd = 0;
    int nLimit = kDefaultEditLimit;
    bool bModified = false;
};

using Edits = ModelTable<EditModel>;

void PaintEdit(HWND hWnd, CDC& dc)
{
    const auto dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE));
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    const bool bPlain = ::IsWindowEnabled(hWnd) && !(dwStyle & ES_READONLY);
    // The parent, or the edit itself through reflection, may colour the background, as for any control.
    const HWND hParent = ::GetParent(hWnd);
    auto* pBrush = hParent ? reinterpret_cast<HBRUSH>(::SendMessage(hParent, bPlain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                                                    reinterpret_cast<WPARAM>(&dc),
                                                                    reinterpret_cast<LPARAM>(hWnd)))
                           : nullptr;
    if (pBrush)
        dc.FillRect(&rc, pBrush);
    else
        Fill(dc, rc, ::GetSysColor(bPlain ? COLOR_WINDOW : COLOR_BTNFACE));
    rc.left += kEditMargin;
    rc.right -= kEditMargin;
    Text(dc, hWnd, Edits::FontOf(hWnd), rc, platform::WindowTextOf(hWnd), AlignOf(dwStyle));
}

// Sets the text as a change of the edit's own: repainted and told to the parent.
void ChangeEditText(HWND hWnd, const std::string& text)
{
    ::DefWindowProc(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::InvalidateRect(hWnd, nullptr, TRUE);
    NotifyParent(hWnd, EN_CHANGE);
}

// The selection ordered and inside the text.
std::pair<int, int> Selection(HWND hWnd, const std::string& text)
{
    const EditModel model = Edits::Get(hWnd);
    const int nLength = static_cast<int>(text.size());
    const int nStart = std::clamp(std::min(model.nSelStart, model.nSelEnd), 0, nLength);
    const int nEnd = std::clamp(std::max(model.nSelStart, model.nSelEnd), 0, nLength);
    return {nStart, nEnd};
}

// Puts the text in place of the selection, as far as the limit lets it (EN_MAXTEXT tells the parent when it
// cuts); the caret goes behind the new text. The user's edits mark the edit modified.
void ReplaceSelection(HWND hWnd, std::string insert, bool bByUser)
{
    std::string text = platform::WindowTextOf(hWnd);
    const auto [nStart, nEnd] = Selection(hWnd, text);
    const int nRoom = std::max(0, Edits::Get(hWnd).nLimit - (static_cast<int>(text.size()) - (nEnd - nStart)));
    if (static_cast<int>(insert.size()) > nRoom) {
        insert.resize(static_cast<std::size_t>(nRoom));
        NotifyParent(hWnd, EN_MAXTEXT);
        if (insert.empty() && nStart == nEnd)
            return;
    }
    text.replace(static_cast<std::size_t>(nStart), static_cast<std::size_t>(nEnd - nStart), insert);
    const int nCaret = nStart + static_cast<int>(insert.size());
    Edits::Change(hWnd, [&](EditModel& model) {
        model.nSelStart = model.nSelEnd = nCaret;
        model.bModified = model.bModified || bByUser;
    });
    ChangeEditText(hWnd, text);
}

}  // namespace

LRESULT EditProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const auto dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE));
    switch (nMsg) {
    case WM_SETTEXT: {
        // A text set by program starts over: not modified, the caret behind the text, where typing goes on.
        const std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        Edits::Change(hWnd, [&](EditModel& model) {
            model.nSelStart = model.nSelEnd = static_cast<int>(text.size());
            model.bModified = false;
        });
        ChangeEditText(hWnd, text);
        return TRUE;
    }
    case WM_CHAR: {
        if ((dwStyle & ES_READONLY) || !::IsWindowEnabled(hWnd))
            return 0;
        if (wParam == VK_BACK) {
            const std::string text = platform::WindowTextOf(hWnd);
            const std::pair<int, int> selection = Selection(hWnd, text);
            const int nStart = selection.first;
            if (nStart == selection.second) {
                if (nStart == 0)
                    return 0;
                Edits::Change(hWnd, [&](EditModel& model) {
                    model.nSelStart = nStart - 1;
                    model.nSelEnd = nStart;
                });
            }
            ReplaceSelection(hWnd, "", true);
        } else if (wParam >= 0x20 && wParam < 0x7F) {
            ReplaceSelection(hWnd, std::string(1, static_cast<char>(wParam)), true);
        }
        return 0;
    }
    case EM_GETSEL: {
        const auto [nStart, nEnd] = Selection(hWnd, platform::WindowTextOf(hWnd));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(nStart);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(nEnd);
        return MAKELRESULT(nStart, nEnd);
    }
    case EM_SETSEL: {
        // A start of -1 removes the selection (the caret stays); an end of -1 is the end of the text.
        const int nLength = ::GetWindowTextLength(hWnd);
        const int nStart = static_cast<int>(wParam);
        const int nEnd = static_cast<int>(lParam);
        Edits::Change(hWnd, [&](EditModel& model) {
            if (nStart < 0) {
                model.nSelStart = model.nSelEnd;
                return;
            }
            model.nSelStart = std::min(nStart, nLength);
            model.nSelEnd = nEnd < 0 ? nLength : std::min(nEnd, nLength);
        });
        return 0;
    }
    case EM_REPLACESEL: {
        const char* pszText = reinterpret_cast<const char*>(lParam);
        ReplaceSelection(hWnd, pszText ? pszText : "", true);
        return 0;
    }
    case EM_LIMITTEXT:
        Edits::Change(hWnd, [&](EditModel& model) {
            model.nLimit = wParam == 0 ? kDefaultEditLimit : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
        });
        return 0;
    case EM_GETLIMITTEXT: return Edits::Get(hWnd).nLimit;
    case EM_GETMODIFY: return Edits::Get(hWnd).bModified;
    case EM_SETMODIFY:
        Edits::Change(hWnd, [&](EditModel& model) { model.bModified = wParam != 0; });
        return 0;
    case EM_SETREADONLY:
        ::SetWindowLong(hWnd, GWL_STYLE, static_cast<LONG>(wParam ? (dwStyle | ES_READONLY) : (dwStyle & ~ES_READONLY)));
        ::InvalidateRect(hWnd, nullptr, TRUE);
        return TRUE;
    case WM_GETDLGCODE: return DLGC_HASSETSEL;
    case WM_SETFOCUS: NotifyParent(hWnd, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyParent(hWnd, EN_KILLFOCUS); return 0;
    case WM_PAINT: return PaintWith(hWnd, PaintEdit);
    default: break;
    }
    return CommonControlProc<EditModel>(hWnd, nMsg, wParam, lParam);
}

}  // namespace platform::controls
