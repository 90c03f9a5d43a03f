/*
 * Reads and writes the control's settings by numeric id, with one getter and one setter for each
 * value type. Each method leads the id through a switch, a comparison or a small lookup table to
 * the object that holds the value, and answers whether it was handled. No value is cached here, so
 * a read shows what the holder has now. Several holders are static or global, so a write through
 * one control also reaches others that share them. Getter and setter do not mirror each other for
 * every id: some ids can only be read, and some only trigger an action when written.
 */
#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"

#include "control/view2d/Derived2DViewCtxt.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

// The parameters of the control's parameter context that live outside the context: each is read and written
// where the setting really is (the graphics gateway, the embedded view and its managers, the host view's
// selection hub, the attached overlay, the model, mesh and geometry libraries' states, the control itself).
// A setting whose holder is missing answers false: the context then reads it as absent and changes nothing.

namespace {

// The gateway's and the view's Boolean members behind the Boolean parameters; 0 where the parameter lives
// elsewhere.
constexpr int kGatewayBools[][2] = {
    {e3DBoolParamModelStaticOnResize, 2}, {e3DBoolParamBoundingBoxVisibleObjOnly, 3}, {21, 6}, {22, 7}, {23, 8}};
// Each row pairs a parameter id with the member number that the view's GetBoolSetting and
// SetBoolSetting take.
constexpr int kViewBools[][2] = {{e3DBoolParamSelectionGeometricOnly, 1},
                                 {e3DBoolParamSelectionGeometric, 2},
                                 {e3DBoolParamEnableHiddenLabelRemoval, 3},
                                 {e3DBoolParamShowAxesIcon, 5},
                                 {e3DBoolParamLeftHandCoordinateSystem, 6}};
// How the view is updated after its coordinate system changed hands.
constexpr int kUpdateAfterHandedness = 4;
// The colour parameters that live outside the context.
constexpr int kColorCurrentEntity = 2;
// Ids 2 and 3 lead to the same colour, so writing either changes what both read.
constexpr int kColorCurrentEntityToo = 3;
constexpr int kColorWire = 4;

// Finds the member number for a parameter id, for example 6 for id 21 in kGatewayBools. Zero means
// "not in this table", so no row may use member 0. The table's length is deduced, so rows can be
// added without touching this.
template <size_t N>
int MemberOf(const int (&table)[N][2], int id)
{
    for (const auto& row : table)
        if (row[0] == id)
            return row[1];
    return 0;
}

// The measurement data's flag behind a Boolean parameter; null without measurement data.
bool* MeasurementFlag(View& view, int id)
{
    MeasurementManager* pMeasurements = view.GetMeasurementManager();
    MeasurementBaseData* pData = pMeasurements ? pMeasurements->GetData() : nullptr;
    if (!pData)
        return nullptr;
    // Every id other than e3DBoolParamUseClipboard gets the intermediate flag, so callers must
    // filter the id first. The pointer leads into the manager's own data and is meant for
    // immediate use.
    return id == e3DBoolParamUseClipboard ? &pData->bUseClipboard : &pData->bShowIntermediate;
}

// Folds a missing host view and a missing hub into one null, so callers need a single test.
SelectionHub* HubOf(WqViewEx* pViewEx) { return pViewEx ? pViewEx->GetSelectionHub() : nullptr; }

// The 2D view context's colours; null without a context.
CComPtr<IWQContext2> TwoDColors(Derived2DViewCtxt* p2DViewCtxt)
{
    CComPtr<IWQContext2> sp2D;
    // A failed query empties the pointer, so callers need only test it for null.
    if (p2DViewCtxt && FAILED(p2DViewCtxt->QueryInterface(IID_IWQContext2, reinterpret_cast<void**>(sp2D.Receive()))))
        sp2D.Release();
    return sp2D;
}

void ToComponents(const Color& color, float rgba[4]) { color.GetColor(rgba[0], rgba[1], rgba[2], rgba[3]); }

}  // namespace

bool QVGLCtrl::GetIntSetting(int id, int& nValue)
{
    switch (id) {
    case e3DIntParamBackgroundType: {
        GraphicsGateway* pGateway = GrGateway();
        if (!pGateway)
            return false;
        // Types other than 1 read as 0. A gateway of type 2 would read as 0, and writing that back
        // would set type 0.
        nValue = pGateway->GetBackgroundType() == 1 ? 1 : 0;
        return true;
    }
    case e3DIntParamMeasurementStyle: {
        MeasurementManager* pMeasurements = GetEmbeddedView().GetMeasurementManager();
        // Reading does not create the manager, so this answers false until one exists;
        // SetIntSetting creates it.
        if (!pMeasurements)
            return false;
        nValue = pMeasurements->IsStyleTransient() ? 1 : 0;
        return true;
    }
    case e3DIntParamMeshAutoUpdateFull:
    case e3DIntParamMeshAutoUpdateMedium:
        // The id's distance from e3DIntParamMeshAutoUpdateFull is the array index, so Full reads
        // element 0. The two ids and the array's order must be kept in step.
        nValue = static_cast<int>(Mesh::m_dwTicksAutoModsLimit[id - e3DIntParamMeshAutoUpdateFull]);
        return true;
    default: return false;
    }
}

bool QVGLCtrl::SetIntSetting(int id, int nValue)
{
    switch (id) {
    case e3DIntParamBackgroundType: {
        GraphicsGateway* pGateway = GrGateway();
        if (!pGateway)
            return false;
        pGateway->SetBackgroundType(nValue == 1 ? 1 : 0);
        return true;
    }
    case e3DIntParamMeasurementStyle: {
        View& view = GetEmbeddedView();
        // The manager must be switched on first, because the next line dereferences it unchecked.
        // Writing the style therefore works on a view that had no manager. Only 1 means transient;
        // 2, for instance, does not.
        view.SetHasMeasurementManager(true);
        view.GetMeasurementManager()->SetStyleTransient(nValue == 1);
        return true;
    }
    case e3DIntParamMeshAutoUpdateFull:
    case e3DIntParamMeshAutoUpdateMedium:
        // The cast is unsigned: -1 is stored as 4294967295 and reads back as -1.
        Mesh::m_dwTicksAutoModsLimit[id - e3DIntParamMeshAutoUpdateFull] = static_cast<DWORD>(nValue);
        return true;
    // This id is a command: the value is ignored, a missing overlay still counts as handled, and
    // GetIntSetting does not know the id.
    case QVGLCtrlContext::kIntParamOverlayUpdate:
        if (DetachedOverlay* pOverlay = GetDetachedOverlay())
            pOverlay->UpdateAll();
        return true;
    default: return false;
    }
}

bool QVGLCtrl::GetDoubleSetting(int id, double& dValue)
{
    if (id == e3DDoubleParamDeviationFactor) {
        View& view = GetEmbeddedView();
        // A view without a scene manager counts as a missing holder, for reading and writing
        // alike.
        if (!view.HasSceneManager())
            return false;
        dValue = view.GetUserDeviationFactor();
        return true;
    }
    if (id == QVGLCtrlContext::kDoubleParamPointTolerance) {
        // The tolerance belongs to the global state, not to this control.
        dValue = theState.GetPointLocationTolerance();
        return true;
    }
    return false;
}

bool QVGLCtrl::SetDoubleSetting(int id, double dValue)
{
    if (id == e3DDoubleParamDeviationFactor) {
        View& view = GetEmbeddedView();
        if (!view.HasSceneManager())
            return false;
        view.SetUserDeviationFactor(dValue);
        return true;
    }
    if (id == QVGLCtrlContext::kDoubleParamPointTolerance) {
        theState.SetPointLocationTolerance(dValue);
        return true;
    }
    return false;
}

bool QVGLCtrl::GetBoolSetting(int id, bool& bValue)
{
    View& view = GetEmbeddedView();
    // The tables are asked before the switch, the gateway's first. An id found there does not
    // reach the cases below, and a result of 0 falls through.
    if (const int nMember = MemberOf(kGatewayBools, id)) {
        GraphicsGateway* pGateway = GrGateway();
        if (!pGateway)
            return false;
        bValue = pGateway->GetBool(nMember);
        return true;
    }
    if (const int nMember = MemberOf(kViewBools, id)) {
        bValue = view.GetBoolSetting(nMember);
        return true;
    }
    switch (id) {
    case e3DBoolParamContextMenu: bValue = IsContextMenuEnabled(); return true;
    case e3DBoolParamUseClipboard:
    case e3DBoolParamMeasureShowInterm: {
        const bool* pFlag = MeasurementFlag(view, id);
        if (!pFlag)
            return false;
        bValue = *pFlag;
        return true;
    }
    case e3DBoolParamDump: bValue = theState.IsDump(); return true;
    case e3DBoolParamWantSelectEvent: bValue = m_bSelectionNotices; return true;
    case e3DBoolParam3DGrid: bValue = view.HasGrid(); return true;
    // Derived from whether a frame view exists, so it can only be read; SetBoolSetting has no case
    // for it.
    case e3DBoolParamDualMode: bValue = GetFrameView() != nullptr; return true;
    case e3DBoolParamSelectionFastApproximation: {
        const SelectionHub* pHub = HubOf(GetWqViewEx());
        if (!pHub)
            return false;
        bValue = pHub->GetFastApproximation();
        return true;
    }
    default: return false;
    }
}

bool QVGLCtrl::SetBoolSetting(int id, bool bValue)
{
    View& view = GetEmbeddedView();
    if (const int nMember = MemberOf(kGatewayBools, id)) {
        GraphicsGateway* pGateway = GrGateway();
        if (!pGateway)
            return false;
        pGateway->SetBool(nMember, bValue);
        return true;
    }
    if (const int nMember = MemberOf(kViewBools, id)) {
        view.SetBoolSetting(nMember, bValue);
        // Of the view's members only the handedness asks for a view update here.
        if (id == e3DBoolParamLeftHandCoordinateSystem)
            view.UpdateView(kUpdateAfterHandedness);
        return true;
    }
    switch (id) {
    case e3DBoolParamContextMenu: EnableContextMenu(bValue); return true;
    case e3DBoolParamUseClipboard:
    case e3DBoolParamMeasureShowInterm: {
        // Unlike the measurement style in SetIntSetting, this does not create a manager: without
        // measurement data the write is refused.
        bool* pFlag = MeasurementFlag(view, id);
        if (!pFlag)
            return false;
        *pFlag = bValue;
        return true;
    }
    case e3DBoolParamDump: theState.SetDump(bValue); return true;
    case e3DBoolParamWantSelectEvent: m_bSelectionNotices = bValue; return true;
    case e3DBoolParam3DGrid: view.SetGrid(bValue); return true;
    // Write-only: it passes the value to the overlay as a show or hide notice, and answers true
    // even without an overlay.
    case e3DBoolParamUpdateDualView:
        if (DetachedOverlay* pOverlay = GetDetachedOverlay())
            pOverlay->OnShowWindow(nullptr, bValue, 0);
        return true;
    case e3DBoolParamSelectionFastApproximation: {
        SelectionHub* pHub = HubOf(GetWqViewEx());
        if (!pHub)
            return false;
        pHub->SetFastApproximation(bValue);
        return true;
    }
    default: return false;
    }
}

bool QVGLCtrl::GetStringSetting(int id, CString& sValue)
{
    // Both strings are static members of Model, so they can be read and written while the control
    // has no model.
    if (id == QVGLCtrlContext::kStringParamModelText) {
        sValue = Model::GetStrW();
        return true;
    }
    if (id == QVGLCtrlContext::kStringParamDefaultExt) {
        sValue = Model::GetDefaultExt();
        return true;
    }
    return false;
}

bool QVGLCtrl::SetStringSetting(int id, const CString& sValue)
{
    if (id == QVGLCtrlContext::kStringParamModelText) {
        Model::SetStrW(sValue.GetString());
        return true;
    }
    if (id == QVGLCtrlContext::kStringParamDefaultExt) {
        Model::SetDefaultExt(sValue.GetString());
        return true;
    }
    return false;
}

bool QVGLCtrl::GetColorSetting(int id, float rgba[4])
{
    switch (id) {
    case QVGLCtrlContext::kColorParamOwn: {
        // Colour 0 is the 2D view's while there is one; the context's own bytes otherwise.
        CComPtr<IWQContext2> sp2D = TwoDColors(m_sp2DViewCtxt);
        // False covers both a missing 2D context and one that fails to deliver the colour.
        return sp2D && SUCCEEDED(sp2D->GetColorParam(id, &rgba[0], &rgba[1], &rgba[2], &rgba[3]));
    }
    case QVGLCtrlContext::kColorParamControl: ToComponents(GetControlColor(), rgba); return true;
    case kColorCurrentEntity:
    case kColorCurrentEntityToo: ToComponents(CurrentEntityManager::GetDefaultCurEntityColor(), rgba); return true;
    case kColorWire: {
        GraphicsGateway* pGateway = GrGateway();
        if (!pGateway)
            return false;
        ToComponents(pGateway->GetGlobalWireColor(), rgba);
        return true;
    }
    default: return false;
    }
}

bool QVGLCtrl::SetColorSetting(int id, const float rgba[4])
{
    switch (id) {
    case QVGLCtrlContext::kColorParamOwn: {
        CComPtr<IWQContext2> sp2D = TwoDColors(m_sp2DViewCtxt);
        return sp2D && SUCCEEDED(sp2D->SetColorParam(id, rgba[0], rgba[1], rgba[2], rgba[3]));
    }
    // Changes the control's colour in place from all four components.
    case QVGLCtrlContext::kColorParamControl: GetControlColor().SetColor(rgba); return true;
    case kColorCurrentEntity:
    // Only red, green and blue are passed on: for {1, 0, 0, 0.5} the 0.5 is left out. The wire
    // colour below is built from three components too, though both getters fill in four.
    case kColorCurrentEntityToo: CurrentEntityManager::SetDefaultCurEntityColor(rgba[0], rgba[1], rgba[2]); return true;
    case kColorWire: {
        GraphicsGateway* pGateway = GrGateway();
        if (!pGateway)
            return false;
        pGateway->SetGlobalWireColor(Color(rgba[0], rgba[1], rgba[2]));
        return true;
    }
    default: return false;
    }
}

}  // namespace ZQ
