// The control's parameter context as the control hands it out (IView → IWQContext, IWQContext2): the ids that
// live in the control, their defaults, get after set and refused values, and the display colour that a new 2D
// view context takes.
#include <gtest/gtest.h>

#include <cmath>

#include "control/view2d/Derived2DViewCtxt.h"
#include "platform/com/Variant.h"
#include "tests/control/core/ViewTestSupport.h"
#include "tests/control/core/params/ParamTestSupport.h"

using namespace controltest;

namespace {

struct ControlContext : ViewedControl {
    CComPtr<IWQContext> sp = Query<IWQContext>(spView, IID_IWQContext);
    CComPtr<IWQContext2> sp2 = Query<IWQContext2>(spView, IID_IWQContext2);
};

TEST(Control_Params, BooleansThatLiveInTheControl)
{
    ControlContext c;
    ASSERT_TRUE(c.sp);
    struct Row {
        int id;
        VARIANT_BOOL bDefault;
        VARIANT_BOOL bSet;
        VARIANT_BOOL bAfter;  // what a get reads after the set
    };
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
        VARIANT_BOOL b = 1;
        ASSERT_EQ(c.sp->GetBoolParam(row.id, &b), S_OK) << row.id;
        EXPECT_EQ(b, row.bDefault) << row.id;
        ASSERT_EQ(c.sp->SetBoolParam(row.id, row.bSet), S_OK) << row.id;
        ASSERT_EQ(c.sp->GetBoolParam(row.id, &b), S_OK) << row.id;
        EXPECT_EQ(b, row.bAfter) << row.id;
    }
    // The switches are the control's own.
    EXPECT_FALSE(c.pCtrl->IsContextMenuEnabled());
    EXPECT_TRUE(c.pCtrl->IsSelectionNoticesEnabled());
}

TEST(Control_Params, RefusedAndUnknownIds)
{
    ControlContext c;
    EXPECT_EQ(c.sp->SetIntParam(e3DIntParamBackgroundType, 2), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(ZQ::paramtest::LastError(), "Valid values for background type are: 0 - Flat, 1 - Gradient");
    EXPECT_EQ(c.sp->SetDoubleParam(e3DDoubleParamDeviationFactor, 0.0005), DISP_E_PARAMNOTOPTIONAL);
    VARIANT_BOOL b = 0;
    EXPECT_EQ(c.sp->GetBoolParam(e3DBoolParamPrecisePointPicking, &b), S_OK);
    EXPECT_EQ(ZQ::paramtest::LastError(), "Unknown Boolean parameter");
    float r = 0;
    EXPECT_EQ(c.sp2->GetColorParam(5, &r, nullptr, nullptr, nullptr), DISP_E_BADINDEX);
    EXPECT_EQ(c.sp->SetParam(0, nullptr), 120);
    void* pv = nullptr;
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
    VariantClear(&v);
    ASSERT_TRUE(spSub);
    int n = 0;
    ASSERT_EQ(spSub->GetParamCount(eWQTypeBool, &n), S_OK);
    EXPECT_EQ(n, 4);
    const ULONG nBefore = c.Count();
    spSub->AddRef();
    EXPECT_EQ(c.Count(), nBefore + 1);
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

    ASSERT_EQ(c.sp2->SetColorParam(0, 0.0f, 1.0f, 0.2f, 1.0f), S_OK);
    ASSERT_EQ(c.spView->SetViewType(eViewType2D), S_OK);
    ZQ::Derived2DViewCtxt* p2D = c.pCtrl->Get2DViewCtxt();
    ASSERT_NE(p2D, nullptr);
    const BYTE* stroke = p2D->GetRC2D().m_rgbStroke;
    EXPECT_EQ(stroke[0], 0);
    EXPECT_EQ(stroke[1], 255);
    EXPECT_EQ(stroke[2], 51);

    // With a 2D view, colour 0 is the view's colour 0 too.
    ASSERT_EQ(c.sp2->SetColorParam(0, 1.0f, 0.0f, 0.0f, 1.0f), S_OK);
    auto sp2DColors = Query<IWQContext2>(Query<I2DView_WQ>(c.spView, IID_I2DView_WQ), IID_IWQContext2);
    ASSERT_TRUE(sp2DColors);
    float view[3] = {-1, -1, -1};
    ASSERT_EQ(sp2DColors->GetColorParam(0, &view[0], &view[1], &view[2], nullptr), S_OK);
    ASSERT_EQ(c.sp2->GetColorParam(0, &rgb[0], &rgb[1], &rgb[2], nullptr), S_OK);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(rgb[i], view[i]) << i;
    EXPECT_FLOAT_EQ(view[0], 1.0f);
    EXPECT_FLOAT_EQ(view[1], 0.0f);
}

}  // namespace
