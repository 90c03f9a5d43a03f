#include "generation/Generation.h"

#include "control/core/ModelBlob.h"
#include "control/core/ModelPathExpansion.h"
#include "control/core/QVControlModule.h"
#include "control/core/QVGLCtrl.h"
#include "control/resources/ResourceModel.h"
#include "platform/win/FileApi.h"
#include "platform/win/HostPath.h"
#include "platform/win/Module.h"
#include "platform/win/Mutex.h"
#include "platform/win/Resource.h"
#include "platform/win/Shell.h"
#include "shared/FolderFunctions.h"
#include "shared/InstallLocator.h"
#include "shared/PathFunctions.h"
#include "shared/QVPath.h"
#include "siblings/wqcore32/PC.h"
#include "siblings/wqcore32/QVBlob.h"
#include "siblings/wqsolid32/DataExchManagerVJ.h"
#include "siblings/wqxchg32/DataExchangeManager.h"

#include <cstring>
#include <iterator>

namespace ZQ {

namespace {
const platform::ResourceEntry kResources[] = {
    {resources::kResourceModelType, resources::kResourceModelName, resources::kResourceModel,
     resources::kResourceModelSize},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

// A unique temporary file with the extension, made at once and deleted with the object.
class TempExchangeFile {
public:
    explicit TempExchangeFile(const CString& extension) : m_path(qvCreateTempFile(extension)) {}
    ~TempExchangeFile() { ::DeleteFileA(m_path); }
    TempExchangeFile(const TempExchangeFile&) = delete;
    TempExchangeFile& operator=(const TempExchangeFile&) = delete;
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

// The shortest module file name the resource model is looked for with ("a.ocx").
constexpr int kMinModuleFileName = 5;

bool BeginsWith(const CString& text, LPCSTR prefix)
{
    return std::strncmp(text.GetString(), prefix, std::strlen(prefix)) == 0;
}

CString After(const CString& text, LPCSTR prefix)
{
    CString rest = text.Mid(static_cast<int>(std::strlen(prefix)));
    while (!rest.IsEmpty() && (rest[0] == '\\' || rest[0] == '/'))
        rest = rest.Mid(1);
    return rest;
}

// The reload mutex, taken for the life of the object when it could be taken in time.
class ReloadLock {
public:
    explicit ReloadLock(DWORD dwMilliseconds) : m_hMutex(::CreateMutexA(nullptr, FALSE, QVGLCtrl::kReloadMutexName))
    {
        if (!m_hMutex)
            return;
        const DWORD dwWait = ::WaitForSingleObject(m_hMutex, dwMilliseconds);
        // An abandoned mutex is owned now: its last owner died, which is no reason to refuse the reload.
        m_bOwned = dwWait == WAIT_OBJECT_0 || dwWait == WAIT_ABANDONED;
    }
    ~ReloadLock()
    {
        if (m_bOwned)
            ::ReleaseMutex(m_hMutex);
        if (m_hMutex)
            ::CloseHandle(m_hMutex);
    }
    ReloadLock(const ReloadLock&) = delete;
    ReloadLock& operator=(const ReloadLock&) = delete;
    bool IsOwned() const { return m_bOwned; }

private:
    HANDLE m_hMutex;
    bool m_bOwned = false;
};
}  // namespace

CString ExpandModelPath(const CString& path, InstallLocator* pLocator)
{
    if (qvIsAbsolutePath(path) || !pLocator)
        return path;
    CString baseFolder;
    CString rest;
    if (BeginsWith(path, kExePathPlaceholder)) {
        baseFolder = qvGetFolder(pLocator->GetExePath());
        rest = After(path, kExePathPlaceholder);
    } else if (BeginsWith(path, kOcxPathPlaceholder)) {
        const CString modulePath = pLocator->GetModulePath(false);
        if (modulePath.Find(".ocx") < 0 && modulePath.Find(".OCX") < 0)
            return path;
        baseFolder = qvGetFolder(modulePath);
        rest = After(path, kOcxPathPlaceholder);
    } else {
        baseFolder = pLocator->GetInstallDir();
        rest = path;
    }
    if (baseFolder.IsEmpty())
        return path;
    QVPath expanded(baseFolder);
    expanded.AddTrailingSeparator();
    // The normal form drops a double quote and white space at the ends, which would lead to another file: a rest
    // holding them is joined as it stands, which leads to the file the host reaches by it from the base folder.
    CString trimmed = rest;
    if (rest.Find('"') >= 0 || trimmed.Trim().GetLength() != rest.GetLength()) {
        CString joined = rest;
        joined.Replace('/', '\\');
        if (!joined.IsEmpty() && joined[0] == '\\')
            joined.Delete(0);
        return CString(expanded) + joined;
    }
    expanded += rest;
    return expanded;
}

CString QVGLCtrl::GetExpandedModelPath() const
{
    if (m_strModelPath.IsEmpty())
        return CString();
    if (IsDesignMode() && BeginsWith(m_strModelPath, kExePathPlaceholder))
        return CString();
    return ExpandModelPath(m_strModelPath, GetLocator());
}

bool QVGLCtrl::LoadSaveModel(bool bSave)
{
    ModelRend* pModel = GetModelRend();
    if (!pModel)
        return false;
    if (m_bEmbeddedModel) {
        // The model travels in the property bag: no file is read or written, but a load still shows it.
        if (bSave)
            return true;
    } else {
        const CString path = GetExpandedModelPath();
        if (path.IsEmpty()) {
            pModel->Clear();
            return false;
        }
        if (bSave)
            return SaveModel(path);
        PC pc(PC::kDirectionLoad, path, PC::kTypeDetect, pModel);
        if (!SerializeModel(&pc)) {
            if (QVControlModule* pModule = GetControlModule())
                pModule->Trace(kTraceLoadFailed);
            return false;
        }
    }
    View& view = GetEmbeddedView();
    pModel->AttachView(&view);
    if (DetachedOverlay* pOverlay = GetDetachedOverlay())
        pOverlay->AttachViewToModel();
    const GraphicsGateway* pGateway = GrGateway();
    CurrentEntityManager* pCurrent = view.GetCurrentEntityManager(false);
    if (pGateway && pGateway->IsStateEnabled(GraphicsGateway::kStateCurrentFirstEntity) && pCurrent &&
        pCurrent->GetCurrent() == CurrentEntityManager::kNone && pModel->GetEntityCount() > 0)
        pCurrent->SetCurrent(0);
    return true;
}

bool QVGLCtrl::SerializeModel(PC* pPC)
{
    if (!pPC)
        return false;
    // The modeller's own formats first; the manager tells the others apart when it is built on the record.
    if (pPC->nType == PC::kTypeDetect)
        pPC->nType = DataExchManagerVJ::DetectType(pPC->strPath);
    DataExchangeManager manager(*pPC);
    View& view = GetEmbeddedView();
    view.SetInfoText(CString());
    const bool bSave = pPC->nDirection == PC::kDirectionSave;
    if (!bSave)
        view.Clear();
    // A modeller part that cannot be written stops the save before the manager writes anything.
    if (bSave && !WQCtrl::Persist(pPC))
        return false;
    if (!DataExchManagerVJ::IsOCC_CADFormat(pPC->nType)) {
        WqViewEx* pViewEx = GetWqViewEx();
        manager.Attach3DView(pViewEx ? pViewEx->GetAdaptor() : nullptr);
        // The manager reads the whole file before it replaces the model's content.
        if (!manager.SerializeModel(pPC->strPath, pPC->pModel, bSave)) {
            if (!bSave && IsInitialised())
                view.UpdateScene();
            return false;
        }
        pPC->nResult = manager.GetResult();
    }
    if (bSave)
        return true;
    if (!WQCtrl::Persist(pPC)) {
        if (IsInitialised())
            view.UpdateScene();
        return false;
    }
    if (ModelRend* pModel = GetModelRend(); pModel && pModel == pPC->pModel) {
        pModel->SetLocalFrames(m_bShowLocalAxes != FALSE);
        pModel->SetDrawAxis(m_bShowGlobalAxes != FALSE);
    }
    if (IsInitialised())
        view.UpdateScene();
    return true;
}

bool QVGLCtrl::SerializeModelBlob(QVBlob& blob, bool bSave, int nFormat)
{
    const CString extension =
        DataExchangeManager::GetDefaultExtension(DataExchangeManager::IntToCADFormat(nFormat), 0);
    if (extension.IsEmpty())
        return false;
    const TempExchangeFile file(extension);
    if (!bSave && !blob.SaveFile(file.Path()))
        return false;
    PC pc(bSave ? PC::kDirectionSave : PC::kDirectionLoad, file.Path(), PC::kTypeDetect, GetModelRend());
    if (!SerializeModel(&pc))
        return false;
    return !bSave || blob.LoadFile(file.Path());
}

bool QVGLCtrl::LoadResourceModel(bool bSave)
{
    if (bSave)
        return true;
    ModelRend* pModel = GetModelRend();
    const CString moduleFile = GetModuleFilePath();
    if (!pModel || moduleFile.GetLength() < kMinModuleFileName)
        return false;
    const HMODULE hModule = ::GetModuleHandleA(qvGetFileName(moduleFile));
    const HRSRC hResource = hModule ? ::FindResource(hModule, resources::kResourceModelName, resources::kResourceModelType)
                                    : nullptr;
    const HGLOBAL hData = hResource ? ::LoadResource(hModule, hResource) : nullptr;
    const void* pBytes = hData ? ::LockResource(hData) : nullptr;
    if (!pBytes)
        return false;
    return modelblob::Load(*pModel, QVBlob(pBytes, ::SizeofResource(hModule, hResource)));
}

void QVGLCtrl::OnModelPathChanged()
{
    // Reloads are serialised across the machine, but a reload that never ends elsewhere must not hang the host's UI
    // thread: after the wait limit the current model stays and the trace log says why.
    ReloadLock lock(m_dwReloadWaitMs);
    if (!lock.IsOwned()) {
        if (QVControlModule* pModule = GetControlModule())
            pModule->Trace(kTraceReloadBusy);
        return;
    }
    GetEmbeddedView().OnModelReplacing();
    LoadSaveModel(false);
    if (GraphicsGateway* pGateway = GrGateway())
        pGateway->OnModelReplaced(0, 0);
    ResetExAttributes();
    SetModifiedFlag();
    InvalidateControl();
    if (IsInitialised())
        SetReloadMark(1);
}

void QVGLCtrl::EditModel()
{
    const CString editor = GetModelEditorPath();
    const CString folder = qvGetFolder(editor);
    if (editor.IsEmpty() || folder.IsEmpty())
        return;
    // A start that fails shows nothing: the editor is an optional tool of the installation.
    platform::StartProcess(platform::ToHostPath(editor.GetString()), {std::string(m_strModelPath.GetString())},
        platform::ToHostPath(folder.GetString()));
}

HRESULT QVGLCtrl::OnDoVerb(LONG iVerb)
{
    if (iVerb != OLEIVERB_PRIMARY)
        return COleControl::OnDoVerb(iVerb);
    EditModel();
    return S_OK;
}

}  // namespace ZQ
