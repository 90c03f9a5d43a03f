/*
 * Runs the two-press placement of a grid as a small state machine in m_nStep: 0 waits for a press,
 * 1 has had one, 2 has also seen a move, 3 is over. The first press saves the frame's axes, moves
 * turn the frame from those saved axes, and the press after a move ends the mode and puts the
 * host's features back. SetGrid must come before the first press, which is otherwise refused.
 */
#include "control/view2d/GridAdjustMode.h"

#include <numbers>

#include "control/view2d/FrameOI.h"

namespace ZQ {

GridAdjustMode::GridAdjustMode(Host* pHost) : m_pHost(pHost)
{
    if (!m_pHost || !m_pHost->HasGateway())
        return;
    for (int i = 0; i < 2; ++i) {
        m_aWasEnabled[i] = m_pHost->IsFeatureEnabled(kFeatures[i]);
        m_pHost->EnableFeature(kFeatures[i], false);
    }
}

GridAdjustMode::~GridAdjustMode()
{
    Reset();
}

void GridAdjustMode::Reset()
{
    if (!m_pHost)
        return;
    if (m_pHost->HasGateway())
        for (int i = 0; i < 2; ++i)
            if (m_aWasEnabled[i])
                m_pHost->EnableFeature(kFeatures[i], true);
    m_pHost->SetModeText(CString());
}

bool GridAdjustMode::OnButtonDown(CPoint point)
{
    if (!m_pHost || !m_pHost->HasGateway() || !m_pGrid)
        return false;
    switch (m_nStep) {
    case 0: {
        m_nStep = 1;
        m_spGridFrame.Release();
        m_pGrid->QueryInterface(IID_IFrame, reinterpret_cast<void**>(m_spGridFrame.Receive()));
        QVVect x{}, y{};
        if (m_spGridFrame && SUCCEEDED(m_spGridFrame->GetAxes(&x, &y))) {
            m_savedAxes[0] = SMat(x.v);
            m_savedAxes[1] = SMat(y.v);
        } else {
            // Without readable axes the frame is dropped, and OnMouseMove then ignores moves, so
            // the step stays at 1.
            m_spGridFrame.Release();
        }
        break;
    }
    case 2:
        m_nStep = 3;
        break;
    default:
        m_nStep = 0;
        break;
    }
    // Presses without a move between them take the step to 1, 0, 1, so the third finds both slots
    // of aClicks taken and ends the mode here instead of writing past the array.
    if (m_data.nClicks >= kMaxClicks) {
        m_pHost->ResetModsMode();
        return false;
    }
    m_data.aClicks[m_data.nClicks++] = point;
    m_pHost->Redraw();
    if (m_nStep == 3) {
        m_pHost->ResetModsMode();
        Reset();
        return false;
    }
    return true;
}

void GridAdjustMode::OnMouseMove(CPoint point)
{
    if (!m_pHost || (m_nStep != 1 && m_nStep != 2) || m_data.nClicks < 1 || !m_spGridFrame)
        return;
    m_data.current = point;
    const int H = m_pHost->GetViewHeight();
    if (H > 0) {
        // The saved frame turned about its own normal, so every move starts again from where the press found it.
        const double dAngle = std::numbers::pi * (m_data.aClicks[0].y - point.y) / H;
        SMat normal = m_savedAxes[0].ProdVector(m_savedAxes[1]);
        if (normal.Normalize()) {
            SetFrameAxes(m_spGridFrame, RotateVector(m_savedAxes[0], normal, dAngle),
                         RotateVector(m_savedAxes[1], normal, dAngle));
            m_pHost->MarkGridModified();
            m_pHost->Redraw();
        }
    }
    // Set even when nothing could be turned, so the next press still ends the placement.
    m_nStep = 2;
}

bool GridAdjustMode::OnChar(UINT nChar)
{
    if (nChar != kEndKey)
        return true;
    if (m_pHost)
        m_pHost->ResetModsMode();
    return false;
}

}  // namespace ZQ
