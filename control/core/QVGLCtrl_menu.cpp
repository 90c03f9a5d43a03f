// QVGLCtrl: the context menu and its commands. Every command with an event code asks the host first
// (SolvixEvent type 3) and runs only when the host leaves it; commands arrive from the menu, from the keyboard
// and by name from other modules.
#include "generation/Generation.h"

#include <algorithm>
#include <iterator>

#include "control/core/GridPlacementMode.h"
#include "control/core/QVControlModule.h"
#include "control/core/QVGLCtrl.h"
#include "control/core/ZqControl.h"
#include "control/resources/ContextMenuTemplate.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "control/view2d/GridDlg.h"
#include "control/view2d/HelpDlg.h"
#include "platform/afx/AfxResource.h"
#include "platform/afx/ole/AfxModuleState.h"
#include "platform/afx/wnd/CCmdUI.h"
#include "platform/afx/wnd/CFileDialog.h"
#include "platform/afx/wnd/InputState.h"
#include "platform/win/Resource.h"
#include "siblings/wqscene32/AngleMeasurementMode.h"

namespace ZQ {

using namespace resources;

namespace {
// The save dialog's filter; both placeholders take the model extension.
constexpr LPCSTR kSaveFilterFormat =
    "Model files (*.%s)|*.%s|AutoCAD DXF(*.dxf)|*.dxf|AutoCAD DWG(*.dwg)|*.dwg|STEP Files (*.stp,*step)|*.stp;*step|"
    "IGES Files (*.iges,*igs)|*.iges;*.igs|BREP Files (*.brep,*rle)|*.brep;*rle|CSFDB Files (*.csf,*.csfdb)|"
    "*.csf;*.csfdb|ACIS Files (*.sat)|*.sat|STL Files (*.stl)|*.stl|VRML Files(*.wrl,*vrml)|*.wrl;*.vrml}|"
    "CSV Files(*.csv)|*.csv|XYZ Files(*.xyz)|*.xyz||";

// The size comes from sizeof, so kContextMenu has to stay an array visible here; a pointer would
// give the size of the pointer instead. The identifier is the one LoadContextMenu asks for.
const platform::ResourceEntry kResources[] = {
    {RT_MENU, MAKEINTRESOURCE(IDR_CONTEXT_MENU), kContextMenu, sizeof kContextMenu},
};
// Declared after kResources because it takes that array and its entry count; objects in one source
// file are initialised in order of declaration.
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

// The view's Boolean setting that command 10549 toggles, and the update it asks of the view.
constexpr int kViewSettingToggled = 6;
constexpr int kViewUpdateSettings = 4;
// The modes the commands put the view and the gateway in.
constexpr int kEditorModeModify = 4;
constexpr int kSelectionKindReplacesCurrent = 4;
constexpr int kReset = 0;
constexpr int kResetModsCommand = 1;
// This is the virtual-key code of Delete, so it goes to OnKeyDown. Sent through OnChar, the number
// 46 would be a full stop.
constexpr UINT kKeyDelete = 46;
// RunViewKeys passes this as the second argument of the view's OnChar for each key except 'l',
// which gets kRepeatLine.
constexpr int kRepeatCommand = -1;
constexpr int kRepeatLine = 1;
// Must be tested before a code is cast to UINT, as OnCommand does; after the cast, -1 would be a
// huge number sent to the host as a real code.
constexpr int kNoEvent = -1;
}  // namespace

// The one place a command is declared. A row holds the code the host is asked with (kNoEvent: none), whether
// the open 2D editor takes the command in the 2D view, whether other modules may run it by name, whether its
// update state follows the context menu, and what it does when it runs: the keys it types into the view (null:
// none), then its handler (null: none).
struct QVGLCtrl::Commands {
    // The rows fill this struct by position, so a field added, removed or moved here has to change
    // in each row of kRows too.
    struct Row {
        UINT nId;
        int nCode;
        bool bEditor2D;
        bool bByName;
        bool bUpdateFromMenu;
        const char* pszViewKeys;
        void (*pfnRun)(QVGLCtrl& ctrl);

        // Keys go first because a handler may build on the state they leave: Cut relies on the 'c'
        // already sent. A row with neither keys nor handler does nothing here, so the event to the
        // host is its whole effect.
        void Run(QVGLCtrl& ctrl) const
        {
            if (pszViewKeys)
                ctrl.RunViewKeys(pszViewKeys);
            if (pfnRun)
                pfnRun(ctrl);
        }
    };

    // Linear search that returns the first match, or null for an identifier without a row. The
    // pointer refers to static storage and stays valid. Callers treat null as "not ours" and
    // return.
    static const Row* Find(UINT nId)
    {
        const auto it = std::find_if(std::begin(kRows), std::end(kRows), [nId](const Row& row) { return row.nId == nId; });
        return it == std::end(kRows) ? nullptr : &*it;
    }

    // The cut after the view took its 'c': the interaction mode, then in the 2D view the editor or the context
    // with the model's last line, and the view's 'x' last.
    static void Cut(QVGLCtrl& ctrl)
    {
        // A false answer from OnChar means the mode is finished with this key: it is destroyed and
        // the view redrawn without it. A mode that answers true stays in place, and the cut goes
        // on below in both cases.
        if (ctrl.m_pMode && !ctrl.m_pMode->OnChar('x')) {
            ctrl.m_pMode.reset();
            ctrl.UpdateView();
        }
        if (ctrl.Is2DView()) {
            if (ctrl.m_p2DEditor) {
                ctrl.m_p2DEditor->OnChar('x');
                // The 'x' may have completed the editor's work, so its state is checked straight
                // after; the editor pointer must not be assumed valid beyond this call.
                ctrl.Close2DEditorWhenDone();
            } else {
                if (ctrl.m_sp2DViewCtxt)
                    ctrl.m_sp2DViewCtxt->OnChar('x', 1, 0);
                // Runs in the 2D view whenever no editor is open, even if there is no 2D context
                // to receive the key.
                ctrl.CutWithLastLine();
            }
        }
        // Together with the row's "c", the view receives 'c' and then 'x'. This comes last so that
        // the mode, editor or context has dealt with its own 'x' first.
        ctrl.RunViewKeys("x");
    }

    static void SelectObjects(QVGLCtrl& ctrl)
    {
        WqViewEx* pViewEx = ctrl.GetWqViewEx();
        if (SelectionHub* pHub = pViewEx ? pViewEx->GetSelectionHub() : nullptr)
            pHub->SetSectionFlag(true);
    }

    // Enters modify mode with the current sub-mode, then refines the sub-mode from the selection.
    // Without a hub or selection manager it stops after the first step, so neither the gateway's
    // editor mode nor the refresh is reached.
    static void Modify(QVGLCtrl& ctrl)
    {
        View& view = ctrl.GetEmbeddedView();
        WqViewEx* pViewEx = ctrl.GetWqViewEx();
        SelectionHub* pHub = pViewEx ? pViewEx->GetSelectionHub() : nullptr;
        view.SetModificationMode(kModeModify, view.GetModificationSubMode());
        if (!pHub || !pHub->HasSelectionManager())
            return;
        // A selection of the current type resets the sub-mode to 0, and one of kind 4 also
        // replaces the current object. Any other selection gets kSubModeModifyKeeps, and the
        // current object is left alone.
        if (pHub->IsSelectionOfCurrentType()) {
            view.SetModificationMode(kModeModify, 0);
            if (pHub->GetSelectionKind() == kSelectionKindReplacesCurrent)
                pHub->ReplaceCurrentBySelection();
        } else {
            view.SetModificationMode(kModeModify, kSubModeModifyKeeps);
        }
        if (GraphicsGateway* pGateway = ctrl.GrGateway())
            pGateway->SetEditorMode(kEditorModeModify);
        view.Refresh();
    }

    static void ResetOrientation(QVGLCtrl& ctrl)
    {
        if (GraphicsGateway* pGateway = ctrl.GrGateway())
            pGateway->ResetEyeOrientation();
        ctrl.UpdateView();
    }

    static void TogglePerspective(QVGLCtrl& ctrl)
    {
        // The flag flips only on an initialised control that is not in the middle of drawing. The
        // steps below run regardless, so the control is marked modified even when the flag stayed
        // as it was.
        if (ctrl.IsInitialised() && !ctrl.IsDrawing())
            ctrl.ToggleGatewayFlag(GraphicsGateway::kStatePerspective, true);
        ctrl.SetModifiedFlag();
        // The control's own window is invalidated only while no full-screen frame exists.
        if (!ctrl.GetFrameView())
            ctrl.InvalidateControl();
        // The qualified name calls the base class version directly and bypasses any UpdateView
        // that QVGLCtrl declares itself.
        ctrl.WqCtrlDual::UpdateView();
    }

    static void LaunchModelExplorer(QVGLCtrl& ctrl)
    {
        if (QVControlModule* pModule = ctrl.GetControlModule())
            pModule->LaunchModelExplorer(ctrl.GetExpandedModelPath());
    }

    // The overlay editor is opened first, because the full-screen command below is meant for it.
    // Only the sub-mode changes to clipping; the main modification mode is read back and passed on
    // unchanged. Without an editor the command is skipped, but the view is still updated.
    static void Clip(QVGLCtrl& ctrl)
    {
        View& view = ctrl.GetEmbeddedView();
        ctrl.OpenOverlayEditor(true, true);
        view.SetModificationMode(view.GetModificationMode(), kSubModeClipping);
        if (ctrl.m_p2DEditor)
            ctrl.m_p2DEditor->OnMenuCommand(ID_FULL_SCREEN);
        ctrl.UpdateView();
    }

    static void ToggleViewSetting(QVGLCtrl& ctrl)
    {
        View& view = ctrl.GetEmbeddedView();
        // The new value is the inverse of the one just read, so running the command twice restores
        // the setting.
        view.SetBoolSetting(kViewSettingToggled, !view.GetBoolSetting(kViewSettingToggled));
        view.UpdateView(kViewUpdateSettings);
    }

    // Identifiers must be unique, since Find stops at the first match, and that includes the
    // computed ones such as ID_CUSTOM_ITEM_0 + 1. Event codes may repeat: ID_EVENT_ONLY and
    // ID_CUSTOM_ITEM_0 + 1 both send eMenuCommandCustomItem1. As an example, ID_SELECT_OBJECTS
    // asks the host, types 's' and '3' into the view, then calls SelectObjects.
    static constexpr Row kRows[] = {
        {ID_ABOUT, eMenuCommandAbout, false, true, false, nullptr, [](QVGLCtrl&) { ShowAbout(); }},
        {ID_HELP, eMenuCommandHelp, true, true, false, nullptr,
         [](QVGLCtrl& ctrl) {
             HelpDlg dialog(ctrl.GetLocator());
             dialog.DoModal();
         }},
        // Save As asks the host itself (SaveModelAs).
        {ID_SAVE_MODEL_AS, kNoEvent, false, true, true, nullptr, nullptr},
        {ID_SURFACE, eMenuCommandSurface, true, true, true, nullptr,
         [](QVGLCtrl& ctrl) {
             // The member is written before the change handler is called, because the handler
             // takes no argument and can learn the new value only from the control. The toggles
             // below keep the same order.
             ctrl.m_bRenderSolid = TRUE;
             ctrl.OnRenderSolidChanged();
         }},
        {ID_WIRE_FRAME, eMenuCommandWireFrame, true, true, true, nullptr,
         [](QVGLCtrl& ctrl) {
             ctrl.m_bRenderSolid = FALSE;
             ctrl.OnRenderSolidChanged();
         }},
        {ID_GLOBAL_FRAME, eMenuCommandGlobalFrame, true, true, true, nullptr,
         [](QVGLCtrl& ctrl) {
             ctrl.m_bShowGlobalAxes = !ctrl.m_bShowGlobalAxes;
             ctrl.OnShowGlobalAxesChanged();
         }},
        {ID_LOCAL_FRAMES, kNoEvent, false, false, false, nullptr,
         [](QVGLCtrl& ctrl) {
             ctrl.m_bShowLocalAxes = !ctrl.m_bShowLocalAxes;
             ctrl.OnShowLocalAxesChanged();
         }},
        {ID_FULL_SCREEN, eMenuCommandFullScreen, true, true, true, nullptr, [](QVGLCtrl& ctrl) { ctrl.SpawnView(); }},
        {ID_EVENT_ONLY, eMenuCommandCustomItem1, false, false, true, nullptr, nullptr},
        {ID_CUSTOM_ITEM_0, eMenuCommandCustomItem0, false, false, true, nullptr, nullptr},
        {ID_CUSTOM_ITEM_0 + 1, eMenuCommandCustomItem1, false, false, true, nullptr, nullptr},
        {ID_CUSTOM_ITEM_0 + 2, eMenuCommandCustomItem2, false, false, true, nullptr, nullptr},
        {ID_CUSTOM_ITEM_0 + 3, eMenuCommandCustomItem3, false, false, true, nullptr, nullptr},
        {ID_CUSTOM_ITEM_4, eMenuCommandCustomItem4, false, false, true, nullptr, nullptr},
        {ID_EVENT_ONLY_2, eMenuCommandCustomItem3, false, false, true, nullptr, nullptr},
        {ID_EVENT_ONLY_2 + 1, eMenuCommandSeparator6, false, false, true, nullptr, nullptr},
        {ID_EVENT_ONLY_2 + 2, eMenuCommandSeparator8, false, false, true, nullptr, nullptr},
        {ID_EVENT_ONLY_5, eMenuCommandSeparator9, false, false, true, nullptr, nullptr},
        {ID_EDIT_LINE, eMenuCmdLevel2EditLine, false, true, false, "l", [](QVGLCtrl& ctrl) { ctrl.SendLineRequest(); }},
        {ID_EDIT_CUT, eMenuCmdLevel2EditCut, false, true, false, "c", Cut},
        {ID_SELECT_VERTICES, eMenuCmdLevel1EditSelectVertices, false, true, false, "s", nullptr},
        {ID_SELECT_EDGES, eMenuCmdLevel1EditSelectEdges, false, true, false, "s1", nullptr},
        {ID_SELECT_FACES, eMenuCmdLevel1EditSelectSimplexes, false, true, false, "s2", nullptr},
        {ID_SELECT_OBJECTS, eMenuCmdLevel1EditSelectSections, false, true, false, "s3", SelectObjects},
        {ID_EDIT_MODIFY, eMenuCmdLevel2EditModify, false, true, false, nullptr, Modify},
        {ID_NORMALS, eMenuCmdLevel1Normals, false, true, true, nullptr,
         [](QVGLCtrl& ctrl) {
             // False selects the render-mode flags instead of the state bits. OnUpdateCommand and
             // ShowContextMenu read the same flag for the check mark, so the three have to agree
             // on the flag group.
             ctrl.ToggleGatewayFlag(GraphicsGateway::kFlagNormals, false);
             ctrl.UpdateView();
         }},
        {ID_ADD_DISTANCE, eMenuCmdLevel1MeasurementsAddDistance, false, true, false, "m", nullptr},
        {ID_ADD_POINT, eMenuCmdLevel1MeasurementsAddPoint, false, true, false, "mp", nullptr},
        {ID_ADD_ANGLE, eMenuCmdLevel1MeasurementsAddAngle, false, true, false, nullptr,
         [](QVGLCtrl& ctrl) { ctrl.RunAngleMeasurement(); }},
        {ID_MEASUREMENTS_MODIFY, eMenuCmdLevel2MeasurementsModify, false, false, false, "mn", nullptr},
        {ID_MEASUREMENTS_DELETE, eMenuCmdLevel2MeasurementsDelete, false, true, false, nullptr,
         [](QVGLCtrl& ctrl) { ctrl.GetEmbeddedView().OnKeyDown(kKeyDelete, 1); }},
        {ID_MEASUREMENTS_DELETE_ALL, eMenuCmdLevel2MeasurementsDeleteAll, false, true, false, "md", nullptr},
        {ID_STYLE_TRANSIENT, eMenuCmdLevel1MeasurementsStyleTransient, false, true, false, nullptr,
         [](QVGLCtrl& ctrl) { ctrl.SetIntSetting(e3DIntParamMeasurementStyle, 1); }},
        {ID_STYLE_PERSISTENT, eMenuCmdLevel1MeasurementsStylePersistent, false, true, false, nullptr,
         [](QVGLCtrl& ctrl) { ctrl.SetIntSetting(e3DIntParamMeasurementStyle, 0); }},
        {ID_SELECTION_ZOOM, eMenuCmdLevel1SelectionZoom, false, true, false, "w", nullptr},
        {ID_VIEW_GRID, eMenuCmdLevel2ViewGrid, false, true, false, nullptr, [](QVGLCtrl& ctrl) { ctrl.RunGridDialog(); }},
        {ID_VIEW_RESET, eMenuCmdLevel2ViewReset, false, true, false, nullptr,
         [](QVGLCtrl& ctrl) {
             ctrl.GetEmbeddedView().ResetAll(kReset);
             ctrl.UpdateView();
         }},
        {ID_RESET_ORIENTATION, kNoEvent, false, true, false, nullptr, ResetOrientation},
        {ID_VIEW_FIT, eMenuCmdLevel2ViewFit, false, true, false, nullptr, [](QVGLCtrl& ctrl) { ctrl.UpdateView(); }},
        {ID_VIEW_BIRDS_EYE, eMenuCmdLevel2ViewBirdsEye, false, true, false, nullptr,
         [](QVGLCtrl& ctrl) { ctrl.GetEmbeddedView().CreateBirdsEyeView(); }},
        {ID_VIEW_PERSPECTIVE, eMenuCmdLevel2ViewPerspective, false, true, true, nullptr, TogglePerspective},
        {ID_MODEL_EXPLORER, eMenuCmdLevel1Explorer, false, true, false, nullptr, LaunchModelExplorer},
        {ID_NEW_OVERLAY, eMenuCmdLevel2EditOverlay, false, true, false, nullptr,
         [](QVGLCtrl& ctrl) {
             ctrl.OpenOverlayEditor(true, true);
             ctrl.InvalidateControl();
             ctrl.UpdateView();
         }},
        {ID_EDIT_CLIP, eMenuCmdLevel2EditClip, false, true, false, nullptr, Clip},
        {ID_VIEW_SETTING_6, kNoEvent, false, false, false, nullptr, ToggleViewSetting},
    };
};


// Sends three arguments: the event type, the first parameter by value and the second by reference.
// The caller's param1 is therefore both input and output, and holds the host's answer when this
// returns.
void QVGLCtrl::FireSolvixEvent(long nType, const VARIANT& param0, VARIANT& param1)
{
    VARIANT type;
    VariantInit(&type);
    type.vt = VT_I4;
    type.lVal = nType;
    VARIANT param1Ref;
    VariantInit(&param1Ref);
    // VT_BYREF makes the host write into param1 itself. The reference owns nothing and must not be
    // cleared, since param1 belongs to the caller.
    param1Ref.vt = VT_VARIANT | VT_BYREF;
    param1Ref.pvarVal = &param1;
    FireEvent(kDispIdSolvixEvent, {type, param0, param1Ref});
}

namespace {
// Fires the UI-command event with the first parameter and answers whether the host took the command over.
bool AskHost(QVGLCtrl& ctrl, const VARIANT& command)
{
    // Preset to a Boolean false, so a host that does not touch the parameter, or a control without
    // a listener, leaves the command to run here.
    VARIANT handled;
    VariantInit(&handled);
    handled.vt = VT_BOOL;
    handled.boolVal = VARIANT_FALSE;
    ctrl.FireSolvixEvent(QVGLCtrl::kEventUICommand, command, handled);
    // Only a Boolean answer takes the command over: a host that wrote anything else did not mean to.
    const bool bTaken = handled.vt == VT_BOOL && handled.boolVal != VARIANT_FALSE;
    // The host may have put a string or an object in the variant, which has to be released. The
    // answer is taken beforehand because clearing sets the variant to VT_EMPTY.
    VariantClear(&handled);
    return bTaken;
}
}  // namespace

// True means the host took the command over and the caller must not run it. FireMenuItemCommand
// answers the other way round.
bool QVGLCtrl::FireUICommand(UINT nCode)
{
    VARIANT code;
    VariantInit(&code);
    code.vt = VT_UINT;
    code.uintVal = nCode;
    return AskHost(*this, code);
}

// Hands the host the menu item as an object instead of a code. True means the command should go on
// here, so OnCmdMsg negates the result. If the item cannot supply the interface, the host is not
// asked and the command goes on.
bool QVGLCtrl::FireMenuItemCommand(const MenuItemEntry& item)
{
    CComPtr<IUnknown> spItem;
    auto* pItem = new MenuItemOI(item);
    if (FAILED(pItem->QueryInterface(IID_MenuItemWQ, reinterpret_cast<void**>(spItem.Receive())))) {
        // The failed query handed out no reference, so nothing else will release the object and it
        // is deleted directly. After a success, spItem holds the reference and a delete would be
        // wrong.
        delete pItem;
        return true;
    }
    VARIANT command;
    VariantInit(&command);
    command.vt = VT_UNKNOWN;
    // The variant only borrows the pointer. spItem keeps the object alive until the event has
    // returned and then releases it, so this variant is not cleared.
    command.punkVal = spItem;
    return !AskHost(*this, command);
}

void QVGLCtrl::SaveModelAs()
{
    // The host is asked before the dialog appears; if it takes the command, the user sees no
    // dialog from the control. OnCommand does not ask for this command, which avoids a second
    // event.
    if (FireUICommand(kCommandSaveAs))
        return;
    CString filter;
    filter.Format(kSaveFilterFormat, kModelExtension, kModelExtension);
    CFileDialog dialog(FALSE, kModelExtension, m_strModelPath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    if (dialog.DoModal() == IDOK)
        SaveAs(dialog.GetPathName());
}

bool QVGLCtrl::LoadContextMenu()
{
    // The menu object is created once and kept. If loading fails it stays behind unloaded, so the
    // next call tries again with the same object.
    if (!m_spMenu)
        m_spMenu = new MenuOI;
    if (m_spMenu->IsLoaded())
        return true;
    // The menu is the control library's resource, whoever calls.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return m_spMenu->LoadMenuResource(IDR_CONTEXT_MENU, kMenuKindContext);
}

void QVGLCtrl::ShowContextMenu(CPoint point)
{
    // Windows reports a context menu opened from the keyboard with the position (-1, -1). It is
    // replaced by a point near the client area's top left corner. Any other point is taken as
    // client coordinates and converted to screen coordinates below.
    if (point.x == -1 && point.y == -1) {
        CRect rcClient;
        if (m_hWnd)
            GetClientRect(&rcClient);
        point = CPoint(rcClient.left + kKeyboardMenuOffset, rcClient.top + kKeyboardMenuOffset);
    }
    if (m_hWnd)
        ClientToScreen(&point);
    if (!LoadContextMenu())
        return;
    // TrackPopupMenu needs a popup, while the loaded resource is a menu bar, so its first submenu
    // is shown.
    CMenu* pPopup = m_spMenu->GetMenu().GetSubMenu(0);
    if (!pPopup)
        return;
    auto check = [pPopup](UINT nId, bool bChecked) { pPopup->CheckMenuItem(nId, MF_BYCOMMAND | (bChecked ? MF_CHECKED : MF_UNCHECKED)); };
    // Check marks are refreshed on each opening because the loaded menu is reused. Surface and
    // wire frame read the same member with opposite tests, so exactly one of them is checked.
    check(ID_SURFACE, m_bRenderSolid != FALSE);
    check(ID_WIRE_FRAME, !m_bRenderSolid);
    check(ID_GLOBAL_FRAME, m_bShowGlobalAxes != FALSE);
    check(ID_LOCAL_FRAMES, m_bShowLocalAxes != FALSE);
    const GraphicsGateway* pGateway = GrGateway();
    // Without a gateway the state cannot be read, and the item is shown unchecked.
    check(ID_VIEW_PERSPECTIVE, pGateway && pGateway->IsStateEnabled(GraphicsGateway::kStatePerspective));
    check(ID_NORMALS, pGateway && pGateway->GetRenderModeFlag(GraphicsGateway::kFlagNormals));
    check(ID_STYLE_TRANSIENT, IsTransientShown());
    check(ID_STYLE_PERSISTENT, !IsTransientShown());
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

BOOL QVGLCtrl::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // With pHandlerInfo set, the framework only asks who would handle the command and nothing may
    // run, so the item lookup, and with it the event to the host, is skipped.
    const MenuItemEntry* pItem = !pHandlerInfo && m_spMenu ? m_spMenu->FindItem(nID) : nullptr;
    if (pItem && nCode == static_cast<int>(CN_COMMAND)) {
        // An item with a parent is sent to the host as an object, any other by its code. The
        // negation brings both answers to the same meaning. If the host leaves the command,
        // routing continues in the base class.
        const bool bTaken = pItem->bHasParent ? !FireMenuItemCommand(*pItem) : FireUICommand(pItem->nCode);
        if (bTaken)
            return TRUE;
    } else if (pItem && nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        // For this notification pExtra is the CCmdUI. Returning TRUE ends the routing, so the base
        // class does not see update requests for items found in the menu.
        static_cast<CCmdUI*>(pExtra)->Enable(IsMenuItemEnabled(nID));
        return TRUE;
    }
    return WqCtrlDual::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool QVGLCtrl::IsTransientShown()
{
    // Without a measurement manager parameter 4 cannot be read, and the menu shows the default style.
    int nStyle = 1;
    // Only a style that was read and differs from 1 counts as persistent: a stored 0 gives false,
    // while a stored 1 or a failed read gives true.
    return !GetIntSetting(e3DIntParamMeasurementStyle, nStyle) || nStyle == 1;
}

void QVGLCtrl::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    // The control owns its context menu as a frame owns its menus: the update handlers set each item's state.
    if (pPopupMenu && !bSysMenu)
        platform::UpdateMenuCmdUI(pPopupMenu, this, FALSE);
}

// Reads the enabled state stored in the loaded menu. If the menu cannot be loaded the answer is
// true, so a missing resource does not disable commands.
bool QVGLCtrl::IsMenuItemEnabled(UINT nId)
{
    if (!LoadContextMenu())
        return true;
    // A missing item yields -1, which has all bits set. Tested against the mask alone it would
    // look greyed, hence the separate comparison below.
    const UINT nState = m_spMenu->GetMenu().GetMenuState(nId, MF_BYCOMMAND);
    // An item the menu does not hold is not disabled in it.
    return nState == static_cast<UINT>(-1) || !(nState & (MF_GRAYED | MF_DISABLED));
}

void QVGLCtrl::OnUpdateCommand(CCmdUI* pCmdUI)
{
    const Commands::Row* pCommand = Commands::Find(pCmdUI->m_nID);
    if (!pCommand)
        return;
    if (pCommand->bUpdateFromMenu)
        pCmdUI->Enable(IsMenuItemEnabled(pCmdUI->m_nID));
    const GraphicsGateway* pGateway = GrGateway();
    switch (pCmdUI->m_nID) {
    case ID_NORMALS:
        pCmdUI->SetCheck(pGateway && pGateway->GetRenderModeFlag(GraphicsGateway::kFlagNormals) ? 1 : 0);
        break;
    case ID_STYLE_TRANSIENT:
        pCmdUI->SetCheck(IsTransientShown() ? 1 : 0);
        break;
    case ID_STYLE_PERSISTENT:
        pCmdUI->SetCheck(IsTransientShown() ? 0 : 1);
        break;
    case ID_ADD_ANGLE: {
        CString text(kAngleText);
        // The hint is left out only when the options are on and do not depend on Ctrl. With
        // bAngleOptions false, or with both settings true, it is appended.
        if (!m_commandSettings.bAngleOptions || m_commandSettings.bAngleOptionsCtrl)
            text += kCtrlHint;
        pCmdUI->SetText(text);
        break;
    }
    default:
        break;
    }
}

// Entry for commands run by other modules. Rows without bByName, such as ID_LOCAL_FRAMES, are
// silently refused. The rest go through OnCommand, so the host is asked just as for a menu choice.
void QVGLCtrl::ExecuteCommand(UINT nId)
{
    const Commands::Row* pCommand = Commands::Find(nId);
    if (!pCommand || !pCommand->bByName)
        return;
    // The caller may be another module, so the module state is switched until this function
    // returns; dialogs opened by the command then find the control library's resources.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    OnCommand(nId);
}

// The result tells whether the request was understood, not whether a command ran: "Menu" with a
// positive "Command" gives true even if ExecuteCommand refuses the identifier. A missing
// dictionary, a missing value or a number of 0 or less gives false.
bool QVGLCtrl::ExecuteNamed(LPCSTR pszName, const Dictionary* pDictionary)
{
    const CString name(pszName ? pszName : "");
    if (name == "Menu") {
        int nCommand = 0;
        if (!pDictionary || !pDictionary->GetInt("Command", nCommand) || nCommand <= 0)
            return false;
        ExecuteCommand(static_cast<UINT>(nCommand));
        return true;
    }
    if (name == "UpdateExOverlayEditorFrame") {
        if (m_p2DEditor)
            m_p2DEditor->InitEx();
        return true;
    }
    return false;
}

// Returns true only if it closed the editor. It is meant to be called after input that may finish
// the editor, and does nothing when none is open or it is still busy.
bool QVGLCtrl::Close2DEditorWhenDone()
{
    if (!m_p2DEditor || !m_p2DEditor->IsDone())
        return false;
    OpenOverlayEditor(false, false);
    return true;
}

void QVGLCtrl::OnCommand(UINT nId)
{
    const Commands::Row* pCommand = Commands::Find(nId);
    if (!pCommand)
        return;
    // An open editor in the 2D view takes these commands outright: neither the host event nor the
    // row's own action is reached.
    if (pCommand->bEditor2D && Is2DView() && m_p2DEditor) {
        m_p2DEditor->OnMenuCommand(nId);
        if (nId == ID_HELP)
            Close2DEditorWhenDone();
        return;
    }
    if (nId == ID_ADD_DISTANCE) {
        // A new distance replaces whatever the view was doing, whether or not the host then takes it over.
        m_pMode.reset();
        GetEmbeddedView().ResetModsMode(kResetModsCommand);
    }
    // Has to return before the general path, because the row holds neither an event code nor a
    // handler and Run would do nothing.
    if (nId == ID_SAVE_MODEL_AS) {
        SaveModelAs();
        return;
    }
    if (pCommand->nCode != kNoEvent && FireUICommand(static_cast<UINT>(pCommand->nCode)))
        return;
    pCommand->Run(*this);
}

// Feeds the string to the view one character at a time, so "s1" arrives as 's' and then '1'. The
// string must not be null; Row::Run checks that beforehand.
void QVGLCtrl::RunViewKeys(const char* pszKeys)
{
    for (const char* p = pszKeys; *p; ++p)
        GetEmbeddedView().OnChar(static_cast<UINT>(*p), *p == 'l' ? kRepeatLine : kRepeatCommand);
}

void QVGLCtrl::ToggleGatewayFlag(int nFlag, bool bState)
{
    // The full-screen frame draws the same view through its own gateway, which follows the control's.
    FrameViewEx* pFrame = GetFrameView();
    // Each gateway inverts its own current value, so two that agreed before the call agree after
    // it. Either may be missing and is then skipped.
    for (GraphicsGateway* pGateway : {GrGateway(), pFrame ? pFrame->GetGraphicsGateway() : nullptr}) {
        if (!pGateway)
            continue;
        if (bState)
            pGateway->EnableState(nFlag, !pGateway->IsStateEnabled(nFlag));
        else
            pGateway->SetRenderModeFlag(nFlag, !pGateway->GetRenderModeFlag(nFlag));
    }
}

void QVGLCtrl::RunAngleMeasurement()
{
    // The old mode is destroyed before the new one is requested. Without a measurement manager no
    // mode remains active, and the view is still updated.
    m_pMode.reset();
    // GetKeyState returns a negative number while the key is held down, so the first argument is
    // true when Ctrl is pressed.
    if (MeasurementManager* pManager = GetEmbeddedView().GetMeasurementManager())
        m_pMode = pManager->OnMeasurementAngle(::GetKeyState(VK_CONTROL) < 0, m_commandSettings.bAngleOptions);
    UpdateView();
}

// Returns null when the property is absent, empty or does not offer IWQContext, so callers have to
// allow for a missing grid record.
CComPtr<IWQContext> QVGLCtrl::Get3DGridRecord()
{
    CComPtr<IUnknown> spRecord;
    CComPtr<IWQContext> spGrid;
    if (SUCCEEDED(m_xPropertyArray.GetProperty(const_cast<LPSTR>(kProp3DGrid), spRecord.Receive())) && spRecord)
        spRecord->QueryInterface(IID_IWQContext, reinterpret_cast<void**>(spGrid.Receive()));
    return spGrid;
}

void QVGLCtrl::RunGridDialog()
{
    // Declared before the dialog so that the grid record outlives it.
    const CComPtr<IWQContext> spGrid = Get3DGridRecord();
    GridDlg dialog;
    dialog.m_pGrid = spGrid;
    dialog.m_dLastMeasuredAngle = AngleMeasurementMode::m_dLastMeasuredAngle;
    if (::GetKeyState(VK_CONTROL) < 0) {
        // With Ctrl the choices come from the parameter context and apply at once.
        dialog.m_bInteractive = m_paramContext.GetGridInteractiveDefault();
        // The measured angle is considered only when placement is not interactive: an interactive
        // default of true gives false here whatever the second default says.
        dialog.m_bUseLastMeasuredAngle = !dialog.m_bInteractive && m_paramContext.GetGridUseAngleMeasurementDefault();
        dialog.ApplyMeasuredAngle();
    } else if (dialog.DoModal() != IDOK) {
        // Cancelling leaves before any change to the view or the current mode.
        return;
    }
    View& view = GetEmbeddedView();
    if (dialog.m_bInteractive) {
        int cx = 0, cy = 0;
        // The base class version is called explicitly. Only the height is passed on; the width is
        // fetched because the call returns both.
        COleControl::GetControlSize(&cx, &cy);
        // The new mode is constructed while the previous one still exists, and the assignment then
        // destroys the old one. The callback captures this control, which also owns the mode
        // through m_pMode.
        m_pMode = std::make_unique<GridPlacementMode>(view, GrGateway(), cy, [this] { UpdateView(); },
                                                      dialog.m_pGrid);
        view.SetModeText(kGridModeText);
    } else {
        view.MarkGridModified();
    }
    UpdateView();
}

}  // namespace ZQ
