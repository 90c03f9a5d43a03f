/*
 * Answers calls on views, overlay editors and selections mostly by noting class, method and
 * arguments through callrecord::Record. Some calls also touch state: the selection hub reports
 * m_nSelected and stores its section flag, and the overlay editor clears its clip flag.
 * GetClipPrism and QueryInterface leave no record; they create what they hand out on demand.
 */
#include "generation/Generation.h"

#include "siblings/wqhost32/HostViews.h"

#include "siblings/CallRecord.h"

namespace ZQ {

void FrameViewEx::UpdateView() { callrecord::Record("FrameViewEx", "UpdateView"); }

void FrameViewEx::OnQVBackColorChanged(COLORREF clrColor)
{
    callrecord::Record("FrameViewEx", "OnQVBackColorChanged", clrColor);
}

void FrameViewEx::AttachViewToModel() { callrecord::Record("FrameViewEx", "AttachViewToModel"); }

void OverlayEditor::OnLButtonDown(UINT nFlags, CPoint point)
{
    callrecord::Record("OverlayEditor", "OnLButtonDown", nFlags, point.x, point.y);
}

void OverlayEditor::OnLButtonUp(UINT nFlags, CPoint point)
{
    callrecord::Record("OverlayEditor", "OnLButtonUp", nFlags, point.x, point.y);
}

void OverlayEditor::OnRButtonUp(UINT nFlags, CPoint point)
{
    callrecord::Record("OverlayEditor", "OnRButtonUp", nFlags, point.x, point.y);
}

void OverlayEditor::OnMouseMove(UINT nFlags, CPoint point)
{
    callrecord::Record("OverlayEditor", "OnMouseMove", nFlags, point.x, point.y);
}

void OverlayEditor::OnKeyDown(UINT nChar) { callrecord::Record("OverlayEditor", "OnKeyDown", nChar); }

void OverlayEditor::OnSize(int cx, int cy) { callrecord::Record("OverlayEditor", "OnSize", cx, cy); }

int SelectionHub::CompileSelection(int nHow)
{
    callrecord::Record("SelectionHub", "CompileSelection", nHow);
    // The count is returned as it stands; nHow goes into the record and does not alter it.
    return m_nSelected;
}

void SelectionHub::ReplaceCurrentBySelection() { callrecord::Record("SelectionHub", "ReplaceCurrentBySelection"); }

void SelectionHub::CompileEventData(int nMode, int nSubMode, LONG& lValue, VARIANT& varData)
{
    callrecord::Record("SelectionHub", "CompileEventData", nMode, nSubMode);
    lValue = nMode;
    // VariantInit marks the variant empty without releasing earlier content, so the caller must
    // pass one that owns nothing.
    VariantInit(&varData);
    varData.vt = VT_I4;
    varData.lVal = m_nSelected;
}

void SelectionHub::SetSectionFlag(bool bSet)
{
    callrecord::Record("SelectionHub", "SetSectionFlag", bSet);
    m_bSection = bSet;
}

OverlayEditor* OverlayEditor::CreateNewOverlay()
{
    callrecord::Record("OverlayEditor", "CreateNewOverlay");
    // No pointer to the new editor is kept here, so the caller has to take charge of it.
    return new OverlayEditor;
}

void OverlayEditor::OnMenuCommand(UINT nCommand) { callrecord::Record("OverlayEditor", "OnMenuCommand", nCommand); }

// The code is recorded as a character, whereas OnKeyDown records the number.
void OverlayEditor::OnChar(UINT nChar) { callrecord::Record("OverlayEditor", "OnChar", static_cast<char>(nChar)); }

void OverlayEditor::InitEx() { callrecord::Record("OverlayEditor", "InitEx"); }

Prism* OverlayEditor::GetClipPrism(int i)
{
    if (i < 0 || i >= m_nPrisms)
        return nullptr;
    // The first valid request creates all m_nPrisms prisms at once: with 3 of them, asking for
    // index 1 makes three. Later requests find the size sufficient and return the same element.
    if (m_prisms.size() < static_cast<size_t>(m_nPrisms))
        m_prisms.resize(static_cast<size_t>(m_nPrisms));
    return &m_prisms[static_cast<size_t>(i)];
}

void OverlayEditor::ClearClipRequest()
{
    callrecord::Record("OverlayEditor", "ClearClipRequest");
    m_bClip = false;
}
void FrameViewEx::GetSelectionManager(bool bCreate) { callrecord::Record("FrameViewEx", "GetSelectionManager", bCreate); }

HRESULT OverlayEditor::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    *ppvObject = nullptr;
    // IUnknown is refused as well; the I2DView_WQ interface is the one way in.
    if (riid != IID_I2DView_WQ)
        return E_NOINTERFACE;
    // The view is made on the first request and kept, so later queries reach the same object and
    // its state.
    if (!m_spView)
        m_spView = new OverlayView2D;
    return m_spView->QueryInterface(riid, ppvObject);
}

void FrameViewEx::UpdateAll() { callrecord::Record("FrameViewEx", "UpdateAll"); }

void FrameViewEx::OnShowWindow(void* pWnd, bool bShow, int nStatus)
{
    // A word stands in for the window pointer, whose address would differ from run to run.
    callrecord::Record("FrameViewEx", "OnShowWindow", pWnd ? "window" : "null", bShow, nStatus);
}

}  // namespace ZQ
