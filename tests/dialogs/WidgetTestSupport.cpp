/*
 * Provides the windows and user actions that widget tests share. A test creates a RecordingWnd as
 * parent or controller, puts a widget in it with CreateControl, drives it with Type and focus
 * moves, and compares the lines that the recording windows append to one log. The fixtures build
 * on each other: the base window test starts first and ends last, with the scripted user and the
 * library state reset in between.
 */
#include "generation/Generation.h"

#include "tests/dialogs/WidgetTestSupport.h"

#include <algorithm>

#include "dialogs/base/UiMessages.h"
#include "dialogs/edit/AIBaseState.h"
#include "platform/afx/dlg/CDataExchange.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/afx/wnd/WndApi.h"

namespace ZQ::uitest {

namespace {

// Null means that the message is not one of the library's own, which is how OnWndMsg tells the two
// kinds apart.
const char* PrivateName(UINT message)
{
    switch (message) {
    case WM_QV_UPDATE_CONTROLLER: return "UPDATE_CONTROLLER";
    case WM_QV_EDITBOX_CHANGED: return "EDITBOX_CHANGED";
    case WM_QV_END_MODIFY: return "END_MODIFY";
    case WM_QV_SETUP_MODIFIED: return "SETUP_MODIFIED";
    case WM_QV_VALIDATED: return "VALIDATED";
    case WM_QV_SET_FOCUS: return "SET_FOCUS";
    case WM_QV_CHILD_MODIFIED: return "CHILD_MODIFIED";
    default: return nullptr;
    }
}

}  // namespace

BOOL RecordingWnd::CreateTop(const RECT& rect)
{
    return CreateEx(0, nullptr, m_strName.c_str(), WS_VISIBLE, rect, nullptr, 0);
}

BOOL RecordingWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (const char* pszName = PrivateName(message)) {
        // The sender is a window of the library: its control id tells which.
        const auto* pSender = reinterpret_cast<const CWnd*>(wParam);
        // A null sender is logged as 0.
        m_log.push_back(m_strName + ":" + pszName + " " + std::to_string(pSender ? pSender->GetDlgCtrlID() : 0));
        if (pResult)
            *pResult = 1;
        // Private messages end here with the answer 1; timer and scroll messages go on to CWnd
        // after logging.
        return TRUE;
    }
    if (message == WM_TIMER)
        m_log.push_back(m_strName + ":TIMER " + std::to_string(wParam));
    else if (message == WM_VSCROLL)
        m_log.push_back(m_strName + ":VSCROLL " + std::to_string(LOWORD(wParam)));
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL RecordingWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // With handler info the call only asks whether a handler exists, so logging it would record a
    // notification that was never sent.
    if (!pHandlerInfo && nCode == EN_KILLFOCUS)
        m_log.push_back(m_strName + ":EN_KILLFOCUS " + std::to_string(nID));
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CreateControl(CWnd& control, const char* pszClass, DWORD dwStyle, const RECT& rect, CWnd& parent, UINT nID,
                   DWORD dwExStyle)
{
    // The control classes must be registered before a window of one can be created.
    platform::RegisterControlClasses();
    // For a child window the menu argument carries the control id.
    const HWND hWnd = ::CreateWindowEx(dwExStyle, pszClass, "", dwStyle | WS_CHILD, rect.left, rect.top,
                                       rect.right - rect.left, rect.bottom - rect.top, parent.m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
    return hWnd && control.SubclassWindow(hWnd);
}

void Type(CWnd& wnd, const std::string& strText)
{
    wnd.SetWindowText("");
    // Going through unsigned char keeps characters above 127 from being sign-extended into a huge
    // WPARAM.
    for (char c : strText)
        wnd.SendMessage(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0);
}

std::string TextOf(const CWnd& wnd) { return platform::WindowTextOf(wnd.m_hWnd); }

void WidgetTest::SetUp()
{
    WindowTest::SetUp();
    platform::ScriptedUser::Reset();
    aibaseState = AIBaseState();
}

void WidgetTest::TearDown()
{
    platform::ScriptedUser::Reset();
    aibaseState = AIBaseState();
    WindowTest::TearDown();
}

int WidgetTest::CountPrompts()
{
    const std::vector<std::string> questions = platform::ScriptedUser::Questions();
    return static_cast<int>(std::count_if(questions.begin(), questions.end(), [](const std::string& q) {
        // Matching the parse message leaves other message boxes out of the count.
        return q.find(CDataExchange::kParseRealMessage) != std::string::npos;
    }));
}

void EditInParentTest::SetUp()
{
    WidgetTest::SetUp();
    // The edit is a child of this window, so the parent has to exist first.
    ASSERT_TRUE(m_parent.CreateTop(CRect(0, 0, 300, 300)));
    ASSERT_TRUE(CreateControl(m_edit, WC_EDIT, WS_VISIBLE | WS_BORDER, CRect(10, 10, 100, 30), m_parent, kEditId));
}

// The edit must get the focus before the parent takes it, since losing the focus is what makes it
// read the text.
void EditInParentTest::Enter(CQVEdit& edit, const std::string& strText)
{
    ::SetFocus(edit.m_hWnd);
    Type(edit, strText);
    ::SetFocus(m_parent.m_hWnd);
}

}  // namespace ZQ::uitest
