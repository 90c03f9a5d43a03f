#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"

#include "control/core/QVControlModule.h"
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
    if (bCreateModel) {
        m_strModelPath.Empty();
        m_pModel = std::make_unique<ModelRend>();
    }
    SetInitialSize(kInitialWidth, kInitialHeight);
}

QVGLCtrl::~QVGLCtrl() = default;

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
    m_clrGatewayBack = static_cast<COLORREF>(m_lQVBackColor);
    m_nSurfaceType = m_bRenderSolid ? kSurfaceSolid : kSurfaceWire;
    InvalidateControl();
    SetModifiedFlag();
}

// Notification handlers

void QVGLCtrl::OnShowGlobalAxesChanged()
{
    SetModifiedFlag();
    InvalidateControl();
}

void QVGLCtrl::OnShowLocalAxesChanged()
{
    SetModifiedFlag();
    if (m_bInitialised && !m_bDrawing)
        InvalidateControl();
}

void QVGLCtrl::OnQVBackColorChanged()
{
    const COLORREF clrNew = TranslateColor(static_cast<ULONG>(m_lQVBackColor));
    if (clrNew == m_clrGatewayBack)
        return;
    m_clrGatewayBack = clrNew;
    InvalidateControl();
    SetModifiedFlag();
}

void QVGLCtrl::OnRenderSolidChanged()
{
    m_nRenderMode = m_bRenderSolid ? 1 : 0;
    SetModifiedFlag();
    InvalidateControl();
}

void QVGLCtrl::OnEmbeddedModelChanged()
{
    SetModifiedFlag();
    InvalidateControl();
}

void QVGLCtrl::OnTransparBackgrEnabledChanged() { InvalidateControl(); }

// Dispatch members

LPUNKNOWN QVGLCtrl::GetModel() { return nullptr; }

LPUNKNOWN QVGLCtrl::GetView() { return nullptr; }

bool QVGLCtrl::SaveModel(const CString& path)
{
    if (m_bEmbeddedModel)
        return true;
    return m_pModel && !path.IsEmpty() && m_pModel->Persist(path, true, nullptr);
}

BOOL QVGLCtrl::Save() { return SaveModel(GetExpandedModelPath()) ? TRUE : FALSE; }

BOOL QVGLCtrl::SaveAs(LPCSTR lpszFilePath)
{
    // The model path changes only once the model is saved under the new name: a failed save keeps the control
    // pointing at the file it came from.
    const CString path(lpszFilePath);
    if (!SaveModel(path))
        return FALSE;
    m_strModelPath = path;
    SetModifiedFlag();
    return TRUE;
}

BOOL QVGLCtrl::UpdateSurface() { return FALSE; }

void QVGLCtrl::RequestClientDraw(BOOL bRequest) { m_bClientDrawRequested = bRequest != FALSE; }

void QVGLCtrl::RequestEvent(int nEvent, BOOL bRequest)
{
    if (nEvent == kEventModelStructure)
        m_bModelStructureNotices = bRequest != FALSE;
}

void QVGLCtrl::UpdateView()
{
    InvalidateControl();
    const CRect rc(0, 0, kInitialWidth, kInitialHeight);
    OnDraw(nullptr, rc, rc);
}

// Framework overrides

void QVGLCtrl::OnResetState()
{
    m_bResetDone = TRUE;
    if (!IsDesignMode())
        m_strModelPath.Empty();
    if (m_pModel)
        m_pModel->Clear();
    COleControl::OnResetState();
}

BOOL QVGLCtrl::OnSetExtent(LPSIZEL lpSizeL)
{
    const BOOL bResult = COleControl::OnSetExtent(lpSizeL);
    if (bResult) {
        SetModifiedFlag();
        InvalidateControl();
    }
    return bResult;
}

void QVGLCtrl::OnFinalRelease()
{
    m_bInitialised = FALSE;
    m_nReloadMark = 0;
    if (m_dwBaseFlags & kFlagNoFinalRelease)
        return;
    try {
        COleControl::OnFinalRelease();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the last release reports nothing to its caller
    }
}

}  // namespace ZQ
