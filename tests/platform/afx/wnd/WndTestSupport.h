#pragma once
// Windows for the window-layer tests: a window that writes every message it handles into a shared log, and a
// fixture that leaves no window, timer state or input state behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/wnd/CWnd.h"

namespace wndtest {

// Lines of the form "name:MESSAGE args", in the order the handlers ran.
struct MessageLog {
    std::vector<std::string> lines;
    void Add(const std::string& strWindow, const std::string& strLine) { lines.push_back(strWindow + ":" + strLine); }
    void Clear() { lines.clear(); }
};

// Logs the messages of the window's life, then does what the base does.
class LogWnd : public CWnd {
public:
    LogWnd(MessageLog& log, std::string strName) : m_log(log), m_strName(std::move(strName)) {}

    // A child of the plain class at the rectangle.
    BOOL CreateChild(CWnd* pParent, UINT nID, const RECT& rect, DWORD dwStyle = WS_VISIBLE, DWORD dwExStyle = 0)
    {
        return CreateEx(dwExStyle, nullptr, m_strName.c_str(), dwStyle | WS_CHILD, rect, pParent, nID);
    }
    BOOL CreateTop(const RECT& rect, DWORD dwStyle = WS_VISIBLE)
    {
        return CreateEx(0, nullptr, m_strName.c_str(), dwStyle, rect, nullptr, 0);
    }

    MessageLog& m_log;
    std::string m_strName;
    int m_nPaints = 0;

protected:
    void Log(const std::string& strLine) { m_log.Add(m_strName, strLine); }

    LRESULT OnNcCreateMessage(WPARAM, LPARAM);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnEnable(BOOL bEnable);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnParentNotify(UINT message, LPARAM lParam);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnCaptureChanged(CWnd* pWnd);
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()
};

// Every test starts with no windows, a readable cursor at (0, 0), no keys down and the clock frozen at 1000 ms;
// it ends with its windows destroyed and the clock running again.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MessageLog m_log;
};

// The name of a window for the logs ("-" for null, "?" for one no LogWnd owns).
std::string NameOf(CWnd* pWnd);

}  // namespace wndtest
