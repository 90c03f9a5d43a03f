// The rulers of the 2D view: ticks from the drawing, labels, the break of a long dimension and its maps.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "control/view2d/Rulers.h"
#include "platform/gdi/CRecordingDC.h"
#include "tests/control/view2d/View2DTestSupport.h"

namespace ZQ {
namespace {

using view2dtest::AddPolygon;
using view2dtest::NewView;

// The labels drawn, in drawing order.
std::vector<std::string> Labels(const CRecordingDC& dc)
{
    std::vector<std::string> labels;
    for (const std::string& call : dc.GetCalls("TextOut")) {
        const std::size_t a = call.find('"'), b = call.rfind('"');
        labels.push_back(call.substr(a + 1, b - a - 1));
    }
    return labels;
}

struct TickCase {
    const char* name;
    std::vector<std::pair<double, double>> points;
    std::vector<double> side0, side1;
    std::vector<std::string> labels;  // sorted
};

TEST(Rulers_Layout, TicksAndLabelsFollowTheSignificantCoordinates)
{
    const TickCase kCases[] = {
        // A chain of two intervals below, with the overall dimension under it; one interval on the right.
        {"chain", {{0, 0}, {30, 0}, {100, 0}, {100, 50}, {0, 50}}, {0, 30, 100}, {0, 50}, {"100", "30", "50", "70"}},
        // One x value: two equal ticks and a zero-length interval labelled "0".
        {"single x", {{10, 0}, {10, 40}}, {10, 10}, {0, 40}, {"0", "40"}},
        // Points closer than the automatic minimum distance (1 for a chain of 200 .. 3000) merge.
        {"merged", {{0, 0}, {0.5, 0}, {250, 0}, {250, 100}}, {0, 250}, {0, 100}, {"100", "250"}},
    };
    for (const TickCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto spView = NewView();
        auto* pItem = new SceneItem2DNetwork;
        NetworkMLine& net = pItem->GetNetwork();
        Point2D* pPrev = nullptr;
        for (auto [x, y] : c.points) {
            Point2D* p = net.AddPoint(x, y);
            if (pPrev)
                net.AddLine(pPrev, p);
            pPrev = p;
        }
        spView->AddItem(pItem);
        CRecordingDC dc(400, 300);
        spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
        const Rulers& rulers = spView->GetRulers();
        EXPECT_EQ(rulers.Side(0).m_chain.m_aTicks, c.side0);
        EXPECT_EQ(rulers.Side(1).m_chain.m_aTicks, c.side1);
        std::vector<std::string> labels = Labels(dc);
        std::sort(labels.begin(), labels.end());
        EXPECT_EQ(labels, c.labels);
    }
}

// A host keeps ticks apart by its own minimum distances, one for the bottom ruler and one for the right one: each
// tick closer than that to the one before it merges into it, from the end of the chain, and the labels stay the
// whole lengths between the ticks that remain. The ends stay, so that the overall dimension is still the
// drawing's: a short last interval loses the tick before the end.
TEST(Rulers_Layout, TicksKeepTheMinimumDistancesTheHostSets)
{
    auto spView = NewView();
    AddPolygon(*spView, {{0, 0}, {5, 0}, {30, 0}, {45, 0}, {100, 0}, {100, 40}, {100, 50}, {0, 50}});
    CComPtr<IWQContext> spContext;
    ASSERT_EQ(view2dtest::Query<I2DView_WQ>(&*spView, IID_I2DView_WQ)->GetContext(spContext.Receive()), S_OK);
    ASSERT_EQ(spContext->SetDoubleParam(e2DDoubleParamMinTickDistHor, 20.0), S_OK);
    ASSERT_EQ(spContext->SetDoubleParam(e2DDoubleParamMinTickDistVert, 15.0), S_OK);
    CRecordingDC dc(400, 300);
    spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
    const Rulers& rulers = spView->GetRulers();
    EXPECT_EQ(rulers.Side(0).m_chain.m_aTicks, (std::vector<double>{0, 30, 100}));
    EXPECT_EQ(rulers.Side(1).m_chain.m_aTicks, (std::vector<double>{0, 50}));
    std::vector<std::string> labels = Labels(dc);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"100", "30", "50", "70"}));
    double d = 0;
    ASSERT_EQ(spContext->GetDoubleParam(e2DDoubleParamMinTickDistHor, &d), S_OK);
    EXPECT_EQ(d, 20.0);
}

TEST(Rulers_Layout, RowsStandOutsideTheDrawingAndTheWindowHoldsThem)
{
    auto spView = NewView();
    AddPolygon(*spView, {{0, 0}, {30, 0}, {100, 0}, {100, 50}, {0, 50}});
    ASSERT_TRUE(spView->UpdateLayout());
    const Rulers& rulers = spView->GetRulers();
    const RangeR12D& window = spView->GetRC2D().m_rWindow;
    // Side 0 below the drawing, its overall row further down; side 1 right of it.
    EXPECT_LT(rulers.Side(0).m_chain.Position(), 0);
    EXPECT_LT(rulers.Side(0).m_overall.Position(), rulers.Side(0).m_chain.Position());
    EXPECT_GT(rulers.Side(1).m_chain.Position(), 100);
    EXPECT_LE(window[1].GetMin(), rulers.Side(0).m_overall.Position());
    EXPECT_GE(window[0].GetMax(), rulers.Side(1).m_chain.Position());
    EXPECT_TRUE(spView->GetRC2D().IsIsotropic(1e-6));
}

TEST(Rulers_Layout, AViewWithoutItemsIsNeverLaidOut)
{
    auto spView = NewView();
    EXPECT_TRUE(spView->UpdateLayout());
    EXPECT_FALSE(spView->IsLaidOut());
    CRecordingDC dc(400, 300);
    spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
    EXPECT_TRUE(dc.GetCalls("LineTo").empty());
    EXPECT_EQ(dc.GetCalls("FillRect"), (std::vector<std::string>{"FillRect(RECT(0,0,400,300),CBrush(RGB(255,255,255)))"}));
}

TEST(Rulers_Break, ALongDrawingIsBrokenWhileLabelsKeepTheRealLength)
{
    auto spView = NewView(400, 300);
    AddPolygon(*spView, {{0, 0}, {1000, 0}, {1000, 10}, {0, 10}});
    CRecordingDC dc(400, 300);
    spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
    const Rulers& rulers = spView->GetRulers();
    ASSERT_FALSE(rulers.m_breakReal.IsEmpty());
    ASSERT_FALSE(rulers.m_breakDisplay.IsEmpty());
    EXPECT_DOUBLE_EQ(rulers.m_breakDisplay.GetMin(), rulers.m_breakReal.GetMin());
    EXPECT_GT(rulers.m_breakReal.GetLength(), 900);
    // The ticks stand at the broken positions; the saved values are the real ones.
    EXPECT_LT(rulers.Side(0).m_chain.m_aTicks.back(), 100);
    EXPECT_EQ(rulers.Side(0).m_chain.m_aSaved.back(), 1000);
    const std::vector<std::string> labels = Labels(dc);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "1000"), labels.end());
    // Two dashed break lines over the right ruler's span.
    EXPECT_FALSE(dc.GetCalls("SelectObject").empty());
    const std::vector<std::string> pens = dc.GetCalls("SelectObject");
    EXPECT_NE(std::find_if(pens.begin(), pens.end(), [](const std::string& s) { return s.find("CPen(1,1,RGB(0,0,0))") != std::string::npos; }),
              pens.end());
}

TEST(Rulers_Break, AShortDrawingOrADisabledBreakStaysWhole)
{
    auto spView = NewView(400, 300);
    AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 60}, {0, 60}});
    ASSERT_TRUE(spView->UpdateLayout());
    EXPECT_TRUE(spView->GetRulers().m_breakReal.IsEmpty());

    auto spLong = NewView(400, 300);
    AddPolygon(*spLong, {{0, 0}, {1000, 0}, {1000, 10}, {0, 10}});
    spLong->GetRulers().SetBreakEnabled(false);
    ASSERT_TRUE(spLong->UpdateLayout());
    EXPECT_TRUE(spLong->GetRulers().m_breakReal.IsEmpty());
}

TickRow RowOf(std::vector<double> ticks)
{
    TickRow row;
    row.m_aTicks = std::move(ticks);
    return row;
}

TEST(Rulers_Break, TheSearchCutsTheWidestIntervalNearestTheMiddle)
{
    const struct {
        const char* name;
        std::vector<double> ticks;
        double need, g2;
        bool bFound;
        double lo, hi;
    } kCases[] = {
        // Widths 10, 10.0005, 10: equally wide; the middle one (index 1) is cut, centred.
        {"equal widths", {0, 10, 20.0005, 30.0005}, 4, 0.5, true, 13.00025, 17.00025},
        // The widest (100) is shorter than the need (150) but at least 3 doubled gaps: the cut is 100 - 2 g2.
        {"shrunk", {0, 100, 110}, 150, 10, true, 10, 90},
        // Shorter than 3 doubled gaps: no cut.
        {"too narrow", {0, 20, 25}, 150, 10, false, 0, 0},
        {"one tick", {5}, 1, 0.1, false, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RangeR1 found;
        ASSERT_EQ(Rulers::FindBreakRange(RowOf(c.ticks), c.need, c.g2, found), c.bFound);
        if (c.bFound) {
            EXPECT_NEAR(found.GetMin(), c.lo, 1e-9);
            EXPECT_NEAR(found.GetMax(), c.hi, 1e-9);
        }
    }
}

TEST(Rulers_Break, MapsBetweenRealAndDisplayedCoordinates)
{
    Rulers rulers;
    EXPECT_EQ(rulers.DisplayedToReal(42), 42);  // no break
    rulers.m_breakReal.Set(10, 110);
    rulers.m_breakDisplay.Set(10, 12);
    const struct {
        double real, displayed;
    } kCases[] = {{5, 5}, {10, 10}, {60, 11}, {110, 12}, {150, 52}};
    for (const auto& c : kCases) {
        EXPECT_NEAR(rulers.RealToDisplayed(c.real), c.displayed, 1e-12) << c.real;
        EXPECT_NEAR(rulers.DisplayedToReal(c.displayed), c.real, 1e-12) << c.displayed;
    }
    RangeR12D box;
    rulers.Side(0).m_overall.m_aTicks = {0, 52};
    rulers.Side(1).m_chain.m_aTicks = {0, 5};
    rulers.GetDrawingBounds(box);
    EXPECT_NEAR(box[0].GetMax(), 150, 1e-12);
}

TEST(Rulers_Font, TheRulerFontPartStoresTenthsAndCountsOnTheView)
{
    auto spView = NewView();
    IQVFont* pFont = spView->GetRulers().GetFontPart();
    const ULONG nBefore = spView->GetRefCount();
    pFont->AddRef();
    EXPECT_EQ(spView->GetRefCount(), nBefore + 1);
    pFont->Release();
    EXPECT_EQ(pFont->SetSize(12), S_OK);
    EXPECT_EQ(spView->GetRulers().m_nFontSize, 120);
    int nSize = 0;
    EXPECT_EQ(pFont->GetSize(&nSize), S_OK);
    EXPECT_EQ(nSize, 12);
    EXPECT_EQ(pFont->SetFaceName(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(pFont->GetFaceName(nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Components beyond 0 .. 1 are clamped, not wrapped round a byte.
    EXPECT_EQ(pFont->SetColor(1.5f, -0.25f, 0.5f), S_OK);
    EXPECT_EQ(spView->GetRulers().m_rgbRulerText[0], 255);
    EXPECT_EQ(spView->GetRulers().m_rgbRulerText[1], 0);
    EXPECT_EQ(spView->GetRulers().m_rgbRulerText[2], 127);
    void* pOther = reinterpret_cast<void*>(1);
    EXPECT_EQ(pFont->QueryInterface(IID_IRange, &pOther), E_NOINTERFACE);
    EXPECT_EQ(pOther, nullptr);
}

}  // namespace
}  // namespace ZQ

namespace ZQ {
namespace {

bool Contains(const std::vector<double>& ticks, double v)
{
    return std::find(ticks.begin(), ticks.end(), v) != ticks.end();
}

TEST(Rulers_AllSides, PointsGoToTheSideTheyAreSeenFrom)
{
    // A notch in the top edge: its corners are seen from above only.
    auto spView = NewView(400, 300);
    AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 50}, {60, 50}, {60, 30}, {40, 30}, {40, 50}, {0, 50}});
    spView->GetRulers().SetAllSides(true);
    ASSERT_TRUE(spView->UpdateLayout());
    const Rulers& rulers = spView->GetRulers();
    EXPECT_EQ(rulers.Side(0).m_chain.m_aTicks, (std::vector<double>{0, 100}));
    const std::vector<double>& top = rulers.Side(2).m_chain.m_aTicks;
    EXPECT_NE(std::find(top.begin(), top.end(), 40.0), top.end());
    EXPECT_NE(std::find(top.begin(), top.end(), 60.0), top.end());
    // Seen from the left the notch hides nothing; the right side keeps the overall height.
    EXPECT_EQ(rulers.Side(1).m_overall.m_aTicks.front(), 0);
    EXPECT_EQ(rulers.Side(1).m_overall.m_aTicks.back(), 50);
}

TEST(Rulers_AllSides, PointsHiddenFromBothSidesAreLookedAtAgain)
{
    // A bar inside a frame of the same network: the frame hides its ends from below and from above, so only a
    // further pass, over what the hidden points span, gives them their ticks.
    auto spView = NewView(400, 300);
    SceneItem2DNetwork* pItem = AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    NetworkMLine& net = pItem->GetNetwork();
    net.AddLine(net.AddPoint(30, 20), net.AddPoint(70, 20));
    spView->GetRulers().SetAllSides(true);
    ASSERT_TRUE(spView->UpdateLayout());
    const Rulers& rulers = spView->GetRulers();
    for (const double x : {30.0, 70.0}) {
        SCOPED_TRACE(x);
        const bool bBottom = Contains(rulers.Side(0).m_chain.m_aTicks, x);
        const bool bTop = Contains(rulers.Side(2).m_chain.m_aTicks, x);
        EXPECT_TRUE(bBottom || bTop);
    }
    EXPECT_TRUE(Contains(rulers.Side(1).m_chain.m_aTicks, 20.0) || Contains(rulers.Side(3).m_chain.m_aTicks, 20.0));
}

}  // namespace
}  // namespace ZQ

namespace ZQ {
namespace {

using view2dtest::Query;

// Two views of the same height side by side: the second aligned horizontally to the first.
TEST(Rulers_Aligned, AHorizontallyAlignedViewSharesTheTemplatesHeightAndBreaksWhatDoesNotFit)
{
    auto spTemplate = NewView(400, 300);
    AddPolygon(*spTemplate, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    ASSERT_TRUE(spTemplate->UpdateLayout());
    const struct {
        const char* name;
        double length;
        bool bBroken;
    } kCases[] = {{"fits", 60, false}, {"too long", 2000, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto spView = NewView(400, 300);
        AddPolygon(*spView, {{0, 0}, {c.length / 2, 0}, {c.length, 0}, {c.length, 50}, {0, 50}});
        ASSERT_EQ(Query<I2DView2_WQ>(&*spView, IID_I2DView2_WQ)
                      ->Align(Query<I2DView_WQ>(&*spTemplate, IID_I2DView_WQ), 0),
                  S_OK);
        ASSERT_TRUE(spView->UpdateLayout());
        const RC2D& rc = spView->GetRC2D();
        const RC2D& trc = spTemplate->GetRC2D();
        EXPECT_NEAR(rc.GetGeomLengthPerPixel(1), trc.GetGeomLengthPerPixel(1), 1e-9);
        // Margins are set in whole pixels.
        EXPECT_NEAR(rc.m_rWindow[1].GetMin(), trc.m_rWindow[1].GetMin(), trc.GetGeomLengthPerPixel(1));
        EXPECT_EQ(!spView->GetRulers().m_breakReal.IsEmpty(), c.bBroken);
        if (c.bBroken) {
            // The labels keep the real length; the drawing bounds map back to it.
            RangeR12D bounds;
            spView->GetRulers().GetDrawingBounds(bounds);
            EXPECT_NEAR(bounds[0].GetMax(), c.length, 1e-6);
            EXPECT_EQ(spView->GetRulers().Side(0).m_overall.m_aSaved.back(), c.length);
        }
    }
}

}  // namespace
}  // namespace ZQ

namespace ZQ {
namespace {

// The row's rule as inserting into the sorted vector one value at a time applies it: the reference for the
// builder.
std::vector<double> InsertOneByOne(std::vector<double> row, const std::vector<double>& values)
{
    for (const double v : values) {
        const auto it = std::lower_bound(row.begin(), row.end(), v);
        if (it != row.end() && std::fabs(*it - v) <= TickRow::kTolerance)
            continue;
        if (it != row.begin() && std::fabs(*(it - 1) - v) <= TickRow::kTolerance)
            continue;
        row.insert(it, v);
    }
    return row;
}

std::vector<double> Build(const std::vector<double>& start, const std::vector<double>& values)
{
    TickRowBuilder builder(start);
    for (const double v : values)
        builder.Insert(v);
    return builder.Finish();
}

// Bit for bit, so that a -0 kept in place of a 0 shows.
std::vector<std::uint64_t> Bits(const std::vector<double>& values)
{
    std::vector<std::uint64_t> bits;
    for (const double v : values)
        bits.push_back(std::bit_cast<std::uint64_t>(v));
    return bits;
}

// Values of one kind, drawn from the generator; each kind aims at a way the one-by-one rule depends on the order.
using ValueSource = std::vector<double> (*)(std::mt19937_64&);

std::vector<double> Uniform(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> d(-1000, 1000);
    std::vector<double> v(2000);
    for (double& x : v)
        x = d(rng);
    return v;
}

// A grid of 1e-3 with jitter up to 3e-10: neighbours at 0 .. 3e-10, on both sides of the tolerance.
std::vector<double> JitteredGrid(std::mt19937_64& rng)
{
    std::uniform_int_distribution<int> k(0, 200);
    std::uniform_real_distribution<double> jitter(0, 3e-10);
    std::vector<double> v(2000);
    for (double& x : v)
        x = 5 + k(rng) * 1e-3 + jitter(rng);
    return v;
}

// Chains of values 0.6e-10 apart, so that each is within the tolerance of the next but not of the one after it,
// in orders that keep different members: rising, falling and shuffled; short ones and long ones.
std::vector<double> Chains(std::mt19937_64& rng)
{
    std::vector<double> v;
    for (int c = 0; c < 20; ++c) {
        std::vector<double> chain;
        for (int i = 0; i < (c % 4 == 3 ? 150 : 40); ++i)
            chain.push_back(c + i * 0.6e-10);
        if (c % 3 == 1)
            std::reverse(chain.begin(), chain.end());
        else if (c % 3 == 2)
            std::shuffle(chain.begin(), chain.end(), rng);
        v.insert(v.end(), chain.begin(), chain.end());
    }
    std::shuffle(v.begin(), v.end(), rng);
    return v;
}

// Few distinct values, each many times, with zeros of both signs.
std::vector<double> Duplicates(std::mt19937_64& rng)
{
    const double kValues[] = {0.0, -0.0, 1.0, -1.0, 1.0 + 1e-10, 1.0 - 1e-10, 2.5, 1e6, -1e-300};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kValues) - 1);
    std::vector<double> v(500);
    for (double& x : v)
        x = kValues[pick(rng)];
    return v;
}

// Infinities (a row can hold one twice: their difference is NaN, not within the tolerance) among the largest
// finite values and ordinary ones.
std::vector<double> Extremes(std::mt19937_64& rng)
{
    const double inf = std::numeric_limits<double>::infinity(), big = std::numeric_limits<double>::max();
    const double kValues[] = {inf, -inf, big, -big, 0.0, 3.0, -7.5};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kValues) - 1);
    std::vector<double> v(300);
    for (double& x : v)
        x = kValues[pick(rng)];
    return v;
}

TEST(TickRowBuilder, GivesTheRowOfInsertingOneByOne)
{
    const struct {
        const char* name;
        ValueSource source;
    } kSources[] = {{"uniform", Uniform},
                    {"jittered grid", JitteredGrid},
                    {"chains", Chains},
                    {"duplicates", Duplicates},
                    {"extremes", Extremes}};
    for (const auto& s : kSources) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::string(s.name) + ", seed " + std::to_string(seed));
            std::mt19937_64 rng(seed);
            const std::vector<double> values = s.source(rng);
            EXPECT_EQ(Bits(Build({}, values)), Bits(InsertOneByOne({}, values)));
            // Going on from a finished row, as the break search goes on from the bottom row; a row of one value
            // doubled included.
            const std::vector<double> more = s.source(rng);
            const std::vector<double> start = seed % 5 == 0 ? std::vector<double>{values[0], values[0]}
                                                             : InsertOneByOne({}, values);
            EXPECT_EQ(Bits(Build(start, more)), Bits(InsertOneByOne(start, more)));
        }
    }
}

// The bounding limits of a network join a row only beyond its ends, while the row is still being filled: the
// builder must know the ends of the row the values so far make, value after value.
TEST(TickRowBuilder, KnowsTheEndsOfTheRowAsTheValuesCome)
{
    const ValueSource kSources[] = {Uniform, JitteredGrid, Chains, Duplicates, Extremes};
    for (std::size_t s = 0; s < std::size(kSources); ++s) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE("source " + std::to_string(s) + ", seed " + std::to_string(seed));
            std::mt19937_64 rng(seed);
            const std::vector<double> values = kSources[s](rng);
            const std::vector<double> start = seed == 3 ? InsertOneByOne({}, kSources[s](rng)) : std::vector<double>{};
            TickRowBuilder builder(start);
            std::vector<double> row = start;
            for (const double v : values) {
                builder.Insert(v);
                row = InsertOneByOne(std::move(row), {v});
                for (const double end : {row.front(), row.back()})
                    for (const double d : {-1.5e-10, -1e-10, -0.5e-10, 0.0, 0.5e-10, 1e-10, 1.5e-10}) {
                        const double probe = end + d;
                        const bool bOutside = probe < row.front() - TickRow::kTolerance ||
                                              probe > row.back() + TickRow::kTolerance;
                        ASSERT_EQ(builder.IsOutside(probe), bOutside) << "after " << v << ", at " << probe;
                    }
            }
        }
    }
}

TEST(TickRowBuilder, LeavesNaNOutAndTellsWhatLiesOutside)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937_64 rng(7);
    std::vector<double> values = Chains(rng);
    std::vector<double> withNaN = values;
    for (std::size_t i = 0; i <= withNaN.size(); i += 97)
        withNaN.insert(withNaN.begin() + static_cast<std::ptrdiff_t>(i), nan);
    EXPECT_EQ(Bits(Build({}, withNaN)), Bits(InsertOneByOne({}, values)));

    TickRowBuilder builder;
    EXPECT_TRUE(builder.IsOutside(5));
    builder.Insert(10);
    builder.Insert(20);
    const struct {
        double v;
        bool bOutside;
    } kCases[] = {{10 - 2e-10, true}, {10 - 0.5e-10, false}, {15, false}, {20 + 0.5e-10, false}, {20 + 2e-10, true},
                  {nan, false}};
    for (const auto& c : kCases)
        EXPECT_EQ(builder.IsOutside(c.v), c.bOutside) << c.v;
}

// A point of the drawing that is not a number (a host's vertex, say) gives no tick: the row stays ordered and
// the rulers measure the rest.
TEST(Rulers_Layout, APointThatIsNotANumberGivesNoTick)
{
    auto spView = NewView();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    AddPolygon(*spView, {{0, 0}, {40, 0}, {100, 0}, {100, 50}, {0, 50}});
    auto* pStray = new SceneItem2DNetwork;
    pStray->GetNetwork().AddPoint(nan, nan);
    spView->AddItem(pStray);
    ASSERT_TRUE(spView->UpdateLayout());
    EXPECT_EQ(spView->GetRulers().Side(0).m_chain.m_aTicks, (std::vector<double>{0, 40, 100}));
    EXPECT_EQ(spView->GetRulers().Side(1).m_chain.m_aTicks, (std::vector<double>{0, 50}));
}

// The merge of close ticks as it erased them one by one from the end: the reference for TickRow::MergeClose.
bool MergeByErasing(std::vector<double>& ticks, std::vector<double>& saved, double dMinDist)
{
    bool bRemoved = false;
    for (std::size_t i = ticks.size(); i-- > 1;) {
        if (ticks[i] - ticks[i - 1] >= dMinDist)
            continue;
        std::size_t nRemove = i;
        if (i + 1 == ticks.size()) {
            if (i < 2)
                continue;
            nRemove = i - 1;
        }
        ticks.erase(ticks.begin() + static_cast<std::ptrdiff_t>(nRemove));
        if (nRemove < saved.size())
            saved.erase(saved.begin() + static_cast<std::ptrdiff_t>(nRemove));
        bRemoved = true;
    }
    return bRemoved;
}

// Sorted values whose gaps are short or long at random (short ones from 0 up), so that runs of short
// intervals, a short last interval and rows that lose nothing all occur.
std::vector<double> Gapped(std::mt19937_64& rng, int n)
{
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> v;
    double x = unit(rng) * 10;
    for (int i = 0; i < n; ++i) {
        v.push_back(x);
        x += unit(rng) < 0.5 ? unit(rng) * 2 : 2 + unit(rng) * 20;
    }
    return v;
}

TEST(TickRow, MergeCloseRemovesWhatErasingFromTheEndRemoved)
{
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937_64 rng(seed);
        const int n = std::uniform_int_distribution<int>(0, 40)(rng);
        TickRow row;
        row.m_aTicks = Gapped(rng, n);
        // No saved values, or fewer, as many or more than the ticks (a break changes the count).
        const int nSaved = seed % 4 == 0 ? 0 : std::max(0, n + std::uniform_int_distribution<int>(-3, 3)(rng));
        row.m_aSaved = Gapped(rng, nSaved);
        const double dMinDist = seed % 50 == 0 ? std::numeric_limits<double>::quiet_NaN() : 2.0;
        std::vector<double> ticks = row.m_aTicks, saved = row.m_aSaved;
        const bool bRemoved = MergeByErasing(ticks, saved, dMinDist);
        EXPECT_EQ(row.MergeClose(dMinDist), bRemoved);
        EXPECT_EQ(row.m_aTicks, ticks);
        EXPECT_EQ(row.m_aSaved, saved);
    }
}

// The shared values of opposite sides as they were removed by a scan and an erase each: the reference for
// Rulers::RemoveSharedValues.
void RemoveSharedByErasing(std::vector<double>& a, std::vector<double>& b, double dTol)
{
    for (int i = static_cast<int>(a.size()) - 2; i >= 1 && i < static_cast<int>(a.size()); --i) {
        if (a.size() <= 2 || b.size() <= 2)
            return;
        const double v = a[i];
        const auto it = std::find_if(b.begin(), b.end(), [&](double t) { return std::fabs(t - v) <= dTol; });
        if (it == b.end() || it == b.begin())
            continue;
        if (it == b.end() - 1)
            return;
        if (a.size() > b.size())
            a.erase(a.begin() + i);
        else
            b.erase(it);
    }
}

// A row of values on a coarse grid with jitter below the tolerance, so that the other row often holds a value
// close to one of it, sometimes two.
std::vector<double> SharedGrid(std::mt19937_64& rng, int n, double dTol)
{
    std::uniform_int_distribution<int> k(0, 60);
    std::uniform_real_distribution<double> jitter(-0.6 * dTol, 0.6 * dTol);
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(k(rng) + jitter(rng));
    std::sort(v.begin(), v.end());
    return v;
}

TEST(Rulers_AllSides, SharedValuesGoAsTheScanAndEraseWalkTookThem)
{
    constexpr double kTol = 0.1;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937_64 rng(seed);
        std::uniform_int_distribution<int> count(3, 50);
        std::vector<double> a = SharedGrid(rng, count(rng), kTol), b = SharedGrid(rng, count(rng), kTol);
        std::vector<double> a0 = a, b0 = b;
        RemoveSharedByErasing(a0, b0, kTol);
        Rulers::RemoveSharedValues(a, b, kTol);
        EXPECT_EQ(a, a0);
        EXPECT_EQ(b, b0);
    }
}

TEST(Rulers_Labels, ALabelIsTheWholeLengthOrItInPowersOfTen)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double length;
        const char* label;
    } kCases[] = {
        {0, "0"},
        {0.5, "1"},  // halves away from zero
        {2.49, "2"},
        {2147483647, "2147483647"},
        {2147483648, "2147483648"},
        {6442450944, "6442450944"},
        {9007199254740994, "9007199254740994"},  // 2^53 + 2
        {9.2e18, "9200000000000000000"},
        // From 2^63 on no 64-bit whole number holds it: powers of ten to six digits, all labels as wide.
        {9223372036854775808.0, "9.22337e+18"},
        {1e19, "1.00000e+19"},
        {3.8268343236508976e+19, "3.82683e+19"},
        {1e300, "1.00000e+300"},
        {inf, "inf"},
        // The difference of two infinite ticks, whatever the sign of its NaN.
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(std::string(Rulers::LabelText(c.length).GetString()), c.label) << c.length;
}

// A drawing 6,442,450,944 wide (the gasket scaled by 2^30 is one): every label, the overall ones too, shows its
// whole length, not the largest 32-bit number.
TEST(Rulers_Labels, LengthsPast32BitsAreLabelledInFull)
{
    auto spView = NewView(400, 300);
    const double w = 6442450944.0, h = 4294967296.0;
    AddPolygon(*spView, {{0, 0}, {2147483648.0, 0}, {w, 0}, {w, h}, {0, h}});
    CRecordingDC dc(400, 300);
    spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
    std::vector<std::string> labels = Labels(dc);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"2147483648", "4294967296", "4294967296", "6442450944"}));
}

}  // namespace
}  // namespace ZQ
