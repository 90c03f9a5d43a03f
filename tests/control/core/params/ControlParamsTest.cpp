// The control's parameter context as the control hands it out (IView → IWQContext, IWQContext2): the ids that
// live in the control, their defaults, get after set and refused values, and the display colour that a new 2D
// view context takes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "control/view2d/Derived2DViewCtxt.h"
#include "siblings/CallRecord.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "platform/com/BSTR.h"
#include "platform/com/Variant.h"
#include "tests/control/core/ViewTestSupport.h"
#include "tests/control/core/params/ParamTestSupport.h"

using namespace controltest;

namespace {

// The base class is constructed first, so spView is already filled when these two initialisers
// query it. Each interface is asked of the view separately, because IWQContext does not answer
// IWQContext2. Both pointers are members of the derived struct and so are released before the base
// gives up the view and the control.
struct ControlContext : ViewedControl {
    CComPtr<IWQContext> sp = Query<IWQContext>(spView, IID_IWQContext);
    CComPtr<IWQContext2> sp2 = Query<IWQContext2>(spView, IID_IWQContext2);
};

TEST(Control_Params, BooleansThatLiveInTheControl)
{
    // A failed query leaves a null pointer, and the rows below would call through it, so the test
    // stops here instead of going on.
    ControlContext c;
    ASSERT_TRUE(c.sp);
    struct Row {
        int id;
        VARIANT_BOOL bDefault;
        VARIANT_BOOL bSet;
        VARIANT_BOOL bAfter;  // what a get reads after the set
    };
    // Each bSet is the opposite of its bDefault, so a set that is lost shows up in the second get.
    // Only the read-only row expects bAfter to equal the default again.
    const Row rows[] = {
        {e3DBoolParamContextMenu, VARIANT_TRUE, VARIANT_FALSE, VARIANT_FALSE},
        {e3DBoolParamWantSelectEvent, VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE},
        {e3DBoolParamClosedSurfaceHint, VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE},
        {e3DBoolParamGridInteractiveDefault, VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE},
        {e3DBoolParamExplorerSelectionNotify, VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE},
        // Read only: a set is not recognised and changes nothing.
        {e3DBoolParamDualMode, VARIANT_FALSE, VARIANT_TRUE, VARIANT_FALSE},
    };
    for (const Row& row : rows) {
        // 1 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a get that answers S_OK without
        // writing the value fails the comparison.
        VARIANT_BOOL b = 1;
        ASSERT_EQ(c.sp->GetBoolParam(row.id, &b), S_OK) << row.id;
        EXPECT_EQ(b, row.bDefault) << row.id;
        // The read-only id answers S_OK here as well. Success from a set therefore does not prove
        // that anything was stored; only the following get does.
        ASSERT_EQ(c.sp->SetBoolParam(row.id, row.bSet), S_OK) << row.id;
        ASSERT_EQ(c.sp->GetBoolParam(row.id, &b), S_OK) << row.id;
        EXPECT_EQ(b, row.bAfter) << row.id;
    }
    // The switches are the control's own.
    EXPECT_FALSE(c.pCtrl->IsContextMenuEnabled());
    // Both accessors are read after the loop and so see the last values set: the menu went from
    // true to false, the notices from false to true.
    EXPECT_TRUE(c.pCtrl->IsSelectionNoticesEnabled());
}

// Each Boolean parameter that lives outside the context: false when new, and a set is what its holder reads.
TEST(Control_Params, BooleansLiveInTheirHolders)
{
    ControlContext c;
    // The lambdas in the rows capture these locals by reference, so they are declared before the
    // table and must live as long as it does.
    ZQ::GraphicsGateway* pGateway = c.pCtrl->GrGateway();
    ZQ::View& view = c.pCtrl->GetEmbeddedView();
    ZQ::MeasurementBaseData* pData = view.GetMeasurementManager()->GetData();
    ZQ::SelectionHub* pHub = c.pCtrl->GetWqViewEx()->GetSelectionHub();
    ASSERT_TRUE(pGateway && pHub);
    struct Row {
        int id;
        std::function<bool()> holder;
    };
    // Each holder reads the setting where it is kept, not through the context. A get and a set
    // that agreed with each other but used the wrong place would pass a plain round trip and fail
    // here.
    const Row rows[] = {
        {e3DBoolParamUseClipboard, [&] { return pData->bUseClipboard; }},
        {e3DBoolParamDump, [] { return ZQ::theState.IsDump(); }},
        {e3DBoolParamMeasureShowInterm, [&] { return pData->bShowIntermediate; }},
        {e3DBoolParam3DGrid, [&] { return view.HasGrid(); }},
        {e3DBoolParamModelStaticOnResize, [&] { return pGateway->GetBool(2); }},
        {e3DBoolParamSelectionGeometricOnly, [&] { return view.GetBoolSetting(1); }},
        {e3DBoolParamSelectionFastApproximation, [&] { return pHub->GetFastApproximation(); }},
        {e3DBoolParamSelectionGeometric, [&] { return view.GetBoolSetting(2); }},
        {e3DBoolParamBoundingBoxVisibleObjOnly, [&] { return pGateway->GetBool(3); }},
        {e3DBoolParamEnableHiddenLabelRemoval, [&] { return view.GetBoolSetting(3); }},
        {e3DBoolParamShowAxesIcon, [&] { return view.GetBoolSetting(5); }},
        {e3DBoolParamLeftHandCoordinateSystem, [&] { return view.GetBoolSetting(6); }},
        {21, [&] { return pGateway->GetBool(6); }},
        {22, [&] { return pGateway->GetBool(7); }},
        {23, [&] { return pGateway->GetBool(8); }},
    };
    for (const Row& row : rows) {
        VARIANT_BOOL b = 1;
        ASSERT_EQ(c.sp->GetBoolParam(row.id, &b), S_OK) << row.id;
        EXPECT_EQ(b, VARIANT_FALSE) << row.id;
        // Emptying the record makes the UpdateView count below cover this one set. The count is
        // compared with a bool, so it must be exactly 1 for the left-hand coordinate system and 0
        // for every other row.
        callrecord::Clear();
        ASSERT_EQ(c.sp->SetBoolParam(row.id, VARIANT_TRUE), S_OK) << row.id;
        EXPECT_TRUE(row.holder()) << row.id;
        ASSERT_EQ(c.sp->GetBoolParam(row.id, &b), S_OK) << row.id;
        EXPECT_EQ(b, VARIANT_TRUE) << row.id;
        // The view redraws once its coordinate system changed hands.
        EXPECT_EQ(callrecord::CallsOf("ViewBase::UpdateView").size(), row.id == e3DBoolParamLeftHandCoordinateSystem)
            << row.id;
        // Setting the value back tests the other direction and also cleans up: the dump flag sits
        // in the global theState and would otherwise stay on for later tests.
        ASSERT_EQ(c.sp->SetBoolParam(row.id, VARIANT_FALSE), S_OK) << row.id;
        EXPECT_FALSE(row.holder()) << row.id;
    }

    // Without measurement data the measurement flags read false and a set changes nothing.
    view.SetHasMeasurementManager(false);
    // With the manager hidden the set still answers S_OK, so the caller gets no sign that the
    // value was dropped.
    ASSERT_EQ(c.sp->SetBoolParam(e3DBoolParamUseClipboard, VARIANT_TRUE), S_OK);
    view.SetHasMeasurementManager(true);
    // The loop left this flag false, so a set that had got through to the data would show as true.
    // The pointer is the one taken at the start of the test.
    EXPECT_FALSE(pData->bUseClipboard);
}

TEST(Control_Params, NumbersTextsAndColoursLiveInTheirHolders)
{
    ControlContext c;
    ZQ::GraphicsGateway* pGateway = c.pCtrl->GrGateway();
    ZQ::View& view = c.pCtrl->GetEmbeddedView();

    int n = -1;
    // The value is looked up in the gateway first and through the context second, which tells a
    // wrong set from a wrong get.
    ASSERT_EQ(c.sp->SetIntParam(e3DIntParamBackgroundType, 1), S_OK);
    EXPECT_EQ(pGateway->GetBackgroundType(), 1);
    ASSERT_EQ(c.sp->GetIntParam(e3DIntParamBackgroundType, &n), S_OK);
    EXPECT_EQ(n, 1);
    // Transient measurements by default; the commands see the style a host set.
    ASSERT_EQ(c.sp->GetIntParam(e3DIntParamMeasurementStyle, &n), S_OK);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(c.sp->SetIntParam(e3DIntParamMeasurementStyle, 0), S_OK);
    // Style 0 must reach the manager as "not transient"; the default of 1 read above is the
    // transient style.
    EXPECT_FALSE(view.GetMeasurementManager()->IsStyleTransient());
    ASSERT_EQ(c.sp->GetIntParam(e3DIntParamMeasurementStyle, &n), S_OK);
    EXPECT_EQ(n, 0);
    for (int id : {e3DIntParamMeshAutoUpdateFull, e3DIntParamMeshAutoUpdateMedium}) {
        ASSERT_EQ(c.sp->SetIntParam(id, 250 + id), S_OK);
        // The limits are an array indexed by the distance from the first id, so the full limit is
        // slot 0 and the medium one slot 1 if the ids are consecutive. Adding the id to 250 gives
        // each slot its own value, and a mix-up of the two would show.
        EXPECT_EQ(ZQ::Mesh::m_dwTicksAutoModsLimit[id - e3DIntParamMeshAutoUpdateFull], DWORD(250 + id));
        ASSERT_EQ(c.sp->GetIntParam(id, &n), S_OK);
        EXPECT_EQ(n, 250 + id);
        // The array is a static of Mesh and outlives this control, so the limit is put to 0 before
        // the test moves on.
        c.sp->SetIntParam(id, 0);
    }

    // The deviation factor is the scene manager's (the control's view has one from the start).
    double d = 0;
    // The factor is kept by the scene manager, so the set and get below only mean something while
    // the view has one.
    ASSERT_TRUE(view.HasSceneManager());
    ASSERT_EQ(c.sp->SetDoubleParam(e3DDoubleParamDeviationFactor, 2.5), S_OK);
    EXPECT_EQ(view.GetUserDeviationFactor(), 2.5);
    ASSERT_EQ(c.sp->GetDoubleParam(e3DDoubleParamDeviationFactor, &d), S_OK);
    EXPECT_EQ(d, 2.5);
    // The tolerance belongs to the global theState, not to this control. It is saved here and put
    // back below so that other tests do not run with 100.0.
    const double dTolerance = ZQ::theState.GetPointLocationTolerance();
    ASSERT_EQ(c.sp->SetDoubleParam(1, 100.0), S_OK);
    EXPECT_EQ(ZQ::theState.GetPointLocationTolerance(), 100.0);
    // 100.0 is the upper end of the accepted range and -0.5 lies below its lower end. A refused
    // value must leave the earlier 100.0 in place, not clamp it to 0.
    ASSERT_EQ(c.sp->SetDoubleParam(1, -0.5), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(ZQ::theState.GetPointLocationTolerance(), 100.0);
    ZQ::theState.SetPointLocationTolerance(dTolerance);

    // Texts: the model library's text W and its default extension.
    char szText[] = "model";
    char szShort[] = "four";
    char szExt[] = "xyz";
    ASSERT_EQ(c.sp->SetStringParam(1, szText), S_OK);
    EXPECT_STREQ(ZQ::Model::GetStrW().GetString(), "model");
    // Five characters were taken above and four are refused here; the refusal must keep the text
    // already stored.
    EXPECT_EQ(c.sp->SetStringParam(1, szShort), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_STREQ(ZQ::Model::GetStrW().GetString(), "model");
    ASSERT_EQ(c.sp->SetStringParam(2, szExt), S_OK);
    BSTR bstr = nullptr;
    ASSERT_EQ(c.sp->GetStringParam(2, &bstr), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(bstr), "xyz");
    // The string returned by GetStringParam belongs to the caller, who has to free it.
    SysFreeString(bstr);
    // The extension and the text are reached through static functions of Model and outlast the
    // control, so the test does not leave its own values in them.
    ZQ::Model::SetDefaultExt(nullptr);
    ZQ::Model::SetStrW(nullptr);

    // Colours: the control's own, the current entities' (3 is 2 again) and the gateway's wire colour.
    float rgba[4] = {-1, -1, -1, -1};
    ASSERT_EQ(c.sp2->SetColorParam(1, 0.25f, 0.5f, 0.75f, 0.5f), S_OK);
    ASSERT_EQ(c.sp2->GetColorParam(1, &rgba[0], &rgba[1], &rgba[2], &rgba[3]), S_OK);
    EXPECT_FLOAT_EQ(rgba[2], 0.75f);
    EXPECT_FLOAT_EQ(rgba[3], 0.5f);
    EXPECT_FLOAT_EQ(c.pCtrl->GetControlColor().GetAlpha(), 0.5f);
    // This copy serves twice: its alpha is the value expected after the set, and its components
    // restore the default, which is shared by the whole process.
    const ZQ::Color current = ZQ::CurrentEntityManager::GetDefaultCurEntityColor();
    ASSERT_EQ(c.sp2->SetColorParam(2, 0.0f, 1.0f, 0.0f, 0.25f), S_OK);
    // The colour was written under id 2 and is read under id 3, which shows that both ids reach
    // the same colour.
    ASSERT_EQ(c.sp2->GetColorParam(3, &rgba[0], &rgba[1], &rgba[2], &rgba[3]), S_OK);
    EXPECT_FLOAT_EQ(rgba[1], 1.0f);
    EXPECT_FLOAT_EQ(rgba[3], current.GetAlpha());  // a set keeps the alpha
    ZQ::CurrentEntityManager::SetDefaultCurEntityColor(current[0], current[1], current[2]);
    ASSERT_EQ(c.sp2->SetColorParam(4, 0.0f, 0.0f, 1.0f, 0.0f), S_OK);
    EXPECT_FLOAT_EQ(pGateway->GetGlobalWireColor()[2], 1.0f);
    ASSERT_EQ(c.sp2->GetColorParam(4, &rgba[0], &rgba[1], &rgba[2], &rgba[3]), S_OK);
    EXPECT_FLOAT_EQ(rgba[2], 1.0f);
    // The set passed an alpha of 0, yet the get answers 1: the wire colour's alpha does not follow
    // what the host gives.
    EXPECT_FLOAT_EQ(rgba[3], 1.0f);
}

TEST(Control_Params, OverlayParametersReachAnAttachedOverlayOnly)
{
    ControlContext c;
    callrecord::Clear();
    // With no overlay attached both sets still succeed; they must simply make no call on a
    // FrameViewEx.
    ASSERT_EQ(c.sp->SetIntParam(7, 0), S_OK);
    ASSERT_EQ(c.sp->SetBoolParam(e3DBoolParamUpdateDualView, VARIANT_TRUE), S_OK);
    EXPECT_TRUE(callrecord::CallsOf("FrameViewEx::").empty());
    // The control takes ownership of the overlay. The record is not cleared after this, so the
    // exact list below also requires that attaching adds no FrameViewEx line of its own.
    c.pCtrl->AttachFrameView(std::make_unique<ZQ::FrameViewEx>());
    ASSERT_EQ(c.sp->SetIntParam(7, 0), S_OK);
    ASSERT_EQ(c.sp->SetBoolParam(e3DBoolParamUpdateDualView, VARIANT_TRUE), S_OK);
    EXPECT_EQ(callrecord::CallsOf("FrameViewEx::"),
              (std::vector<std::string>{"FrameViewEx::UpdateAll()", "FrameViewEx::OnShowWindow(null,1,0)"}));
    // Dual mode cannot be set by a host, but it reads true once an overlay is attached.
    VARIANT_BOOL b = 0;
    ASSERT_EQ(c.sp->GetBoolParam(e3DBoolParamDualMode, &b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
}

TEST(Control_Params, RefusedAndUnknownIds)
{
    ControlContext c;
    // 2 is the first value above the valid 0 and 1. The refusal gives both an error code and a
    // message on the error list.
    EXPECT_EQ(c.sp->SetIntParam(e3DIntParamBackgroundType, 2), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(ZQ::paramtest::LastError(), "Valid values for background type are: 0 - Flat, 1 - Gradient");
    EXPECT_EQ(c.sp->SetDoubleParam(e3DDoubleParamDeviationFactor, 0.0005), DISP_E_PARAMNOTOPTIONAL);
    VARIANT_BOOL b = 0;
    // An unknown Boolean id is reported by message only; the call itself answers S_OK.
    EXPECT_EQ(c.sp->GetBoolParam(e3DBoolParamPrecisePointPicking, &b), S_OK);
    EXPECT_EQ(ZQ::paramtest::LastError(), "Unknown Boolean parameter");
    float r = 0;
    // Colour ids run from 0 to 4, so 5 is the first one out of range. Unlike an unknown Boolean
    // id, it is answered with an error code.
    EXPECT_EQ(c.sp2->GetColorParam(5, &r, nullptr, nullptr, nullptr), DISP_E_BADINDEX);
    EXPECT_EQ(c.sp->SetParam(0, nullptr), 120);
    void* pv = nullptr;
    // The query works one way only: IWQContext refuses IWQContext2, while IWQContext2 answers
    // IWQContext in the next line.
    EXPECT_EQ(c.sp->QueryInterface(IID_IWQContext2, &pv), E_NOINTERFACE);
    EXPECT_TRUE(Query<IWQContext>(c.sp2, IID_IWQContext));
}

TEST(Control_Params, SubContextCountsOnTheControl)
{
    ControlContext c;
    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(c.sp->GetParam(0, &v), S_OK);
    ASSERT_EQ(v.vt, VT_UNKNOWN);
    auto spSub = Query<IWQContext>(v.punkVal, IID_IWQContext);
    // spSub has taken its own reference by now, so clearing the variant gives up only the one that
    // GetParam handed out.
    VariantClear(&v);
    ASSERT_TRUE(spSub);
    int n = 0;
    ASSERT_EQ(spSub->GetParamCount(eWQTypeBool, &n), S_OK);
    EXPECT_EQ(n, 4);
    // The count is read after the variant is cleared, so the single AddRef below is all that can
    // change it. The sub-context passes its references on to the control.
    const ULONG nBefore = c.Count();
    spSub->AddRef();
    EXPECT_EQ(c.Count(), nBefore + 1);
    // This balances the explicit AddRef; the reference held by spSub is released by its
    // destructor.
    spSub->Release();
}

TEST(Control_Params, DisplayColourGoesToANewTwoDView)
{
    ControlContext c;
    float rgb[3] = {-1, -1, -1};
    ASSERT_EQ(c.sp2->GetColorParam(0, &rgb[0], &rgb[1], &rgb[2], nullptr), S_OK);
    EXPECT_FLOAT_EQ(rgb[0], 1.0f);
    EXPECT_FLOAT_EQ(rgb[1], 125.0f / 255);
    EXPECT_FLOAT_EQ(rgb[2], 0.0f);

    // No 2D view context is in use yet, so the control has to keep this colour until SetViewType
    // asks for one.
    ASSERT_EQ(c.sp2->SetColorParam(0, 0.0f, 1.0f, 0.2f, 1.0f), S_OK);
    ASSERT_EQ(c.spView->SetViewType(eViewType2D), S_OK);
    ZQ::Derived2DViewCtxt* p2D = c.pCtrl->Get2DViewCtxt();
    ASSERT_NE(p2D, nullptr);
    // The view keeps its stroke in bytes: 0.0 gives 0, 1.0 gives 255 and 0.2 × 255 gives 51.
    const BYTE* stroke = p2D->GetRC2D().m_rgbStroke;
    EXPECT_EQ(stroke[0], 0);
    EXPECT_EQ(stroke[1], 255);
    EXPECT_EQ(stroke[2], 51);

    // With a 2D view, colour 0 is the view's colour 0 too.
    ASSERT_EQ(c.sp2->SetColorParam(0, 1.0f, 0.0f, 0.0f, 1.0f), S_OK);
    // The inner query returns a temporary pointer that lives until the end of this statement, by
    // which time sp2DColors holds its own reference.
    auto sp2DColors = Query<IWQContext2>(Query<I2DView_WQ>(c.spView, IID_I2DView_WQ), IID_IWQContext2);
    ASSERT_TRUE(sp2DColors);
    float view[3] = {-1, -1, -1};
    ASSERT_EQ(sp2DColors->GetColorParam(0, &view[0], &view[1], &view[2], nullptr), S_OK);
    ASSERT_EQ(c.sp2->GetColorParam(0, &rgb[0], &rgb[1], &rgb[2], nullptr), S_OK);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(rgb[i], view[i]) << i;
    // Agreement between the two gets would also hold if both still had the old green, so the new
    // red is compared by value too.
    EXPECT_FLOAT_EQ(view[0], 1.0f);
    EXPECT_FLOAT_EQ(view[1], 0.0f);
}

}  // namespace
