#pragma once
// Windows around the widgets under test: a parent and a controller that log the messages the widgets send them,
// in one shared log, and the user's typing and focus moves.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/edit/CQVEdit.h"
#include "platform/afx/wnd/CWnd.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

namespace ZQ::uitest {

// Lines "<window>:<MESSAGE> <detail>", in the order the messages arrived.
using Log = std::vector<std::string>;

// Logs the library's private messages (with the sender's control id), WM_TIMER, WM_VSCROLL (with the code),
// and EN_KILLFOCUS that reaches the window's own map; then handles them as any window does.
class RecordingWnd : public CWnd {
public:
    RecordingWnd(Log& log, std::string strName) : m_log(log), m_strName(std::move(strName)) {}
    BOOL CreateTop(const RECT& rect);

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    Log& m_log;
    std::string m_strName;
};

// A plain child window of the class of the control, subclassed by the object (so PreSubclassWindow runs, as for
// a dialog's control); answers whether it worked.
bool CreateControl(CWnd& control, const char* pszClass, DWORD dwStyle, const RECT& rect, CWnd& parent, UINT nID,
                   DWORD dwExStyle = 0);

// The user's keys in the window (the text is replaced, as by selecting all first).
void Type(CWnd& wnd, const std::string& strText);
std::string TextOf(const CWnd& wnd);

// Windows, timers, input, the scripted user and the library's precision start fresh for every test.
class WidgetTest : public wndtest::WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The prompts that message boxes showed since the test began.
    static int CountPrompts();

    Log m_log;
};

// A numeric edit (id kEditId) in a visible parent that logs what it hears.
class EditInParentTest : public WidgetTest {
protected:
    static constexpr UINT kEditId = 1012;
    void SetUp() override;
    // The user types into the edit and leaves it.
    void Enter(CQVEdit& edit, const std::string& strText);

    RecordingWnd m_parent{m_log, "parent"};
    CQVEdit m_edit;
};

}  // namespace ZQ::uitest
