/*
 * Connects the 3D view's input to the grid placement: clicks, moves and characters go in through
 * the Mode overrides, and the placement calls back through the private Host overrides to reach the
 * view and gateway.
 */
#include "generation/Generation.h"

#include "control/core/GridPlacementMode.h"

namespace ZQ {

namespace {
constexpr int kResetModsGrid = 1;
}  // namespace

// m_adjust is declared last, so the other members are already set when it receives this object as
// its host.
GridPlacementMode::GridPlacementMode(View& view, GraphicsGateway* pGateway, int nViewHeight,
                                     std::function<void()> redraw, IUnknown* pGrid)
    : m_view(view), m_pGateway(pGateway), m_nViewHeight(nViewHeight), m_redraw(std::move(redraw)), m_spGrid(pGrid),
      m_adjust(this)
{
    m_adjust.SetGrid(m_spGrid);
}

bool GridPlacementMode::OnLButtonDown(UINT /*nFlags*/, int x, int y) { return m_adjust.OnButtonDown(CPoint(x, y)); }

void GridPlacementMode::OnMouseMove(UINT /*nFlags*/, int x, int y) { m_adjust.OnMouseMove(CPoint(x, y)); }

bool GridPlacementMode::OnChar(UINT nChar) { return m_adjust.OnChar(nChar); }

// The placement's features are states of the gateway.
bool GridPlacementMode::IsFeatureEnabled(int nFeature) const { return m_pGateway && m_pGateway->IsStateEnabled(nFeature); }

void GridPlacementMode::EnableFeature(int nFeature, bool bEnable)
{
    // Without a gateway the request is dropped, and IsFeatureEnabled then answers false.
    if (m_pGateway)
        m_pGateway->EnableState(nFeature, bEnable);
}

void GridPlacementMode::ResetModsMode() { m_view.ResetModsMode(kResetModsGrid); }

}  // namespace ZQ
