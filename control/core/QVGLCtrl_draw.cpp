#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

namespace ZQ {

bool QVGLCtrl::FirstDraw(CDC* /*pdc*/)
{
    if (m_bInitialised || m_bFirstDrawing)
        return !IsDesignMode();
    m_bFirstDrawing = true;
    ++m_nFirstDrawCount;
    // A designer shows the picture only, at every draw: loading the model there would read the file each time for
    // nothing that is shown.
    if (!GetControlModule() || IsDesignMode()) {
        m_bFirstDrawing = false;
        return false;
    }
    if (!m_strModelPath.IsEmpty() && !m_bEmbeddedModel)
        LoadSaveModel(false);
    if (!m_bRenderSolid)
        m_nRenderMode = 0;
    m_bFirstDrawing = false;
    m_bInitialised = TRUE;
    return true;
}

void QVGLCtrl::DrawInDesignMode(CDC* pdc, const CRect& rcBounds)
{
    if (!pdc)
        return;
    CBrush background(m_clrGatewayBack);
    pdc->FillRect(&rcBounds, &background);
    pdc->SetBkMode(TRANSPARENT);
    pdc->SetTextColor(RGB(0, 0, 0));
    const CSize extent = pdc->GetTextExtent(CString(kDesignCaption));
    pdc->TextOut(rcBounds.left + (rcBounds.Width() - extent.cx) / 2, rcBounds.top + (rcBounds.Height() - extent.cy) / 2,
                 CString(kDesignCaption));
}

void QVGLCtrl::OnDraw(CDC* pdc, const CRect& rcBounds, const CRect& /*rcInvalid*/)
{
    if (!m_bInitialised && !FirstDraw(pdc)) {
        if (IsDesignMode())
            DrawInDesignMode(pdc, rcBounds);
        return;
    }
    m_bDrawing = TRUE;
    m_nReloadMark = 0;
    if (m_bClientDrawRequested)
        FireEvent(kDispIdClientDraw, {});
    m_bDrawing = FALSE;
}

}  // namespace ZQ
