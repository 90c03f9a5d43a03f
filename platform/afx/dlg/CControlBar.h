#pragma once
// Tool bars and status bars: a row of elements along the top or bottom of the parent's client area, each
// standing for a command. The bar's owner decides each element's state through its update handlers
// (ON_UPDATE_COMMAND_UI): OnUpdateCmdUI offers every element to the target as a CCmdUI, whose Enable, SetCheck
// and SetText change the element rather than a window. Bars draw a plain flat look: frames, texts, checked and
// disabled states.
#include <optional>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/wnd/CCmdUI.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/gdi/CGdiObject.h"

// Where a bar lies in its parent.
#define CBRS_ALIGN_TOP 0x1000L
#define CBRS_ALIGN_BOTTOM 0x4000L
#define CBRS_TOP CBRS_ALIGN_TOP
#define CBRS_BOTTOM CBRS_ALIGN_BOTTOM

#define ID_SEPARATOR 0
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    // Offers each element to the target's update handlers; with bDisableIfNoHndler an element whose command
    // has no handler at all is disabled.
    virtual void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) = 0;
    int GetCount() const { return static_cast<int>(m_aItems.size()); }
    // The element's command, or ID_SEPARATOR; 0 for an index out of range.
    UINT GetItemID(int nIndex) const;
    // The first element of the command; -1 when there is none.
    int CommandToIndex(UINT nIDFind) const;
    // The element's rectangle in the bar's client area; empty for an index out of range.
    void GetItemRect(int nIndex, LPRECT lpRect) const;

protected:
    struct Item {
        UINT nID = ID_SEPARATOR;
        UINT nStyle = 0;
        CString strText;
    };

    BOOL SetItemText(int nIndex, LPCTSTR lpszText, BOOL bUpdate);
    CString GetItemText(int nIndex) const;
    UINT GetItemStyle(int nIndex) const;
    void SetItemStyle(int nIndex, UINT nStyle);
    // Offers every element with a command to the target; the handlers' Enable and SetCheck set or clear the
    // given style bits, SetText the element's text.
    void UpdateItems(CCmdTarget* pTarget, BOOL bDisableIfNoHndler, UINT nDisabled, UINT nChecked);
    // A child of the parent across the top or the bottom of its client area (CBRS_ALIGN_*), nHeight high.
    BOOL CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID, int nHeight);
    bool IsValidIndex(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }
    // The width an element takes; 0 asks the bar to share out what is left.
    virtual int ItemWidth(CDC& dc, const Item& item) const = 0;
    virtual void PaintItem(CDC& dc, const Item& item, const CRect& rc) const = 0;
    // The elements' rectangles left to right, in the bar's font.
    std::vector<CRect> Layout() const;
    // Draws the text in the bar's font centred across the rectangle's height, from its left or centred.
    void DrawItemText(CDC& dc, const CString& strText, const CRect& rc, bool bCenter, bool bEnabled) const;
    void InvalidateItem(int nIndex);

    void OnPaint();
    DECLARE_MESSAGE_MAP()

    std::vector<Item> m_aItems;
    CFont m_font;
};

// The CCmdUI of a bar's element: Enable, SetCheck and SetText reach the element.
class CBarCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;

    // What the handler asked for, or nothing.
    std::optional<BOOL> m_bEnable;
    std::optional<int> m_nCheck;
    std::optional<CString> m_strText;
};
