#include "generation/Generation.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "control/core/QVGLCtrl.h"

#include "control/core/DynaModuleSolvix.h"
#include "control/core/QVControlModule.h"
#include "control/print/PrintMgrComp.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/win/SaveTarget.h"
#include "platform/win/HostPath.h"
#include "shared/PathFunctions.h"
#include "siblings/wqcore32/PC.h"
#include "siblings/wqhost32/DynaModuleWQ.h"
#include "siblings/wqrender32/ModelRend.h"

namespace ZQ {

namespace {
// A string value of a key; empty when missing.
CString ReadStringValue(HKEY hKey, LPCSTR lpszName)
{
    char buffer[MAX_PATH * 4] = {};
    DWORD cb = sizeof buffer - 1;
    DWORD dwType = 0;
    if (::RegQueryValueExA(hKey, lpszName, nullptr, &dwType, reinterpret_cast<BYTE*>(buffer), &cb) != ERROR_SUCCESS ||
        (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return CString();
    return CString(buffer);
}

// The product key opened read-only; null when there is no locator or no key.
HKEY OpenProductKey(InstallLocator* pLocator) { return pLocator ? pLocator->OpenProductKey(true) : nullptr; }

// A value of the key, which it closes; empty when missing.
CString TakeValue(HKEY hKey, LPCSTR lpszName)
{
    if (!hKey)
        return CString();
    CString value = ReadStringValue(hKey, lpszName);
    ::RegCloseKey(hKey);
    return value;
}

constexpr int kMinDefaultModelLength = 4;
}  // namespace

QVGLCtrl::QVGLCtrl() : QVGLCtrl(true) {}

QVGLCtrl::QVGLCtrl(bool bCreateModel)
{
    SetInitialised(false);
    SetRenderState(kInitialRenderState);
    if (bCreateModel) {
        m_strModelPath.Empty();
        AttachModel(new ModelRend);
    }
    SetInitialSize(kInitialWidth, kInitialHeight);
    m_paramContext.SetOwner(this, this);
    m_paramContext.SetControl(this);
    EnableContextMenu(true);
    View& view = GetEmbeddedView();
    if (GraphicsGateway* pGateway = view.GetGraphicsGateway()) {
        AttachGLDriver(pGateway);
        view.SetViewType(kViewType3D);
    }
    view.CreateDefaultScene();
    AttachWqView(&view);
    if (ModelRend* pModel = GetModelRend())
        pModel->RegisterClient(&m_xNotify, kClientFlagsControl);
    dynaModuleControl.AddControl(this);
}

QVGLCtrl::~QVGLCtrl()
{
    dynaModuleControl.RemoveControl(this);
    // The window's messages still reach this control's handlers only while the control is whole.
    if (m_hWnd)
        DestroyWindow();
    RemoveAllExternalModels();
    // A host may still hold the view point: it lives on its own count.
    m_spViewPoint.Release();
    // A host may still hold the context: it must not reach a control that is gone.
    if (m_sp2DViewCtxt)
        m_sp2DViewCtxt->SetControl(nullptr);
    // The same for the print manager, which a host may hold as IPrint_WQ.
    if (m_spPrintMgr)
        m_spPrintMgr->SetControl(nullptr);
    m_paramContext.SetOwner(nullptr, nullptr);
    m_paramContext.SetControl(nullptr);
}

ViewPointVw& QVGLCtrl::GetViewPointObject()
{
    if (!m_spViewPoint)
        m_spViewPoint = new ViewPointVw(nullptr, GrGateway());
    return *m_spViewPoint;
}

CString QVGLCtrl::GetModuleFilePath() const
{
    QVControlModule* pModule = GetControlModule();
    return pModule ? pModule->GetModuleFilePath() : CString();
}

InstallLocator* QVGLCtrl::GetLocator() const
{
    QVControlModule* pModule = GetControlModule();
    return pModule ? &pModule->GetLocator() : nullptr;
}

CString QVGLCtrl::GetModelEditorPath() const
{
    return TakeValue(OpenProductKey(GetLocator()), InstallLocator::kModelEditorValue);
}

CString QVGLCtrl::GetDefaultModelPath() const
{
    HKEY hKey = OpenProductKey(GetLocator());
    if (!hKey) {
        if (QVControlModule* pModule = GetControlModule())
            pModule->Trace(kTraceNoDefaultModelKey);
        return CString();
    }
    const CString value = TakeValue(hKey, InstallLocator::kDefaultModelValue);
    return value.GetLength() >= kMinDefaultModelLength ? value : CString();
}

void QVGLCtrl::SetShowGlobalAxes(BOOL bShow)
{
    m_bShowGlobalAxes = bShow;
    OnShowGlobalAxesChanged();
}

void QVGLCtrl::ApplyBackgroundAndSurface()
{
    if (GraphicsGateway* pGateway = GrGateway())
        pGateway->SetBackgroundColor(static_cast<COLORREF>(m_lQVBackColor));
    if (FrameViewEx* pFrame = GetFrameView())
        pFrame->OnQVBackColorChanged(static_cast<COLORREF>(m_lQVBackColor));
    if (ModelRend* pModel = GetModelRend())
        pModel->SetSurfaceType(m_bRenderSolid ? kSurfaceSolid : kSurfaceWire);
    InvalidateControl();
    SetModifiedFlag();
}

// Notification handlers

void QVGLCtrl::OnShowGlobalAxesChanged()
{
    ResetExAttributes();
    if (ModelRend* pModel = GetModelRend())
        pModel->SetDrawAxis(m_bShowGlobalAxes != FALSE);
    GetEmbeddedView().SetDrawAxis(m_bShowGlobalAxes != FALSE);
    SetModifiedFlag();
    if (IsInitialised() && !IsDrawing() && m_bTransparBackgrEnabled)
        if (FrameViewEx* pFrame = GetFrameView())
            pFrame->UpdateView();
    InvalidateControl();
}

void QVGLCtrl::OnShowLocalAxesChanged()
{
    ResetExAttributes();
    if (!IsInitialised() || IsDrawing()) {
        SetModifiedFlag();
        return;
    }
    if (ModelRend* pModel = GetModelRend())
        pModel->SetLocalFrames(m_bShowLocalAxes != FALSE);
    SetModifiedFlag();
    InvalidateControl();
}

void QVGLCtrl::OnQVBackColorChanged()
{
    ResetExAttributes();
    const COLORREF clrNew = TranslateColor(static_cast<ULONG>(m_lQVBackColor));
    if (ApplyGatewayBackColor(clrNew, clrNew))
        SetModifiedFlag();
}

bool QVGLCtrl::ApplyGatewayBackColor(COLORREF clrOverlay, COLORREF clrGateway)
{
    if (FrameViewEx* pFrame = GetFrameView())
        pFrame->OnQVBackColorChanged(clrOverlay);
    GraphicsGateway* pGateway = GrGateway();
    if (!pGateway || !pGateway->SetBackgroundColor(clrGateway))
        return false;
    if (!GetFrameView())
        InvalidateControl();
    return true;
}

void QVGLCtrl::OnRenderSolidChanged()
{
    ResetExAttributes();
    SetRenderMode(m_bRenderSolid ? 1 : 0, 0);
    SetModifiedFlag();
    if (!GetFrameView())
        InvalidateControl();
}

void QVGLCtrl::OnEmbeddedModelChanged()
{
    SetModifiedFlag();
    InvalidateControl();
}

void QVGLCtrl::OnTransparBackgrEnabledChanged() { OnTransparentBackgroundEnabledChanged(); }

// Dispatch members


bool QVGLCtrl::SaveModel(const CString& path)
{
    if (m_bEmbeddedModel)
        return true;
    ModelRend* pModel = GetModelRend();
    if (!pModel || path.IsEmpty())
        return false;
    // The exchange manager picks the format from the name, so a ".vkm" file is a legacy file; a name it cannot
    // write is refused before anything is written. A link is written through: the file it leads to, found once,
    // must be a file of the name's kind, and the save writes to it alone.
    const platform::SaveTarget target(platform::ToHostPath(path.GetString()));
    if (!target.WhyRefused(false).empty())
        return false;
    const platform::CheckedSave checked(target);
    PC pc(PC::kDirectionSave, path, PC::kTypeDetect, pModel);
    return SerializeModel(&pc);
}

BOOL QVGLCtrl::Save() { return SaveModel(GetExpandedModelPath()) ? TRUE : FALSE; }

bool QVGLCtrl::IsViewExportPath(const CString& path)
{
    return std::any_of(std::begin(kViewExportExtensions), std::end(kViewExportExtensions),
                       [&path](LPCSTR lpszExtension) { return qvHasExtension(path, lpszExtension); });
}

BOOL QVGLCtrl::SaveAs(LPCSTR lpszFilePath)
{
    // The model path changes only once the model is saved under the new name: a failed save keeps the control
    // pointing at the file it came from.
    const CString path(lpszFilePath);
    if (Is2DView() && IsViewExportPath(path)) {
        // The 2D view saves what it shows, not the model; the model path stays.
        if (!m_sp2DViewCtxt)
            return FALSE;
        const platform::ScopedWindowDC dc(this, GetDC(nullptr, 2));
        return m_sp2DViewCtxt->DrawToMetafile(dc.Get(), path) ? TRUE : FALSE;
    }
    if (!SaveModel(path))
        return FALSE;
    m_strModelPath = path;
    SetModifiedFlag();
    return TRUE;
}

BOOL QVGLCtrl::UpdateSurface()
{
    try {
        // The control's own model part, not the view lookup: that asks the model first, and the model's own
        // update knows nothing of the control's 2D view.
        const bool bUpdated = m_xModel.Update() == S_OK;
        GetEmbeddedView().UpdateModifiedTime();
        UpdateView();
        return bUpdated ? TRUE : FALSE;
    } catch (...) {  // NOLINT(bugprone-empty-catch): the host is told by the answer
        return FALSE;
    }
}

void QVGLCtrl::RequestClientDraw(BOOL bRequest) { GrCtrl::RequestClientDraw(bRequest != FALSE); }

void QVGLCtrl::RequestEvent(int nEvent, BOOL bRequest)
{
    if (nEvent != kEventModelStructure || GetFrameView()) {
        WqCtrlDual::RequestEvent(nEvent, bRequest);
        return;
    }
    const bool bRequested = bRequest != FALSE;
    if (bRequested == m_bModelStructureNotices)
        return;
    if (ModelRend* pModel = GetModelRend())
        pModel->RegisterClient(&m_xNotify, bRequested ? kClientFlagsStructure : 0);
    m_bModelStructureNotices = bRequested;
}

// Framework overrides

void QVGLCtrl::OnResetState()
{
    m_bResetDone = TRUE;
    if (!IsDesignMode())
        m_strModelPath.Empty();
    if (Model* pModel = GetModelObject())
        pModel->Clear();
    COleControl::OnResetState();
    // What the host set for its fresh controls, through the host-services library.
    const ControlInitialisationContext* pContext = dynaModuleSolvix.GetInitialisationContext();
    if (!pContext || !pContext->m_bActive)
        return;
    m_strModelPath = pContext->m_strModelPath;
    m_bShowGlobalAxes = pContext->m_bShowGlobalAxes ? TRUE : FALSE;
    if (static_cast<COLORREF>(m_lQVBackColor) != pContext->m_crBackColor) {
        m_lQVBackColor = static_cast<LONG>(pContext->m_crBackColor);
        if (FrameViewEx* pFrame = GetFrameView())
            pFrame->OnQVBackColorChanged(pContext->m_crBackColor);
        if (GraphicsGateway* pGateway = GrGateway())
            pGateway->SetBackgroundColor(pContext->m_crBackColor);
    }
    m_bRenderSolid = pContext->m_bRenderSolid ? TRUE : FALSE;
    m_bTransparBackgrEnabled = pContext->m_bTransparBackgrEnabled ? TRUE : FALSE;
}

BOOL QVGLCtrl::OnSetExtent(LPSIZEL lpSizeL)
{
    const BOOL bResult = COleControl::OnSetExtent(lpSizeL);
    ResetExAttributes();
    if (bResult)
        OnExtentChanged();
    GraphicsGateway* pGateway = GrGateway();
    // A refused extent changes nothing, so there is nothing to set up again.
    if (bResult && pGateway && pGateway->GetMedia() == kMediaWindow) {
        GrCtrl::InitControl(nullptr, FALSE);
        SetModifiedFlag();
        InvalidateControl();
    }
    return bResult;
}

void QVGLCtrl::OnFinalRelease()
{
    SetInitialised(false);
    SetReloadMark(0);
    if (GetBaseFlags() & kFlagNoFinalRelease)
        return;
    try {
        COleControl::OnFinalRelease();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the last release reports nothing to its caller
    }
}

}  // namespace ZQ
