// The 2D view's numbered parameters (IWQContext, IWQContext2) and its fonts.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry2d/scene/SceneItem2DText.h"
#include "platform/com/BSTR.h"
#include "platform/com/Variant.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/control/view2d/View2DTestSupport.h"

namespace ZQ {
namespace {

using view2dtest::NewView;
using view2dtest::Query;

// Sets a view's parameters by number and checks them three ways: by reading them back, by looking
// at the view's rulers, caption and items, and by the last message in the global theState. Each
// test builds a fresh view and reaches its parameter interfaces by querying the view object
// itself. A return code is not enough to judge a call, because several unknown ids give S_OK and
// only leave a message. The message list outlives a call, so some checks clear it first to be sure
// the text comes from the call under test.
CComPtr<IWQContext> ContextOf(Derived2DViewCtxt& view)
{
    CComPtr<IWQContext> sp;
    Query<I2DView_WQ>(&view, IID_I2DView_WQ)->GetContext(sp.Receive());
    return sp;
}

// Gives the newest message, or an empty string when there is none, so "no message" can be compared
// like any other text. Reading does not remove the message.
std::string LastError()
{
    return theState.GetErrors().empty() ? std::string() : std::string(theState.GetErrors().back().GetString());
}

// The rows run in order on one view, so a refused value reads back as what was there before:
// geometry type 2 is refused and still reads the 1 stored by the first row. Nothing clears the
// messages between rows, so a row expecting none after a refused one also requires SetIntParam to
// drop older messages.
TEST(View2D_Params, IntegersAreCheckedStoredAndReported)
{
    auto spView = NewView();
    auto spContext = ContextOf(*spView);
    const struct {
        int id, value;
        HRESULT hr;
        const char* message;  // null: none
        int readBack;
    } kCases[] = {
        {e2DIntParamGeomType, 1, S_OK, nullptr, 1},
        {e2DIntParamGeomType, 2, DISP_E_PARAMNOTOPTIONAL, "Valid values for geom type are enumerated in E2DViewGeometryType", 1},
        {e2DIntParamLineWidth, 0, DISP_E_PARAMNOTOPTIONAL, "Line width must be greater than 0", 1},
        {e2DIntParamDimentionLineWidth, 3, S_OK, nullptr, 3},
        {e2DIntParamLineWidthAll, 2, S_OK, nullptr, 2},
        {e2DIntParamDimensionTextToLinePixelsHor, -1, DISP_E_PARAMNOTOPTIONAL, "Text to line distance must not be negative", -1},
        {e2DIntParamDimensionTextToLinePixelsVert, 4, S_OK, nullptr, 4},
        {e2DIntParamBreakLineWidth, 0, DISP_E_PARAMNOTOPTIONAL, "Break line width must be greater than 0", 1},
        {e2DIntParamBreakLineStyle, 260, S_OK, nullptr, 4},  // kept to its low byte
        {e2DIntParamNewItemLineStyle, 5, DISP_E_PARAMNOTOPTIONAL, "New item line style must be in 0 to 4 range", 0},
        {e2DIntParamDimensionLineStyle, 4, S_OK, nullptr, 4},
        {e2DIntParamUserData, -77, S_OK, nullptr, -77},
        {20, 1, S_OK, "Unknown integer parameter", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(spContext->SetIntParam(c.id, c.value), c.hr);
        EXPECT_EQ(LastError(), c.message ? c.message : "");
        // Only ids below the count are read back; the unknown id 20 is checked by its code and
        // message alone.
        if (c.id < e2DIntParamCount) {
            // A value no row expects, so a getter that returns S_OK without writing is noticed.
            int v = 12345;
            ASSERT_EQ(spContext->GetIntParam(c.id, &v), S_OK);
            EXPECT_EQ(v, c.readBack);
        }
    }
}

TEST(View2D_Params, DoublesBooleansAndCounts)
{
    auto spView = NewView();
    auto spContext = ContextOf(*spView);
    double d = 0;
    ASSERT_EQ(spContext->GetDoubleParam(e2DDoubleParamBreak, &d), S_OK);
    EXPECT_NEAR(d, 0.2, 1e-12);
    // The parameter and the ruler threshold use different scales: setting 2.0 leaves 7.0 in the
    // rulers and reads back as 1.0, not 2.0.
    ASSERT_EQ(spContext->SetDoubleParam(e2DDoubleParamBreak, 2.0), S_OK);
    EXPECT_DOUBLE_EQ(spView->GetRulers().m_dBreakThreshold, 7.0);
    spContext->GetDoubleParam(e2DDoubleParamBreak, &d);
    EXPECT_DOUBLE_EQ(d, 1.0);
    // Without this, an older message could be taken for the one SetDoubleParam leaves; the S_OK it
    // returns does not show that the id was unknown.
    theState.ClearMessages();
    EXPECT_EQ(spContext->SetDoubleParam(e2DDoubleParamScale, 1), S_OK);
    EXPECT_EQ(LastError(), "Unknown Double parameter");
    ASSERT_EQ(spContext->GetDoubleParam(e2DDoubleMaxAngleEdgeCurve, &d), S_OK);
    EXPECT_DOUBLE_EQ(d, 2.565634000431662);

    VARIANT_BOOL b = 0;
    ASSERT_EQ(spContext->GetBoolParam(e2DBoolParamShowRulersOrGrid, &b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
    // 7 is neither VARIANT_TRUE nor VARIANT_FALSE; any such non-zero value has to switch the sides
    // on.
    ASSERT_EQ(spContext->SetBoolParam(e2DBoolParamRulersAllSides, 7), S_OK);
    EXPECT_TRUE(spView->GetRulers().Side(3).m_bEnabled);
    // 19 is the first id past the 19 booleans counted below. Unlike the integer and double
    // setters, this one reports an unknown id as a failure code.
    EXPECT_EQ(spContext->SetBoolParam(19, 1), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(LastError(), "Unknown Boolean parameter");

    // The NULL type asks for the total over all types: 10 + 12 + 19 + 8 + 7 + 0 = 56. A new
    // parameter therefore changes two rows, its own type's and this total. An invalid type counts
    // 0 and is no error.
    const struct {
        EWQType type;
        int count;
    } kCounts[] = {{eWQTypeNULL, 56}, {eWQTypeDouble, 10}, {eWQTypeLong, 12}, {eWQTypeBool, 19},
                   {eWQTypeIUnknown, 8}, {eWQTypeColor, 7}, {eWQTypeString, 0}, {static_cast<EWQType>(-1), 0}};
    for (const auto& c : kCounts) {
        int n = -1;
        ASSERT_EQ(spContext->GetParamCount(c.type, &n), S_OK);
        EXPECT_EQ(n, c.count) << c.type;
    }
    BSTR s = nullptr;
    EXPECT_EQ(spContext->GetStringParam(0, &s), E_NOTIMPL);
}

TEST(View2D_Params, ColoursAreClampedAndReadBackAsFractions)
{
    auto spView = NewView();
    auto spColors = Query<IWQContext2>(&*spView, IID_IWQContext2);
    float r = -1, g = -1, b = -1;
    ASSERT_EQ(spColors->GetColorParam(6, &r, &g, &b, nullptr), S_OK);  // the freehand stroke
    EXPECT_FLOAT_EQ(g, 125 / 255.0f);
    // With seven colours the valid ids are 0 to 6, so 7 and -1 test both ends.
    EXPECT_EQ(spColors->GetColorParam(7, &r, &g, &b, nullptr), DISP_E_BADINDEX);
    EXPECT_EQ(spColors->SetColorParam(-1, 0, 0, 0, 0), DISP_E_BADINDEX);
    // Out-of-range components stay at the nearest end instead of wrapping round a byte; NaN is 0.
    ASSERT_EQ(spColors->SetColorParam(e2DColorParamRulerLines, 1.5f, -2.0f, std::nanf(""), 1), S_OK);
    EXPECT_EQ(spView->GetRulers().m_rgbRulerLine[0], 255);
    EXPECT_EQ(spView->GetRulers().m_rgbRulerLine[1], 0);
    EXPECT_EQ(spView->GetRulers().m_rgbRulerLine[2], 0);
    ASSERT_EQ(spColors->GetColorParam(e2DColorParamRulerLines, nullptr, &g, nullptr, nullptr), S_OK);
    EXPECT_EQ(g, 0.0f);

    // With apply-to-all, the default item colour goes to every network item.
    auto* pNet = view2dtest::AddPolygon(*spView, {{0, 0}, {1, 0}, {1, 1}});
    // The polygon already exists and the flag is set before the colour, so SetColorParam has an
    // item to recolour; green 1 becomes byte 255.
    ASSERT_EQ(ContextOf(*spView)->SetBoolParam(e2DBoolParamApplyToAll, VARIANT_TRUE), S_OK);
    ASSERT_EQ(spColors->SetColorParam(e2DColorParamDefaultItems, 0, 1, 0, 1), S_OK);
    EXPECT_EQ(pNet->GetColor()[1], 255);
}

TEST(View2D_Params, InterfaceParametersAndFonts)
{
    auto spView = NewView();
    auto spContext = ContextOf(*spView);
    EXPECT_EQ(spContext->GetParam(e2DIUnknownParamDrawingBounds, nullptr), S_OK);
    for (int id = 0; id < e2DIUnknownParamCount; ++id) {
        SCOPED_TRACE(id);
        VARIANT v;
        VariantInit(&v);
        ASSERT_EQ(spContext->GetParam(id, &v), S_OK);
        EXPECT_EQ(v.vt, VT_UNKNOWN);
        EXPECT_NE(v.punkVal, nullptr);
        // Releases the interface reference held in the variant, which would otherwise leak on each
        // pass.
        VariantClear(&v);
    }
    theState.ClearMessages();
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(spContext->GetParam(8, &v), S_OK);
    EXPECT_EQ(LastError(), "Unknown parameter id");
    EXPECT_EQ(spContext->SetParam(0, &v), E_NOTIMPL);

    // The break range is live: setting it changes the rulers.
    ASSERT_EQ(spContext->GetParam(e2DIUnknownParamBreakRange, &v), S_OK);
    // The query takes its own reference before the variant is cleared; after VariantClear, punkVal
    // must not be used.
    auto spBreak = Query<IRange>(v.punkVal, IID_IRange);
    VariantClear(&v);
    ASSERT_EQ(spBreak->Set(5, 9), S_OK);
    EXPECT_EQ(spView->GetRulers().m_breakReal.GetMax(), 9);

    // The children font: sizes of every item in tenths; reading needs a text child of the first item.
    auto spFont = Query<IQVFont>(&*spView, IID_IQVFont);
    int nSize = 0;
    // The view has no items yet, so there is no text to read a size from. A null pointer, by
    // contrast, gives S_OK even in this state.
    EXPECT_EQ(spFont->GetSize(&nSize), HRESULT_FROM_WIN32(5023));
    EXPECT_EQ(spFont->GetSize(nullptr), S_OK);
    ASSERT_EQ(spFont->SetSize(14), S_OK);
    ASSERT_TRUE(spView->GetRC2D().GetAnnotationFont(false));
    EXPECT_EQ(spView->GetRC2D().GetAnnotationFont(false)->GetSize(), 140);
    EXPECT_EQ(spFont->SetFaceName(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spFont->GetColor(nullptr, nullptr, nullptr), E_NOTIMPL);

    // The side-annotation font exists once the caption does.
    ASSERT_EQ(spContext->GetParam(e2DIUnknownParamSideAnnotationFont, &v), S_OK);
    auto spSide = Query<IQVFont>(v.punkVal, IID_IQVFont);
    VariantClear(&v);
    ASSERT_EQ(spSide->SetSize(30), S_OK);
    EXPECT_EQ(spView->GetCaption()->GetFont().GetSize(), 300);
    char face[] = "Serif";
    ASSERT_EQ(spSide->SetFaceName(face), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(spSide->GetFaceName(&name), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(name), "Serif");
    // The name returned by GetFaceName belongs to the caller, who has to free it.
    SysFreeString(name);
}

}  // namespace
}  // namespace ZQ
