/*
 * Runs the page that edits the model path and the embedding flag and watches the model file for
 * outside changes. The control is found through the first object's view, and its expanded path
 * decides which file the watcher follows. A change arrives as kMsgFileModified and shows a notice
 * with the offer to reload, which marks the path as changed so that it is written again. A saving
 * data exchange brings the watcher in line with the control's path, and the watcher must end
 * before the window does.
 */
#include "control/pages/SolvixPropPage.h"

#include "control/pages/PropPageControl.h"
#include "control/resources/PropPageTemplates.h"
#include "platform/afx/wnd/CFileDialog.h"
#include "platform/afx/wnd/MessageBox.h"
#include "platform/win/FileApi.h"
#include "platform/win/HostPath.h"
#include "platform/win/Shell.h"
#include "shared/PathFunctions.h"
#include "siblings/wqcore32/ObjectIntern.h"

namespace ZQ {

namespace {
SolvixPropPage::SolvixPropPageFactory solvixPropPageFactory;
}  // namespace

IMPLEMENT_DYNCREATE(SolvixPropPage, COlePropertyPage)

BEGIN_MESSAGE_MAP(SolvixPropPage, COlePropertyPage)
    ON_COMMAND(resources::IDC_BROWSE, OnBrowse)
    ON_COMMAND(resources::IDC_EDIT_MODEL, OnEditModel)
    ON_COMMAND(resources::IDC_RELOAD, OnReload)
    ON_MESSAGE(FileModsWatchThread::kMsgFileModified, OnFileModified)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

SolvixPropPage::SolvixPropPageFactory::SolvixPropPageFactory()
    : COlePropertyPageFactory(kClassId, RUNTIME_CLASS(SolvixPropPage), resources::IDS_PROPPAGE_TYPENAME)
{
}

SolvixPropPage::SolvixPropPage() : COlePropertyPage(resources::IDD_PROPPAGE_GENERAL, resources::IDS_PROPPAGE_GENERAL) {}

// Covers a page whose window never got OnDestroy; after OnDestroy there is no watcher left and
// this does nothing.
SolvixPropPage::~SolvixPropPage() { StopWatcher(); }

void SolvixPropPage::OnObjectsChanged()
{
    PropPageControl* pControl = FindControl();
    m_strModelEditorPath = pControl ? pControl->GetModelEditorPath() : CString();
}

// Looked up on each use and not stored, so a change of objects leaves no stale pointer in the
// page.
PropPageControl* SolvixPropPage::FindControl()
{
    ULONG nObjects = 0;
    LPDISPATCH* ppObjects = GetObjectArray(&nObjects);
    if (nObjects == 0 || !ppObjects[0])
        return nullptr;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    // Starts as VT_EMPTY, so an answer that was never filled in fails the type test below and can
    // still be cleared.
    VariantInit(&result);
    if (FAILED(ppObjects[0]->Invoke(PropPageControl::kDispIdGetView, IID_NULL, 0, DISPATCH_METHOD, &none, &result,
                                    nullptr, nullptr)))
        return nullptr;
    PropPageControl* pControl = nullptr;
    // IDispatch derives from IUnknown and shares the union, so punkVal serves both types. The cast
    // gives null when the object behind the view is no PropPageControl.
    if ((result.vt == VT_UNKNOWN || result.vt == VT_DISPATCH) && result.punkVal)
        pControl = dynamic_cast<PropPageControl*>(GetObjectIntern<CObject>(result.punkVal));
    // The control is held by the page's objects: the view's reference is not needed.
    VariantClear(&result);
    return pControl;
}

CString SolvixPropPage::ResolveModelPath(bool bKeepExePath)
{
    // Find answers -1 when the text is absent and 0 when the path begins with it, so 0 has to
    // count as found.
    if (bKeepExePath && m_strModelPath.Find(kExePathPlaceholder) >= 0)
        return m_strModelPath;
    PropPageControl* pControl = FindControl();
    const CString strExpanded = pControl ? pControl->GetExpandedModelPath() : CString();
    // The path the control already has wins over the one in the page's member.
    return strExpanded.IsEmpty() ? m_strModelPath : strExpanded;
}

void SolvixPropPage::DoDataExchange(CDataExchange* pDX)
{
    // Each DDP call must stand before the DDX call for the same field: on loading it fetches the
    // property into the member that DDX then shows. On saving it only notes the write, which
    // DDP_PostProcessing carries out once DDX has filled the member.
    DDP_Text(pDX, resources::IDC_MODEL_PATH, m_strModelPath, PropPageControl::kPropModelPath);
    DDX_Text(pDX, resources::IDC_MODEL_PATH, m_strModelPath);
    DDP_Check(pDX, resources::IDC_EMBED_MODEL, m_bEmbed, PropPageControl::kPropEmbeddedModel);
    DDX_Check(pDX, resources::IDC_EMBED_MODEL, m_bEmbed);
    DDP_PostProcessing(pDX);
    // Follows DDP_PostProcessing because FollowModelPath reads the path back from the control,
    // which has the new one only then.
    if (pDX->m_bSaveAndValidate)
        FollowModelPath();
}

BOOL SolvixPropPage::OnInitDialog()
{
    COlePropertyPage::OnInitDialog();
    // Relies on OnObjectsChanged having read the editor path by now; the button's state is set
    // only here.
    if (m_strModelEditorPath.IsEmpty())
        GetDlgItem(resources::IDC_EDIT_MODEL)->EnableWindow(FALSE);
    StartWatcher();
    return TRUE;
}

void SolvixPropPage::StartWatcher()
{
    if (m_pWatcher || !m_hWnd)
        return;
    PropPageControl* pControl = FindControl();
    if (!pControl)
        return;
    const CString strPath = pControl->GetExpandedModelPath();
    if (strPath.IsEmpty())
        return;
    m_pWatcher = std::make_unique<FileModsWatchThread>(m_hWnd);
    // Set before Start, so the worker has its file from the beginning.
    m_pWatcher->SetPath(strPath);
    m_pWatcher->Start();
}

void SolvixPropPage::FollowModelPath()
{
    // A live watcher on the right file stays, for example when only the embedding flag was
    // applied; a changed path or an ended worker falls through to a restart.
    if (m_pWatcher && m_pWatcher->IsRunning() && !m_pWatcher->HasEnded()) {
        PropPageControl* pControl = FindControl();
        if (pControl && pControl->GetExpandedModelPath() == m_pWatcher->GetPath())
            return;
    }
    // Must come first, as StartWatcher returns at once while a watcher exists.
    StopWatcher();
    StartWatcher();
}

void SolvixPropPage::OnBrowse()
{
    CString strPath = ResolveModelPath(false);
    // An empty path becomes "*.mzq", which gives the dialog a pattern to list by.
    if (qvGetFileName(strPath).IsEmpty())
        strPath += CString("*.") + kModelExtension;
    CString strFilter;
    strFilter.LoadString(resources::IDS_MODEL_FILTER);
    CFileDialog dlg(TRUE, kBrowseDefaultExt, strPath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter, this);
    // Only the edit field changes here; the member and the control get the path at the next saving
    // exchange.
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(resources::IDC_MODEL_PATH, dlg.GetPathName());
}

void SolvixPropPage::OnEditModel()
{
    if (m_strModelEditorPath.IsEmpty())
        return;
    const CString strFolder = qvGetFolder(m_strModelEditorPath);
    const DWORD dwFolder = strFolder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(strFolder);
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so it needs its own
    // test. A path that exists but is a plain file is turned down too.
    if (dwFolder == INVALID_FILE_ATTRIBUTES || !(dwFolder & FILE_ATTRIBUTE_DIRECTORY)) {
        CString strText;
        strText.Format(kNoEditorFolderFormat, strFolder.GetString());
        MessageBox(strText, nullptr, MB_OK);
        return;
    }
    // The editor runs in its own folder; this process keeps its current folder. An editor that does not start
    // is an optional tool missing: nothing is said.
    platform::StartProcess(platform::ToHostPath(m_strModelEditorPath.GetString()),
                           {std::string(ResolveModelPath(true).GetString())},
                           platform::ToHostPath(strFolder.GetString()));
}

void SolvixPropPage::OnReload()
{
    // Marked changed, the unchanged path is written again on apply, which makes the control reload the model.
    SetControlStatus(resources::IDC_MODEL_PATH, TRUE);
    SetModifiedFlag();
    // Runs DoDataExchange in the saving direction, which also checks the watcher again.
    UpdateData(TRUE);
    ShowModifiedNotice(false);
}

LRESULT SolvixPropPage::OnFileModified(WPARAM, LPARAM)
{
    CString strPath = ResolveModelPath(true);
    // A path of 61 characters is still shown whole, one of 62 by its file name.
    if (strPath.GetLength() > kMaxShownPathLength)
        strPath = qvGetFileName(strPath);
    SetDlgItemText(resources::IDC_MODIFIED_PATH, strPath);
    ShowModifiedNotice(true);
    return 0;
}

void SolvixPropPage::ShowModifiedNotice(bool bShow)
{
    // The reload button is switched together with the texts, so it is offered only while the
    // notice shows.
    for (const UINT nID : {resources::IDC_MODIFIED_LABEL, resources::IDC_MODIFIED_NOTICE, resources::IDC_RELOAD,
                           resources::IDC_MODIFIED_PATH})
        GetDlgItem(nID)->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void SolvixPropPage::OnDestroy()
{
    // The worker posts to this window: it ends before the window does.
    StopWatcher();
    COlePropertyPage::OnDestroy();
}

}  // namespace ZQ
