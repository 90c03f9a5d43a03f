// The network scene item: breaking a working copy while the own network answers, the angle annotations of its
// vertices, drawing (plain and interpolated) on the recording context, and copies.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/StripPosn.h"
#include "platform/gdi/CRecordingDC.h"
#include "siblings/wqcore32/RangeR1.h"
#include "tests/geometry2d/scene/SceneTestSupport.h"

namespace ZQ {
namespace {

using scenetest::DrawingCalls;
using scenetest::MakeContext;
using Calls = std::vector<std::string>;

// A polyline through the points, as network lines.
void AddPolyline(NetworkMLine& net, std::initializer_list<Point2D> points)
{
    Point2D* pPrevious = nullptr;
    for (const Point2D& p : points) {
        Point2D* pPoint = net.AddPoint(p.m_x, p.m_y);
        if (pPrevious)
            net.AddLine(pPrevious, pPoint);
        pPrevious = pPoint;
    }
}

std::vector<std::string> AnnotationTexts(const SceneItem2DNetwork& item)
{
    std::vector<std::string> texts;
    for (int i = 0; i < item.GetSubItemCount(); ++i) {
        auto* pText = dynamic_cast<SceneItem2DText*>(item.GetSubItem(i));
        if (pText && pText->GetBool(SceneItem2D::eBoolGenerated))
            texts.emplace_back(pText->GetText());
    }
    return texts;
}

class NetworkItemTest : public testing::Test {
protected:
    CRecordingDC m_dc;
    RC2D m_rc = MakeContext(&m_dc);
};

// --- Breaking ---

TEST_F(NetworkItemTest, EveryBreakStartsAgainFromTheOwnNetwork)
{
    SceneItem2DNetwork item;
    AddPolyline(item.GetNetwork(), {{0, 0}, {10, 0}});
    const RangeR1 range(2, 3);
    ASSERT_TRUE(item.Break(0, range, 0.0));
    ASSERT_TRUE(item.Break(0, range, 0.0));
    ASSERT_NE(item.GetDrawnNetwork(), &item.GetNetwork());
    RangeR12D drawn;
    item.GetDrawnNetwork()->GetBounds(drawn);
    EXPECT_DOUBLE_EQ(drawn[0].GetMax(), 9.0);  // shifted once by the range's length, not twice

    RangeR12D own;
    item.GetBoundingRectangle(own);
    EXPECT_DOUBLE_EQ(own[0].GetMax(), 10.0);
    EXPECT_FALSE(item.IsEmpty());
    EXPECT_EQ(item.GetNetwork().GetLineCount(), 1);

    item.ResetDerivedAttributes();
    EXPECT_EQ(item.GetDrawnNetwork(), &item.GetNetwork());
    EXPECT_TRUE(SceneItem2DNetwork().IsEmpty());
}

// --- Angle annotations ---

struct AngleCase {
    const char* pszName;
    double dDegrees;     // between the two arms of the vertex
    const char* pszText;  // null: no annotation
};

class NetworkItem_Angles : public NetworkItemTest, public testing::WithParamInterface<AngleCase> {};

TEST_P(NetworkItem_Angles, AnnotatesTheVertexInItsCorner)
{
    const AngleCase& c = GetParam();
    SceneItem2DNetwork item;
    const double a = c.dDegrees * std::numbers::pi / 180.0;
    const Point2D vertex(10, 5);
    AddPolyline(item.GetNetwork(), {{15, 5}, vertex, {10 + 4 * std::cos(a), 5 + 4 * std::sin(a)}});
    item.Draw(&m_rc);
    EXPECT_TRUE(item.IsAnnotationsCompiled());
    if (!c.pszText) {
        EXPECT_EQ(item.GetSubItemCount(), 0);
        return;
    }
    ASSERT_EQ(item.GetSubItemCount(), 1);
    auto* pText = dynamic_cast<SceneItem2DText*>(item.GetSubItem(0));
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(std::string(pText->GetText()), c.pszText);
    EXPECT_TRUE(pText->GetBool(SceneItem2D::eBoolGenerated));
    EXPECT_EQ(pText->GetLayer(), SceneItem2D::eLayerAnnotation);
    EXPECT_EQ(pText->GetColor()[0], m_rc.m_rgbAnnotation[0]);
    // The top left of the text lies in the opening, above the first arm and near the vertex.
    const Zq2d& at = pText->GetLocation();
    EXPECT_GT(at.m_y, 5.0);
    EXPECT_LT(std::hypot(at.m_x - 10, at.m_y - 5), 4.0);
    EXPECT_EQ(m_dc.GetCalls("TextOut").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkItem_Angles,
                         testing::Values(AngleCase{"Sixty", 60, "60"}, AngleCase{"Obtuse", 135, "135"},
                                         AngleCase{"RightAngle", 90, nullptr},
                                         AngleCase{"RoundsToRightAngle", 89.6, nullptr},
                                         AngleCase{"StraightThrough", 180, nullptr}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(NetworkItemTest, AnnotationsWaitForAContextThatShowsThemAndAreReplacedOnReset)
{
    SceneItem2DNetwork item;
    AddPolyline(item.GetNetwork(), {{15, 5}, {10, 5}, {12, 7}});
    m_rc.m_bShowAnnotations = false;
    item.Draw(&m_rc);
    EXPECT_FALSE(item.IsAnnotationsCompiled());
    EXPECT_EQ(item.GetSubItemCount(), 0);

    m_rc.m_bShowAnnotations = true;
    item.Draw(&m_rc);
    EXPECT_EQ(AnnotationTexts(item), std::vector<std::string>{"45"});

    item.AddSubItem(new SceneItem2DText(CString("kept")));  // not generated: survives a new compilation
    item.Reset();
    item.Draw(&m_rc);
    ASSERT_EQ(item.GetSubItemCount(), 2);
    EXPECT_EQ(AnnotationTexts(item), std::vector<std::string>{"45"});
}

TEST_F(NetworkItemTest, PrimaryPointFilterSkipsPrimaryVertices)
{
    SceneItem2DNetwork item;
    AddPolyline(item.GetNetwork(), {{15, 5}, {10, 5}, {12, 7}});
    item.GetNetwork().FindPointGeom(10, 5)->SetPrimary(true);
    m_rc.m_bPrimaryPointFilter = true;
    item.Draw(&m_rc);
    EXPECT_EQ(item.GetSubItemCount(), 0);
}

// --- Drawing ---

TEST_F(NetworkItemTest, DrawsTheDrawnNetworkInTheItemsColour)
{
    SceneItem2DNetwork item;
    item.SetColor(0, 128, 0);
    AddPolyline(item.GetNetwork(), {{1, 1}, {5, 1}});
    m_rc.m_rgbCurrent[2] = 77;
    item.Draw(&m_rc);
    const Calls calls = DrawingCalls(m_dc);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "SelectObject(CPen(0,1,RGB(0,128,0)))");
    EXPECT_EQ(calls[1], "MoveTo(10,90)");
    EXPECT_EQ(calls[2], "LineTo(50,90)");
    EXPECT_EQ(m_rc.m_rgbCurrent[2], 77);  // the context's colour back
}

// An arc of the network is drawn as the curve it is, in steps that keep within a fraction of a pixel of it, and
// where a segment runs on into it along its tangent the vertex is straight through: no angle annotation.
TEST_F(NetworkItemTest, AnArcIsDrawnAsACurveThroughItsOwnPixels)
{
    SceneItem2DNetwork item;
    NetworkMLine& net = item.GetNetwork();
    Point2D* pStart = net.AddPoint(2, 1);
    Point2D* pJoin = net.AddPoint(6, 1);
    Point2D* pEnd = net.AddPoint(10, 5);
    net.AddLine(pStart, pJoin);
    // A quarter circle of radius 4 (40 pixels) about (6, 5), counter-clockwise from the segment's end.
    auto* pArc = new MArc(pJoin, pEnd);
    pArc->m_dCurv = 0.25;
    pArc->Init();
    net.AddTail(pArc);
    item.Draw(&m_rc);

    EXPECT_TRUE(AnnotationTexts(item).empty());
    const Calls lines = m_dc.GetCalls("LineTo");
    ASSERT_GT(lines.size(), 1u + 4u) << "the segment, then the arc in more than four steps";
    EXPECT_EQ(lines.back(), "LineTo(100,50)");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "LineTo(%d,%d)", &x, &y), 2) << lines[i];
        EXPECT_NEAR(std::hypot(x - 60, y - 50), 40.0, 1.0) << lines[i];  // (6, 5) is the pixel (60, 50)
    }
}

TEST_F(NetworkItemTest, HiddenItemDrawsOnlyItsSubItems)
{
    SceneItem2DNetwork item;
    AddPolyline(item.GetNetwork(), {{15, 5}, {10, 5}, {12, 7}});
    item.Draw(&m_rc);
    m_dc.ClearCalls();
    item.SetVisible(false);
    item.Draw(&m_rc);
    EXPECT_TRUE(m_dc.GetCalls("LineTo").empty());
    EXPECT_EQ(m_dc.GetCalls("TextOut").size(), 1u);
}

TEST_F(NetworkItemTest, InterpolatedStripsAreSmoothAndSingleLinesStraight)
{
    SceneItem2DNetwork item;
    AddPolyline(item.GetNetwork(), {{1, 1}, {3, 2}});                    // one element
    AddPolyline(item.GetNetwork(), {{2, 5}, {4, 7}, {6, 5}, {8, 7}});  // three
    m_rc.m_bShowAnnotations = false;
    item.SetInterpolated(true);
    item.Draw(&m_rc);
    ASSERT_NE(item.GetIsolatedStrips(), nullptr);
    EXPECT_EQ(item.GetIsolatedStrips()->GetCount(), 2);

    const Calls moves = m_dc.GetCalls("MoveTo");
    const Calls lines = m_dc.GetCalls("LineTo");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], "MoveTo(10,90)");
    EXPECT_EQ(lines[0], "LineTo(30,80)");
    EXPECT_EQ(moves[1], "MoveTo(20,50)");
    EXPECT_EQ(lines.back(), "LineTo(80,30)");
    // About one step per 0.2 along the 8.5 units of the polyline.
    EXPECT_GT(lines.size(), 40u);
    EXPECT_LT(lines.size(), 50u);
}

// The parabola through a start point, the vertex and the end point of two neighbouring elements, its nodes at
// the elements' lengths, taken at the element ratio (plus 1 past the head element): with unit elements the
// head element's middle is the parabola's value at 0.5, and the second element's start its value at 1.
TEST_F(NetworkItemTest, InterpolatedPointIsTheParabolaOfTheNeighbouringElements)
{
    SceneItem2DNetwork item;
    AddPolyline(item.GetNetwork(), {{0, 0}, {1, 0}, {1, 1}});
    item.CompileIsolatedStrips();
    auto* pStrip = static_cast<MLineStrip*>(item.GetIsolatedStrips()->GetHead());
    ASSERT_EQ(pStrip->GetElementCount(), 2);
    struct {
        double dAlong;
        Point2D expected;
    } const kCases[] = {{0.5, {1.125, 0.375}}, {1.0, {1, 1}}};
    for (const auto& c : kCases) {
        StripPosn pos(pStrip, true);
        pos.Translate2(c.dAlong);
        Point2D out;
        ASSERT_TRUE(item.GetInterpPointAt(pos, out)) << c.dAlong;
        EXPECT_NEAR(out.m_x, c.expected.m_x, 1e-12) << c.dAlong;
        EXPECT_NEAR(out.m_y, c.expected.m_y, 1e-12) << c.dAlong;
    }
    StripPosn none;
    Point2D out(5, 5);
    EXPECT_FALSE(item.GetInterpPointAtDeg2(none, out));
    EXPECT_EQ(out, Point2D(5, 5));
}

// --- Copies ---

TEST_F(NetworkItemTest, ReplicaCarriesNetworkWorkingCopyAndAnnotations)
{
    SceneItem2DNetwork item;
    AddPolyline(item.GetNetwork(), {{15, 5}, {10, 5}, {12, 7}});
    item.Draw(&m_rc);
    item.Break(0, RangeR1(13, 14), 0.0);
    item.SetInterpolated(true);
    item.CompileIsolatedStrips();

    SceneItem2D* pCopy = item.Replicate();
    auto* pNetwork = dynamic_cast<SceneItem2DNetwork*>(pCopy);
    ASSERT_NE(pNetwork, nullptr);
    EXPECT_EQ(pNetwork->GetNetwork().GetLineCount(), 2);
    ASSERT_NE(pNetwork->GetDrawnNetwork(), &pNetwork->GetNetwork());
    RangeR12D drawn;
    pNetwork->GetDrawnNetwork()->GetBounds(drawn);
    EXPECT_DOUBLE_EQ(drawn[0].GetMax(), 14.0);
    EXPECT_TRUE(pNetwork->IsInterpolated());
    ASSERT_NE(pNetwork->GetIsolatedStrips(), nullptr);
    EXPECT_EQ(AnnotationTexts(*pNetwork), std::vector<std::string>{"45"});

    // A copy from an item that draws its own network drops the working copy.
    SceneItem2DNetwork plain;
    AddPolyline(plain.GetNetwork(), {{0, 0}, {1, 0}});
    pNetwork->Copy(&plain);
    EXPECT_EQ(pNetwork->GetDrawnNetwork(), &pNetwork->GetNetwork());
    EXPECT_EQ(pNetwork->GetNetwork().GetLineCount(), 1);
    EXPECT_EQ(pNetwork->GetIsolatedStrips(), nullptr);
    delete pCopy;
}

}  // namespace
}  // namespace ZQ
