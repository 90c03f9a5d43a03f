// The point array and its wrapper, driven through I2DPointArray_ZQ as a host would.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "control/typelib/SolvixLib.h"
#include "geometry2d/scene/PointArray2D.h"
#include "geometry2d/scene/PointArray2dOI.h"
#include "geometry2d/scene/PtrArrayOI.h"
#include "tests/support/ComChecks.h"

namespace ZQ {
namespace {

using comtest::Held;
using Points = std::vector<std::pair<double, double>>;

// A new owning wrapper's interface holding the points.
std::unique_ptr<Held<I2DPointArray_ZQ>> NewArray(const Points& points)
{
    // The holder lives on the heap so that it can be returned while the one interface reference
    // inside it stays where Query put it.
    auto pHeld = std::make_unique<Held<I2DPointArray_ZQ>>();
    // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns something.
    EXPECT_EQ(comtest::Query(new PointArray2dOI(true), IID_I2DPointArray_ZQ, pHeld->out()), S_OK);
    for (const auto& [x, y] : points)
        EXPECT_EQ((*pHeld)->Add(x, y), S_OK);
    return pHeld;
}

// Reads the array back through GetCount and GetPoint only, so a comparison sees what a caller of
// the interface would see. The count starts at -1: if GetCount fails without writing it, the loop
// does not run and the result is empty.
Points Contents(I2DPointArray_ZQ* pArray)
{
    int nCount = -1;
    EXPECT_EQ(pArray->GetCount(&nCount), S_OK);
    Points points;
    for (int i = 0; i < nCount; ++i) {
        double x = 0, y = 0;
        EXPECT_EQ(pArray->GetPoint(i, &x, &y), S_OK);
        points.emplace_back(x, y);
    }
    return points;
}

TEST(PointArray2D, SetKeepsTheFlagAndIgnoresIndexesBeyondTheEnd)
{
    // Set(0, 3, 4) replaces the coordinates of a point added with its flag true, and the flag has
    // to survive. Set(1, 5, 6) addresses the position just past the single point and must neither
    // write nor grow the array.
    PointArray2D array;
    array.Add(Zq2d(1, 2, true));
    array.Set(0, 3, 4);
    array.Set(1, 5, 6);
    ASSERT_EQ(array.GetSize(), 1u);
    EXPECT_EQ(array[0].m_x, 3.0);
    EXPECT_TRUE(array[0].m_bInfinite);
    PointArray2D copy;
    copy = array;
    // The point goes into the copy only; if both arrays shared their storage, the original would
    // now report two points.
    copy.Add(0, 0);
    EXPECT_EQ(array.GetSize(), 1u) << "copies own their points";
}

TEST(PointArray2dOI, SetCountKeepsTheFirstPoints)
{
    // Growing from three to five appends points at (0, 0), and shrinking to two cuts from the end.
    // A negative count is refused before anything changes, so the two points are still there
    // afterwards.
    const auto a = NewArray({{1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ((*a)->SetCount(5), S_OK);
    EXPECT_EQ(Contents(a->get()), (Points{{1, 1}, {2, 2}, {3, 3}, {0, 0}, {0, 0}}));
    EXPECT_EQ((*a)->SetCount(2), S_OK);
    EXPECT_EQ(Contents(a->get()), (Points{{1, 1}, {2, 2}}));
    EXPECT_EQ((*a)->SetCount(-1), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(Contents(a->get()).size(), 2u);
}

// Every indexed method at the edges of its range, on the points (1, 1), (2, 2).
TEST(PointArray2dOI, IndexesOutsideTheirRangeAreRefusedAndChangeNothing)
{
    // Gives the differently shaped methods one signature, so that a single loop can drive them.
    // The lambdas below capture nothing, which lets them convert to this plain function pointer;
    // only insertArray uses the second array.
    struct Case {
        const char* name;
        HRESULT (*call)(I2DPointArray_ZQ*, I2DPointArray_ZQ*, int);
        int index;
        HRESULT expected;
    };
    const auto get = [](I2DPointArray_ZQ* a, I2DPointArray_ZQ*, int i) { double x, y; return a->GetPoint(i, &x, &y); };
    const auto get1 = [](I2DPointArray_ZQ* a, I2DPointArray_ZQ*, int i) { ZQ2D p{}; return a->GetPoint1(i, &p); };
    const auto set = [](I2DPointArray_ZQ* a, I2DPointArray_ZQ*, int i) { return a->SetPoint(i, 9, 9); };
    const auto set1 = [](I2DPointArray_ZQ* a, I2DPointArray_ZQ*, int i) { ZQ2D p{9, 9}; return a->SetPoint1(i, &p); };
    const auto insert = [](I2DPointArray_ZQ* a, I2DPointArray_ZQ*, int i) { return a->InsertAt(i, 9, 9); };
    const auto remove = [](I2DPointArray_ZQ* a, I2DPointArray_ZQ*, int i) { return a->RemoveAt(i); };
    const auto insertArray = [](I2DPointArray_ZQ* a, I2DPointArray_ZQ* o, int i) { return a->InsertArrayAt(i, o); };
    // With two points, reading, setting and removing accept 0 and 1, so 2 is the first index
    // refused. Inserting also accepts the count itself, meaning the end, so there the first index
    // refused is 3.
    const Case cases[] = {
        {"GetPoint", get, -1, DISP_E_BADINDEX},         {"GetPoint", get, 2, DISP_E_BADINDEX},
        {"GetPoint1", get1, 2, DISP_E_BADINDEX},        {"SetPoint", set, -1, DISP_E_BADINDEX},
        {"SetPoint", set, 2, DISP_E_BADINDEX},          {"SetPoint1", set1, 2, DISP_E_BADINDEX},
        {"InsertAt", insert, -1, DISP_E_BADINDEX},      {"InsertAt", insert, 3, DISP_E_BADINDEX},
        {"RemoveAt", remove, -1, DISP_E_BADINDEX},      {"RemoveAt", remove, 2, DISP_E_BADINDEX},
        {"InsertArrayAt", insertArray, -1, DISP_E_BADINDEX}, {"InsertArrayAt", insertArray, 3, DISP_E_BADINDEX},
    };
    for (const Case& c : cases) {
        // Both arrays are made anew for each row, so a call that wrongly changed something cannot
        // disturb the rows after it.
        const auto a = NewArray({{1, 1}, {2, 2}});
        const auto other = NewArray({{7, 7}});
        EXPECT_EQ(c.call(a->get(), other->get(), c.index), c.expected) << c.name << " at " << c.index;
        EXPECT_EQ(Contents(a->get()), (Points{{1, 1}, {2, 2}})) << c.name << " at " << c.index;
    }
}

TEST(PointArray2dOI, InsertionsAndRemovalsAtTheEnds)
{
    // By first coordinate, the array goes from 1 2 to 1 2 3, then 0 1 2 3, then 0 2 3 after the
    // removal. Inserting the other array at 1 gives 0 7 8 2 3, and appending it gives 0 7 8 2 3 7
    // 8.
    const auto a = NewArray({{1, 1}, {2, 2}});
    const auto other = NewArray({{7, 7}, {8, 8}});
    EXPECT_EQ((*a)->InsertAt(2, 3, 3), S_OK);
    EXPECT_EQ((*a)->InsertAt(0, 0, 0), S_OK);
    EXPECT_EQ((*a)->RemoveAt(1), S_OK);
    EXPECT_EQ((*a)->InsertArrayAt(1, other->get()), S_OK);
    EXPECT_EQ((*a)->Append(other->get()), S_OK);
    EXPECT_EQ(Contents(a->get()), (Points{{0, 0}, {7, 7}, {8, 8}, {2, 2}, {3, 3}, {7, 7}, {8, 8}}));
    // Source and target are the same storage here, so the insertion must not read points it has
    // already moved: seven points have to become exactly fourteen.
    EXPECT_EQ((*a)->InsertArrayAt(1, a->get()), S_OK) << "an array inserted into itself";
    EXPECT_EQ(Contents(a->get()).size(), 14u);
    EXPECT_EQ((*a)->Append(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ((*a)->InsertArrayAt(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ((*a)->RemoveAll(), S_OK);
    EXPECT_TRUE(Contents(a->get()).empty());
}

TEST(PointArray2dOI, FindPointIsStrictInBothCoordinates)
{
    // The first point whose two differences are both below the tolerance wins, not the nearest.
    // Within 0.5 of (1, 1), index 1 is found although index 2 matches exactly; within 0.1 its x is
    // off by 0.2, so index 2 is found. A tolerance of 0 finds nothing, as a difference of 0 is not
    // below 0.
    const auto a = NewArray({{0, 0}, {1.2, 0.9}, {1, 1}});
    const struct {
        double x, y, tolerance;
        int expected;
    } cases[] = {{1, 1, 0.5, 1}, {1, 1, 0.1, 2}, {5, 5, 0.5, -1}, {1, 1, 0.0, -1}, {1.2, 1, 0.05, -1}};
    for (const auto& c : cases) {
        // Starts at a value that no case expects, so a search that finds nothing must really write
        // -1. Such a miss still answers S_OK.
        int nIndex = 99;
        EXPECT_EQ((*a)->FindPoint(c.x, c.y, c.tolerance, &nIndex), S_OK);
        EXPECT_EQ(nIndex, c.expected) << c.x << ", " << c.y << " within " << c.tolerance;
    }
}

TEST(PointArray2dOI, CopyTakesTheOtherArrayAndLeavesASelfCopyAlone)
{
    const auto a = NewArray({{1, 1}, {2, 2}});
    const auto other = NewArray({{7, 7}});
    // A copy that emptied the target before reading the source would lose both points here, since
    // the two are one array.
    EXPECT_EQ((*a)->Copy(a->get()), S_OK);
    EXPECT_EQ(Contents(a->get()), (Points{{1, 1}, {2, 2}}));
    EXPECT_EQ((*a)->Copy(other->get()), S_OK);
    EXPECT_EQ(Contents(a->get()), (Points{{7, 7}}));
    EXPECT_EQ((*other)->Add(8, 8), S_OK);
    EXPECT_EQ(Contents(a->get()).size(), 1u) << "the copy owns its points";
    EXPECT_EQ((*a)->Copy(nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(PointArray2dOI, WrapperWithoutArrayAnswersUnexpected)
{
    // The default constructor leaves the wrapper without a point array, and the methods must
    // report that instead of reaching through a null pointer.
    Held<I2DPointArray_ZQ> a;
    ASSERT_EQ(comtest::Query(new PointArray2dOI, IID_I2DPointArray_ZQ, a.out()), S_OK);
    int nCount = 0;
    double x = 0, y = 0;
    EXPECT_EQ(a->GetCount(&nCount), E_UNEXPECTED);
    // A null result pointer answers S_OK even though there is no array to count.
    EXPECT_EQ(a->GetCount(nullptr), S_OK);
    EXPECT_EQ(a->SetCount(1), E_UNEXPECTED);
    EXPECT_EQ(a->GetPoint(0, &x, &y), E_UNEXPECTED);
    EXPECT_EQ(a->Add(1, 1), E_UNEXPECTED);
    EXPECT_EQ(a->InsertAt(0, 1, 1), E_UNEXPECTED);
    EXPECT_EQ(a->RemoveAll(), E_UNEXPECTED);
    EXPECT_EQ(a->Copy(a.get()), E_UNEXPECTED);
}

TEST(PointArray2dOI, AnotherKindOfArrayIsRefusedAndKeepsItsCount)
{
    const auto a = NewArray({{1, 1}});
    Held<IArray> objects;
    ASSERT_EQ(comtest::Query(new PtrArrayOI, IID_IArray, objects.out()), S_OK);
    // The cast gets an interface of another kind past the compiler, so the wrapper has to tell at
    // run time that it is no point array.
    auto* pNotPoints = reinterpret_cast<I2DPointArray_ZQ*>(objects.get());
    EXPECT_EQ((*a)->Copy(pNotPoints), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ((*a)->Append(pNotPoints), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(PointArray2dOI::GetInverse(pNotPoints), nullptr);
    // The refused calls must give back whatever reference they took while finding out the kind; a
    // count above one would be a leak.
    EXPECT_EQ(comtest::RefCount(objects.get()), 1u);
}

TEST(PointArray2dOI, InverseAndIdentity)
{
    // Declared before the holder and therefore destroyed after it: the wrapper does not own this
    // array and must not outlive it.
    PointArray2D points;
    points.Add(4, 5);
    auto* pWrapper = new PointArray2dOI(&points);
    Held<I2DPointArray_ZQ> a;
    ASSERT_EQ(comtest::Query(pWrapper, IID_I2DPointArray_ZQ, a.out()), S_OK);
    EXPECT_EQ(PointArray2dOI::GetInverse(a.get()), pWrapper);
    EXPECT_EQ(PointArray2dOI::GetInverse(nullptr), nullptr);
    EXPECT_EQ(comtest::Identity(a.get()), static_cast<IUnknown*>(a.get()));
    EXPECT_EQ(comtest::RefCount(a.get()), 1u) << "IID_ObjectIntern adds no reference";
    EXPECT_FALSE(pWrapper->IsOwning());
    EXPECT_EQ(a->SetPoint(0, 6, 7), S_OK);
    EXPECT_EQ(points[0].m_x, 6.0) << "the wrapper works on the caller's array";
}

}  // namespace
}  // namespace ZQ
