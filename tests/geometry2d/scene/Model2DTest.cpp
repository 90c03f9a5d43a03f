// The 2D scene model: its list as a host drives it through IModel_WQ, reference counts and stamps, snapping to
// network items, the measurement under the mouse, line items, and the builder that refills a scene in place.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "control/typelib/SolvixLib.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/regions/SelectionItem.h"
#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/Model2dBuilder.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/MLineStripBuilder.h"
#include "platform/gdi/CRecordingDC.h"
#include "siblings/wqcore32/RangeR1.h"
#include "tests/geometry2d/scene/SceneTestSupport.h"
#include "tests/support/ComChecks.h"

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's allocator calls these on every allocation and release (its public interface; gcc ships no
// header declaring it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace ZQ {
namespace {

using comtest::CountingFake;
using comtest::Held;
using comtest::Query;
using comtest::RefCount;

// An IItem of some other implementation: no scene item stands behind it.
class ForeignItem : public CountingFake<IItem> {
public:
    // The methods just have to exist to make the class concrete; what the tests use is the
    // reference count of the base and the missing scene item.
    HRESULT GetVisibleFlag(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT SetVisible(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT GetName(BSTR*) override { return E_NOTIMPL; }
    HRESULT SetName(LPSTR) override { return E_NOTIMPL; }
    HRESULT GetParent(IItem**) override { return E_NOTIMPL; }
    HRESULT IsSelected(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT SetModified(VARIANT_BOOL) override { return E_NOTIMPL; }
};

// A model on the heap, as a host gets it: the test holds its one reference through IModel_WQ and empties it
// before letting go, since a model releases nothing when it goes.
class Model2D_Com : public testing::Test {
protected:
    Model2D_Com()
    {
        m_pModel = new Model2D;
        // Takes the first reference, which Held gives back when the fixture goes.
        EXPECT_EQ(Query(m_pModel, IID_IModel_WQ, m_model.out()), S_OK);
    }
    // Members are destroyed after this body, so the model is still held while it releases its
    // items.
    ~Model2D_Com() override { m_model->RemoveAll(); }

    int Count()
    {
        // -1 is no possible count, so a call that writes nothing is noticed.
        int n = -1;
        EXPECT_EQ(m_model->GetItemCount(&n), S_OK);
        return n;
    }

    // Holds no reference. It reaches methods outside IModel_WQ and is valid as long as m_model
    // holds the model.
    Model2D* m_pModel = nullptr;
    Held<IModel_WQ> m_model;
};

TEST_F(Model2D_Com, AddNewItemMakesALineItemThatModelAndHostEachHold)
{
    Held<IItem> item;
    ASSERT_EQ(m_model->AddNewItem(eObjTypeLineStrip, item.out()), S_OK);
    ASSERT_TRUE(item);
    EXPECT_EQ(Count(), 1);
    // One reference belongs to the model's list and one to the host.
    EXPECT_EQ(RefCount(item.get()), 2u);
    EXPECT_EQ(m_pModel->GetItem(m_pModel->GetHeadPosition())->GetType(), SceneItem2D::eTypeLine);

    Held<IItem> again;
    ASSERT_EQ(m_model->GetItem(0, again.out()), S_OK);
    // In COM two interface pointers may differ and still mean one object, so the identities are
    // compared and not the pointers.
    EXPECT_EQ(comtest::Identity(again.get()), comtest::Identity(item.get()));
    // GetItem hands out a reference of its own, which is the third.
    EXPECT_EQ(RefCount(item.get()), 3u);
}

TEST_F(Model2D_Com, AddNewItemOfAnotherTypeFailsWithoutAnItem)
{
    for (EObjectType type : {eObjTypeNULL, eObjTypeLine, eObjTypeArc, eObjTypeMeasurement}) {
        // A non-null start value shows that the failing call itself writes null. The pointer is
        // not meant to be used as an item.
        IItem* pItem = reinterpret_cast<IItem*>(this);
        EXPECT_EQ(m_model->AddNewItem(type, &pItem), E_INVALIDARG) << type;
        EXPECT_EQ(pItem, nullptr);
    }
    // Without a place to return the item the call succeeds but adds nothing, even for the type it
    // can make.
    EXPECT_EQ(m_model->AddNewItem(eObjTypeLineStrip, nullptr), S_OK);
    EXPECT_EQ(Count(), 0);
}

TEST_F(Model2D_Com, GetItemRefusesIndexesOutsideTheList)
{
    Held<IItem> item;
    ASSERT_EQ(m_model->AddNewItem(eObjTypeLineStrip, item.out()), S_OK);
    // With one item only index 0 is valid; 1 is the count itself, the nearest index past the end.
    for (int index : {-1, 1, 100}) {
        // The pointer starts on a live item without a reference of its own, so the call has to
        // overwrite it without releasing it. The count of 2 checked at the end shows that.
        IItem* pOut = item.get();
        EXPECT_EQ(m_model->GetItem(index, &pOut), DISP_E_BADINDEX) << index;
        EXPECT_EQ(pOut, nullptr);
    }
    EXPECT_EQ(m_model->GetItem(0, nullptr), S_OK);
    EXPECT_EQ(RefCount(item.get()), 2u);
}

TEST_F(Model2D_Com, AddTakesTheModelsOwnReferenceAndRemoveGivesItBack)
{
    // A new item starts without references, and the query below takes the first one for the host.
    auto* pText = new SceneItem2DText(CString("a"));
    Held<IItem> item;
    ASSERT_EQ(Query(pText, IID_IItem, item.out()), S_OK);
    ASSERT_EQ(m_model->Add(item.get()), S_OK);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(RefCount(item.get()), 2u);

    ASSERT_EQ(m_model->Remove(item.get()), S_OK);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(RefCount(item.get()), 1u);
    // The item is no longer listed, so the call fails and must not release again: the one
    // reference left is the host's, and giving it back would destroy an item still in use.
    EXPECT_EQ(m_model->Remove(item.get()), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(RefCount(item.get()), 1u);
}

TEST_F(Model2D_Com, AddRefusesWhatIsNoSceneItemAndIgnoresNull)
{
    ForeignItem foreign;
    EXPECT_EQ(m_model->Add(&foreign), E_INVALIDARG);
    // Null is passed over with success by Add and Remove alike, while an unknown item is an error
    // in both.
    EXPECT_EQ(m_model->Add(nullptr), S_OK);
    EXPECT_EQ(m_model->Remove(nullptr), S_OK);
    EXPECT_EQ(m_model->Remove(&foreign), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(Count(), 0);
    // Zero means that any reference taken while examining the item has been given back.
    EXPECT_EQ(foreign.m_nRefs, 0u);
}

TEST_F(Model2D_Com, RemoveAllReleasesEveryItemAndQueriesKeepOneIdentity)
{
    Held<IItem> a, b;
    ASSERT_EQ(m_model->AddNewItem(eObjTypeLineStrip, a.out()), S_OK);
    ASSERT_EQ(m_model->AddNewItem(eObjTypeLineStrip, b.out()), S_OK);
    ASSERT_EQ(m_model->RemoveAll(), S_OK);
    EXPECT_EQ(Count(), 0);
    // What remains is the reference each Held took from AddNewItem.
    EXPECT_EQ(RefCount(a.get()), 1u);
    EXPECT_EQ(RefCount(b.get()), 1u);

    // A null out pointer is answered with an error and not written through.
    EXPECT_EQ(m_model->QueryInterface(IID_IModel_WQ, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // A query for IUnknown has to give one fixed pointer, and here it is the IModel_WQ pointer
    // itself.
    EXPECT_EQ(comtest::Identity(m_model.get()), static_cast<IUnknown*>(m_model.get()));
    comtest::ExpectNoInterface(m_model.get(), IID_IItem);
}

// --- Stamps and queries ---

TEST(Model2D, EmptyModelAnswersNothing)
{
    Model2D model;
    // Each model on the stack in these tests gets this call before anything else; the fixture's
    // heap model does not.
    model.SetByVal();
    // Read beforehand, because UpdateTimeModified answers 0 for an empty model and must not store
    // that 0 as the model's own stamp.
    const DWORD nOwn = model.GetTimeModified();
    EXPECT_TRUE(model.IsEmptyGeometry());
    EXPECT_EQ(model.UpdateTimeModified(), 0u);
    EXPECT_EQ(model.GetTimeModified(), nOwn);
    // An arbitrary point that must come back unchanged when there is nothing to measure.
    Point2D nearest(7, 7);
    EXPECT_EQ(model.GetDist(Point2D(1, 1), true, &nearest), Model2D::kNoDistance);
    EXPECT_EQ(nearest, Point2D(7, 7));
    EXPECT_EQ(model.SelectMeasurement(CPoint(0, 0)), nullptr);
    EXPECT_FALSE(model.IsModifiedEx(true));
}

TEST(Model2D, TakesTheNewestStampOfItsItems)
{
    Model2D model;
    model.SetByVal();
    SceneItem2DLine* pFirst = model.AddNewLine(nullptr);
    SceneItem2DLine* pSecond = model.AddNewLine(nullptr);
    pFirst->GetStrip()->AddPoint(0, 0, MLine::eTypeLine, false);
    pSecond->GetStrip()->AddPoint(1, 1, MLine::eTypeLine, false);
    pSecond->SetModifiedNow();
    const DWORD nNewest = pSecond->UpdateTimeModified();
    // A precondition of the test: with equal stamps the model could take either one and still
    // pass.
    ASSERT_GT(nNewest, pFirst->UpdateTimeModified());
    EXPECT_EQ(model.UpdateTimeModified(), nNewest);
    EXPECT_EQ(model.GetTimeModified(), nNewest);
    EXPECT_FALSE(model.IsEmptyGeometry());
    // The model would go without releasing its items, so they are cleared by hand.
    model.Clear();
}

TEST(Model2D, ItemsOutsideTheBoundsAreReportedAndLeftOutOfTheBox)
{
    Model2D model;
    model.SetByVal();
    // BeginLine makes the item and its first point and returns the strip, so one more point
    // completes the line from (0, 0) to (2, 1).
    model.BeginLine(0, 0, MLine::eTypeLine)->AddPoint(2, 1, MLine::eTypeLine, false);
    MLineStrip* pFar = model.BeginLine(50, 50, MLine::eTypeLine);
    pFar->AddPoint(60, 60, MLine::eTypeLine, false);
    EXPECT_FALSE(model.Is(Model2D::eHasItemsOutsideBounds));
    // The flag is set by hand on the far line, the last one added; its coordinates alone did not
    // count as out of bounds above.
    model.GetItem(model.GetTailPosition())->SetBool(SceneItem2D::eBoolInBounds, false);
    EXPECT_TRUE(model.Is(Model2D::eHasItemsOutsideBounds));
    // A query value the model does not know is answered with false.
    EXPECT_FALSE(model.Is(static_cast<Model2D::EBoolQuery>(2)));

    RangeR12D box;
    // The box is extended and not replaced: the minimum stays at -1 although the line starts at 0.
    // The maxima 2 and 1 come from the near line; the far one would have made them 60.
    box.Set(-1, -1, -1, -1);
    model.GetBoundingRectangle(box);
    EXPECT_DOUBLE_EQ(box[0].GetMin(), -1);
    EXPECT_DOUBLE_EQ(box[0].GetMax(), 2);
    EXPECT_DOUBLE_EQ(box[1].GetMax(), 1);
    model.Clear();
}

// --- Snapping to networks ---

// A network item with the points (0, 0), (10, 0), (10, 5) and the two lines joining them.
SceneItem2DNetwork* AddCorner(Model2D& model)
{
    // The item is made on the heap and handed to the model below, so the returned pointer holds as
    // long as the model lists the item.
    auto* pItem = new SceneItem2DNetwork;
    NetworkMLine& net = pItem->GetNetwork();
    Point2D* a = net.AddPoint(0, 0);
    Point2D* b = net.AddPoint(10, 0);
    Point2D* c = net.AddPoint(10, 5);
    net.AddLine(a, b);
    net.AddLine(b, c);
    model.AddItem(pItem);
    return pItem;
}

struct SnapCase {
    const char* pszName;
    Point2D p;
    // Points and lines have separate tolerances, and 0 switches that kind of snapping off.
    double dTolPoints, dTolLines;
    Point2D expected;
};

class Model2D_Snap : public testing::TestWithParam<SnapCase> {};

TEST_P(Model2D_Snap, MovesOntoTheNearestPointThenLine)
{
    const SnapCase& c = GetParam();
    Model2D model;
    model.SetByVal();
    model.AddNewText();  // items that are not networks take no part
    AddCorner(model);
    Point2D p = c.p;
    // Works on p in place: points are tried first, then the lines from wherever p has got to.
    model.Snap(p, c.dTolPoints, c.dTolLines);
    // Finer than the 1e-11 and 5e-11 offsets in the first two cases, so an unwanted snap to y = 0
    // would be seen.
    EXPECT_NEAR(p.m_x, c.expected.m_x, 1e-12);
    EXPECT_NEAR(p.m_y, c.expected.m_y, 1e-12);
    model.Clear();
}

// (0.5, 0.3) is about 0.58 from (0, 0), so tolerance 1 moves it and 0.5 does not. (10.2, 2) is
// about 2 from the nearest point and 0.2 from the upright line, so just the line takes it. At
// tolerance 1e-10 nothing moves, though the point is only 5e-11 away: the tolerance has to be
// above that floor.
INSTANTIATE_TEST_SUITE_P(
    Cases, Model2D_Snap,
    testing::Values(SnapCase{"NoTolerances", {10, 1e-11}, 0, 0, {10, 1e-11}},
                    SnapCase{"TolerancesAtTheFloorSkip", {10, 5e-11}, 1e-10, 1e-10, {10, 5e-11}},
                    SnapCase{"ToAPoint", {0.5, 0.3}, 1, 0, {0, 0}},
                    SnapCase{"PointBeyondTolerance", {0.5, 0.3}, 0.5, 0, {0.5, 0.3}},
                    SnapCase{"ToALine", {5, 0.3}, 0, 0.5, {5, 0}},
                    SnapCase{"ToTheOtherLine", {10.2, 2}, 0.5, 0.5, {10, 2}},
                    // On the point first; the line distance from there is 0, not the 0.1 from the click.
                    SnapCase{"LineMeasuredFromTheMovedPoint", {9.8, 0.1}, 0.5, 0.5, {10, 0}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(Model2D, DistanceIsTheFirstNearestOverTheOwnNetworks)
{
    Model2D model;
    model.SetByVal();
    SceneItem2DNetwork* pFirst = AddCorner(model);
    AddCorner(model);  // the same points again: the first item's keeps the answer
    Point2D nearest;
    // (10, 5) is the nearest point of the corner, 13 - 10 = 3 away at the same height.
    EXPECT_DOUBLE_EQ(model.GetDist(Point2D(13, 5), true, &nearest), 3.0);
    EXPECT_EQ(nearest, Point2D(10, 5));

    // A break changes what is drawn only.
    RangeR1 range(2, 8);
    pFirst->Break(0, range, 0.5);
    // With false the answer may lie inside a line: (5, 0) is none of the network's points, and it
    // is 1 below (5, 1).
    EXPECT_DOUBLE_EQ(model.GetDist(Point2D(5, 1), false, &nearest), 1.0);
    EXPECT_EQ(nearest, Point2D(5, 0));
    model.Clear();
}

// --- Measurements under the mouse ---

TEST(Model2D, SelectsTheFirstShownMeasurementWhoseBoxHoldsThePixel)
{
    CRecordingDC dc;
    RC2D rc = scenetest::MakeContext(&dc);
    Model2D model;
    model.SetByVal();
    // Each measurement runs from x to x + 4 at height 2, so the two cover 1..5 and 11..15 and
    // leave a gap between them.
    auto addMeasurement = [&](double x) {
        auto* pItem = new SceneItem2DMeasurement;
        pItem->SetPointCount(2);
        pItem->SetPoint(0, x, 2);
        pItem->SetPoint(1, x + 4, 2);
        model.AddItem(pItem);
        return pItem;
    };
    model.AddNewText();
    SceneItem2DMeasurement* pLeft = addMeasurement(1);
    SceneItem2DMeasurement* pRight = addMeasurement(11);
    // The device boxes are asked for after drawing, because a box in pixels depends on the context
    // it was drawn with.
    model.Draw(&rc);

    // A copy, so its centre can still be tried after the measurement has been hidden.
    const CRect right = pRight->GetDeviceBox();
    ASSERT_FALSE(right.IsRectEmpty());
    const CPoint inRight = right.CenterPoint();
    EXPECT_EQ(model.SelectMeasurement(inRight), pRight);
    EXPECT_EQ(model.SelectMeasurement(pLeft->GetDeviceBox().CenterPoint()), pLeft);
    // Five pixels past the right edge no box holds the point.
    EXPECT_EQ(model.SelectMeasurement(CPoint(right.right + 5, right.top)), nullptr);

    pRight->SetVisible(false);
    // Drawn again after hiding, then tried at the same pixel as before.
    model.Draw(&rc);
    EXPECT_EQ(model.SelectMeasurement(inRight), nullptr);
    model.Clear();
}

// --- Line items ---

TEST(Model2D, ListsTheElementsOfEveryListableLineItem)
{
    Model2D model;
    model.SetByVal();
    // Three equal upright lines from (0, -1) to (0, 1), so each one passes through the point asked
    // for.
    for (int i = 0; i < 3; ++i)
        model.BeginLine(0, -1, MLine::eTypeLine)->AddPoint(0, 1, MLine::eTypeLine, false);
    // Takes the middle line out of the listing, which leaves two hits out of three.
    model.GetItem(model.FindIndex(1))->SetBool(SceneItem2D::eBoolListable, false);
    QVPtrListBase2<SelectionItem> found;
    EXPECT_TRUE(model.ListElementsAt(Point2D(0, 0), 0.1, found));
    EXPECT_EQ(found.GetCount(), 2);
    // Emptied between the queries, so the elements of the first do not stay in the list.
    found.Clear();
    EXPECT_FALSE(model.ListElementsAt(Point2D(5, 0), 0.1, found));
    model.Clear();
}

TEST(Model2D, ClosesTheLoopsItCanAndStampsItself)
{
    Model2D model;
    model.SetByVal();
    MLineStrip* pStrip = model.BeginLine(0, 0, MLine::eTypeLine);
    pStrip->AddPoint(4, 0, MLine::eTypeLine, false);
    pStrip->AddPoint(4, 3, MLine::eTypeLine, false);
    model.AddNewText();
    // A known low stamp, so that the new one written by CloseLoops can be told from it.
    model.SetModifiedTime(1);
    ASSERT_TRUE(model.CanCloseLoops());
    EXPECT_TRUE(model.CloseLoops());
    EXPECT_TRUE(pStrip->IsClosed());
    EXPECT_GT(model.GetTimeModified(), 1u);
    // The only strip is closed now, and the text item offers no loop.
    EXPECT_FALSE(model.CanCloseLoops());
    model.SetModifiedTime(1);
    // With nothing to close the stamp has to stay, or the model would count as changed without a
    // change.
    EXPECT_FALSE(model.CloseLoops());
    EXPECT_EQ(model.GetTimeModified(), 1u);
    model.Clear();
}

TEST(Model2D, RenderPointsAndSelectionReachEveryLineItem)
{
    Model2D model;
    model.SetByVal();
    SceneItem2DLine* pBefore = model.AddNewLine(nullptr);
    // Reaches the line already listed and is remembered for lines added later, which is why one is
    // added on each side of the call.
    model.SetRenderPoints(true);
    SceneItem2DLine* pAfter = model.AddNewLine(nullptr);
    EXPECT_TRUE(pBefore->IsRenderPoints());
    EXPECT_TRUE(pAfter->IsRenderPoints());
    pAfter->SetColorSelected(1, 2, 3);
    model.SetWantSelection(true);
    EXPECT_TRUE(pAfter->IsShowSelection());
    // The item's own green value was 2, so switching selection on for the model replaces the
    // selection colour as well.
    EXPECT_EQ(pAfter->GetColorSelected()[1], 255);

    const BYTE red[3] = {255, 0, 0};
    // The type argument is a filter: asked for text, the line keeps its default colour; asked for
    // lines, it turns red.
    model.SetColor(red, SceneItem2D::eTypeText, false);
    EXPECT_EQ(pAfter->GetColor()[0], SceneItem2DLine::kDefaultColor[0]);
    model.SetColor(red, SceneItem2D::eTypeLine, false);
    EXPECT_EQ(pAfter->GetColor()[0], 255);

    model.DeleteItem(pBefore);
    // The first call may have destroyed the item, so the model can only compare the address with
    // its list and must not follow it.
    model.DeleteItem(pBefore);  // no longer listed: nothing
    model.DeleteItem(nullptr);
    EXPECT_EQ(model.GetCount(), 1);
    model.Clear();
}

// --- Rebuilding with the builder ---

// Counts the allocations the calling thread makes while it lives (sanitizer builds only: the allocator reports
// them there). The allocator's hook runs on whichever thread allocates, so the switch and the count are the
// thread's own: what other threads of the process allocate meanwhile is not counted.
class AllocationCounter {
public:
    // The hook is installed before counting starts, and the count is cleared before the switch
    // goes on, so neither an earlier count nor the installation gets in.
    AllocationCounter()
    {
        Install();
        t_nCount = 0;
        t_bCounting = true;
    }
    // Counting ends with the scope, so whatever the test allocates afterwards, for example in a
    // snapshot, is left out.
    ~AllocationCounter() { t_bCounting = false; }
    // Copies would share the thread's one switch, and the first to go would stop the count of the
    // other.
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Callers ask this before they rely on a count: in a build without the sanitizer Count stays
    // at 0, which would look like no allocation at all.
    static bool IsAvailable()
    {
#ifdef __SANITIZE_ADDRESS__
        return Install();
#else
        return false;
#endif
    }
    long Count() const { return t_nCount; }

private:
    // The static local runs the installation once per process, even if several threads arrive
    // together. The hooks then stay in place, and the switch decides whether they count.
    static bool Install()
    {
#ifdef __SANITIZE_ADDRESS__
        static const bool bInstalled = __sanitizer_install_malloc_and_free_hooks(
                                           [](const volatile void*, size_t) {
                                               // Runs inside the allocator, so it must not allocate
                                               // itself; it touches two plain thread-local values
                                               // and nothing else.
                                               if (t_bCounting)
                                                   ++t_nCount;
                                           },
                                           [](const volatile void*) {}) != 0;
        return bInstalled;
#else
        return false;
#endif
    }

    static inline thread_local bool t_bCounting = false;
    static inline thread_local long t_nCount = 0;
};

// What another thread allocates while a counter lives is not the counting thread's.
TEST(Model2dBuilder, AllocationCounterCountsTheCallingThreadOnly)
{
    if (!AllocationCounter::IsAvailable())
        GTEST_SKIP() << "the allocator reports allocations in sanitizer builds only";
    // 0 keeps the other thread waiting, 1 lets it allocate, and 2 reports that it has finished.
    std::atomic<int> stage{0};
    std::vector<std::unique_ptr<int>> theirs, mine;
    // Started before the counter exists, because creating a thread may allocate on the calling
    // thread.
    std::thread other([&] {
        while (stage.load() != 1)
            std::this_thread::yield();
        for (int i = 0; i < 100; ++i)
            theirs.push_back(std::make_unique<int>(i));
        stage = 2;
    });
    long nWhileTheyAllocate = -1;
    long nAfterMine = -1;
    {
        AllocationCounter counter;
        stage = 1;
        // Waiting for 2 puts all 100 allocations of the other thread inside the counter's life.
        while (stage.load() != 2)
            std::this_thread::yield();
        nWhileTheyAllocate = counter.Count();
        mine.push_back(std::make_unique<int>(1));
        // At least 1 and not exactly 1, since the vector's growth counts as well as the int.
        nAfterMine = counter.Count();
    }
    // The vector theirs is read below, after its thread has ended.
    other.join();
    EXPECT_EQ(theirs.size(), 100u);
    EXPECT_EQ(nWhileTheyAllocate, 0);
    EXPECT_GE(nAfterMine, 1);
}

// n strips of k points, in the model's items from the first on.
void Build(Model2dBuilder& builder, int n, int k, double dShift)
{
    // Goes back to the first item, so a second build refills the items of the first instead of
    // appending.
    builder.Init();
    for (int i = 0; i < n; ++i) {
        // BeginStrip already sets the first point, so the loop starts at 1 to reach k points.
        // Strip 1 of a build with k = 3 and no shift is (0, 1), (1, 1.5), (2, 2).
        MLineStripBuilder* pStrip = builder.BeginStrip(dShift, i);
        for (int j = 1; j < k; ++j)
            pStrip->Point(dShift + j, i + 0.5 * j, MLine::eTypeLine);
    }
}

struct Snapshot {
    std::vector<const void*> objects;  // items and their points, in order
    // x and y by turns. Kept apart from the addresses, so a rebuild can show the same objects with
    // other values.
    std::vector<double> coords;
};

Snapshot Take(const Model2D& model)
{
    Snapshot s;
    for (POSITION pos = model.GetHeadPosition(); pos;) {
        // The cast is unchecked, so the model must hold nothing but line items, as Build leaves
        // it.
        auto* pLine = static_cast<SceneItem2DLine*>(model.GetNextItem(pos));
        s.objects.push_back(pLine);
        for (POSITION p = pLine->GetStrip()->GetConnectors().GetHeadPosition(); p;) {
            const Point2D* pPoint = pLine->GetStrip()->GetConnectors().GetNext(p);
            s.objects.push_back(pPoint);
            s.coords.push_back(pPoint->m_x);
            s.coords.push_back(pPoint->m_y);
        }
    }
    return s;
}

TEST(Model2dBuilder, SameSizeRebuildReusesEveryItemAndPointWithoutAllocating)
{
    Model2D model;
    model.SetByVal();
    Model2dBuilder builder(&model, 10, 20, 30);
    long nFirstBuild = -1;
    {
        AllocationCounter counter;
        Build(builder, 50, 4, 0.0);
        nFirstBuild = counter.Count();
    }
    const Snapshot first = Take(model);
    ASSERT_EQ(model.GetCount(), 50);
    auto* pHead = static_cast<SceneItem2DLine*>(model.GetItem(model.GetHeadPosition()));
    // 20 is the middle one of the three colour values given to the builder.
    EXPECT_EQ(pHead->GetColor()[1], 20);
    EXPECT_EQ(pHead->GetColorSelected()[1], 255);
    // Hidden here so that the rebuild has something to undo: a refilled item has to be visible
    // again.
    pHead->SetVisible(false);

    long nAllocations = -1;
    {
        AllocationCounter counter;
        // Same numbers of strips and points with x moved by 100, so the builder can write into
        // what is there.
        Build(builder, 50, 4, 100.0);
        nAllocations = counter.Count();
    }
    const Snapshot second = Take(model);
    // Equal addresses in equal order mean that no item or point was replaced.
    EXPECT_EQ(second.objects, first.objects);
    EXPECT_NE(second.coords, first.coords);
    EXPECT_DOUBLE_EQ(second.coords[0], 100.0);
    EXPECT_TRUE(pHead->IsVisible());
    if (AllocationCounter::IsAvailable()) {
        EXPECT_GE(nFirstBuild, 50 * 4);  // the counter sees what a build makes
        EXPECT_EQ(nAllocations, 0);
    }
    model.Clear();
}

TEST(Model2dBuilder, ALargerBuildAppendsAndASmallerOneLeavesTheRestForTheCaller)
{
    Model2D model;
    model.SetByVal();
    Model2dBuilder builder(&model);
    Build(builder, 2, 3, 0.0);
    // The two existing strips each gain a fourth point, and a third item is appended.
    Build(builder, 3, 4, 0.0);
    ASSERT_EQ(model.GetCount(), 3);
    for (POSITION pos = model.GetHeadPosition(); pos;)
        EXPECT_EQ(static_cast<SceneItem2DLine*>(model.GetNextItem(pos))->GetStrip()->GetConnectors().GetCount(), 4);

    // One strip of two points writes the first two points of the first item and touches neither
    // the other items nor the remaining points.
    Build(builder, 1, 2, 7.0);
    // The current item is the one begun last, here the first in the model. Hiding what a smaller
    // build leaves over is up to the caller.
    builder.SetVisibleCurItem(false);
    EXPECT_EQ(model.GetCount(), 3);
    auto* pHead = static_cast<SceneItem2DLine*>(model.GetItem(model.GetHeadPosition()));
    EXPECT_EQ(pHead->GetStrip()->GetConnectors().GetCount(), 4);  // points beyond the build stay
    EXPECT_FALSE(pHead->IsVisible());
    model.Clear();
}

TEST(Model2dBuilder, PassesOverItemsWithoutAStripToRefill)
{
    Model2D model;
    model.SetByVal();
    model.AddNewText();
    MLineStrip foreign;
    model.AddNewLine(&foreign)->RemoveAll();  // forgets the strip
    // The third item is the first with a strip of its own, behind a text and a line that has lost
    // its strip.
    SceneItem2DLine* pLine = model.AddNewLine(nullptr);
    Model2dBuilder builder(&model);
    // Refills the third item with (3, 4) as its first point; the count of 3 below shows that
    // nothing was appended.
    builder.BeginStrip(3, 4);
    EXPECT_EQ(builder.GetCurItem(), pLine);
    EXPECT_EQ(*pLine->GetStrip()->GetFirstPoint(), Point2D(3, 4));
    EXPECT_EQ(model.GetCount(), 3);
    // A builder without a model has nowhere to put a strip and returns null, so the result needs a
    // test before use.
    EXPECT_EQ(Model2dBuilder().BeginStrip(0, 0), nullptr);
    model.Clear();
}

}  // namespace
}  // namespace ZQ
