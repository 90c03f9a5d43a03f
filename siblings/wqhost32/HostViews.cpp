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

void FrameViewEx::GetSelectionManager(bool bCreate) { callrecord::Record("FrameViewEx", "GetSelectionManager", bCreate); }

}  // namespace ZQ
