/*
 * Tests the layers that turn points and lines into a network: the lines sorted round a node,
 * merging of nodes, sorted insertion, saved data words and the division of a line into pieces. A
 * node's layer hangs on its point and is fetched with GetEx, whose second argument asks for one to
 * be made. It holds plain pointers to lines that the tests own, so tests clear the layers with
 * ClearExLayer before the points go. Lines enter a layer unsorted, and Init puts them in order
 * before angles between neighbours are asked for.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry2d/networks/PointList.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "siblings/wqcore32/SetR1.h"
#include "tests/geometry2d/networks/NetworkTestSupport.h"

namespace ZQ {
namespace {

// A node at the origin with lines to the given far points (points and lines freed with the fixture).
struct Node {
    Point2D centre{0, 0};
    // Held through pointers because each line keeps the address of its far point, which must not
    // change when the vector grows. Declared before the lines, the points also outlive them.
    std::vector<std::unique_ptr<Point2D>> far;
    std::vector<std::unique_ptr<MLine>> lines;
    Point2DEx* layer = nullptr;

    explicit Node(std::initializer_list<std::pair<double, double>> to)
    {
        layer = Point2DEx::GetEx(&centre, true);
        for (const auto& [x, y] : to)
            Add(x, y);
    }
    // The body runs before the members are destroyed, so the layer is dropped while the lines it
    // points to still exist.
    ~Node() { centre.ClearExLayer(); }
    MLine* Add(double x, double y, bool bFromFar = false)
    {
        far.push_back(std::make_unique<Point2D>(x, y));
        lines.push_back(bFromFar ? std::make_unique<MLine>(far.back().get(), &centre)
                                 : std::make_unique<MLine>(&centre, far.back().get()));
        // The line joins the centre's layer alone; the far point gets none here.
        layer->AddLine(lines.back().get());
        return lines.back().get();
    }
    // The far ends of the lines in the layer's order.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < layer->GetCount(); ++i)
            out.push_back(nettest::Str(layer->GetProximityPoint(i)));
        return out;
    }
};

using Texts = std::vector<std::string>;

TEST(Point2DEx_Order, LinesSortByTheAngleAtWhichTheyLeaveWhicheverEndIsTheNode)
{
    Node node({{1, 0}, {0, 1}});
    node.Add(-1, 0, true);  // the node is this line's Q: it still leaves westwards
    node.Add(0, -1);
    EXPECT_FALSE(node.layer->m_bOrdered);
    node.layer->Init();
    EXPECT_TRUE(node.layer->m_bOrdered);
    // The directions ascend from south at -pi/2 through east at 0 and north at pi/2 to west at pi,
    // so west comes last and not first.
    EXPECT_EQ(node.Order(), (Texts{"(0,-1)", "(1,0)", "(0,1)", "(-1,0)"}));
    EXPECT_EQ(node.layer->FindFirstAfter(NetworkMLine::kExternalEdgeStartAngle), 0);
    // East at 0 is not after 0.1, so the answer is north at index 2.
    EXPECT_EQ(node.layer->FindFirstAfter(0.1), 2);
    // The order is a circle: after the last index, 3, comes 0.
    EXPECT_EQ(node.layer->GetNextLine(3), 0);
    // The vector keeps the order of adding, not of angle: lines[3] runs to (0,-1), which sorts
    // first, and lines[0] to (1,0) follows it.
    EXPECT_EQ(node.layer->GetNextLine(node.lines[3].get()), node.lines[0].get());  // south after west
}

TEST(Point2DEx_Lines, AddingIsIdempotentAndTheFirstLineKeepsTheOrderFlag)
{
    Point2D p(0, 0), q(1, 0);
    MLine line(&p, &q);
    Point2DEx* layer = Point2DEx::GetEx(&p, true);
    // Set by hand, since a single line is in order whatever its direction and adding it must leave
    // the flag alone.
    layer->m_bOrdered = true;
    layer->AddLine(&line);
    layer->AddLine(&line);
    EXPECT_EQ(layer->GetCount(), 1);
    EXPECT_TRUE(layer->m_bOrdered);
    EXPECT_EQ(layer->GetAnotherLine(&line), nullptr);
    EXPECT_TRUE(Point2DEx::IsValid(&p));
    // The result is the index the line had, or -1 once it is gone.
    EXPECT_EQ(layer->RemoveLine(&line), 0);
    EXPECT_EQ(layer->RemoveLine(&line), -1);
    p.ClearExLayer();
}

TEST(Point2DEx_Angles, ChordAnglesFoldsAndEquidistantNeighbours)
{
    Node folded({{2, 0}, {5, 0}, {0, 3}});
    folded.layer->Init();
    int i = -1;
    EXPECT_DOUBLE_EQ(folded.layer->GetMinAngle(&i), 0.0);
    // The two folded lines have equal angles and may sort either way, so the sum 2 + 5 is checked
    // instead of which comes first.
    EXPECT_EQ(folded.layer->GetProximityPoint(i)->m_x + folded.layer->GetProximityPoint(folded.layer->GetNextLine(i))->m_x, 7.0);

    Node single({{1, 0}});
    i = -1;
    // With one line there is no pair: the angle is a full turn and the index passed in stays as it
    // was.
    EXPECT_DOUBLE_EQ(single.layer->GetMinAngle(&i), z2Pi);
    EXPECT_EQ(i, -1);

    Node pair({{1, 0}, {0, 1 + 1e-12}});
    pair.layer->Init();
    EXPECT_TRUE(pair.layer->IsEquidistantPair(0, 1e-10));
    EXPECT_NEAR(pair.layer->GetAngle(0), zHalfPi, 1e-9);
    // The quarter turn between the lines, about 1.571, satisfies a limit of zHalfPi but not one of
    // 2.0.
    EXPECT_EQ(pair.layer->FindEquidistantPair(0, 1e-6, zHalfPi), 0);
    EXPECT_EQ(pair.layer->FindEquidistantPair(0, 1e-6, 2.0), -1);

    // Tangent angles: the smallest positive turn between consecutive leaving directions.
    Node tangents({{1, 0}, {1, 0.1}, {-1, 0}});
    tangents.layer->Init();
    int k = -1;
    Point2D t[2];
    // The turns are about 0.0997 from (1,0) to (1,0.1), 3.042 on to (-1,0) and pi back to the
    // start; k names the line where the smallest begins.
    EXPECT_NEAR(tangents.layer->GetMinAngle(k, t), std::atan(0.1), 1e-12);
    EXPECT_EQ(nettest::Str(tangents.layer->GetProximityPoint(k)), "(1,0)");
    EXPECT_FALSE(tangents.layer->IsValid2() && std::atan(0.1) < Point2DEx::kMinTangentAngle);

    Node zero({{0, 0}, {1, 0}});
    EXPECT_EQ(zero.layer->FindZeroLine(), 0);
    try {
        zero.layer->GetAngle(0);
        ADD_FAILURE() << "a far end on the node has no chord angle";
    } catch (GeometryException* e) {
        EXPECT_EQ(e->GetMessage(), CString(Point2D::kMsgZeroLength));
        // The exception is thrown by pointer in the MFC manner, so whoever catches it must free it
        // with Delete.
        e->Delete();
    }
}

TEST(Point2DEx_Merge, TheOtherNodesLinesMoveHereAndTheJoiningLineLeavesBoth)
{
    Point2D a(0, 0), b(1, 0), c(2, 0), d(1, 1);
    MLine ab(&a, &b), bc(&b, &c), bd(&b, &d), ad(&a, &d);
    for (MLine* pLine : {&ab, &bc, &bd, &ad}) {
        // A line has to be entered at both of its ends, as Merge is expected to take ab out of
        // both layers.
        Point2DEx::GetEx(pLine->GetP(), true)->AddLine(pLine);
        Point2DEx::GetEx(pLine->GetQ(), true)->AddLine(pLine);
    }
    Point2DEx* pA = Point2DEx::GetEx(&a, false);
    Point2DEx* pB = Point2DEx::GetEx(&b, false);
    pA->Merge(pB);
    EXPECT_EQ(pA->FindSegment(&ab), -1);
    EXPECT_EQ(pB->FindSegment(&ab), -1);
    EXPECT_EQ(bc.GetP(), &a);
    EXPECT_EQ(bd.GetP(), &a);
    // After the merge bd runs between the same two points as ad, and both are kept.
    EXPECT_EQ(pA->GetCount(), 3);  // ad, bc, bd
    EXPECT_TRUE(pA->m_bOrdered);
    EXPECT_TRUE(pA->IsValid());
    // Merging a node with itself or with null changes nothing.
    pA->Merge(pA);
    pA->Merge(nullptr);
    EXPECT_EQ(pA->GetCount(), 3);
    for (Point2D* p : {&a, &b, &c, &d})
        p->ClearExLayer();
}

TEST(Point2DEx_Static, LinkedPointsAndDistanceWithElevation)
{
    Point2D a(0, 0), b(0, 0), c(3, 1);
    MLine ac(&a, &c);
    // The link is looked up in the layer of the first point, and ac is entered at a alone, so the
    // answer depends on the order of the arguments.
    Point2DEx::GetEx(&a, true)->AddLine(&ac);
    EXPECT_TRUE(Point2DEx::IsLinked(&a, &c));
    EXPECT_FALSE(Point2DEx::IsLinked(&c, &a));  // c's layer is made, empty
    EXPECT_FALSE(Point2DEx::IsLinked(&a, nullptr));
    EXPECT_DOUBLE_EQ(Point2DEx::DistMax(&a, &b), 0.0);  // b has no layer: the elevation does not count
    Point2DEx::GetEx(&a, false)->m_fElevation = 1.0f;
    Point2DEx::GetEx(&b, true)->m_fElevation = 3.0f;
    // The points coincide in the plane, so the elevations decide: 3 - 1 = 2.
    EXPECT_DOUBLE_EQ(Point2DEx::DistMax(&a, &b), 2.0);
    EXPECT_DOUBLE_EQ(Point2DEx::DistMax(&a, &c), 3.0);
    for (Point2D* p : {&a, &b, &c})
        p->ClearExLayer();
}

TEST(Point2DEx_SortedInsertion, EqualValuesGoFirstAndTheBisectionFindsTheLastBelow)
{
    struct Case {
        std::vector<double> values;
        double v;
        // Index of the last value strictly below v, or -1 if there is none. For 2 in {1, 2, 2, 2,
        // 5, 8, 9} it is 0, so the new 2 goes in at 1, ahead of its equals.
        int nBelow;
    } aCases[] = {
        {{}, 1, -1}, {{1, 2, 3}, 1, -1}, {{1, 2, 3}, 0, -1}, {{1, 2, 3}, 2, 0}, {{1, 2, 3}, 2.5, 1},
        {{1, 2, 3}, 4, 2}, {{1, 2, 2, 2, 5, 8, 9}, 2, 0}, {{1, 2, 2, 2, 5, 8, 9}, 6, 4},
    };
    for (const Case& c : aCases) {
        CArray<double, double> values;
        for (double v : c.values)
            values.Add(v);
        // Must come before InsertSorted, which changes the array.
        EXPECT_EQ(FindLastBelow(values, c.v), c.nBelow) << c.v;
        EXPECT_EQ(InsertSorted(values, c.v), c.nBelow + 1) << c.v;
        for (INT_PTR i = 1; i < values.GetSize(); ++i)
            EXPECT_LE(values[i - 1], values[i]);
    }
}

TEST(PointList_DataStack, PushClearsAndPopRestoresEveryWord)
{
    Point2D a, b, c;
    a.SetData(11);
    b.SetData(0);
    c.SetData(33);
    PointList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&c);
    auto words = list.PushData();
    EXPECT_EQ(a.GetData() + b.GetData() + c.GetData(), 0u);
    list.SetData(5);
    b.SetData(6);
    list.RemoveMarked(6);
    EXPECT_EQ(list.GetCount(), 2);
    // b returns so that the list has as many points as there are saved words.
    list.AddTail(&b);
    list.PopData(std::move(words));
    // The words go back in list order: b is last now.
    EXPECT_EQ(a.GetData(), 11u);
    EXPECT_EQ(c.GetData(), 0u);
    EXPECT_EQ(b.GetData(), 33u);
}

TEST(MLineEx_Network, DivideKeepsTheFirstRangeAndAppendsLayeredPiecesWithTheSameSides)
{
    Point2D p(0, 0), q(4, 0);
    MLine line(&p, &q);
    MLineEx layer;
    layer.m_pLine = &line;
    // The layer lives on the stack, so it is tied to its line by hand in both directions: m_pLine
    // here and the line's data word back.
    line.SetData(reinterpret_cast<uintptr_t>(&layer));
    auto* pSide = reinterpret_cast<WQPolygon*>(&p);  // only compared
    layer.AttachPolygon(1, pSide);

    SetR1 whole;
    // Ranges are distances along the line. This one stops 1e-9 short of the full length 4, which
    // counts as the whole line, so nothing is divided.
    whole.Add(RangeR1(0, 4 - 1e-9));
    CPtrList out;
    bool bRemove = true;
    EXPECT_FALSE(layer.Divide(whole, out, &bRemove));
    EXPECT_FALSE(bRemove);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(line.GetP(), &p);
    EXPECT_DOUBLE_EQ(line.GetQ()->m_x, 4.0);

    SetR1 two;
    two.Add(RangeR1(0, 1));
    two.Add(RangeR1(2, 3));
    // The line itself shrinks to the first range, 0 to 1, and the second, 2 to 3, becomes a new
    // line in the output; the stretches between and after them are dropped.
    EXPECT_TRUE(layer.Divide(two, out, &bRemove));
    EXPECT_FALSE(bRemove);
    ASSERT_EQ(out.GetCount(), 1);
    auto* pPiece = static_cast<MLine*>(out.GetHead());
    EXPECT_EQ(nettest::Str(pPiece), "(2,0)-(3,0)");
    EXPECT_EQ(MLineEx::GetEx(pPiece)->m_pSide[1], pSide);
    EXPECT_EQ(MLineEx::GetEx(pPiece)->m_pLine, pPiece);
    EXPECT_EQ(nettest::Str(&line), "(0,0)-(1,0)");

    SetR1 none;
    // An empty set returns false just as the whole range did, so the result alone does not tell
    // the two apart.
    EXPECT_FALSE(layer.Divide(none, out, &bRemove));
    MLineEx bare;
    EXPECT_TRUE(bare.IsInPlane(7.0, 1e-3));
    EXPECT_EQ(bare.GetEndEx(0), nullptr);

    // The piece's ends are new points that the test must free, and they go first, while the piece
    // can still be asked for them.
    delete pPiece->GetP();
    delete pPiece->GetQ();
    MLineEx::DeleteEx(pPiece);
    delete line.GetQ();  // the moved end is a new point
    // The layer was declared after the line and is destroyed before it, so the word is cleared to
    // keep the line from holding a dead address.
    line.SetData(0);
}

TEST(MLineEx_Network, DetachingLeavesTheEndNodes)
{
    Point2D p(0, 0), q(1, 0);
    // This constructor makes the line too, but the end nodes learn of it only through AddLine
    // below.
    MLineEx* pLayer = new MLineEx(&p, &q);
    MLine* pLine = pLayer->m_pLine;
    Point2DEx::GetEx(&p, true)->AddLine(pLine);
    Point2DEx::GetEx(&q, true)->AddLine(pLine);
    EXPECT_EQ(pLayer->GetEndEx(1), Point2DEx::GetEx(&q, false));
    // The ends are numbered 0 and 1; another number gives null.
    EXPECT_EQ(pLayer->GetEndEx(2), nullptr);
    // Takes the line out of both node layers, which stay in place with no lines. It comes before
    // DeleteEx so that neither node is left pointing to a deleted line.
    pLayer->DetachFromEnds(true);
    EXPECT_EQ(Point2DEx::GetEx(&p, false)->GetCount(), 0);
    EXPECT_EQ(Point2DEx::GetEx(&q, false)->GetCount(), 0);
    MLineEx::DeleteEx(pLine);
    p.ClearExLayer();
    q.ClearExLayer();
}

}  // namespace
}  // namespace ZQ
