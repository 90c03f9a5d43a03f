#pragma once
// The grid placement by clicks as the control's interaction mode: the view's input goes to the placement
// (GridAdjustMode), which reaches the 3D view and its gateway through this mode as its host.
#include "generation/Generation.h"

#include <functional>

#include "control/view2d/GridAdjustMode.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqscene32/Mode.h"
#include "siblings/wqscene32/View.h"

namespace ZQ {

class GridPlacementMode : public Mode, private GridAdjustMode::Host {
public:
    // The view and gateway (not owned) outlive the mode; redraw redraws the control; the mode holds a reference
    // of the grid, which a host may let go of while the placement runs.
    GridPlacementMode(View& view, GraphicsGateway* pGateway, int nViewHeight, std::function<void()> redraw,
                      IUnknown* pGrid);

    bool OnLButtonDown(UINT nFlags, int x, int y) override;
    void OnMouseMove(UINT nFlags, int x, int y) override;
    bool OnChar(UINT nChar) override;

private:
    bool HasGateway() const override { return m_pGateway != nullptr; }
    bool IsFeatureEnabled(int nFeature) const override;
    void EnableFeature(int nFeature, bool bEnable) override;
    int GetViewHeight() const override { return m_nViewHeight; }
    void ResetModsMode() override;
    void Redraw() override { m_redraw(); }
    void MarkGridModified() override { m_view.MarkGridModified(); }
    void SetModeText(const CString& strText) override { m_view.SetModeText(strText); }

    View& m_view;
    GraphicsGateway* m_pGateway;
    int m_nViewHeight;
    std::function<void()> m_redraw;
    CComPtr<IUnknown> m_spGrid;
    GridAdjustMode m_adjust;
};

}  // namespace ZQ
