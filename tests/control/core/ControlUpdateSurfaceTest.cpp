// UpdateSurface as a host calls it: the control's model update, which in the 3D view updates the model and in the
// 2D view projects it into the view, where the host then finds it as items and in the view's exported picture.
// The picture is compared with a reference PNG made by this control and checked by eye
// (tests/fixtures/control/core/projection.png), with the tolerance of anti-aliased text (the rulers' labels).
#include <gtest/gtest.h>

#include <string>

#include "control/view2d/Derived2DViewCtxt.h"
#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/win/HostPath.h"
#include "siblings/CallRecord.h"
#include "siblings/wqmodel32/Geometry.h"
#include "tests/control/core/ViewTestSupport.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

using namespace controltest;

// The host window's client area, which the view fills and exports.
constexpr int kWidth = 360, kHeight = 260;

// A geometry that is never ready: the model's update fails on it.
class InvalidGeometry : public ZQ::Geometry {
public:
    CString GetGeometryType() const override { return "Invalid"; }
    bool IsValid() override { return false; }
};

bool UpdateSurface(IDispatch* pControl)
{
    VARIANT result;
    EXPECT_EQ(Call(pControl, kUpdateSurface, {}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    return result.boolVal == VARIANT_TRUE;
}

TEST(Control_UpdateSurface, InThe3DViewUpdatesTheModelAndAnswersWhetherItWent)
{
    for (const bool bValid : {true, false}) {
        SCOPED_TRACE(bValid ? "valid model" : "a geometry that is not valid");
        TestControl control;
        ZQ::Model& model = *control.pCtrl->GetModelObject();
        if (!bValid)
            model.AddEntity(new ZQ::ModelEntity("broken", "Invalid"))->SetGeometry(new InvalidGeometry);
        callrecord::Clear();
        EXPECT_EQ(UpdateSurface(control.spDispatch), bValid);
        EXPECT_EQ(model.GetUpdateCount(), 1);
        // The view is stamped by the update when it went, and by UpdateSurface in any case.
        EXPECT_EQ(callrecord::CallsOf("View::UpdateModifiedTime").size(), bValid ? 2u : 1u);
    }
}

TEST(Control_UpdateSurface, InThe2DViewProjectsTheLoadedModelIntoTheViewAndItsPicture)
{
    // A host's window holds the control; the first paint loads the model it names.
    ViewedControl control;
    const std::string model = platform::FromHostPath(std::string(ZQ_SAMPLE_MODELS) + "/gasket.mzq");
    ASSERT_EQ(Put(control.spDispatch, kModelPath, Text(model.c_str())), S_OK);
    ASSERT_TRUE(control.pCtrl->CreateControlWindow(nullptr, CRect(0, 0, kWidth, kHeight)));
    platform::PumpWaitingMessages();
    ASSERT_EQ(control.pCtrl->GetModelObject()->GetEntityCount(), 4);
    ASSERT_EQ(control.spView->SetViewType(eViewType2D), S_OK);
    auto sp2DView = Query<I2DView_WQ>(control.spView, IID_I2DView_WQ);
    ASSERT_TRUE(sp2DView);
    auto spItems = Query<IArray2>(sp2DView, IID_IArray2);
    ASSERT_TRUE(spItems);
    int nItems = -1;
    ASSERT_EQ(spItems->GetCount(&nItems), S_OK);
    EXPECT_EQ(nItems, 0);

    EXPECT_TRUE(UpdateSurface(control.spDispatch));

    // The outline and the three holes, each by its profile of segments and arcs.
    ASSERT_EQ(spItems->GetCount(&nItems), S_OK);
    ASSERT_EQ(nItems, 4);
    ZQ::Model2D& items = control.pCtrl->Get2DViewCtxt()->GetItems();
    for (POSITION pos = items.GetHeadPosition(); pos;)
        EXPECT_NE(dynamic_cast<ZQ::SceneItem2DNetwork*>(items.GetNextItem(pos)), nullptr);
    ZQ::RangeR12D box;
    items.GetBoundingRectangle(box);
    // The gasket's rounded rectangle, 10 by 6, in the view's default frame (the model's own axes).
    EXPECT_NEAR(box[0].GetMin(), 0.0, 1e-12);
    EXPECT_NEAR(box[0].GetMax(), 10.0, 1e-12);
    EXPECT_NEAR(box[1].GetMin(), 0.0, 1e-12);
    EXPECT_NEAR(box[1].GetMax(), 6.0, 1e-12);

    // The picture the host saves: the outline and the holes within the rulers. Angle labels would only crowd it.
    CComPtr<IWQContext> spContext;
    ASSERT_EQ(sp2DView->GetContext(spContext.Receive()), S_OK);
    ASSERT_EQ(spContext->SetBoolParam(e2DBoolParamShowAngles, VARIANT_FALSE), S_OK);
    gditest::TempFolder folder;
    VARIANT result;
    ASSERT_EQ(Call(control.spDispatch, kSaveAs, {Text(folder.System("view.png").GetString())}, &result), S_OK);
    ASSERT_EQ(result.boolVal, VARIANT_TRUE);
    gditest::ExpectMatchesReference(folder.Host("view.png"), "control/core/projection.png", gditest::kAntiAliased);
}

}  // namespace
