#pragma once
// A title bar on a form view that opens and closes one page directly below itself; its panel keeps the panes
// below adjacent. The pane owns its page.
#include "generation/Generation.h"

#include <cstdint>

#include "platform/afx/CString.h"
#include "platform/afx/dlg/CFormView.h"
#include "platform/afx/wnd/CWnd.h"

namespace ZQ {

class CQVPropertyPage;
class PropertyPanel;

class AFX_EXT_CLASS Pane : public CWnd {
public:
    static constexpr UINT kPaneId = 1031;
    // Optional child controls a host may put on the pane: the open/close button and the title.
    static constexpr UINT kToggleId = 1104;
    static constexpr UINT kTitleId = 1105;
    static constexpr const char* kWindowName = "Pane";
    static constexpr const char* kOpenMark = "-";
    static constexpr const char* kClosedMark = "+";
    static constexpr COLORREF kGradientFrom = RGB(0, 190, 0);
    static constexpr COLORREF kGradientTo = RGB(0, 255, 0);

    // The window is not used.
    explicit Pane(CWnd* pUnused = nullptr);
    ~Pane() override;
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    // A new pane that owns the page.
    static Pane* Construct(CQVPropertyPage* pPage);
    // The pane's window on the view at the rectangle, shown; answers the rectangle's height (0 when the window
    // cannot be made).
    int Create(PropertyPanel* pPanel, CFormView* pView, CRect& rect, int nIndex);

    // A window with the child style that has a page.
    virtual BOOL CanExpand();
    // Opens a closed page below the pane (made on first use) or closes an open one; the panel moves the panes
    // below by the page's height. Nothing without a panel or a page, or when the page's window cannot be made.
    void ChangeExpansionState();
    // Opens the page when it is closed, then repaints the page and the pane.
    void Expand();
    void DisplayTitle();
    void SetTitle(const char* pszTitle);
    CQVPropertyPage* GetPage() const { return m_pPage; }
    // Whether the page is open.
    bool IsExpanded() const { return m_bExpanded; }
    // The pane's window has the child style.
    BOOL IsVisible() const;
    // Moves the pane and its page by dy inside the view.
    void Shift(int dy);
    // Shows or hides the pane and, when it is open, its page.
    void Show(int bShow);

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);

    CQVPropertyPage* m_pPage = nullptr;
    CFormView* m_pView = nullptr;
    bool m_bExpanded = false;
    int32_t m_nIndex = -1;
    PropertyPanel* m_pPanel = nullptr;
    CString m_strTitle;

    DECLARE_MESSAGE_MAP()
};

}  // namespace ZQ
