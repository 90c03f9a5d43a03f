/*
 * Drives the control as a container would, through its dispatch interface and connection point,
 * and compares the results with the control object's own state. The property and redraw tests send
 * values or method calls by dispatch id, then look at the control or at the events a sink
 * received. The identity test calls the framework overrides directly and repeats the page query
 * through COM. Each test makes its own control, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "control/core/SolvixApp.h"
#include "control/typelib/SolvixLib.h"
#include "platform/com/TaskMemory.h"
#include "tests/control/core/ControlTestSupport.h"
#include "tests/control/core/EventSink.h"

namespace {

using namespace controltest;
using ZQ::QVGLCtrl;

TEST(Control_Dispatch, PropertiesAreSetAndReadByDispatchIdWithTheirEffects)
{
    TestControl control;
    QVGLCtrl& ctrl = *control.pCtrl;
    // Creating the control may already have invalidated it, so only growth from this count proves
    // the effect of the property.
    const int nBefore = ctrl.GetInvalidationCount();

    ASSERT_EQ(Put(control.spDispatch, kQVBackColor, Long(0x123456)), S_OK);
    EXPECT_EQ(ctrl.GrGateway()->GetBackgroundColor(), 0x123456u);
    EXPECT_TRUE(ctrl.IsModified());
    EXPECT_GT(ctrl.GetInvalidationCount(), nBefore);
    VARIANT v = Get(control.spDispatch, kQVBackColor);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 0x123456);

    ASSERT_EQ(Put(control.spDispatch, kRenderSolid, Bool(false)), S_OK);
    EXPECT_EQ(ctrl.GetRenderMode(), 0);
    ASSERT_EQ(Put(control.spDispatch, kEmbeddedModel, Bool(true)), S_OK);
    EXPECT_TRUE(ctrl.m_bEmbeddedModel);

    // A model path that names no model file leaves the model as it was.
    SetModelContent(*ctrl.GetModelObject(), "kept");
    ASSERT_EQ(Put(control.spDispatch, kModelPath, Text("C:\\nowhere\\none.mzq")), S_OK);
    EXPECT_EQ(GetText(control.spDispatch, kModelPath), "C:\\nowhere\\none.mzq");
    EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), "kept");

    // An unknown id and a value that cannot be converted fail with different codes; the second id
    // exists, only its text is no Boolean.
    EXPECT_EQ(Put(control.spDispatch, 99, Long(1)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Put(control.spDispatch, kShowGlobalAxes, Text("not a flag")), DISP_E_TYPEMISMATCH);
}

TEST(Control_Dispatch, RedrawFiresClientDrawOnlyWhileRequested)
{
    TestControl control;
    CComPtr<IConnectionPointContainer> spContainer;
    ASSERT_EQ(control.spDispatch->QueryInterface(IID_IConnectionPointContainer,
                                                 reinterpret_cast<void**>(spContainer.Receive())),
              S_OK);
    CComPtr<IConnectionPoint> spPoint;
    ASSERT_EQ(spContainer->FindConnectionPoint(DIID__DSolvixEvents, spPoint.Receive()), S_OK);
    EventSink sink;
    DWORD dwCookie = 0;
    ASSERT_EQ(spPoint->Advise(&sink, &dwCookie), S_OK);
    VARIANT result;
    // The sink's list is not cleared between calls. The single event expected at the end therefore
    // also shows that neither this update nor the request itself fired one.
    Call(control.spDispatch, kUpdateView, {}, &result);
    EXPECT_TRUE(sink.events.empty());
    Call(control.spDispatch, kRequestClientDraw, {Bool(true)}, &result);
    Call(control.spDispatch, kUpdateView, {}, &result);
    EXPECT_EQ(sink.events, std::vector<DISPID>{kEventClientDraw});
    // The sink is destroyed before the connection point and the control, being declared later, so
    // it must be disconnected here.
    spPoint->Unadvise(dwCookie);
}

TEST(Control_Framework, OverridesAnswerTheControlsIdentity)
{
    TestControl control;
    ZQ::SolvixCtrl& ctrl = *control.pCtrl;
    CLSID clsid{};
    ASSERT_EQ(ctrl.GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Solvix);
    EXPECT_EQ(ctrl.GetMiscStatus(), 0x20191u);
    EXPECT_EQ(ctrl.GetUserTypeNameID(), 2u);
    ULONG cPages = 0;
    // This array stays with the control and is not freed here, unlike the one GetPages returns.
    const CLSID* pPages = ctrl.GetPropPageIDs(cPages);
    ASSERT_EQ(cPages, 2u);
    EXPECT_EQ(platform::GUIDToString(pPages[0]), "{A6BA1ACE-E431-4400-9562-F6563E8B8071}");
    EXPECT_EQ(platform::GUIDToString(pPages[1]), "{7ADF34BD-8B02-41D8-A52C-7EBA3A0E7FE1}");
    // A container learns the same pages through ISpecifyPropertyPages.
    CComPtr<ISpecifyPropertyPages> spPages;
    ASSERT_EQ(control.spDispatch->QueryInterface(IID_ISpecifyPropertyPages,
                                                 reinterpret_cast<void**>(spPages.Receive())),
              S_OK);
    CAUUID pages{0, nullptr};
    ASSERT_EQ(spPages->GetPages(&pages), S_OK);
    // The comparison below reads two elements, so the count has to be certain first.
    ASSERT_EQ(pages.cElems, 2u);
    EXPECT_TRUE(std::equal(pPages, pPages + 2, pages.pElems));
    // By COM convention the caller of GetPages frees the array with the task allocator.
    CoTaskMemFree(pages.pElems);
    int cx = 0, cy = 0;
    ctrl.GetControlSize(&cx, &cy);
    EXPECT_EQ(cx, 300);
    EXPECT_EQ(cy, 250);
    EXPECT_EQ(ctrl.GrGateway()->GetBackgroundColor(), RGB(198, 249, 255));
    EXPECT_EQ(ctrl.GetControlModule(), &ZQ::theApp);
}

}  // namespace
