// Each view interface of the control through the interface alone: answers, effects and references.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "control/core/ViewPrivateInterfaces.h"
#include "control/objects/ListUnknOI.h"
#include "platform/win/CMutex.h"
#include "siblings/CallRecord.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/MeshGeometry.h"
#include "siblings/wqmodel32/ModelEntity.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/control/core/ViewTestSupport.h"

using namespace controltest;

namespace {

// An object of the suite as a host hands it over: it answers the internal identifier with what it stands for.
struct InternObject : IUnknown {
    // Borrows the object without taking a reference, so whoever builds the wrapper keeps the
    // object alive for as long as the wrapper is in use.
    explicit InternObject(CObject* pObject) : pObject(pObject) {}
    // The object goes out as a raw pointer with no AddRef, so a caller must not release what it
    // gets here. Every other identifier, IID_IUnknown included, gives null and E_NOINTERFACE, and
    // so does IID_ObjectPtr when pObject is null.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = riid == ZQ::IID_ObjectPtr ? pObject : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    // The count is a constant because the tests keep these wrappers as locals: references taken
    // through them neither prolong nor end their life.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    CObject* pObject;
};

// Compares whole lines, arguments included, and says nothing about how often or in what order a
// call was made. Where number or order matters, the tests compare the vector from
// callrecord::CallsOf instead.
bool WasRecorded(const std::string& line)
{
    for (const std::string& call : callrecord::Calls())
        if (call == line)
            return true;
    return false;
}

TEST(View_IView, PropertiesReadBackWhatWasSet)
{
    ViewedControl c;
    IView* v = c.spView;
    VARIANT_BOOL b = 0;
    ASSERT_EQ(v->ShowGlobalAxes(VARIANT_TRUE), S_OK);
    ASSERT_EQ(v->GetGlobalAxesFlag(&b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
    // Stored widened with its sign: the dispatch property reads true.
    VARIANT axes = Get(c.spDispatch, kShowGlobalAxes);
    EXPECT_EQ(axes.boolVal, VARIANT_TRUE);

    LONG lColor = 0;
    ASSERT_EQ(v->SetBackColor(RGB(10, 20, 30)), S_OK);
    ASSERT_EQ(v->GetBackColor(&lColor), S_OK);
    // RGB puts red in the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210. The interface and the
    // dispatch property must both give this number.
    EXPECT_EQ(lColor, static_cast<LONG>(RGB(10, 20, 30)));
    VARIANT color = Get(c.spDispatch, kQVBackColor);
    EXPECT_EQ(color.lVal, static_cast<LONG>(RGB(10, 20, 30)));

    // The rows run in order on one control, and nRead depends on the row before: 3 is refused and
    // leaves the 2 just set, 0 is refused and leaves the 1.
    struct {
        int nSet;
        HRESULT hr;
        int nRead;
    } const renderTypes[] = {{2, S_OK, 2}, {3, DISP_E_BADINDEX, 2}, {1, S_OK, 1}, {0, DISP_E_BADINDEX, 1}};
    for (const auto& row : renderTypes) {
        int n = 0;
        EXPECT_EQ(v->SetRenderType(row.nSet), row.hr) << row.nSet;
        ASSERT_EQ(v->GetRenderType(&n), S_OK);
        EXPECT_EQ(n, row.nRead) << row.nSet;
    }

    // Unlike the render type, an unknown view type is not refused: 7 and 0 are answered with S_OK
    // and read back as 3.
    struct {
        int nSet;
        int nRead;
    } const viewTypes[] = {{7, 3}, {2, 2}, {3, 3}, {0, 3}};
    for (const auto& row : viewTypes) {
        int n = 0;
        ASSERT_EQ(v->SetViewType(row.nSet), S_OK);
        ASSERT_EQ(v->GetViewType(&n), S_OK);
        EXPECT_EQ(n, row.nRead) << row.nSet;
    }

    // Starts at -1, a value the getter is not expected to give, so reading 0 proves that the
    // getter wrote it.
    int nProjection = -1;
    ASSERT_EQ(v->GetProjectionType(&nProjection), S_OK);
    EXPECT_EQ(nProjection, 0);
    ASSERT_EQ(v->SetProjectionType(1), S_OK);
    ASSERT_EQ(v->GetProjectionType(&nProjection), S_OK);
    EXPECT_EQ(nProjection, 1);
    // An unknown projection is accepted but not kept. The 1 set before it makes the fallback
    // visible: were 5 merely ignored, the next read would still give 1.
    ASSERT_EQ(v->SetProjectionType(5), S_OK);
    ASSERT_EQ(v->GetProjectionType(&nProjection), S_OK);
    EXPECT_EQ(nProjection, 0);

    for (const auto bEnable : {VARIANT_TRUE, VARIANT_FALSE}) {
        ASSERT_EQ(v->Enable(512, bEnable), S_OK);
        ASSERT_EQ(v->GetEnableFlag(512, &b), S_OK);
        EXPECT_EQ(b, bEnable);
    }
    EXPECT_EQ(v->GetGraphicItem(nullptr, nullptr), 120);
}

// A host sees the view type as ViewType_ZQ names it, the same on every view interface: a new control shows the
// 3D view, whatever type its view keeps inside.
TEST(View_IView, EveryViewInterfaceShowsTheViewTypeAHostKnows)
{
    ViewedControl c;
    auto spView2 = Query<IView2>(c.spView, IID_IView2);
    auto spZQ = Query<IView_ZQ>(c.spView, IID_IView_ZQ);
    ASSERT_TRUE(spView2 && spZQ);
    // Reads the type through all three interfaces at once, so a change made through one is checked
    // on the others. The checks inside are EXPECT because gtest's ASSERT macros return without a
    // value and cannot stand in a lambda that returns one.
    const auto viewTypes = [&] {
        int nView = 0, nView2 = 0;
        ViewType_ZQ eZQ{};
        EXPECT_EQ(c.spView->GetViewType(&nView), S_OK);
        EXPECT_EQ(spView2->GetViewType(&nView2), S_OK);
        EXPECT_EQ(spZQ->GetViewType(&eZQ), S_OK);
        return std::vector<int>{nView, nView2, eZQ};
    };
    EXPECT_EQ(viewTypes(), (std::vector<int>{eViewTypeZq3D, eViewTypeZq3D, eViewTypeZq3D}));
    ASSERT_EQ(spZQ->SetViewType(eViewTypeZq2D), S_OK);
    EXPECT_EQ(viewTypes(), (std::vector<int>{eViewTypeZq2D, eViewTypeZq2D, eViewTypeZq2D}));
    ASSERT_EQ(spView2->SetViewType(eViewType3D), S_OK);
    EXPECT_EQ(viewTypes(), (std::vector<int>{eViewTypeZq3D, eViewTypeZq3D, eViewTypeZq3D}));
}

TEST(View_IView, ResetExRecomputesTheVolumeOrResetsAllAndEnableReachesTheGateway)
{
    ViewedControl c;
    // The record is shared by all calls, so it is emptied after the control is built; what follows
    // then comes from the three calls below. They share one record, so the checks show that the
    // lines were made, not which call made them or in what order.
    callrecord::Clear();
    ASSERT_EQ(c.spView->ResetEx(eViewResetVolume), S_OK);
    ASSERT_EQ(c.spView->ResetEx(eViewResetAll), S_OK);
    ASSERT_EQ(c.spView->Enable(512, VARIANT_TRUE), S_OK);
    EXPECT_TRUE(WasRecorded("GraphicsGateway::CalculateDefaultViewVolume(0)"));
    EXPECT_TRUE(WasRecorded("GraphicsGateway::UpdateViewVolumeMin(3)"));
    EXPECT_TRUE(WasRecorded("ViewBase::OnResetGeometry(0,3996336991)"));
    // The host passed VARIANT_TRUE, yet the gateway is expected to receive 0 as its second
    // argument: the flag does not go through unchanged.
    EXPECT_TRUE(WasRecorded("GraphicsGateway::Enable(512,0)"));
}

TEST(View_IView, ExternalModelsHeldOnceAndOnlyModels)
{
    ViewedControl c;
    CComPtr<ZQ::Model> spModel(new ZQ::Model);
    InternObject model(spModel.p);
    // The wrapper is no IModel. The cast holds only while nothing but QueryInterface, AddRef and
    // Release is called through the pointer, since the object's table has no further entries. The
    // same goes for the casts to IItem and IFrame in the tests below.
    auto* pModel = reinterpret_cast<IModel*>(static_cast<IUnknown*>(&model));
    ASSERT_EQ(c.spView->AddExternalModel(pModel), S_OK);
    ASSERT_EQ(c.spView->AddExternalModel(pModel), S_OK);
    ASSERT_EQ(c.pCtrl->GetExternalModels().GetUsedCount(), 1);
    // One reference is spModel's own and one is the control's; adding the same model a second time
    // must not take a third.
    EXPECT_EQ(spModel->GetRefCount(), 2u);

    // Something else behind the internal identifier (here the control itself) is not taken for a model.
    auto* pNotModel = reinterpret_cast<IModel*>(static_cast<IUnknown*>(c.spView.p));
    EXPECT_EQ(c.spView->AddExternalModel(pNotModel), E_UNEXPECTED);
    EXPECT_EQ(c.pCtrl->GetExternalModels().GetUsedCount(), 1);

    // Null is no error here but the way to empty the list, and the control's reference to the
    // model goes with it.
    ASSERT_EQ(c.spView->AddExternalModel(nullptr), S_OK);
    EXPECT_EQ(c.pCtrl->GetExternalModels().GetUsedCount(), 0);
    EXPECT_EQ(spModel->GetRefCount(), 1u);
}

// Fault mended: GoTo used whatever object answered the internal identifier as an entity.
TEST(View_IView, GoToChecksTheObjectIsAnEntity)
{
    ViewedControl c;
    CComPtr<ZQ::ModelEntity> spEntity(new ZQ::ModelEntity);
    InternObject entity(spEntity.p);
    InternObject control(static_cast<CObject*>(c.pCtrl));
    // Answers no identifier at all, not even the internal one, which sets it apart from an object
    // that answers with the wrong kind of thing.
    struct Elsewhere : IUnknown {
        HRESULT QueryInterface(REFIID, void** ppv) override { return *ppv = nullptr, E_NOINTERFACE; }
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
    } elsewhere;
    callrecord::Clear();
    // Each of the three refusals has its own code: no item given, an item with no internal object
    // behind it, and an item whose internal object is not an entity.
    EXPECT_EQ(c.spView->GoTo(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(c.spView->GoTo(reinterpret_cast<IItem*>(static_cast<IUnknown*>(&elsewhere))), E_UNEXPECTED);
    EXPECT_EQ(c.spView->GoTo(reinterpret_cast<IItem*>(static_cast<IUnknown*>(&control))), E_INVALIDARG);
    // Checked before the good call, so that an edit started by one of the refused calls cannot
    // hide behind the expected one.
    EXPECT_TRUE(callrecord::CallsOf("View::Edit").empty());
    EXPECT_EQ(c.spView->GoTo(reinterpret_cast<IItem*>(static_cast<IUnknown*>(&entity))), S_OK);
    EXPECT_EQ(callrecord::CallsOf("View::Edit"), std::vector<std::string>{"View::Edit(12,19,18,entity)"});
}

TEST(View_IView2, ForwardsToTheView)
{
    ViewedControl c;
    auto spView2 = Query<IView2>(c.spView, IID_IView2);
    ASSERT_TRUE(spView2);
    int n = 0;
    // Each value is set through IView2 and read through IView, which shows that both work on one
    // state rather than on copies.
    ASSERT_EQ(spView2->SetViewType(2), S_OK);
    ASSERT_EQ(c.spView->GetViewType(&n), S_OK);
    EXPECT_EQ(n, 2);
    VARIANT_BOOL b = 0;
    ASSERT_EQ(spView2->Enable(4096, VARIANT_TRUE), S_OK);
    ASSERT_EQ(c.spView->GetEnableFlag(4096, &b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
    EXPECT_EQ(spView2->GetGraphicItem(nullptr, nullptr), 120);
    EXPECT_EQ(spView2->GetEnableFlag(1, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(View_IViewModal, ModesAndFrames)
{
    ViewedControl c;
    auto spModal = Query<IViewModal>(c.spView, IID_IViewModal);
    ASSERT_TRUE(spModal);
    int n = 0;
    ASSERT_EQ(spModal->GetViewMode(&n), S_OK);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(spModal->SetViewMode(2), S_OK);
    ASSERT_EQ(spModal->GetViewMode(&n), S_OK);
    EXPECT_EQ(n, 2);
    // A mode out of range is refused and the earlier 2 stays, as the next read shows.
    EXPECT_EQ(spModal->SetViewMode(3), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_EQ(spModal->GetViewMode(&n), S_OK);
    EXPECT_EQ(n, 2);

    // The automatic mode treats its input differently from the view mode: 4 is answered with S_OK
    // and reads back as 2.
    ASSERT_EQ(spModal->SetAutoMode(4), S_OK);
    ASSERT_EQ(spModal->GetAutoMode(&n), S_OK);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(spModal->ResetAutoMode(), S_OK);
    ASSERT_EQ(spModal->GetAutoMode(&n), S_OK);
    EXPECT_EQ(n, 1);

    // A null frame is accepted, while an object that is no frame is refused further down.
    EXPECT_EQ(spModal->SetCurrentFrame(nullptr), S_OK);
    // A pointer that is not null to begin with, so that finding null afterwards proves the method
    // wrote its answer.
    IFrame* pFrame = reinterpret_cast<IFrame*>(1);
    ASSERT_EQ(spModal->GetCurrentFrame(&pFrame), S_OK);
    EXPECT_EQ(pFrame, nullptr);
    // With no object behind it, the wrapper answers E_NOINTERFACE even for the internal
    // identifier.
    InternObject stranger(nullptr);
    EXPECT_EQ(spModal->SetCurrentFrame(reinterpret_cast<IFrame*>(static_cast<IUnknown*>(&stranger))),
              DISP_E_PARAMNOTOPTIONAL);
}

TEST(View_IVirtualView, OffScreenOptionKeptOnlyWhenTheGatewayAgrees)
{
    ViewedControl c;
    auto spVirtual = Query<IVirtualView>(c.spView, IID_IVirtualView);
    ASSERT_TRUE(spVirtual);
    PairInt size{640, 480};
    IBitmap* pBitmap = nullptr;
    // A gateway that gives no bitmap: its answer is the method's.
    c.pCtrl->GrGateway()->SetOffScreenBitmapAvailable(false);
    callrecord::Clear();
    EXPECT_EQ(spVirtual->Create(&size, &pBitmap), E_NOINTERFACE);
    EXPECT_EQ(pBitmap, nullptr);
    EXPECT_EQ(callrecord::CallsOf("GrCtrl::SetupOffScreen"), std::vector<std::string>{"GrCtrl::SetupOffScreenRendering(640,480)"});
    // The vector holds one line only: here the option is switched on and not taken back, although
    // no bitmap came out.
    EXPECT_EQ(callrecord::CallsOf("GraphicsGateway::SetOption"), std::vector<std::string>{"GraphicsGateway::SetOption(17,1)"});

    // Makes the gateway refuse the option. Render then has to switch it off again, hence the pair
    // (17,1), (17,0), but it still draws once and answers S_OK.
    c.pCtrl->GrGateway()->SetOptionAnswer(false);
    callrecord::Clear();
    ASSERT_EQ(spVirtual->Render(), S_OK);
    EXPECT_EQ(callrecord::CallsOf("GraphicsGateway::SetOption"),
              (std::vector<std::string>{"GraphicsGateway::SetOption(17,1)", "GraphicsGateway::SetOption(17,0)"}));
    EXPECT_EQ(callrecord::CallsOf("GrCtrl::RenderVirtual").size(), 1u);
    ASSERT_EQ(spVirtual->Destroy(), S_OK);
    EXPECT_TRUE(WasRecorded("GraphicsGateway::ReleaseOffScreenResources()"));
    EXPECT_EQ(spVirtual->Create(nullptr, &pBitmap), DISP_E_PARAMNOTOPTIONAL);
}

TEST(View_IViewZQ, ColoursModesAndAttributes)
{
    ViewedControl c;
    auto spZQ = Query<IView_ZQ>(c.spView, IID_IView_ZQ);
    ASSERT_TRUE(spZQ);
    ASSERT_EQ(spZQ->SetBackColor(1.0f, 0.5f, 0.0f, 1.0f), S_OK);
    float r = -1, g = -1, b = -1, a = -1;
    // The alpha pointer may be null, whereas a null colour pointer is refused further down.
    ASSERT_EQ(spZQ->GetBackColor(&r, &g, &b, nullptr), S_OK);
    EXPECT_FLOAT_EQ(r, 1.0f);
    // The colour is held in bytes, and 0.5 * 255 = 127.5 fits none: 127 reads back as about 0.498
    // and 128 as about 0.502. Both lie within one step of 1/255.
    EXPECT_NEAR(g, 0.5f, 1.0f / 255);
    EXPECT_FLOAT_EQ(b, 0.0f);
    LONG lColor = 0;
    ASSERT_EQ(c.spView->GetBackColor(&lColor), S_OK);
    EXPECT_EQ(GetRValue(lColor), 255);
    r = g = b = -1;
    EXPECT_EQ(spZQ->GetBackColor(&r, nullptr, &b, &a), DISP_E_PARAMNOTOPTIONAL);
    // The refusal must come before any output is written: red was asked for with a good pointer
    // and still holds its -1.
    EXPECT_EQ(r, -1.0f);

    ViewMode_ZQ mode{};
    EXPECT_EQ(spZQ->SetViewMode(static_cast<ViewMode_ZQ>(3)), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_EQ(spZQ->GetViewMode(&mode), S_OK);
    EXPECT_EQ(mode, eViewModeZqView);

    VARIANT_BOOL v = 0;
    EXPECT_EQ(spZQ->GetBoolAttribute(eViewBoolAttributeZqUnknown, &v), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_EQ(spZQ->SetBoolAttribute(eViewBoolAttributeZqShowNormals, VARIANT_TRUE), S_OK);
    ASSERT_EQ(spZQ->GetBoolAttribute(eViewBoolAttributeZqShowNormals, &v), S_OK);
    EXPECT_EQ(v, VARIANT_TRUE);

    Point_ZQ p{};
    PairInt_ZQ pos{};
    EXPECT_EQ(spZQ->ProjectToScreen(nullptr, &pos), DISP_E_PARAMNOTOPTIONAL);
    // Only the point is required. A null result pointer is answered with S_OK, as it is for
    // GetRenderType below.
    EXPECT_EQ(spZQ->ProjectToScreen(&p, nullptr), S_OK);
    RenderType_ZQ type{};
    ASSERT_EQ(spZQ->GetRenderType(&type), S_OK);
    EXPECT_EQ(type, eRenderTypeZqSolid);
    EXPECT_EQ(spZQ->GetRenderType(nullptr), S_OK);
}

// The camera methods move the gateway's own view configuration through its ILook and ILookEx.
TEST(View_IViewZQ, CameraMethodsWorkTheGatewaysCamera)
{
    ViewedControl c;
    auto spZQ = Query<IView_ZQ>(c.spView, IID_IView_ZQ);
    ZQ::GraphicsGateway* pGateway = c.pCtrl->GrGateway();
    // Asks the gateway anew on each call, so every check sees the camera as it stands then. The
    // frame is returned by value because the frustum it comes from is a local.
    const auto eye = [&] {
        ZQ::Frustum frustum;
        pGateway->GetViewConfig(frustum);
        return frustum.GetEyeFrame();
    };

    // Radians in, degrees to the camera: a half turn about z.
    callrecord::Clear();
    ASSERT_EQ(spZQ->Rotate(3.141592653589793, 0, 0, 1), S_OK);
    EXPECT_EQ(callrecord::CallsOf("ILook::"), std::vector<std::string>{"ILook::Rotate(180,0,0,1)"});
    EXPECT_NEAR(eye().GetAxis(0)[0], -1.0, 1e-12);
    EXPECT_NEAR(eye().GetAxis(1)[1], -1.0, 1e-12);
    // The second half turn completes a full one, so the axes are back in place before the shift is
    // checked.
    ASSERT_EQ(spZQ->Rotate(3.141592653589793, 0, 0, 1), S_OK);
    ASSERT_EQ(spZQ->Translate(1, 2, 3), S_OK);
    EXPECT_TRUE(eye().GetOrigin() == ZQ::SMat(1, 2, 3));
    // Takes the shift back, so that the volume and pixel checks below start with the eye at the
    // origin.
    ASSERT_EQ(spZQ->Translate(-1, -2, -3), S_OK);

    // The viewing volume round-trips; a zoom narrows the picture plane about its centre and the pixel.
    Box_ZQ box{{{-2, 2}, {-1, 3}, {-5, 5}}};
    ASSERT_EQ(spZQ->SetViewingVolume(&box), S_OK);
    pGateway->SetPixelSize(0.01);
    // Zooming by 2 halves each side about its centre: x from -2..2 to -1..1, and y, centred on 1,
    // from -1..3 to 0..2. The depth -5..5 stays, and the pixel goes from 0.01 to 0.005.
    ASSERT_EQ(spZQ->Zoom(2.0), S_OK);
    Box_ZQ read{};
    ASSERT_EQ(spZQ->GetViewingVolume(&read), S_OK);
    const double expected[3][2] = {{-1, 1}, {0, 2}, {-5, 5}};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_DOUBLE_EQ(read.range[axis].min, expected[axis][0]) << axis;
        EXPECT_DOUBLE_EQ(read.range[axis].max, expected[axis][1]) << axis;
    }
    double dPixel = 0;
    ASSERT_EQ(spZQ->GetPixelSize(&dPixel), S_OK);
    EXPECT_DOUBLE_EQ(dPixel, 0.005);
    EXPECT_EQ(spZQ->Zoom(0.0), E_INVALIDARG);
    // About a point: that point stays where it is on the screen.
    PairInt_ZQ before{}, after{};
    // Chosen away from the picture's centre (0, 1), because a zoom about the centre would move it.
    // It lies 1.5 from the left edge and 0.5 below the top, so with a pixel of 0.005 it is at
    // (300, 100). After the zoom by 4 these distances are 0.375 and 0.125 and the pixel 0.00125,
    // which gives (300, 100) again.
    Point_ZQ fixed{{0.5, 1.5, 0}};
    ASSERT_EQ(spZQ->ProjectToScreen(&fixed, &before), S_OK);
    ASSERT_EQ(spZQ->ZoomEx(4.0, 0.5, 1.5, 0), S_OK);
    ASSERT_EQ(spZQ->ProjectToScreen(&fixed, &after), S_OK);
    EXPECT_EQ(after.First, before.First);
    EXPECT_EQ(after.second, before.second);

    // Pixels and points: (0, 0) is the top-left corner of the near face; a distance goes behind it.
    box = Box_ZQ{{{-1, 1}, {-1, 1}, {-1, 1}}};
    ASSERT_EQ(spZQ->SetViewingVolume(&box), S_OK);
    pGateway->SetPixelSize(0.01);
    Point_ZQ p{};
    // With a pixel of 0.01, x = -1 + 100 * 0.01 = 0 and y = 1 - 50 * 0.01 = 0.5, since rows count
    // downwards. The near face is the one at z = 1.
    ASSERT_EQ(spZQ->ScreenTo3D(100, 50, &p), S_OK);
    EXPECT_NEAR(p.x[0], 0.0, 1e-12);
    EXPECT_NEAR(p.x[1], 0.5, 1e-12);
    EXPECT_NEAR(p.x[2], 1.0, 1e-12);
    // A distance of 2 behind the near face gives z = 1 - 2 = -1. Projecting that point back must
    // still give pixel (100, 50), so depth does not shift it on the screen.
    ASSERT_EQ(spZQ->ScreenTo3DEx(100, 50, 2.0, &p), S_OK);
    EXPECT_NEAR(p.x[2], -1.0, 1e-12);
    PairInt_ZQ pos{};
    ASSERT_EQ(spZQ->ProjectToScreen(&p, &pos), S_OK);
    EXPECT_EQ(pos.First, 100);
    EXPECT_EQ(pos.second, 50);
    double x = 0, y = 0;
    // Column 0 is the left edge, x = -1; row 200 gives y = 1 - 200 * 0.01 = -1, the bottom edge.
    ASSERT_EQ(spZQ->ScreenToEyeFrame(0, 200, &x, &y), S_OK);
    EXPECT_DOUBLE_EQ(x, -1.0);
    EXPECT_DOUBLE_EQ(y, -1.0);

    // The eye frame is a property the stand-in's gateway does not hold: its answer is the method's.
    IFrame_ZQ* pFrame = reinterpret_cast<IFrame_ZQ*>(1);
    EXPECT_EQ(spZQ->GetEyeFrame(&pFrame), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(pFrame, nullptr);
}

// A host may keep the camera it got from the view; once the control went it answers, and touches, nothing.
TEST(View_IViewZQ, KeptCameraIsCutLooseWithTheControl)
{
    // Declared outside the block below so that these references outlive the control.
    CComPtr<ILook> spLook;
    CComPtr<ILookEx> spLookEx;
    {
        ViewedControl c;
        spLook = Query<ILook>(c.spView, IID_ILook);
        spLookEx = Query<ILookEx>(c.spView, IID_ILookEx);
        ASSERT_TRUE(spLook && spLookEx);
        // Shows that the camera works while the control lives, so the E_UNEXPECTED after the block
        // comes from the control's end.
        EXPECT_EQ(spLook->Zoom(2.0), S_OK);
        // One camera object answers both faces.
        auto spLookOfEx = Query<ILook>(spLookEx, IID_ILook);
        ASSERT_TRUE(spLookOfEx);
        // COM asks an object to give the same IUnknown pointer every time, so equal pointers here
        // mean one object.
        EXPECT_EQ(Query<IUnknown>(spLookOfEx, IID_IUnknown).p, Query<IUnknown>(spLookEx, IID_IUnknown).p);
    }
    EXPECT_EQ(spLook->Zoom(2.0), E_UNEXPECTED);
    QVPoint p{};
    EXPECT_EQ(spLookEx->ScreenTo3D(0, 0, &p), E_UNEXPECTED);
}

TEST(View_IViewZQ, LookAtTurnsTheEyeFrame)
{
    ViewedControl c;
    auto spZQ = Query<IView_ZQ>(c.spView, IID_IView_ZQ);
    Point_ZQ point{{0, 0, -10}};
    Vect_ZQ up{{0, 1, 0}};
    // An up vector parallel to the line of sight leaves the turn about that line undetermined, so
    // LookAt refuses it.
    Vect_ZQ alongSight{{0, 0, 1}};
    EXPECT_EQ(spZQ->LookAt(nullptr, &up), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spZQ->LookAt(&point, &alongSight), DISP_E_PARAMNOTOPTIONAL);
    // The eye looks along its own -z. From the origin towards (0, 0, -10) with y up, the z axis is
    // therefore (0, 0, 1) and the y axis (0, 1, 0).
    ASSERT_EQ(spZQ->LookAt(&point, &up), S_OK);
    ZQ::Frustum frustum;
    c.pCtrl->GrGateway()->GetViewConfig(frustum);
    EXPECT_DOUBLE_EQ(frustum.GetEyeFrame().GetAxis(2)[2], 1.0);
    EXPECT_DOUBLE_EQ(frustum.GetEyeFrame().GetAxis(1)[1], 1.0);
}

// Fault mended: LookAt waited on the model library's lock for ever.
TEST(View_IViewZQ, LookAtGivesUpOnAHeldLockWithItsCode)
{
    ViewedControl c;
    auto spZQ = Query<IView_ZQ>(c.spView, IID_IView_ZQ);
    c.pCtrl->SetLookAtLockWait(50);
    std::atomic<bool> bHeld{false};
    std::atomic<bool> bDone{false};
    // The lock has to be held by another thread, because a Windows mutex can be taken again by the
    // thread that already owns it. The lock is given up when the lambda ends.
    std::thread holder([&] {
        CSingleLock lock(ZQ::theState.GetSyncObject());
        lock.Lock();
        bHeld = true;
        while (!bDone)
            std::this_thread::yield();
    });
    // Without this wait LookAt could run before the holder has the lock, and would succeed.
    while (!bHeld)
        std::this_thread::yield();
    Point_ZQ point{{0, 0, -10}};
    Vect_ZQ up{{0, 1, 0}};
    // EXPECT and not ASSERT: leaving the test here would skip bDone and the join, and destroying a
    // thread that can still be joined ends the program.
    EXPECT_EQ(spZQ->LookAt(&point, &up), 5023);
    bDone = true;
    // The join guarantees that the lock is free before LookAt is tried again.
    holder.join();
    EXPECT_EQ(spZQ->LookAt(&point, &up), S_OK);
}

// A model item as a host hands it over in a list: it counts the queries of the selection for IItem.
struct ListedItem : InternObject {
    using InternObject::InternObject;
    // The query is counted and then refused, so the count tells that the selection reached this
    // item. All other identifiers go to the base, which lets the item still be recognised by the
    // object behind it.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IItem) {
            ++nItemQueries;
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        return InternObject::QueryInterface(riid, ppv);
    }
    int nItemQueries = 0;
};

TEST(View_Private, SetItemsSelectsTheListedModelItemsOnly)
{
    ViewedControl c;
    CComPtr<IWQContext> spContext;
    c.pCtrl->GetParamContext().QueryInterface(IID_IWQContext, reinterpret_cast<void**>(spContext.Receive()));
    spContext->SetBoolParam(e3DBoolParamExplorerSelectionNotify, VARIANT_TRUE);
    auto spAdaptor = Query<ZQ::IViewAdaptorPriv_WQ>(c.spView, ZQ::IID_IViewAdaptorPriv_WQ);
    ASSERT_TRUE(spAdaptor);
    CComPtr<ZQ::ModelEntity> spEntity(new ZQ::ModelEntity);
    ListedItem item(spEntity.p);
    ListedItem stranger(static_cast<CObject*>(c.pCtrl));
    const auto makeList = [](std::initializer_list<IUnknown*> items) {
        CComPtr<IListUnkn_WQ> spList;
        (new ZQ::ListUnknOI)->QueryInterface(IID_IListUnkn_WQ, reinterpret_cast<void**>(spList.Receive()));
        for (IUnknown* pItem : items)
            spList->AddTail(pItem);
        return spList;
    };
    // The list holds two elements while the row that selects passes a count of 1, so that argument
    // is not the length of the list.
    CComPtr<IListUnkn_WQ> spItems = makeList({&item, nullptr});
    CComPtr<IListUnkn_WQ> spMixed = makeList({&item, &stranger});

    struct Row {
        INT_PTR flag, kind, count;
        IUnknown* pList;
        int nSelected;
    };
    const Row rows[] = {
        {1, 1, 2, spItems, 0},           // only a count of 1 asks for a selection
        {0, 1, 1, spItems, 0},           // nor without the flag
        {1, 2, 1, spItems, 0},           // nor of another kind
        {1, 1, 1, spMixed, 0},           // an element that is no model item spoils the request
        {1, 1, 1, c.spView.p, 0},        // an object that is not a list
        {1, 1, 1, spItems, 1},           // the null element is passed over
    };
    // SetItems answers S_OK to every row, so only the item's counter tells a request that was
    // carried out from one that was passed over. In the mixed list the good item stands first and
    // is still not queried: the elements are checked before any of them is selected.
    for (const Row& row : rows) {
        item.nItemQueries = 0;
        EXPECT_EQ(spAdaptor->SetItems(row.flag, row.kind, row.count, row.pList, 0, 0, 0), S_OK);
        EXPECT_EQ(item.nItemQueries, row.nSelected) << row.flag << row.kind << row.count;
    }
}

// The gateway's movement message moves the current entity, about its family head's origin.
TEST(View_Private, MovementMessageMovesTheCurrentEntity)
{
    ViewedControl c;
    auto spIntern = Query<ZQ::IViewIntern>(c.spView, ZQ::IID_IViewIntern);
    ASSERT_TRUE(spIntern);
    ZQ::Model* pModel = c.pCtrl->GetModelObject();
    ASSERT_NE(pModel, nullptr);
    CComPtr<ZQ::ModelEntity> spEntity(new ZQ::ModelEntity);
    // Kept off the global origin so that the centre of the turn shows: a quarter turn about the
    // global z axis would carry (1, 0, 0) to (0, 1, 0), while one about the entity's own origin
    // leaves it in place.
    spEntity->GetFrame().SetOrigin(1, 0, 0);
    c.pCtrl->GetEmbeddedView().GetCurrentEntityManager(true)->Add(spEntity);
    ZQ::Movement& movement = c.pCtrl->GrGateway()->GetMovement();

    // Nothing moved yet, and another message: nothing changes.
    EXPECT_EQ(spIntern->OnViewMessage(1285, 0, 0), S_OK);
    movement.SetShift(ZQ::SMat(0, 0, 2));
    movement.SetTurn(3.141592653589793 / 2, ZQ::SMat(0, 0, 1));
    // The movement is already set, but this message must not apply it; the model stays at level 0
    // and unmodified.
    EXPECT_EQ(spIntern->OnViewMessage(1284, 0, 0), S_OK);
    EXPECT_EQ(pModel->GetModifiedLevel(), 0);
    EXPECT_FALSE(pModel->IsPersistModified());

    ASSERT_EQ(spIntern->OnViewMessage(1285, 7, 9), S_OK);
    const ZQ::Frame& frame = spEntity->GetFrame();
    EXPECT_TRUE(frame.GetOrigin() == ZQ::SMat(1, 0, 2));  // turned about its own origin, then shifted
    EXPECT_TRUE(frame.GetAxis(0) == ZQ::SMat(0, 1, 0));
    EXPECT_EQ(pModel->GetModifiedLevel(), 1);
    EXPECT_TRUE(pModel->IsPersistModified());
}

// In modify mode with selected points, the points move, in the current entity's frame, and the selection's
// presentation is rebuilt; a mesh's vertices move through the mesh geometry.
TEST(View_Private, MovementMessageMovesSelectedPointsInModifyMode)
{
    // Both kinds run on a control of their own, so neither the selection nor the movement carries
    // over from one pass to the next.
    for (bool bMesh : {false, true}) {
        ViewedControl c;
        auto spIntern = Query<ZQ::IViewIntern>(c.spView, ZQ::IID_IViewIntern);
        ZQ::GraphicsGateway* pGateway = c.pCtrl->GrGateway();
        pGateway->SetEditorMode(4);
        CComPtr<ZQ::ModelEntity> spEntity(new ZQ::ModelEntity);
        // The entity's x axis is the global y axis.
        spEntity->GetFrame().SetAxis(0, ZQ::SMat(0, 1, 0));
        spEntity->GetFrame().SetAxis(1, ZQ::SMat(-1, 0, 0));
        if (bMesh) {
            auto* pGeometry = new ZQ::MeshGeometry;
            pGeometry->GetMesh2(true);
            spEntity->SetGeometry(pGeometry);
        }
        double point[3] = {1, 2, 3};
        ZQ::SelectManagerView* pSelection = c.pCtrl->GetEmbeddedView().GetSelectionHub();
        // The selection gets the address of the array and the points are moved in place, so the
        // checks below read the array itself.
        pSelection->AddEntry(ZQ::SelectManagerView::kTypePoint, point);
        pSelection->SetCurrentItem(spEntity);
        pGateway->GetMovement().SetShift(ZQ::SMat(1, 0, 0));

        callrecord::Clear();
        // In the entity's frame the shift (1, 0, 0) is 0 along its x axis (0, 1, 0) and -1 along
        // its y axis (-1, 0, 0), so (1, 2, 3) becomes (1, 1, 3). The mesh pass expects the same
        // numbers: the point must move once, not twice.
        ASSERT_EQ(spIntern->OnViewMessage(1285, 0, 0), S_OK);
        // A global shift along x is a local shift along -y.
        EXPECT_DOUBLE_EQ(point[0], 1.0) << bMesh;
        EXPECT_DOUBLE_EQ(point[1], 1.0) << bMesh;
        EXPECT_DOUBLE_EQ(point[2], 3.0) << bMesh;
        EXPECT_EQ(callrecord::CallsOf("MeshGeometry::MoveVertices").size(), bMesh ? 1u : 0u);
        EXPECT_EQ(callrecord::CallsOf("SelectManagerView::CreatePresentationChildEntity").size(), 1u);
        // Only the presentation level is marked on the entity, since its points changed and its
        // frame did not.
        EXPECT_EQ(spEntity->GetModifiedLevel(), ZQ::ModelItem::kPresentationLevel);
        // The entity itself stays where it is.
        EXPECT_TRUE(spEntity->GetFrame().GetOrigin() == ZQ::SMat(0, 0, 0));
    }
}

TEST(View_Private, SinkAndAdaptorAnswerEveryMessage)
{
    ViewedControl c;
    auto spIntern = Query<ZQ::IViewIntern>(c.spView, ZQ::IID_IViewIntern);
    auto spAdaptor = Query<ZQ::IViewAdaptorPriv_WQ>(c.spView, ZQ::IID_IViewAdaptorPriv_WQ);
    ASSERT_TRUE(spIntern);
    ASSERT_TRUE(spAdaptor);
    EXPECT_EQ(spIntern->OnViewMessage(1284, 0, 0), S_OK);
    // A null list is answered with S_OK when the count is not 1.
    EXPECT_EQ(spAdaptor->SetItems(1, 1, 2, nullptr, 0, 0, 0), S_OK);
}

}  // namespace
