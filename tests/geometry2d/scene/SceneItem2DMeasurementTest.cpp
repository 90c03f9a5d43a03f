// The measurement item: its text from the points and the library's measurement settings, placing the text,
// the dimension drawn on the recording context, the device box the mouse hits, and IMeasurement_WQ.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/typelib/SolvixLib.h"
#include "geometry2d/module/PleximState.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "platform/gdi/CRecordingDC.h"
#include "siblings/wqcore32/QVString.h"
#include "tests/geometry2d/scene/SceneTestSupport.h"
#include "tests/support/ComChecks.h"

namespace ZQ {
namespace {

using comtest::Held;
using comtest::Query;
using scenetest::DrawingCalls;
using scenetest::MakeContext;
using Calls = std::vector<std::string>;

// The library state's measurement settings back as they were after each test.
class MeasurementTest : public testing::Test {
protected:
    // gtest builds a new fixture for each test and destroys it even when an ASSERT ends the body
    // early, so a changed setting can't leak. Left in place, the two decimals and "mm" of one text
    // case would turn a later test's "5.0000" into "5.00 mm".
    ~MeasurementTest() override
    {
        theStatePlexim.m_nDigits = m_nDigits;
        theStatePlexim.m_sUnits = m_sUnits;
    }

    // A distance item from p to q, or a point item at p.
    static void Set(SceneItem2DMeasurement& item, Point2D p, const Point2D* q) { Set(item, p, q, !q); }
    // The mode is given apart from the point count so that a case can put a single point into
    // distance mode. The count is set first, then the points it makes room for.
    static void Set(SceneItem2DMeasurement& item, Point2D p, const Point2D* q, bool bPointMode)
    {
        item.SetMode(bPointMode ? SceneItem2DMeasurement::eModePoint : SceneItem2DMeasurement::eModeDistance);
        item.SetPointCount(q ? 2 : 1);
        item.SetPoint(0, p.m_x, p.m_y);
        if (q)
            item.SetPoint(1, q->m_x, q->m_y);
    }

    // Members are built in this order and destroyed in reverse, so the context never outlives the
    // recording DC whose address it is given.
    CRecordingDC m_dc;
    RC2D m_rc = MakeContext(&m_dc);

private:
    // These initialisers run while the fixture is constructed, before a test body can change the
    // state, so they hold the values the destructor puts back.
    BYTE m_nDigits = theStatePlexim.m_nDigits;
    CString m_sUnits = theStatePlexim.m_sUnits;
};

// One layout: the settings, the points and the mode that go in, and the text expected out.
struct TextCase {
    const char* pszName;
    int nDigits;
    const char* pszUnits;
    Point2D p;
    // False passes a null second point to Set, and q is then ignored.
    bool bTwoPoints;
    Point2D q;
    bool bPointMode;
    const char* pszText;
};

class Measurement_Text : public MeasurementTest, public testing::WithParamInterface<TextCase> {};

TEST_P(Measurement_Text, LayoutFormatsTheText)
{
    const TextCase& c = GetParam();
    theStatePlexim.m_nDigits = static_cast<BYTE>(c.nDigits);
    theStatePlexim.m_sUnits = c.pszUnits;
    SceneItem2DMeasurement item;
    Set(item, c.p, c.bTwoPoints ? &c.q : nullptr, c.bPointMode);
    // Lays the item out without drawing it. The layout counts as done even in the cases whose text
    // stays empty.
    item.InitMeasurement(&m_rc);
    EXPECT_TRUE(item.IsLaidOut());
    EXPECT_EQ(std::string(item.GetText()), c.pszText);
}

// The text is the length with the set decimals, then a space and the units if there are any: (1,
// 1) to (11, 1) with 2 digits and "mm" gives "10.00 mm", and 2.6 with no digits rounds to "3". A
// point shows its coordinates without the units. Points 0.00005 apart, or a missing second point,
// give an empty text, not a zero length.
INSTANTIATE_TEST_SUITE_P(
    Cases, Measurement_Text,
    testing::Values(TextCase{"Distance", 4, "", {0, 0}, true, {3, 4}, false, "5.0000"},
                    TextCase{"DistanceWithUnits", 2, "mm", {1, 1}, true, {11, 1}, false, "10.00 mm"},
                    TextCase{"NoDecimals", 0, "", {0, 0}, true, {2.6, 0}, false, "3"},
                    TextCase{"Point", 4, "mm", {12.5, 3}, false, {}, true, "12.5000, 3.0000"},
                    TextCase{"PointsTooClose", 4, "", {1, 1}, true, {1, 1.00005}, false, ""},
                    TextCase{"OnePointInDistanceMode", 4, "", {1, 1}, false, {}, false, ""}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(MeasurementTest, TextFollowsThePointsAfterTheLayout)
{
    SceneItem2DMeasurement item;
    const Point2D q(3, 4);
    Set(item, Point2D(0, 0), &q);
    // The first draw also does the layout, so the text is there without a call to InitMeasurement.
    item.Draw(&m_rc);
    ASSERT_EQ(std::string(item.GetText()), "5.0000");
    item.InitMeasurement(&m_rc);  // once only
    // The text is worked out from the present points: (0, 0) to (6, 8) is 10. Once SetText has
    // been called, the given text is shown instead.
    item.SetPoint(1, 6, 8);
    EXPECT_EQ(std::string(item.GetText()), "10.0000");
    item.SetText("free text");
    EXPECT_EQ(std::string(item.GetText()), "free text");
}

TEST_F(MeasurementTest, LayoutSnapsThePointsToTheContextsModel)
{
    Model2D model;
    model.SetByVal();
    auto* pNetwork = new SceneItem2DNetwork;
    Point2D* a = pNetwork->GetNetwork().AddPoint(0, 0);
    Point2D* b = pNetwork->GetNetwork().AddPoint(10, 0);
    pNetwork->GetNetwork().AddLine(a, b);
    model.AddItem(pNetwork);
    // The context belongs to the fixture and outlives this local model, so nothing may be laid out
    // or drawn through it after the body ends.
    m_rc.m_pSnapModel = &model;

    SceneItem2DMeasurement item;
    const Point2D q(5, 0.4);  // 4 pixels off the line: within the 5 to lines
    // This point is also only 3 pixels from the line, which would pull it to (0.5, 0). The
    // expected (0, 0) shows that a network point in reach wins over a line.
    Set(item, Point2D(0.5, 0.3), &q);  // 6 pixels from (0, 0): within the 7 to points
    item.InitMeasurement(&m_rc);
    EXPECT_EQ(item.GetPoint(0), Point2D(0, 0));
    EXPECT_EQ(item.GetPoint(1), Point2D(5, 0));
    // Measured between the snapped points; the points as set are about 4.5 apart.
    EXPECT_EQ(std::string(item.GetText()), "5.0000");
    model.Clear();
}

TEST_F(MeasurementTest, TextLocationSetsOffsetDirectionAndPosition)
{
    SceneItem2DMeasurement item;
    const Point2D q(10, 2);
    Set(item, Point2D(2, 2), &q);
    // The text is projected on the line from (2, 2) to (10, 2). Its foot (4, 2) lies 2 of 8 units
    // along, so the position is 0.25; its distance 3 is the offset, and the direction points from
    // the line to the text. The placed text adds a third point.
    item.SetTextLocation(Point2D(4, 5), false, &m_rc);
    EXPECT_EQ(item.GetPointCount(), 3);
    EXPECT_DOUBLE_EQ(item.GetOffset(), 3.0);
    EXPECT_DOUBLE_EQ(item.GetTextPosition(), 0.25);
    EXPECT_EQ(item.GetDirection(), Point2D(0, 1));

    // The foot is now at x = 8, which would make the position 0.75; the true argument keeps 0.25
    // while offset and direction still follow the text.
    item.SetTextLocation(Point2D(8, -0.5), true, &m_rc);  // the other side, position kept
    EXPECT_DOUBLE_EQ(item.GetOffset(), 2.5);
    EXPECT_DOUBLE_EQ(item.GetTextPosition(), 0.25);
    EXPECT_EQ(item.GetDirection(), Point2D(0, -1));

    SceneItem2DMeasurement point;
    Set(point, Point2D(1, 1), nullptr);
    // With one point there is no line to project on: offset and direction are the length and the
    // unit vector of (3, 4), from the point to the text.
    point.SetTextLocation(Point2D(4, 5), false, &m_rc);
    EXPECT_DOUBLE_EQ(point.GetOffset(), 5.0);
    EXPECT_NEAR(point.GetDirection().m_x, 0.6, 1e-15);
    EXPECT_NEAR(point.GetDirection().m_y, 0.8, 1e-15);
}

// --- Drawing ---

std::string Pixel(const RC2D& rc, double x, double y)
{
    // Uses the context's own conversion, so expected pixels are rounded as the drawn ones are.
    return std::to_string(rc.VDtoGDI(x, 0)) + "," + std::to_string(rc.VDtoGDI(y, 1));
}

// The recorded form of selecting a solid pen (style 0) one pixel wide.
std::string Pen(const BYTE rgb[3])
{
    return "SelectObject(CPen(0,1,RGB(" + std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," +
           std::to_string(rgb[2]) + ")))";
}

TEST_F(MeasurementTest, DistanceDrawsExtensionLinesFramedTextAndTheDimensionLineAroundIt)
{
    SceneItem2DMeasurement item;
    item.SetColor(0, 0, 200);
    item.SetColorSelected(200, 0, 0);
    item.SetSelected(true);
    const Point2D q(12, 2);
    Set(item, Point2D(2, 2), &q);
    item.Draw(&m_rc);

    // The direction is made perpendicular (+90 degrees) to the points; offset 1, extension 0.1.
    EXPECT_EQ(item.GetDirection(), Point2D(0, 1));
    const Rectangle& box = item.GetTextBox();
    EXPECT_NEAR((box[0].GetMin() + box[0].GetMax()) / 2, 7.0, 1e-12);
    EXPECT_NEAR((box[1].GetMin() + box[1].GetMax()) / 2, 3.0, 1e-12);
    const double x0 = box[0].GetMin(), x1 = box[0].GetMax(), y0 = box[1].GetMin(), y1 = box[1].GetMax();
    const BYTE blue[3] = {0, 0, 200}, red[3] = {200, 0, 0};

    const Calls calls = DrawingCalls(m_dc);
    // Index of the first equal call, or -1, which fails the ASSERT_GT checks below before it can
    // be used as an offset.
    auto at = [&calls](const std::string& call) {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call)
                return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0], Pen(blue));
    // The extension lines run from each point past the dimension line by the extension: y from 2
    // to 2 + 1 + 0.1 = 3.1, which is pixel 80 to 69.
    EXPECT_EQ(Calls(calls.begin() + 1, calls.begin() + 5),
              (Calls{"MoveTo(20,80)", "LineTo(20,69)", "MoveTo(120,80)", "LineTo(120,69)"}));
    // The box is 1.3 text heights tall, 0.15 of a height above and below the text, and the left
    // margin is twice that. For a box 1.3 high the text is 1 high, starts 0.3 right of the box and
    // has its top 0.5 above the centre line y = 3.
    const int nText = at("TextOut(" + Pixel(m_rc, x0 + 2 * 0.15 * (y1 - y0) / 1.3, 3 + (y1 - y0) / 1.3 / 2) +
                         ",\"10.0000\")");
    // Only the frame uses the selection colour; the lines before it have the item's own.
    const int nFrame = at(Pen(red));
    ASSERT_GT(nText, 4);
    ASSERT_GT(nFrame, nText);
    EXPECT_EQ(Calls(calls.begin() + nFrame + 1, calls.begin() + nFrame + 6),
              (Calls{"MoveTo(" + Pixel(m_rc, x0, y0) + ")", "LineTo(" + Pixel(m_rc, x1, y0) + ")",
                     "LineTo(" + Pixel(m_rc, x1, y1) + ")", "LineTo(" + Pixel(m_rc, x0, y1) + ")",
                     "LineTo(" + Pixel(m_rc, x0, y0) + ")"}));
    // The frame pen goes, then the dimension line in two parts that leave the box free, then the caller's pen.
    EXPECT_EQ(Calls(calls.end() - 5, calls.end() - 1),
              (Calls{"MoveTo(20,70)", "LineTo(" + Pixel(m_rc, x0, 3) + ")", "MoveTo(" + Pixel(m_rc, x1, 3) + ")",
                     "LineTo(120,70)"}));
    // A prefix test: the last call must select a pen, whichever one the caller had.
    EXPECT_EQ(calls.back().rfind("SelectObject(", 0), 0u);

    // Device y runs downwards, so the box's maximum y becomes the top of the rectangle.
    EXPECT_EQ(item.GetDeviceBox(), CRect(m_rc.VDtoGDI(x0, 0), m_rc.VDtoGDI(y1, 1), m_rc.VDtoGDI(x1, 0),
                                         m_rc.VDtoGDI(y0, 1)));
    EXPECT_TRUE(item.IsInBox(CPoint(70, 70)));
}

// A text position as a fraction of the way from the first point to the second, and which parts of
// the dimension line remain beside the box.
struct DimensionLineCase {
    const char* pszName;
    double dPosition;
    bool bFirstPart, bSecondPart;
};

class Measurement_DimensionLine : public MeasurementTest, public testing::WithParamInterface<DimensionLineCase> {};

TEST_P(Measurement_DimensionLine, LeavesOutWhatTheTextPositionSays)
{
    const DimensionLineCase& c = GetParam();
    SceneItem2DMeasurement item;
    const Point2D q(12, 2);
    Set(item, Point2D(2, 2), &q);
    // Sets the side directly, so the dimension line lies at y = 3 as in the test above.
    item.SetDirection(0, 1);
    item.SetTextPosition(c.dPosition);
    item.Draw(&m_rc);
    const double x0 = item.GetTextBox()[0].GetMin(), x1 = item.GetTextBox()[0].GetMax();
    Calls expected;
    if (c.bFirstPart)
        expected.insert(expected.end(), {"MoveTo(20,70)", "LineTo(" + Pixel(m_rc, x0, 3) + ")"});
    if (c.bSecondPart)
        expected.insert(expected.end(), {"MoveTo(" + Pixel(m_rc, x1, 3) + ")", "LineTo(120,70)"});
    const Calls calls = DrawingCalls(m_dc);
    ASSERT_GT(calls.size(), expected.size());
    // Counted from the end: the last call gives the caller's pen back, and the expected parts
    // stand just before it.
    EXPECT_EQ(Calls(calls.end() - 1 - static_cast<std::ptrdiff_t>(expected.size()), calls.end() - 1), expected);
    // The frame closes, its pen goes, then the dimension line.
    ASSERT_GT(calls.size(), expected.size() + 3);
    // Comparing the tail alone would miss an unwanted first part drawn ahead of the second.
    // Finding the frame's closing line exactly two calls before the expected parts rules that out.
    EXPECT_EQ(calls[calls.size() - 3 - expected.size()],
              "LineTo(" + Pixel(m_rc, x0, item.GetTextBox()[1].GetMin()) + ")");
}

// The box is centred at x = 2 + 10 * position. At 0.0009 that is 2.009, close enough to count as
// the end itself, so the part on that side is dropped. At 1.5 it is 17, past the second point at
// 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, Measurement_DimensionLine,
    testing::Values(DimensionLineCase{"Middle", 0.5, true, true},
                    DimensionLineCase{"AtTheFirstEnd", 0.0, false, true},
                    DimensionLineCase{"NearTheFirstEnd", 0.0009, false, true},
                    DimensionLineCase{"AtTheSecondEnd", 1.0, true, false},
                    DimensionLineCase{"NearTheSecondEnd", 0.9991, true, false},
                    // The box beyond the second end: the line runs from the first end to the box.
                    DimensionLineCase{"BeyondTheSecondEnd", 1.5, true, false}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(MeasurementTest, DimensionLineWithoutTwoCrossingsIsDrawnWhole)
{
    // No points yet: anchor and both ends at the origin, so there is no line to cross the box with.
    SceneItem2DMeasurement item;
    item.Draw(&m_rc);
    const Calls calls = DrawingCalls(m_dc);
    ASSERT_GE(calls.size(), 3u);
    // A line of no length at the origin, pixel (0, 100), is still drawn.
    EXPECT_EQ(Calls(calls.end() - 3, calls.end() - 1), (Calls{"MoveTo(0,100)", "LineTo(0,100)"}));
    EXPECT_EQ(std::string(item.GetText()), "");
    // Even an empty text leaves a box around the anchor that the mouse can hit.
    EXPECT_TRUE(item.IsInBox(CPoint(0, 99)));
}

TEST_F(MeasurementTest, PointModeDrawsTheLeaderToTheBoxOnly)
{
    SceneItem2DMeasurement item;
    Set(item, Point2D(2, 2), nullptr);
    item.SetTextLocation(Point2D(2, 6), false, &m_rc);
    item.Draw(&m_rc);
    EXPECT_EQ(std::string(item.GetText()), "2.0000, 2.0000");
    const Rectangle& box = item.GetTextBox();
    EXPECT_NEAR((box[1].GetMin() + box[1].GetMax()) / 2, 6.0, 1e-12);
    const Calls calls = DrawingCalls(m_dc);
    // The leader stops at the lower edge of the box, which is the edge facing the point below it.
    EXPECT_EQ(Calls(calls.end() - 3, calls.end() - 1),
              (Calls{"MoveTo(20,80)", "LineTo(" + Pixel(m_rc, 2, box[1].GetMin()) + ")"}));
}

TEST_F(MeasurementTest, HiddenItemDrawsNothingAndCannotBePicked)
{
    SceneItem2DMeasurement item;
    EXPECT_FALSE(item.IsInBox(CPoint(0, 0)));  // no draw yet: an empty box
    const Point2D q(12, 2);
    Set(item, Point2D(2, 2), &q);
    item.Draw(&m_rc);
    ASSERT_TRUE(item.IsInBox(CPoint(70, 70)));
    // Drops the calls of the visible draw, so that the check below sees the hidden one alone.
    m_dc.ClearCalls();
    item.SetVisible(false);
    item.Draw(&m_rc);
    EXPECT_TRUE(DrawingCalls(m_dc).empty());
    EXPECT_FALSE(item.IsInBox(CPoint(70, 70)));
}

// --- IMeasurement_WQ ---

TEST_F(MeasurementTest, ComFaceChecksCountsAndIndexes)
{
    auto* pItem = new SceneItem2DMeasurement;
    Held<IMeasurement_WQ> m;
    ASSERT_EQ(Query(pItem, IID_IMeasurement_WQ, m.out()), S_OK);
    Held<IItem> item;
    ASSERT_EQ(m->QueryInterface(IID_IItem, item.outv()), S_OK);
    // COM identity: both interfaces must lead to the same IUnknown.
    EXPECT_EQ(comtest::Identity(item.get()), comtest::Identity(m.get()));
    EXPECT_EQ(pItem->QueryInterface(IID_IMeasurement_WQ, nullptr), DISP_E_PARAMNOTOPTIONAL);

    // The interface refuses these counts, 3 among them, although the item itself reports three
    // points once its text has been placed.
    for (int n : {0, 3, -1})
        EXPECT_EQ(m->SetPointCount(n), DISP_E_PARAMNOTOPTIONAL) << n;
    ASSERT_EQ(m->SetPointCount(2), S_OK);
    int nCount = 0;
    EXPECT_EQ(m->GetPointCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(pItem->GetMode(), SceneItem2DMeasurement::eModeDistance);

    // The item is flat: the z of 99 is dropped, and GetPoint leaves the caller's z at 42.
    EXPECT_EQ(m->SetPoint(1, 4, 5, 99), S_OK);
    double x = 0, y = 0, z = 42;
    EXPECT_EQ(m->GetPoint(1, &x, &y, &z), S_OK);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(z, 42);
    // The nearest indexes outside the two points, one on each side.
    for (int i : {-1, 2}) {
        EXPECT_EQ(m->SetPoint(i, 1, 1, 0), DISP_E_BADINDEX) << i;
        EXPECT_EQ(m->GetPoint(i, &x, &y, &z), DISP_E_BADINDEX) << i;
    }

    // The direction is normalised in the plane, (3, 4) / 5, without the z. Unlike GetPoint,
    // GetDirection does write z, as 0.
    EXPECT_EQ(m->SetDirection(3, 4, 7), S_OK);
    double vx = 0, vy = 0, vz = 9;
    EXPECT_EQ(m->GetDirection(&vx, &vy, &vz), S_OK);
    EXPECT_DOUBLE_EQ(vx, 0.6);
    EXPECT_DOUBLE_EQ(vy, 0.8);
    EXPECT_EQ(vz, 0.0);

    double d = 0;
    EXPECT_EQ(m->SetTextPosition(0.1), S_OK);
    EXPECT_EQ(m->GetTextPosition(&d), S_OK);
    // The position passes through a float, so 0.1 comes back as the nearest float and not as the
    // double that was set.
    EXPECT_EQ(d, static_cast<double>(0.1f));
    EXPECT_EQ(m->SetTextLocation(2.5), S_OK);
    EXPECT_EQ(m->GetTextLocation(&d), S_OK);
    EXPECT_EQ(d, 2.5);

    // A writable array, since SetText takes a non-const char pointer.
    char text[] = "12 m";
    EXPECT_EQ(m->SetText(text), S_OK);
    BSTR bstr = nullptr;
    EXPECT_EQ(m->GetText(&bstr), S_OK);
    EXPECT_EQ(std::string(QVString::BSTRToCString(bstr)), "12 m");
    // The caller owns the returned string and has to free it.
    SysFreeString(bstr);
    // A null output is accepted here, whereas QueryInterface above reports an error for it.
    EXPECT_EQ(m->GetText(nullptr), S_OK);
}

TEST_F(MeasurementTest, ReplicaTakesTheSettingsNotThePoints)
{
    SceneItem2DMeasurement item;
    const Point2D q(3, 4);
    Set(item, Point2D(0, 0), &q);
    // Each setting gets a value of its own choosing, so the checks below can compare the copy
    // against known numbers.
    item.SetOffset(2);
    item.SetExtension(0.5);
    item.SetTextPosition(0.25);
    item.SetColor(1, 2, 3);
    SceneItem2D* pCopy = item.Replicate();
    auto* pMeasurement = dynamic_cast<SceneItem2DMeasurement*>(pCopy);
    ASSERT_NE(pMeasurement, nullptr);
    EXPECT_EQ(pMeasurement->GetType(), SceneItem2D::eTypeMeasurement);
    EXPECT_DOUBLE_EQ(pMeasurement->GetOffset(), 2);
    EXPECT_DOUBLE_EQ(pMeasurement->GetExtension(), 0.5);
    EXPECT_DOUBLE_EQ(pMeasurement->GetTextPosition(), 0.25);
    EXPECT_EQ(pMeasurement->GetColor()[2], 3);
    // The replica starts without points, so its user has to set them before it can measure
    // anything.
    EXPECT_EQ(pMeasurement->GetPointCount(), 0);
    // Replicate hands ownership to the caller, and the copy is deleted through the base pointer it
    // returned.
    delete pCopy;
}

}  // namespace
}  // namespace ZQ
