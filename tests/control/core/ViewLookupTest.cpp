// The control's central interface lookup, reached from the view part a host receives from GetView.
#include <gtest/gtest.h>

#include "control/core/ViewPrivateInterfaces.h"
#include "control/print/PrintMgrComp.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/Guid.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "tests/control/core/ViewTestSupport.h"

using namespace controltest;

namespace {

TEST(View_Lookup, GetViewAnswersTheViewPartOnTheControlsCount)
{
    ViewedControl c;
    ASSERT_TRUE(c.spView);
    EXPECT_EQ(c.spView.p, c.pCtrl->GetViewPart());
    // The view's reference is on the control's count.
    const ULONG nBefore = c.Count();
    c.spView.Release();
    EXPECT_EQ(c.Count(), nBefore - 1);
}

TEST(View_Lookup, TwoDViewAnsweredOnlyInTheTwoDView)
{
    ViewedControl c;
    void* pv = reinterpret_cast<void*>(1);
    EXPECT_EQ(c.spView->QueryInterface(IID_I2DView_WQ, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(c.pCtrl->Get2DViewCtxt(), nullptr);

    ASSERT_EQ(c.spView->SetViewType(eViewType2D), S_OK);
    auto sp2D = Query<I2DView_WQ>(c.spView, IID_I2DView_WQ);
    ASSERT_TRUE(sp2D);
    ASSERT_NE(c.pCtrl->Get2DViewCtxt(), nullptr);
    EXPECT_EQ(Query<I2DView_WQ>(c.spView, IID_I2DView_WQ).p, sp2D.p);
}

TEST(View_Lookup, PrintManagerMadeOnceAndCutLooseWithTheControl)
{
    CComPtr<IPrint_WQ> spPrint;
    {
        ViewedControl c;
        EXPECT_EQ(c.pCtrl->GetPrintManager(), nullptr);
        spPrint = Query<IPrint_WQ>(c.spView, IID_IPrint_WQ);
        ASSERT_TRUE(spPrint);
        ZQ::PrintMgrComp* pMgr = c.pCtrl->GetPrintManager();
        ASSERT_NE(pMgr, nullptr);
        EXPECT_EQ(pMgr->GetControl(), static_cast<ZQ::PrintOwner*>(c.pCtrl));
        EXPECT_EQ(Query<IPrint_WQ>(c.spView, IID_IPrint_WQ).p, spPrint.p);
        EXPECT_EQ(c.pCtrl->GetPrintManager(), pMgr);
    }
    // The host still holds the manager; it no longer reaches the control that is gone.
    PrintContext_WQ options{};
    EXPECT_EQ(spPrint->GetDefaults(&options), S_OK);
    EXPECT_EQ(spPrint->PrintView(eOrientAuto), E_UNEXPECTED);
}

TEST(View_Lookup, ViewPointMadeOnceAndKeptByTheHostPastTheControl)
{
    CComPtr<IViewPoint> spViewPoint;
    {
        ViewedControl c;
        spViewPoint = Query<IViewPoint>(c.spView, IID_IViewPoint);
        ASSERT_TRUE(spViewPoint);
        EXPECT_EQ(Query<IViewPoint>(c.spView, IID_IViewPoint).p, spViewPoint.p);
        // Its references are its own, not the control's.
        const ULONG nCount = c.Count();
        spViewPoint->AddRef();
        EXPECT_EQ(c.Count(), nCount);
        spViewPoint->Release();
    }
    // The control is gone; the host's view point is still whole.
    EXPECT_EQ(spViewPoint->AddRef(), 2u);
    EXPECT_EQ(spViewPoint->Release(), 1u);
    auto spSame = Query<IViewPoint>(spViewPoint, IID_IViewPoint);
    EXPECT_EQ(spSame.p, spViewPoint.p);
    EXPECT_EQ(Query<IUnknown>(spViewPoint, IID_IUnknown).p, Query<IUnknown>(spSame, IID_IUnknown).p);
}

TEST(View_Lookup, ObjectPtrIsTheControlWithoutAReference)
{
    ViewedControl c;
    const ULONG nBefore = c.Count();
    void* pv = nullptr;
    ASSERT_EQ(c.spView->QueryInterface(ZQ::IID_ObjectPtr, &pv), S_OK);
    EXPECT_EQ(pv, static_cast<CObject*>(c.pCtrl));
    EXPECT_EQ(c.Count(), nBefore);
}

TEST(View_Lookup, ParameterContextsAnsweredByTheEmbeddedContext)
{
    ViewedControl c;
    auto spContext = Query<IWQContext>(c.spView, IID_IWQContext);
    auto spContext2 = Query<IWQContext2>(c.spView, IID_IWQContext2);
    ASSERT_TRUE(spContext);
    ASSERT_TRUE(spContext2);
    int nCount = 0;
    EXPECT_EQ(spContext->GetParamCount(eWQTypeNULL, &nCount), S_OK);
    // The string parameters count too (3), which the earlier count of 40 left out.
    EXPECT_EQ(nCount, 43);
    // The context's references are the control's.
    const ULONG nBefore = c.Count();
    spContext->AddRef();
    EXPECT_EQ(c.Count(), nBefore + 1);
    spContext->Release();
}

// What each part answers, from every part the control hands out (its view parts, its model parts, the
// framework's and the host base's): one identity, every part reachable from every other (once the control has
// drawn: IView2 answers nothing else before), each part the same whichever way it was reached, references
// balanced.
TEST(View_Lookup, QueryInterfaceIsSymmetricAndTransitiveWithOneIdentity)
{
    ViewedControl c;
    c.Initialise();
    const IID* const ids[] = {&IID_IView,          &IID_IView2,          &IID_IViewModal,
                              &IID_IVirtualView,   &IID_IView_ZQ,        &ZQ::IID_IViewIntern,
                              &ZQ::IID_IViewAdaptorPriv_WQ, &IID_IModel, &ZQ::IID_INotify,
                              &IID_IArray,         &IID_IArray2,         &IID_IViewPointArray,
                              &IID_IPropertyArray, &IID_IDualMode_WQ,    &IID_IDispatch,
                              &IID_IConnectionPointContainer, &IID_IPersistPropertyBag};
    const auto identity = Query<IUnknown>(c.spView, IID_IUnknown);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity.p, Query<IUnknown>(c.spDispatch, IID_IUnknown).p);
    const ULONG nBefore = c.Count();
    for (const IID* pFrom : ids) {
        SCOPED_TRACE(platform::GUIDToString(*pFrom));
        auto spFrom = Query<IUnknown>(c.spView, *pFrom);
        ASSERT_TRUE(spFrom);
        EXPECT_EQ(Query<IUnknown>(spFrom, IID_IUnknown).p, identity.p);
        EXPECT_EQ(Query<IUnknown>(identity, *pFrom).p, spFrom.p);
        for (const IID* pTo : ids) {
            auto spTo = Query<IUnknown>(spFrom, *pTo);
            ASSERT_TRUE(spTo) << platform::GUIDToString(*pTo);
            // The same part whichever way it was reached.
            EXPECT_EQ(spTo.p, Query<IUnknown>(c.spView, *pTo).p) << platform::GUIDToString(*pTo);
        }
    }
    EXPECT_EQ(c.Count(), nBefore);
}

TEST(View_Lookup, InterfaceMapAnswersTheThreeViewParts)
{
    ViewedControl c;
    EXPECT_EQ(Query<IView>(c.spDispatch, IID_IView).p, c.spView.p);
    EXPECT_TRUE(Query<IView2>(c.spDispatch, IID_IView2));
    EXPECT_TRUE(Query<IViewModal>(c.spDispatch, IID_IViewModal));
    EXPECT_EQ(Query<IView_ZQ>(c.spDispatch, IID_IView_ZQ).p, Query<IView_ZQ>(c.spView, IID_IView_ZQ).p);
}

// Before the first draw IView2 answers the control's identity and nothing else.
TEST(View_Lookup, ViewTwoAnswersOnlyTheIdentityBeforeTheFirstDraw)
{
    ViewedControl c;
    auto spView2 = Query<IView2>(c.spView, IID_IView2);
    ASSERT_TRUE(spView2);
    const ULONG nBefore = c.Count();
    EXPECT_EQ(Query<IUnknown>(spView2, IID_IUnknown).p, Query<IUnknown>(c.spDispatch, IID_IUnknown).p);
    EXPECT_EQ(c.Count(), nBefore);
    void* pv = reinterpret_cast<void*>(1);
    EXPECT_EQ(spView2->QueryInterface(IID_IView, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(spView2->QueryInterface(IID_IUnknown, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

// The host base's dual-mode face, the context menu's first sub-menu and the module's global-API object.
TEST(View_Lookup, DualModeMenuAndGlobalApiAnswered)
{
    ViewedControl c;
    const ULONG nBefore = c.Count();
    {
        auto spDual = Query<IDualMode_WQ>(c.spView, IID_IDualMode_WQ);
        ASSERT_TRUE(spDual);
        EXPECT_EQ(c.Count(), nBefore + 1);
        EXPECT_EQ(Query<IUnknown>(spDual, IID_IUnknown).p, Query<IUnknown>(c.spView, IID_IUnknown).p);
        EXPECT_EQ(Query<IView>(spDual, IID_IView).p, c.spView.p);
    }
    EXPECT_EQ(c.Count(), nBefore);

    auto spMenu = Query<IMenu_WQ>(c.spView, IID_IMenu_WQ);
    ASSERT_TRUE(spMenu);
    ASSERT_NE(c.pCtrl->GetMenuObject(), nullptr);
    EXPECT_EQ(Query<IMenu_WQ>(c.spView, IID_IMenu_WQ).p, spMenu.p);
    // Off through the parameter context: no menu is handed out.
    auto spContext = Query<IWQContext>(c.spView, IID_IWQContext);
    ASSERT_EQ(spContext->SetBoolParam(e3DBoolParamContextMenu, VARIANT_FALSE), S_OK);
    void* pv = reinterpret_cast<void*>(1);
    EXPECT_EQ(c.spView->QueryInterface(IID_IMenu_WQ, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);

    auto spApi = Query<IGlobalAPI_WQ>(c.spView, IID_IGlobalAPI_WQ);
    ASSERT_TRUE(spApi);
    EXPECT_EQ(Query<IGlobalAPI_WQ>(c.spView, IID_IGlobalAPI_WQ).p, spApi.p);
}

TEST(View_Lookup, NullOutPointerAndUnknownIds)
{
    ViewedControl c;
    EXPECT_EQ(c.spView->QueryInterface(IID_IView, nullptr), DISP_E_PARAMNOTOPTIONAL);
    void* pv = reinterpret_cast<void*>(1);
    EXPECT_EQ(c.spView->QueryInterface(IID_ITexture, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    // The model library's own interfaces come from the model.
    EXPECT_TRUE(Query<IModel_ZQ>(c.spView, IID_IModel_ZQ));
}

}  // namespace
