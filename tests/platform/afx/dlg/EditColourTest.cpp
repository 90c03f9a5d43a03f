// An edit's background as its parent (or the edit itself, reflected) colours it through WM_CTLCOLOREDIT, and the
// system's colours when nobody does.
#include <gtest/gtest.h>

#include "platform/afx/dlg/CEdit.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/gdi/CGdiObject.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

namespace {

// Paints an edit and reads one pixel to see whose colour won. The edit asks its parent for a
// brush; ColouringParent first reflects the question to the edit, then offers its own brush, and
// otherwise leaves it to CWnd. The fixture owns the parent, and each test supplies the edit.
constexpr COLORREF kParentColour = RGB(10, 200, 30);
constexpr COLORREF kOwnColour = RGB(200, 20, 220);

// Colours the edit it is asked about when m_bColour is set.
class ColouringParent : public CWnd {
public:
    // A member, so the brush still exists when the edit paints with it after OnCtlColor has
    // returned.
    CBrush m_brush{kParentColour};
    bool m_bColour = true;

protected:
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        LRESULT lOwn = 0;
        if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &lOwn))
            return reinterpret_cast<HBRUSH>(lOwn);  // the edit's own answer first
        return m_bColour ? &m_brush : CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColouringParent, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// Answers its own colour through reflection.
class OwnColourEdit : public CEdit {
public:
    CBrush m_brush{kOwnColour};

protected:
    // Runs only because the parent reflects the message.
    HBRUSH CtlColor(CDC*, UINT) { return &m_brush; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnColourEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class EditColour : public wndtest::WindowTest {
protected:
    // Makes the parent on first use, so one test can colour several edits.
    COLORREF PaintedBackground(CEdit& edit, DWORD dwStyle = WS_VISIBLE)
    {
        if (!m_parent.m_hWnd) {
            EXPECT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_VISIBLE, CRect(0, 0, 100, 60), nullptr, 0));
        }
        EXPECT_TRUE(edit.Create(dwStyle, CRect(5, 5, 80, 25), &m_parent, 7));
        edit.Invalidate();
        // Paints at once; otherwise the pixel could be read before the edit has drawn.
        edit.UpdateWindow();
        // The edit has no border or text here, so this pixel is background.
        return platform::GetWindowPixel(edit.m_hWnd, 1, 1);
    }

    ColouringParent m_parent;
};

TEST_F(EditColour, TheParentsBrushFillsTheBackground)
{
    CEdit edit;
    EXPECT_EQ(PaintedBackground(edit), kParentColour);
}

TEST_F(EditColour, TheEditsReflectedBrushWinsOverTheParents)
{
    OwnColourEdit edit;
    EXPECT_EQ(PaintedBackground(edit), kOwnColour);
}

TEST_F(EditColour, WithoutABrushTheSystemColoursStay)
{
    m_parent.m_bColour = false;
    CEdit plain;
    EXPECT_EQ(PaintedBackground(plain), ::GetSysColor(COLOR_WINDOW));
    CEdit readOnly;
    // A read-only edit takes the button face colour instead of the window colour.
    EXPECT_EQ(PaintedBackground(readOnly, WS_VISIBLE | ES_READONLY), ::GetSysColor(COLOR_BTNFACE));
}

}  // namespace
