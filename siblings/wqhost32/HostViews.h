#pragma once
// What the host-services control base hands out besides itself, a tight family: the host view (WqViewEx) with its
// selection hub and view adaptor, the frame view that a detached overlay window draws through (FrameViewEx, also
// addressed as DetachedOverlay), and the 2D overlay editor (OverlayEditor, also used as Editor2D). The stand-ins
// keep what they are told and record every call (siblings/CallRecord.h).
#include "generation/Generation.h"

#include <memory>
#include <vector>

#include "platform/afx/CRect.h"
#include "platform/afx/CString.h"
#include "platform/com/CComPtr.h"
#include "platform/com/Variant.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqhost32/OverlayView2D.h"
#include "siblings/wqscene32/GraphicsGateway.h"

namespace ZQ {

// The selection hub of the host view with its selection manager; entities are numbers (-1 none).
class AFX_EXT_CLASS SelectionHub {
public:
    static constexpr int kNoEntity = -1;
    bool HasSelectionManager() const { return m_bManager; }
    bool IsSelectionEmpty() const { return m_bEmpty; }
    void SetState(bool bManager, bool bEmpty)
    {
        m_bManager = bManager;
        m_bEmpty = bEmpty;
    }

    // Compiles the selection; answers the selected entity.
    int CompileSelection(int nHow);
    void SetSelectedEntity(int nEntity) { m_nSelected = nEntity; }
    // Whether the selection is of the type the current entities have, and the manager's selection kind.
    bool IsSelectionOfCurrentType() const { return m_bCurrentType; }
    int GetSelectionKind() const { return m_nKind; }
    void SetSelectionType(bool bCurrentType, int nKind)
    {
        m_bCurrentType = bCurrentType;
        m_nKind = nKind;
    }
    // Makes the selected entities the current ones.
    void ReplaceCurrentBySelection();
    // The event data of a selection made in the mode and sub-mode: the stand-in answers the mode and the selected
    // entity as a VT_I4.
    void CompileEventData(int nMode, int nSubMode, LONG& lValue, VARIANT& varData);
    void SetSectionFlag(bool bSet);
    bool GetSectionFlag() const { return m_bSection; }
    // Whether the selection manager picks by a fast approximation.
    bool GetFastApproximation() const { return m_bFastApproximation; }
    void SetFastApproximation(bool bFast) { m_bFastApproximation = bFast; }

private:
    bool m_bManager = true;
    bool m_bEmpty = true;
    int m_nSelected = kNoEntity;
    bool m_bCurrentType = true;
    int m_nKind = 0;
    bool m_bSection = false;
    bool m_bFastApproximation = false;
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
    // Redraws everything the overlay shows; shows or hides its window.
    void UpdateAll();
    void OnShowWindow(void* pWnd, bool bShow, int nStatus);
    // The overlay's own window (null while it has none), in whose client coordinates mouse positions are told.
    HWND GetWindow() const { return m_hWnd; }
    void SetWindow(HWND hWnd) { m_hWnd = hWnd; }
    // The graphics gateway the frame draws its own view through (the full-screen frame's); null until one is
    // attached, owned by the frame.
    GraphicsGateway* GetGraphicsGateway() { return m_pGateway.get(); }
    void AttachGraphicsGateway(std::unique_ptr<GraphicsGateway> pGateway) { m_pGateway = std::move(pGateway); }

private:
    HWND m_hWnd = nullptr;
    std::unique_ptr<GraphicsGateway> m_pGateway;
};
using DetachedOverlay = FrameViewEx;

// An extrusion prism the 2D editor reports for a clip; the stand-in's prisms are opaque marks.
struct Prism {
    char mark = 0;
};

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

    // An editor made for a new overlay of the control's view.
    static OverlayEditor* CreateNewOverlay();
    void OnMenuCommand(UINT nCommand);
    void OnChar(UINT nChar);
    // Sets the editor's frame up again.
    void InitEx();
    // The entity the editor draws; null when it holds none.
    void* GetEntity() const { return m_pEntity; }
    void SetEntity(void* pEntity) { m_pEntity = pEntity; }
    // The clip the editor asks for when it closes, the extrusion prisms it reports for it, and its clearing.
    bool IsClipRequested() const { return m_bClip; }
    void RequestClip(bool bClip, int nPrisms)
    {
        m_bClip = bClip;
        m_nPrisms = nPrisms;
    }
    int GetClipPrismCount() const { return m_nPrisms; }
    // The extrusion prism i of the clip (0 <= i < GetClipPrismCount()).
    Prism* GetClipPrism(int i);
    void ClearClipRequest();

    // The editor's interface lookup: I2DView_WQ is its 2D view (made on the first request, one per editor) with
    // a reference for the caller; DISP_E_PARAMNOTOPTIONAL for a null output; anything else E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);

private:
    CComPtr<OverlayView2D> m_spView;
    bool m_bDone = false;
    CString m_strStatus;
    void* m_pEntity = nullptr;
    bool m_bClip = false;
    int m_nPrisms = 0;
    std::vector<Prism> m_prisms;
};
using Editor2D = OverlayEditor;

}  // namespace ZQ
