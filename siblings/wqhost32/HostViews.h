#pragma once
// What the host-services control base hands out besides itself, a tight family: the host view (WqViewEx) with its
// selection hub and view adaptor, the frame view that a detached overlay window draws through (FrameViewEx, also
// addressed as DetachedOverlay), and the 2D overlay editor (OverlayEditor, also used as Editor2D). The stand-ins
// keep what they are told and record every call (siblings/CallRecord.h).
#include "generation/Generation.h"

#include "platform/afx/CRect.h"
#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS SelectionHub {
public:
    bool HasSelectionManager() const { return m_bManager; }
    bool IsSelectionEmpty() const { return m_bEmpty; }
    void SetState(bool bManager, bool bEmpty)
    {
        m_bManager = bManager;
        m_bEmpty = bEmpty;
    }

private:
    bool m_bManager = true;
    bool m_bEmpty = true;
};

// How a data-exchange manager reaches the host view.
class AFX_EXT_CLASS ViewAdaptor {};

class AFX_EXT_CLASS WqViewEx {
public:
    // Null when the view has no hub.
    SelectionHub* GetSelectionHub() { return m_bHub ? &m_hub : nullptr; }
    void SetHasSelectionHub(bool bHub) { m_bHub = bHub; }
    ViewAdaptor* GetAdaptor() { return &m_adaptor; }

private:
    SelectionHub m_hub;
    ViewAdaptor m_adaptor;
    bool m_bHub = true;
};

class AFX_EXT_CLASS FrameViewEx {
public:
    void UpdateView();
    void OnQVBackColorChanged(COLORREF clrColor);
    void AttachViewToModel();
    // Makes the frame's selection manager exist (bCreate) before a caller picks through the frame.
    void GetSelectionManager(bool bCreate);
};
using DetachedOverlay = FrameViewEx;

class AFX_EXT_CLASS OverlayEditor {
public:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar);
    void OnSize(int cx, int cy);
    // Whether the editing is finished (the keys that close the editor ask it).
    bool IsDone() const { return m_bDone; }
    void SetDone(bool bDone) { m_bDone = bDone; }
    CString GetStatusText() const { return m_strStatus; }
    void SetStatusText(const CString& text) { m_strStatus = text; }

private:
    bool m_bDone = false;
    CString m_strStatus;
};
using Editor2D = OverlayEditor;

}  // namespace ZQ
