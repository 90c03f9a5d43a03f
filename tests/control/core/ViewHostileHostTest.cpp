// A host that calls every view method with null pointers, bad indexes and values out of range: each call gets
// its stated answer, nothing crashes, and the view is as it was.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "control/core/ViewPrivateInterfaces.h"
#include "tests/control/core/ViewTestSupport.h"

using namespace controltest;

namespace {

// What a host can read back of the view.
struct ViewState {
    // Everything starts at zero because Read does not look at the getters' results: a field that a
    // getter leaves unwritten then compares as zero and not as garbage.
    int nRender = 0, nViewType = 0, nProjection = 0, nMode = 0, nAuto = 0;
    LONG lColor = 0;
    VARIANT_BOOL bAxes = 0, bHighLight = 0, bNormals = 0;
    size_t nExternal = 0;
    // The camera: the viewing volume and the eye frame's origin and first axis.
    std::array<double, 12> camera{};
    // The defaulted comparison covers every field, so one added later is compared without further
    // work, provided Read fills it. The camera's doubles are compared exactly, with no tolerance,
    // since a refused call should not recompute them.
    bool operator==(const ViewState&) const = default;
};

// Collects the state from three places: the view interface, the modal interface for mode and
// automatic mode, and the control object itself for the external models and the camera. It runs
// once before the table and again after each row, so it must not alter the view itself.
ViewState Read(ViewedControl& c, IViewModal* pModal)
{
    ViewState s;
    c.spView->GetRenderType(&s.nRender);
    c.spView->GetViewType(&s.nViewType);
    c.spView->GetProjectionType(&s.nProjection);
    c.spView->GetBackColor(&s.lColor);
    c.spView->GetGlobalAxesFlag(&s.bAxes);
    c.spView->GetEnableFlag(512, &s.bHighLight);
    c.spView->GetEnableFlag(4096, &s.bNormals);
    pModal->GetViewMode(&s.nMode);
    pModal->GetAutoMode(&s.nAuto);
    // A count is enough to notice that a refused AddExternalModel left something behind.
    s.nExternal = c.pCtrl->GetExternalModels().GetUsedCount();
    ZQ::Frustum frustum;
    // Fills the frustum from the view's gateway; the loop below only copies out of it.
    c.pCtrl->GrGateway()->GetViewConfig(frustum);
    // Slots 0 to 5 hold minimum and maximum in pairs per axis, 6 to 8 the eye origin and 9 to 11
    // the first eye axis. For axis 1 that is slots 2 and 3, then 7, then 10, so the twelve slots
    // are filled without overlap.
    for (int axis = 0; axis < 3; ++axis) {
        s.camera[2 * axis] = frustum.GetMin(axis);
        s.camera[2 * axis + 1] = frustum.GetMax(axis);
        s.camera[6 + axis] = frustum.GetEyeFrame().GetOrigin()[axis];
        s.camera[9 + axis] = frustum.GetEyeFrame().GetAxis(0)[axis];
    }
    return s;
}

// Runs a table of bad calls against one view and compares the state after each with the same first
// snapshot. A call that does change the view therefore fails its own row and usually the later
// ones too, so the first failing row is the one to look at.
TEST(View_HostileHost, EveryMethodRefusesBadInputAndChangesNothing)
{
    ViewedControl c;
    c.Initialise();
    auto spView2 = Query<IView2>(c.spView, IID_IView2);
    auto spModal = Query<IViewModal>(c.spView, IID_IViewModal);
    auto spVirtual = Query<IVirtualView>(c.spView, IID_IVirtualView);
    auto spZQ = Query<IView_ZQ>(c.spView, IID_IView_ZQ);
    auto spIntern = Query<ZQ::IViewIntern>(c.spView, ZQ::IID_IViewIntern);
    auto spAdaptor = Query<ZQ::IViewAdaptorPriv_WQ>(c.spView, ZQ::IID_IViewAdaptorPriv_WQ);
    auto spLook = Query<ILook>(c.spView, IID_ILook);
    auto spLookEx = Query<ILookEx>(c.spView, IID_ILookEx);
    // The rows call through these eight pointers without checking them, so a missing interface
    // must end the test here.
    ASSERT_TRUE(spView2 && spModal && spVirtual && spZQ && spIntern && spAdaptor && spLook && spLookEx);
    // Valid places for results, used in rows that test some other argument. A refusal there is
    // then due to the bad index, range or pointer and not to a missing output.
    double dMin = 0, dMax = 0;
    int x = 0, y = 0;
    // A borrowed pointer, kept alive by the control's own. Besides shortening the rows it serves
    // as an object of the wrong kind, passed where a model or a list of items is expected.
    IView* v = c.spView;
    const ViewState before = Read(c, spModal);
    // Taken after the interface queries, whose pointers keep their references until the end of the
    // test, so from here on only the rows can change the count.
    const ULONG nCount = c.Count();
    // The negative size goes only into the Create row with a null buffer, where the missing buffer
    // decides the answer. The bitmap pointer is used only in the row with a null size.
    PairInt size{-5, -7};
    IBitmap* pBitmap = nullptr;

    // The call is stored and not made while the table is built, so that it runs in the loop just
    // before the state is read. The lambdas capture by reference, so every local they use has to
    // be declared ahead of the table and outlive it.
    struct Row {
        const char* pszCall;
        std::function<HRESULT()> call;
        HRESULT hr;
    };
    // Each row holds the exact answer of its own method, and interfaces differ on the same
    // mistake: GetRenderType(null) gives DISP_E_PARAMNOTOPTIONAL on IView but S_OK on IView_ZQ.
    // S_OK here means that the call is tolerated and does nothing. The 120 of GetGraphicItem is
    // positive, so a SUCCEEDED test would count it as success; a host has to compare the value.
    // Aligning the interfaces with each other would break these rows.
    const Row rows[] = {
        {"IView::QueryInterface(null)", [&] { return v->QueryInterface(IID_IView, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView::GetModel(null)", [&] { return v->GetModel(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView::GetGlobalAxesFlag(null)", [&] { return v->GetGlobalAxesFlag(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView::GetBackColor(null)", [&] { return v->GetBackColor(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView::GetRenderType(null)", [&] { return v->GetRenderType(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView::SetRenderType(-1)", [&] { return v->SetRenderType(-1); }, DISP_E_BADINDEX},
        {"IView::SetRenderType(1000)", [&] { return v->SetRenderType(1000); }, DISP_E_BADINDEX},
        {"IView::GetEnableFlag(null)", [&] { return v->GetEnableFlag(512, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView::GetViewType(null)", [&] { return v->GetViewType(nullptr); }, S_OK},
        {"IView::GetProjectionType(null)", [&] { return v->GetProjectionType(nullptr); }, S_OK},
        {"IView::GoTo(null)", [&] { return v->GoTo(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView::AddExternalModel(not a model)",
         [&] { return v->AddExternalModel(reinterpret_cast<IModel*>(static_cast<IUnknown*>(v))); }, E_UNEXPECTED},
        {"IView::GetGraphicItem(null)", [&] { return v->GetGraphicItem(nullptr, nullptr); }, 120},
        {"IView2::QueryInterface(null)", [&] { return spView2->QueryInterface(IID_IView2, nullptr); },
         DISP_E_PARAMNOTOPTIONAL},
        {"IView2::GetEnableFlag(null)", [&] { return spView2->GetEnableFlag(512, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView2::GoTo(null)", [&] { return spView2->GoTo(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IViewModal::QueryInterface(null)", [&] { return spModal->QueryInterface(IID_IViewModal, nullptr); },
         DISP_E_PARAMNOTOPTIONAL},
        {"IViewModal::SetViewMode(0)", [&] { return spModal->SetViewMode(0); }, DISP_E_PARAMNOTOPTIONAL},
        {"IViewModal::SetViewMode(-1)", [&] { return spModal->SetViewMode(-1); }, DISP_E_PARAMNOTOPTIONAL},
        {"IViewModal::GetViewMode(null)", [&] { return spModal->GetViewMode(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IViewModal::GetCurrentFrame(null)", [&] { return spModal->GetCurrentFrame(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IViewModal::GetAutoMode(null)", [&] { return spModal->GetAutoMode(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IVirtualView::Create(null size)", [&] { return spVirtual->Create(nullptr, &pBitmap); }, DISP_E_PARAMNOTOPTIONAL},
        {"IVirtualView::Create(null buffer)", [&] { return spVirtual->Create(&size, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IVirtualView::CreateModelView(null)", [&] { return spVirtual->CreateModelView(nullptr, nullptr, nullptr); }, S_OK},
        {"IView_ZQ::QueryInterface(null)", [&] { return spZQ->QueryInterface(IID_IView_ZQ, nullptr); },
         DISP_E_PARAMNOTOPTIONAL},
        {"IView_ZQ::LookAt(null, null)", [&] { return spZQ->LookAt(nullptr, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView_ZQ::GetModel(null)", [&] { return spZQ->GetModel(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView_ZQ::IsVisibleGlobalAxes(null)", [&] { return spZQ->IsVisibleGlobalAxes(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView_ZQ::GetBackColor(null)", [&] { return spZQ->GetBackColor(nullptr, nullptr, nullptr, nullptr); },
         DISP_E_PARAMNOTOPTIONAL},
        {"IView_ZQ::SetRenderType(7)", [&] { return spZQ->SetRenderType(static_cast<RenderType_ZQ>(7)); }, DISP_E_BADINDEX},
        {"IView_ZQ::GetRenderType(null)", [&] { return spZQ->GetRenderType(nullptr); }, S_OK},
        {"IView_ZQ::GetViewType(null)", [&] { return spZQ->GetViewType(nullptr); }, S_OK},
        {"IView_ZQ::GetViewMode(null)", [&] { return spZQ->GetViewMode(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView_ZQ::SetViewMode(9)", [&] { return spZQ->SetViewMode(static_cast<ViewMode_ZQ>(9)); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView_ZQ::GetProjectionType(null)", [&] { return spZQ->GetProjectionType(nullptr); }, S_OK},
        {"IView_ZQ::GetBoolAttribute(null)",
         [&] { return spZQ->GetBoolAttribute(eViewBoolAttributeZqShowNormals, nullptr); }, S_OK},
        {"IView_ZQ::SetBoolAttribute(99)",
         [&] { return spZQ->SetBoolAttribute(static_cast<ViewBoolAttribute_ZQ>(99), VARIANT_TRUE); },
         DISP_E_PARAMNOTOPTIONAL},
        {"IView_ZQ::GetEyeFrame(null)", [&] { return spZQ->GetEyeFrame(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView_ZQ::GetViewingVolume(null)", [&] { return spZQ->GetViewingVolume(nullptr); }, S_OK},
        {"IView_ZQ::SetViewingVolume(null)", [&] { return spZQ->SetViewingVolume(nullptr); }, S_OK},
        {"IView_ZQ::ScreenTo3D(null)", [&] { return spZQ->ScreenTo3D(-1, -1, nullptr); }, S_OK},
        {"IView_ZQ::ScreenTo3DEx(null)", [&] { return spZQ->ScreenTo3DEx(-1, -1, -1.0, nullptr); }, S_OK},
        {"IView_ZQ::ProjectToScreen(null)", [&] { return spZQ->ProjectToScreen(nullptr, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView_ZQ::ScreenToEyeFrame(null)", [&] { return spZQ->ScreenToEyeFrame(0, 0, nullptr, nullptr); }, S_OK},
        {"IView_ZQ::GetPixelSize(null)", [&] { return spZQ->GetPixelSize(nullptr); }, S_OK},
        {"IView_ZQ::GetWindowSize(null)", [&] { return spZQ->GetWindowSize(nullptr); }, S_OK},
        {"IViewIntern::QueryInterface(null)", [&] { return spIntern->QueryInterface(ZQ::IID_IViewIntern, nullptr); },
         DISP_E_PARAMNOTOPTIONAL},
        {"IViewIntern::OnViewMessage(junk)", [&] { return spIntern->OnViewMessage(~0u, ~WPARAM{0}, -1); }, S_OK},
        {"IViewAdaptorPriv_WQ::SetItems(null list)", [&] { return spAdaptor->SetItems(1, 1, 1, nullptr, 0, 0, 0); }, S_OK},
        {"IViewAdaptorPriv_WQ::SetItems(not a list)", [&] { return spAdaptor->SetItems(1, 1, 1, v, 0, 0, 0); }, S_OK},
        {"IViewIntern::OnViewMessage(movement, nothing current)", [&] { return spIntern->OnViewMessage(1285, 0, 0); }, S_OK},
        {"IView_ZQ::Zoom(0)", [&] { return spZQ->Zoom(0.0); }, E_INVALIDARG},
        {"IView_ZQ::ZoomEx(-1)", [&] { return spZQ->ZoomEx(-1.0, 0, 0, 0); }, E_INVALIDARG},
        {"IView_ZQ::Rotate(zero axis)", [&] { return spZQ->Rotate(1.0, 0, 0, 0); }, E_INVALIDARG},
        {"ILook::GetViewingVolume(3)", [&] { return spLook->GetViewingVolume(3, &dMin, &dMax); }, E_INVALIDARG},
        {"ILook::GetViewingVolume(-1)", [&] { return spLook->GetViewingVolume(-1, &dMin, &dMax); }, E_INVALIDARG},
        {"ILook::GetViewingVolume(null)", [&] { return spLook->GetViewingVolume(0, nullptr, &dMax); },
         DISP_E_PARAMNOTOPTIONAL},
        {"ILook::SetViewingVolume(min above max)", [&] { return spLook->SetViewingVolume(0, 2.0, 1.0); }, E_INVALIDARG},
        {"ILook::SetViewingVolume(7)", [&] { return spLook->SetViewingVolume(7, 0.0, 1.0); }, E_INVALIDARG},
        {"ILookEx::ScreenTo3D(null)", [&] { return spLookEx->ScreenTo3D(0, 0, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"ILookEx::ScreenTo3DEx(null)", [&] { return spLookEx->ScreenTo3DEx(0, 0, 1.0, nullptr); },
         DISP_E_PARAMNOTOPTIONAL},
        {"ILookEx::ProjectToScreen(null)", [&] { return spLookEx->ProjectToScreen(nullptr, &x, &y); },
         DISP_E_PARAMNOTOPTIONAL},
        {"ILookEx::ScreenToEyeFrame(null)", [&] { return spLookEx->ScreenToEyeFrame(0, 0, &dMin, nullptr); },
         DISP_E_PARAMNOTOPTIONAL},
        {"ILook::QueryInterface(null)", [&] { return spLook->QueryInterface(IID_ILook, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IDispatch::Invoke(RequestEvent, two arguments without their array)",
         [&] {
             // Announces two positional arguments but gives a null array, so the array pointer has
             // to be checked before any argument is read, whatever the count says.
             DISPPARAMS params{nullptr, nullptr, 2, 0};
             return c.spDispatch->Invoke(kRequestEvent, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr,
                                         nullptr);
         },
         E_INVALIDARG},
        {"IDispatch::Invoke(put ShowGlobalAxes, by reference to nothing)",
         [&] {
             VARIANT nowhere;
             // Puts the variant into a defined empty state before its type is set by hand; the
             // type and the pointer are then the only parts that matter.
             VariantInit(&nowhere);
             // By reference, the truth value lies behind pboolVal and not in the variant, so the
             // null pointer set next must be noticed before the property is converted. The
             // expected answer is a type mismatch, and bAxes in the state shows that the flag kept
             // its value.
             nowhere.vt = VT_BYREF | VT_BOOL;
             nowhere.pboolVal = nullptr;
             return Put(c.spDispatch, kShowGlobalAxes, nowhere);
         },
         DISP_E_TYPEMISMATCH},
    };
    // Both checks are expectations and not assertions, so one wrong answer does not hide the rows
    // after it, and each failure names its call.
    for (const Row& row : rows) {
        EXPECT_EQ(row.call(), row.hr) << row.pszCall;
        EXPECT_TRUE(Read(c, spModal) == before) << row.pszCall;
    }
    // Compared once after all rows: a call that kept a reference, or released one too many, shows
    // here even if its answer and the view's state were right.
    EXPECT_EQ(c.Count(), nCount);
}

}  // namespace
