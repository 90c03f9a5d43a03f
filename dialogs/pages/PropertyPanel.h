#pragma once
// Panes stacked on a form view from a point down, each the same size; when one opens or closes its page, the
// panes below move by the page's height. The panel owns its panes (and so their pages).
#include "generation/Generation.h"

#include <cstdint>

#include "dialogs/pages/Pane.h"
#include "platform/afx/CRect.h"
#include "platform/afx/collections/CPtrArray.h"
#include "platform/afx/collections/CTypedPtrArray.h"

namespace ZQ {

class AFX_EXT_CLASS PropertyPanel {
public:
    static constexpr int kDefaultPaneWidth = 227;
    static constexpr int kDefaultPaneHeight = 25;
    static constexpr int kPaneGrowBy = 4;

    PropertyPanel() = default;
    virtual ~PropertyPanel();
    PropertyPanel(const PropertyPanel&) = delete;
    PropertyPanel& operator=(const PropertyPanel&) = delete;

    // A new pane, owning the page, appended below the others; its window is made by Create.
    Pane* AddPane(CQVPropertyPage* pPage);
    // Makes every pane's window on the view, the first with its top left corner at the point.
    void Create(CFormView* pView, CPoint point);
    // Opens every pane that can open.
    void ExpandAll();
    BOOL IsInitExOK() const { return m_bInitialised; }
    // Pane i opened or closed its page: every pane below it moves by dy.
    void OnExpand(int i, int dy);
    // The size of the panes that Create makes.
    void SetPaneSize(int cx, int cy);
    void Show(int bShow);
    int GetPaneCount() const { return static_cast<int>(m_panes.GetSize()); }
    Pane* GetPane(int i) const { return i >= 0 && i < GetPaneCount() ? m_panes[i] : nullptr; }

protected:
    CFormView* m_pView = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_bInitialised = 0;
    CTypedPtrArray<CPtrArray, Pane*> m_panes;
    int m_nPaneWidth = kDefaultPaneWidth;
    int m_nPaneHeight = kDefaultPaneHeight;
};

}  // namespace ZQ
