// QVGLCtrl: the events a host receives (CurrentObjectChanged, ClientDraw, MouseEx, SolvixEvent), the selection
// report, the 2D editor's opening and closing, and the module messages the bases hand to the control.
#include "generation/Generation.h"

#include "control/core/ModelPathExpansion.h"
#include "control/core/QVGLCtrl.h"
#include "control/objects/ListUnknOI.h"
#include "control/typelib/SolvixLib.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "platform/afx/ole/AfxModuleState.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/OW.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmodel32/ModelEntity.h"

namespace ZQ {

namespace {
// Module-message numbers: the data-exchange request, the blob import and the path expansion of the control's
// own module, the explorer's selection, the selection made in the view, the 2D editor's notices and the overlay's
// selection change.
constexpr int kCommandDataExchange = 20;
constexpr int kTagBlobImport = 14010413;
constexpr int kCommandExpandPath = 26;
constexpr int kSubCommandExpandPath = 29;
constexpr int kKindExplorerSelection = 16;
constexpr int kValueExplorerSelected = 1;
constexpr int kKindViewSelection = 21;
constexpr int kCommandViewSelection = 2;
constexpr int kTagViewSelection = 17111112;
constexpr int kKindEditor2D = 17;
constexpr int kCommandEditorState = 2;
constexpr int kCommandEditorClose = 3;
constexpr int kValueEditorClose = 4;
constexpr int kKindOverlaySelection = 25;
constexpr int kCommandOverlaySelection = 26;
constexpr int kSubCommandOverlaySelection = 2;
constexpr int kTagOverlaySelection = 15060213;
// The object type an extrusion prism is handed to a clip as.
constexpr int kObjectTypeExtrusion = 11;
// Zero means handled, so these results must be compared by name and not tested as a truth value.
constexpr int kHandled = 0;
constexpr int kNotHandled = -1;

// VT_I4, VT_INT and VT_UINT all keep a 32-bit value in the same place of the union, so writing
// intVal serves each of them. Such a variant owns nothing and needs no VariantClear.
VARIANT IntVariant(VARTYPE vt, int nValue)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    v.intVal = nValue;
    return v;
}

// The explorer's selected entities as a host's list, each as its item interface (entities that answer none are
// left out); null when the list cannot be made.
IUnknown* MakeEntityList(const std::vector<IUnknown*>& entities)
{
    auto* pList = new ListUnknOI;
    IListUnkn_WQ* pListPart = nullptr;
    if (FAILED(pList->QueryInterface(IID_IListUnkn_WQ, reinterpret_cast<void**>(&pListPart))))
        return nullptr;
    for (IUnknown* pEntity : entities) {
        // Declared inside the loop so that the reference taken for one entity is dropped before
        // the next is asked.
        CComPtr<IUnknown> spItem;
        if (pEntity && SUCCEEDED(pEntity->QueryInterface(IID_IItem, reinterpret_cast<void**>(spItem.Receive()))))
            pListPart->AddTail(spItem);
    }
    // The reference taken by QueryInterface passes to the caller, who has to release it;
    // OnModuleMessage does so by attaching the result to a CComPtr.
    return pListPart;
}
}  // namespace

void QVGLCtrl::FireCurrentObjectChanged(const VARIANT& value) { FireEvent(kDispIdCurrentObjectChanged, {value}); }

// Compares the hub's selection with the state the caller noted earlier and reports a difference.
// If entity 3 was selected and 5 is now, 5 becomes current, 3 is made not current, and the host
// gets the section of 5. If 3 is still selected and the empty state is unchanged, nothing is
// fired.
void QVGLCtrl::UpdateCurrentFromSelection(bool bRedraw, int nWasEmpty, int nPrevious)
{
    View& view = GetEmbeddedView();
    if (GetRenderMode() != kRenderModeSelection ||
        (view.GetModificationMode() == kModeModify && view.GetModificationSubMode() != kSubModeModifyKeeps))
        return;
    WqViewEx* pViewEx = GetWqViewEx();
    SelectionHub* pHub = pViewEx ? pViewEx->GetSelectionHub() : nullptr;
    if (!pHub || !pHub->HasSelectionManager())
        return;
    const int nSelected = pHub->CompileSelection(0);
    // A caller passing -1 has no earlier state to compare with. The selection has been compiled by
    // then, but no event is fired and no redraw follows.
    if (nWasEmpty == -1)
        return;
    const int nEmpty = pHub->IsSelectionEmpty() ? 1 : 0;
    if (nEmpty == nWasEmpty && nSelected == nPrevious)
        return;
    if (nSelected != nPrevious) {
        const bool bAny = nSelected != SelectionHub::kNoEntity;
        if (CurrentEntityManager* pCurrent = view.GetCurrentEntityManager(bAny))
            pCurrent->SetCurrent(nSelected);
        if (nPrevious != SelectionHub::kNoEntity)
            view.ExecuteNamed("MakeNotCurrent", nPrevious);
    }
    CComPtr<IUnknown> spEntity;
    const ModelRend* pModel = GetModelRend();
    // With no selection or an index outside the model, spEntity stays null, and the host receives
    // a VT_UNKNOWN holding a null pointer. A handler has to expect that.
    if (pModel && nSelected >= 0 && nSelected < pModel->GetEntityCount())
        if (ModelEntity* pEntity = pModel->GetEntity(nSelected))
            pEntity->QueryInterface(IID_ISection, reinterpret_cast<void**>(spEntity.Receive()));
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_UNKNOWN;
    // Lent to the variant without a reference of its own. The CComPtr releases it at the end, so a
    // VariantClear here would release it twice.
    value.punkVal = spEntity;
    FireCurrentObjectChanged(value);
    if (bRedraw)
        UpdateView();
}

// Reports through the window message callback when one is set and through SolvixEvent otherwise,
// never both.
void QVGLCtrl::ReportSelection(int nMode, int nSubMode)
{
    WqViewEx* pViewEx = GetWqViewEx();
    SelectionHub* pHub = pViewEx ? pViewEx->GetSelectionHub() : nullptr;
    if (!m_bSelectionNotices || nMode != kModeReportedSelection || !pHub)
        return;
    LONG lValue = 0;
    VARIANT data;
    VariantInit(&data);
    pHub->CompileEventData(nMode, nSubMode, lValue, data);
    if (m_windowMessageCallback) {
        m_windowMessageCallback(GetViewPart(), "SolvixEvent_Selection", lValue, reinterpret_cast<LPARAM>(&data));
    } else {
        VARIANT value = IntVariant(VT_I4, lValue);
        FireSolvixEvent(kEventSelection, value, data);
    }
    // Here the variant owns what CompileEventData put into it, so it is cleared after either
    // route. The callback was given the address of this local, which is no longer valid once the
    // function returns.
    VariantClear(&data);
}

// Opening creates the editor only if there is none and then attaches its entity to the view.
// Closing applies a pending clip, tells the host, detaches the overlay, drops the editor and goes
// back to the 3D view, in that order.
void QVGLCtrl::OpenOverlayEditor(bool bOpen, bool bAsNewOverlay)
{
    View& view = GetEmbeddedView();
    if (bOpen) {
        if (bAsNewOverlay) {
            if (!m_p2DEditor)
                m_p2DEditor.reset(OverlayEditor::CreateNewOverlay());
            view.SetViewType(kViewType2D);
            VARIANT state = IntVariant(VT_INT, kEditorOpenedAsOverlay);
            VARIANT zero = IntVariant(VT_INT, 0);
            FireSolvixEvent(kEventEditor2D, state, zero);
        } else if (!m_p2DEditor) {
            m_p2DEditor = std::make_unique<OverlayEditor>();
        }
        if (m_p2DEditor && m_p2DEditor->GetEntity())
            view.AttachMixedModeOverlay(m_p2DEditor->GetEntity(), nullptr);
        return;
    }
    // The prisms are read from the editor, so the clipping has to be done before the editor is
    // dropped below.
    if (m_p2DEditor && view.GetModificationSubMode() == kSubModeClipping && m_p2DEditor->IsClipRequested()) {
        if (Model* pModel = GetModelRend())
            for (int i = 0; i < m_p2DEditor->GetClipPrismCount(); ++i)
                pModel->GetModelEx().Clip(OW(m_p2DEditor->GetClipPrism(i), kObjectTypeExtrusion));
        m_p2DEditor->ClearClipRequest();
        view.ResetAll(0);
    }
    VARIANT state = IntVariant(VT_INT, kEditorClosing);
    VARIANT zero = IntVariant(VT_INT, 0);
    // Fired while the editor still exists and the overlay is still attached, so a host handling
    // the event sees the state before the closing.
    FireSolvixEvent(kEventEditor2D, state, zero);
    // The view was given the editor's own entity, so it has to let go of it before the editor is
    // destroyed.
    view.DetachMixedModeOverlay();
    m_p2DEditor.reset();
    view.SetViewType(kViewType3DAfterEditor);
    UpdateView();
}

void QVGLCtrl::End2DLineMode()
{
    if (!m_sp2DViewCtxt || m_sp2DViewCtxt->GetRC2D().m_nMouseState != kLineDrawingMode)
        return;
    View& view = GetEmbeddedView();
    // Copied by value, because the context is cleared on the next line and given up soon after.
    const std::vector<CPoint> stroke = m_sp2DViewCtxt->GetStroke() ? *m_sp2DViewCtxt->GetStroke() : std::vector<CPoint>();
    m_sp2DViewCtxt->ClearAll();
    view.ResetMouseStroke();
    view.SetMouseStroke(&stroke);
    {
        // A host may still hold the context: it leaves the line mode and no longer reaches the control.
        const CComPtr<Derived2DViewCtxt> spLine = std::move(m_sp2DViewCtxt);
        spLine->SetMouseMode(0);
        spLine->SetControl(nullptr);
    }
    // The model extension's last 2D command gives back the context the line view replaced.
    Model* pModel = GetModelRend();
    const ModelEx::Command* pCommand = pModel ? pModel->GetModelEx().GetLastCommand(ModelEx::kKind2DCommand) : nullptr;
    if (!pCommand) {
        view.SetViewType(kViewType3DAfterEditor);
        return;
    }
    Take2DCommandContext(pCommand->spContext, pCommand->nState);
}

// A null context is accepted and leaves the control without one; OnDraw then makes a new context
// at the next 2D draw. The state alone decides between the 3D and the 2D view type.
void QVGLCtrl::Take2DCommandContext(CComPtr<RefObj> spContext, int nState)
{
    auto* pCtxt = dynamic_cast<Derived2DViewCtxt*>(spContext.p);
    // Not a 2D view context: the control keeps its own.
    if (spContext && !pCtxt)
        return;
    m_sp2DViewCtxt = pCtxt;
    GetEmbeddedView().SetViewType(nState == kState3DView ? kViewType3DAfterEditor : kViewType2D);
}

// Works only in the 2D line mode and with a model. The model extension answers in the request
// itself: the context to go back to in m_pResult and the view state in m_nType, both handed on to
// Take2DCommandContext.
bool QVGLCtrl::CutWithLastLine()
{
    Model* pModel = GetModelRend();
    if (!pModel || GetEmbeddedView().GetModificationMode() != kModeLine2D)
        return false;
    QC request(&DMID_GEOMEX);
    request.m_nCommand = ModelEx::kCommand2DLine;
    request.m_nValue = ModelEx::kLineCut;
    if (!pModel->GetModelEx().Execute(request))
        return false;
    // The answer comes with a reference of its own.
    CComPtr<RefObj> spContext;
    spContext.Attach(static_cast<RefObj*>(request.m_pResult));
    Take2DCommandContext(std::move(spContext), request.m_nType);
    return true;
}

// The message arrives as an integer holding an address. The handler's result is dropped here, so a
// sender on this path can learn the outcome only from the fields of the message.
void QVGLCtrl::OnModelModuleMessage(intptr_t nMessage)
{
    if (ModuleMessage* pMessage = ModuleMessage::FromAddress(nMessage))
        OnModuleMessage(*pMessage);
}

// Sorts messages by module first, then by command or kind. The return value tells only whether the
// message was recognised and taken; results go back in bAnswer and pAnswerText.
int QVGLCtrl::OnModuleMessage(ModuleMessage& message)
{
    // Done before any check, so the direction changes even on messages that are then not handled.
    if (message.nDirection == -1)
        message.nDirection = 1;
    if (message.pModule && *message.pModule == DMID_DATAEXC) {
        if (message.nCommand != kCommandDataExchange || !message.bHasText)
            return kNotHandled;
        // Switches MFC to this module's state until the block is left, so that resources are
        // looked up here and not in the calling program.
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        if (message.bLoad) {
            // The path has to be stored first, because OnModelPathChanged is given no argument and
            // works from the control's state.
            m_strModelPath = message.strText;
            OnModelPathChanged();
        } else {
            SaveAs(message.strText);
        }
        return kHandled;
    }
    if (!message.pModule || *message.pModule != DMID_SOLVIX)
        return kNotHandled;

    if (message.nCommand == kCommandDataExchange && message.nTag == kTagBlobImport) {
        // All three flags, a blob and a model are needed for the import. Without them the message
        // still counts as handled and bAnswer keeps the value it came with.
        const bool bFlags = message.abFlags[0] && message.abFlags[1] && message.abFlags[2];
        if (bFlags && message.pBlob && GetModelRend())
            message.bAnswer = SerializeModelBlob(*message.pBlob, false, message.nFormat);
        return kHandled;
    }
    if (message.nCommand == kCommandExpandPath && message.nSubCommand == kSubCommandExpandPath) {
        if (!message.bHasText)
            return kNotHandled;
        // The expanded text belongs to the message, and is freed with it unless the sender moves
        // it out.
        message.pAnswerText = std::make_unique<CString>(ExpandModelPath(message.strText, GetLocator()));
        return kHandled;
    }
    if (message.nKind == kKindExplorerSelection && message.nValue == kValueExplorerSelected) {
        // The list is built only when the notice has been switched on; otherwise the message is
        // left unhandled.
        if (!m_paramContext.GetExplorerSelectionNotify())
            return kNotHandled;
        CComPtr<IUnknown> spList;
        spList.Attach(MakeEntityList(message.entities));
        if (!spList)
            return kNotHandled;
        VARIANT list;
        VariantInit(&list);
        list.vt = VT_UNKNOWN;
        // Borrowed from spList, which keeps the list alive during the event and releases it
        // afterwards. A host that wants to keep the list has to add its own reference.
        list.punkVal = spList;
        VARIANT zero = IntVariant(VT_UINT, 0);
        FireSolvixEvent(kEventExplorerSelection, list, zero);
        return kHandled;
    }
    // The address comparison limits this to selections made in this control's own view.
    if (message.nKind == kKindViewSelection && message.nCommand == kCommandViewSelection &&
        message.pAbout == &GetEmbeddedView() && message.nTag == kTagViewSelection) {
        ReportSelection(kModeReportedSelection, 0);
        return kHandled;
    }
    if (message.nKind == kKindEditor2D) {
        if (message.nCommand == kCommandEditorState) {
            VARIANT state = IntVariant(VT_INT, message.nValue);
            VARIANT zero = IntVariant(VT_INT, 0);
            FireSolvixEvent(kEventEditor2D, state, zero);
            return kHandled;
        }
        if (message.nCommand == kCommandEditorClose && message.nValue == kValueEditorClose && m_p2DEditor) {
            // The editor no longer exists when this returns, so nothing after it may use
            // m_p2DEditor.
            OpenOverlayEditor(false, false);
            message.bAnswer = true;
            return kHandled;
        }
        return kNotHandled;
    }
    // The separate test of pAbout is needed: without it a message about nothing would match a
    // control with no overlay, since both pointers are null.
    if (message.nKind == kKindOverlaySelection && message.nCommand == kCommandOverlaySelection &&
        message.nSubCommand == kSubCommandOverlaySelection && message.pAbout &&
        message.pAbout == GetDetachedOverlay() && message.nTag == kTagOverlaySelection) {
        UpdateCurrentFromSelection(message.bRedraw, -1, SelectionHub::kNoEntity);
        return kHandled;
    }
    return kNotHandled;
}

}  // namespace ZQ
