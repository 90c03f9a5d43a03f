/*
 * Stacks panes down a form view and keeps them adjacent. Panes are added first, then Create gives
 * each its window; a pane that later opens or closes calls OnExpand, which shifts the panes after
 * it.
 */
#include "generation/Generation.h"

#include "dialogs/pages/PropertyPanel.h"

namespace ZQ {

PropertyPanel::~PropertyPanel()
{
    for (int i = 0; i < GetPaneCount(); ++i)
        delete m_panes[i];
    m_panes.RemoveAll();
}

Pane* PropertyPanel::AddPane(CQVPropertyPage* pPage)
{
    Pane* pPane = Pane::Construct(pPage);
    if (m_panes.IsEmpty())
        m_panes.SetSize(0, kPaneGrowBy);
    m_panes.Add(pPane);
    return pPane;
}

void PropertyPanel::Create(CFormView* pView, CPoint point)
{
    m_pView = pView;
    m_x = point.x;
    m_y = point.y;
    CRect rc(m_x, m_y, m_x + m_nPaneWidth, m_y + m_nPaneHeight);
    for (int i = 0; i < GetPaneCount(); ++i) {
        // The pane hands index i back to OnExpand. With height 25 and a start at y 10, the panes'
        // tops are 10, 35 and 60.
        m_panes[i]->Create(this, pView, rc, i);
        rc.OffsetRect(0, m_nPaneHeight);
    }
    m_bInitialised = 1;
}

void PropertyPanel::ExpandAll()
{
    for (int i = 0; i < GetPaneCount(); ++i)
        if (m_panes[i]->CanExpand())
            m_panes[i]->Expand();
}

void PropertyPanel::OnExpand(int i, int dy)
{
    for (int j = i + 1; j < GetPaneCount(); ++j)
        m_panes[j]->Shift(dy);
}

void PropertyPanel::SetPaneSize(int cx, int cy)
{
    m_nPaneWidth = cx;
    m_nPaneHeight = cy;
}

void PropertyPanel::Show(int bShow)
{
    for (int i = 0; i < GetPaneCount(); ++i)
        m_panes[i]->Show(bShow);
}

}  // namespace ZQ
