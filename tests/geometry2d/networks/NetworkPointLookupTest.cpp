// The network finds its point at a place through an index over its points; these tests hold every answer against
// the walk over the point list that the index stands for: the first point of the list whose larger coordinate
// difference from the place is below 1e-10. The places and points are drawn near each other (within, at and just
// beyond the tolerance), on the borders of cells of every power-of-two width, at every scale, laid evenly and
// crowded (a profile with a far point, mixed scales, copies), and the points are moved, removed and added between
// the queries in every way the network's list and points change. Near the largest numbers, where the walk would
// keep the answers right, the index's cost is held too: the points a lookup reads.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/networks/NetworkPointIndex.h"
#include "geometry2d/networks/NetworkWelder.h"
#include "geometry2d/networks/VersionedPtrList.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/RangeR1.h"
#include "tests/support/SeededRandom.h"

namespace ZQ {
namespace {

using test::SeededRandom;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Draws places and points near those of a network and checks the network's answers against the walk.
class Lookup {
public:
    explicit Lookup(SeededRandom& random) : m_random(random) {}

    // The walk over the list. The place goes into a point made once: a point made for each query would take a
    // stamp each time, and the index would compare its points at every query.
    Point2D* Walked(const NetworkMLine& net, double x, double y)
    {
        m_place.m_x = x;
        m_place.m_y = y;
        for (POSITION pos = net.m_points.GetHeadPosition(); pos;) {
            Point2D* pPoint = net.GetNextPoint(pos);
            if (pPoint->DistMax(&m_place) < zTolerance)
                return pPoint;
        }
        return nullptr;
    }

    // The network's answer at the place is the walk's; false (with a failure) when it is not.
    bool AnswersAsWalked(const NetworkMLine& net, double x, double y)
    {
        Point2D* pWalked = Walked(net, x, y);
        Point2D* pFound = net.FindPointGeom(x, y);
        EXPECT_EQ(pFound, pWalked) << "at (" << x << ", " << y << ") of " << net.GetPointCount() << " points";
        return pFound == pWalked;
    }

    // A number near v: at it, within, at or just beyond the tolerance, or farther.
    double Near(double v)
    {
        static const double offsets[] = {0.0,     0.3e-10, 0.99e-10, 1e-10,  std::nextafter(1e-10, 0.0),
                                         1.01e-10, 1.5e-10, 2e-10,    0.9e-9, 1e-3};
        const double d = m_random.Pick(offsets) * (m_random.Chance(0.5) ? 1 : -1);
        return m_random.Chance(0.2) ? std::nextafter(v + d, m_random.Chance(0.5) ? kInf : -kInf) : v + d;
    }

    // A coordinate on (or near) the border of cells of a power-of-two width, at the scale.
    double OnBorder(double dScale)
    {
        const int nExponent = std::ilogb(dScale) - static_cast<int>(m_random.Int(0, 40));
        return Near(std::ldexp(static_cast<double>(m_random.Int(-64, 64)), nExponent));
    }

    // A coordinate on (or near) the border next to v of cells of a power-of-two width, from the smallest cells
    // to cells a few times as wide as v, where the finer grids of crowded cells have theirs.
    double OnBorderNear(double v)
    {
        if (!std::isfinite(v))
            return v;
        const int nTop = std::max(v == 0.0 ? 0 : std::ilogb(v), -32) + 2;
        const int nExponent = static_cast<int>(m_random.Int(std::max(-34, nTop - 62), nTop));
        return Near(std::ldexp(std::nearbyint(std::ldexp(v, -nExponent)), nExponent));
    }

    // A place to ask for or to add: near a point of the network, on a cell border, anywhere at the scale, and
    // now and then not a number or infinite.
    std::pair<double, double> Place(const NetworkMLine& net, double dScale)
    {
        const double r = m_random.Uniform(0, 1);
        if (r < 0.02)
            return {m_random.Chance(0.5) ? kNaN : -kInf, m_random.Uniform(-dScale, dScale)};
        if (r < 0.04)
            return {m_random.Uniform(-dScale, dScale), m_random.Chance(0.5) ? kNaN : kInf};
        if (r < 0.6 && net.GetPointCount() > 0) {
            const Point2D* p = PointAt(net, m_random.Int(0, net.GetPointCount() - 1));
            if (r < 0.45)
                return {Near(p->m_x), Near(p->m_y)};
            return {OnBorderNear(p->m_x), OnBorderNear(p->m_y)};
        }
        if (r < 0.8)
            return {OnBorder(dScale), OnBorder(dScale)};
        return {m_random.Uniform(-dScale, dScale), m_random.Uniform(-dScale, dScale)};
    }

    // Several places near the network's points, each answered as the walk answers it.
    bool AnswersAsWalkedAround(const NetworkMLine& net, double dScale, int nPlaces = 12)
    {
        for (int i = 0; i < nPlaces; ++i) {
            const auto [x, y] = Place(net, dScale);
            if (!AnswersAsWalked(net, x, y))
                return false;
        }
        return true;
    }

    static Point2D* PointAt(const NetworkMLine& net, long long i)
    {
        return net.GetPointAt(net.m_points.FindIndex(static_cast<INT_PTR>(i)));
    }

private:
    SeededRandom& m_random;
    Point2D m_place;
};

const double kScales[] = {1e-9, 1e-3, 1.0, 1000.0, 1e9, 1e200};

TEST(NetworkMLine_PointLookup, AnswersAsTheListWalkWhileANetworkIsEnteredPointByPoint)
{
    SeededRandom random;
    Lookup lookup(random);
    for (int nRound = 0; nRound < 24; ++nRound) {
        const double dScale = random.Pick(kScales);
        SCOPED_TRACE(::testing::Message() << "round " << nRound << " at scale " << dScale);
        NetworkMLine net;
        const int nSteps = static_cast<int>(random.Int(1, 600));
        for (int i = 0; i < nSteps; ++i) {
            const auto [x, y] = lookup.Place(net, dScale);
            if (!lookup.AnswersAsWalked(net, x, y))
                return;
            Point2D* pWalked = lookup.Walked(net, x, y);
            const int nBefore = net.GetPointCount();
            const double xy[2] = {x, y};
            Point2D* pAdded = nullptr;
            switch (random.Int(0, 3)) {
            case 0:
                pAdded = net.AddPoint(x, y);
                break;
            case 1:
                net.LineTo(xy);
                pAdded = net.m_pLast;
                break;
            case 2:
                // An arc needs a place it can reach.
                if (std::isfinite(x) && std::isfinite(y))
                    net.ArcTo(xy, random.Uniform(-1, 1) / dScale);
                else
                    net.LineTo(xy);
                pAdded = net.m_pLast;
                break;
            default: {
                // A single line from a place near this one, whose point this one may then find.
                const double from[2] = {lookup.Near(x), lookup.Near(y)};
                net.AddLine(from, xy);
                ASSERT_TRUE(lookup.AnswersAsWalked(net, from[0], from[1]));
                ASSERT_TRUE(lookup.AnswersAsWalked(net, x, y));
                continue;
            }
            }
            if (random.Chance(0.1))
                net.End();
            // The point found is the one reused; none found, a new one joins the list at its end.
            if (pWalked)
                ASSERT_EQ(pAdded, pWalked);
            else
                ASSERT_GT(net.GetPointCount(), nBefore);
            ASSERT_TRUE(lookup.AnswersAsWalked(net, x, y));
        }
    }
}

TEST(NetworkMLine_PointLookup, AnswersAsTheListWalkWhilePointsAreMovedRemovedAndListed)
{
    SeededRandom random;
    Lookup lookup(random);
    for (int nRound = 0; nRound < 16; ++nRound) {
        const double dScale = random.Pick(kScales);
        SCOPED_TRACE(::testing::Message() << "round " << nRound << " at scale " << dScale);
        NetworkMLine net;
        // Points taken out of the list are the test's.
        std::vector<std::unique_ptr<Point2D>> taken;
        const auto take = [&](Point2D* p) {
            if (!net.m_points.Find(p))
                taken.emplace_back(p);
        };
        for (int i = 0, n = static_cast<int>(random.Int(2, 300)); i < n; ++i) {
            const auto [x, y] = lookup.Place(net, dScale);
            net.AddPoint(x, y);
        }
        for (int nEdit = 0; nEdit < 60; ++nEdit) {
            if (!lookup.AnswersAsWalkedAround(net, dScale))
                return;
            if (net.GetPointCount() == 0) {
                net.AddPoint(0, 0);
                continue;
            }
            Point2D* p = Lookup::PointAt(net, random.Int(0, net.GetPointCount() - 1));
            const auto [x, y] = lookup.Place(net, dScale);
            switch (random.Int(0, 8)) {
            case 0:  // moved through its setter, often next to another point
                p->Set(x, y);
                break;
            case 1:  // written, then stamped
                p->m_x = x;
                p->m_y = y;
                p->SetModifiedNow();
                break;
            case 2: {  // written, then some other element made
                p->m_x = x;
                const Point2D later(0, 0);
                break;
            }
            case 3:
                net.m_points.RemoveAt(net.m_points.Find(p));
                take(p);
                break;
            case 4:
                net.RemovePoint(p, false);
                take(p);
                break;
            case 5:  // listed once more, or a point of its own near it listed after it
                net.m_points.AddTail(random.Chance(0.5) ? p : new Point2D(lookup.Near(p->m_x), lookup.Near(p->m_y)));
                break;
            case 6:  // a point whose coordinates are not numbers, listed directly
                net.m_points.AddTail(new Point2D(x, random.Chance(0.5) ? kNaN : kInf));
                break;
            case 7: {  // the points above a range move down across it
                const double v = std::isfinite(p->m_x) ? p->m_x : 0.0;
                const double dWidth = std::fabs(v) * 1e-6 + dScale * 1e-3;
                net.Break(0, RangeR1(v + dWidth, v + 2 * dWidth), dWidth / 2);
                break;
            }
            default: {  // copied: the copy answers for its own points
                NetworkMLine copy;
                copy.Copy(&net, false, false, false);
                if (!lookup.AnswersAsWalkedAround(copy, dScale))
                    return;
                break;
            }
            }
        }
        net.ClearAll();
        EXPECT_EQ(net.FindPointGeom(0, 0), nullptr);
        net.AddPoint(1, 1);
        EXPECT_TRUE(lookup.AnswersAsWalked(net, 1, 1 + 0.5e-10));
    }
}

TEST(NetworkMLine_PointLookup, AnswersAsTheListWalkAfterWeldingAndCleaning)
{
    SeededRandom random;
    Lookup lookup(random);
    for (int nRound = 0; nRound < 12; ++nRound) {
        const double dScale = random.Pick(kScales);
        SCOPED_TRACE(::testing::Message() << "round " << nRound << " at scale " << dScale);
        NetworkMLine net;
        // Lines whose ends are points of their own, some of them near the ends of others, as projected edges
        // arrive.
        for (int i = 0, n = static_cast<int>(random.Int(2, 120)); i < n; ++i) {
            const auto [x0, y0] = lookup.Place(net, dScale);
            const auto [x1, y1] = lookup.Place(net, dScale);
            // Lines of some length between numbers, which the node layers can order by direction.
            if (!std::isfinite(x0 + y0 + x1 + y1) || std::hypot(x1 - x0, y1 - y0) < dScale * 1e-6)
                continue;
            auto* p = new Point2D(x0, y0);
            auto* q = new Point2D(x1, y1);
            net.m_points.AddTail(p);
            net.m_points.AddTail(q);
            net.AddLine(p, q);
        }
        if (!lookup.AnswersAsWalkedAround(net, dScale))
            return;
        net.InitEx2(true, true);
        NetworkWelder(&net).Weld(dScale * 1e-9);
        if (!lookup.AnswersAsWalkedAround(net, dScale))
            return;
        net.UpdateStateEx();
        net.UpdatePositions();
        net.RemoveDeadEnds();
        if (!lookup.AnswersAsWalkedAround(net, dScale))
            return;
    }
}

using LaidPoints = std::vector<std::pair<double, double>>;

// Points at the scale that crowd some cells of a grid sized for their extent over their count, each layout in the
// order its points are listed.
struct Layout {
    const char* what;
    LaidPoints (*make)(SeededRandom& random, double dScale);
};

const Layout kLayouts[] = {
    {"a closed profile on a circle with one point far from it",
     [](SeededRandom& random, double dScale) {
         const auto n = static_cast<int>(random.Int(200, 1200));
         LaidPoints points;
         for (int i = 0; i < n; ++i) {
             const double t = 2 * SeededRandom::kPi * i / n;
             points.emplace_back(dScale * std::cos(t), dScale * std::sin(t));
         }
         const auto nFar = random.Int(0, n);
         points.insert(points.begin() + nFar, {1e6 * dScale, 0.0});
         points.push_back(points.front());
         return points;
     }},
    {"a cluster at a millionth of the spacing of points spread around it",
     [](SeededRandom& random, double dScale) {
         const double cx = random.Uniform(0, 16) * dScale;
         const double cy = random.Uniform(0, 16) * dScale;
         LaidPoints points;
         for (int i = 0, n = static_cast<int>(random.Int(300, 600)); i < n; ++i) {
             if (random.Chance(0.5))
                 points.emplace_back(random.Uniform(0, 20) * dScale, random.Uniform(0, 20) * dScale);
             else
                 points.emplace_back(cx + random.Uniform(0, 20e-6) * dScale, cy + random.Uniform(0, 20e-6) * dScale);
         }
         return points;
     }},
    {"a crowd on the borders of cells of finer widths, with points far from it",
     [](SeededRandom& random, double dScale) {
         const int nExponent = std::ilogb(dScale) - static_cast<int>(random.Int(4, 30));
         const double cx = std::ldexp(static_cast<double>(random.Int(-1000, 1000)), nExponent + 5);
         const double cy = std::ldexp(static_cast<double>(random.Int(-1000, 1000)), nExponent + 5);
         LaidPoints points;
         for (int i = 0, n = static_cast<int>(random.Int(100, 500)); i < n; ++i) {
             if (random.Chance(0.03)) {
                 points.emplace_back(random.Uniform(-1e3, 1e3) * dScale, random.Uniform(-1e3, 1e3) * dScale);
                 continue;
             }
             const int e = nExponent - static_cast<int>(random.Int(0, 3));
             points.emplace_back(cx + std::ldexp(static_cast<double>(random.Int(-40, 40)), e),
                                 cy + std::ldexp(static_cast<double>(random.Int(-40, 40)), e));
         }
         return points;
     }},
    {"copies of a few points and points closer to each other than the smallest cell",
     [](SeededRandom& random, double dScale) {
         LaidPoints places;
         for (int i = 0; i < 4; ++i)
             places.emplace_back(random.Uniform(-1, 1) * dScale, random.Uniform(-1, 1) * dScale);
         LaidPoints points;
         points.emplace_back(dScale * 1e4, -dScale * 1e4);
         for (int i = 0, n = static_cast<int>(random.Int(100, 400)); i < n; ++i) {
             auto [x, y] = places[static_cast<std::size_t>(random.Int(0, 3))];
             if (random.Chance(0.5)) {
                 x += random.Uniform(-1, 1) * 1e-11;
                 y += random.Uniform(-1, 1) * 1e-11;
             }
             points.emplace_back(x, y);
         }
         return points;
     }},
};

TEST(NetworkMLine_PointLookup, AnswersAsTheListWalkWherePointsCrowd)
{
    SeededRandom random;
    Lookup lookup(random);
    for (const Layout& layout : kLayouts) {
        for (int nRound = 0; nRound < 6; ++nRound) {
            const double dScale = random.Pick(kScales);
            SCOPED_TRACE(::testing::Message() << layout.what << ", round " << nRound << " at scale " << dScale);
            const LaidPoints points = layout.make(random, dScale);
            // Listed at once, the cells are laid knowing every point; entered one by one, they split as points
            // join them.
            NetworkMLine listed;
            for (const auto& [x, y] : points)
                listed.m_points.AddTail(new Point2D(x, y));
            if (!lookup.AnswersAsWalkedAround(listed, dScale, 400))
                return;
            NetworkMLine entered;
            for (const auto& [x, y] : points) {
                const double xy[2] = {x, y};
                if (!lookup.AnswersAsWalked(entered, x, y))
                    return;
                entered.LineTo(xy);
                if (random.Chance(0.05) && !lookup.AnswersAsWalkedAround(entered, dScale))
                    return;
            }
            if (!lookup.AnswersAsWalkedAround(entered, dScale, 400))
                return;
        }
    }
}

// A point moved to (5, 5).
struct PointMove {
    const char* what;
    void (*move)(Point2D& p);
};
// The moves that stamp the point.
const PointMove kStampedMoves[] = {
    {"through its setter", [](Point2D& p) { p.Set(5, 5); }},
    {"written and stamped",
     [](Point2D& p) {
         p.m_x = 5;
         p.m_y = 5;
         p.SetModifiedNow();
     }},
};

// What the index keeps up with, one change at a time: a point found at a place is found there no longer once it
// moved away, and the one moved there is found instead.
TEST(NetworkMLine_PointLookup, APointIsFoundWhereItIsNow)
{
    std::vector<PointMove> cases(std::begin(kStampedMoves), std::end(kStampedMoves));
    cases.insert(cases.end(), {
        {"written, then another element made",
         [](Point2D& p) {
             p.m_x = 5;
             p.m_y = 5;
             const Point2D later(7, 7);
         }},
        {"undone through its stack", [](Point2D& p) {
             p.m_x = 5;
             p.m_y = 5;
             p.Push();
             p.Set(1, 0);
             p.Pop();
         }},
    });
    for (const PointMove& c : cases) {
        SCOPED_TRACE(c.what);
        NetworkMLine net;
        const double a[2] = {0, 0}, b[2] = {1, 0}, c2[2] = {5, 5 + 1.5e-10};
        net.LineTo(a);
        net.LineTo(b);
        net.LineTo(c2);
        Point2D* p = net.FindPointGeom(1, 0);
        ASSERT_NE(p, nullptr);
        Point2D* pLater = net.FindPointGeom(5, 5 + 1.5e-10);
        ASSERT_EQ(net.FindPointGeom(5, 5 + 0.75e-10), pLater);
        c.move(*p);
        // Within the tolerance of both: the moved point comes first in the list.
        EXPECT_EQ(net.FindPointGeom(5, 5 + 0.75e-10), p);
        EXPECT_EQ(net.FindPointGeom(5, 5 + 1.5e-10), pLater);
        EXPECT_EQ(net.FindPointGeom(1, 0), nullptr);
    }
    // Break moves the points beyond the range without a stamp.
    NetworkMLine net;
    net.AddPoint(0, 0);
    Point2D* pFar = net.AddPoint(20, 0);
    ASSERT_TRUE(net.Break(0, RangeR1(10, 15), 1));
    EXPECT_EQ(net.FindPointGeom(20, 0), nullptr);
    EXPECT_EQ(net.FindPointGeom(16, 0), pFar);
}

// A point moved with a stamp, then a line added on the network's points before the next lookup: the line's own
// stamps do not hide the move.
TEST(NetworkMLine_PointLookup, APointMovedWithAStampIsFoundWhereItIsNowAfterALineIsAdded)
{
    struct Add {
        const char* what;
        void (*add)(NetworkMLine& net, Point2D* pFrom, Point2D* pTo);
    };
    const Add adds[] = {
        {"a line between its points", [](NetworkMLine& net, Point2D* pFrom, Point2D* pTo) { net.AddLine(pFrom, pTo); }},
        {"a line between places",
         [](NetworkMLine& net, Point2D* pFrom, Point2D* pTo) {
             const double from[2] = {pFrom->m_x, pFrom->m_y}, to[2] = {pTo->m_x, pTo->m_y};
             net.AddLine(from, to);
         }},
        {"an arc", [](NetworkMLine& net, Point2D*, Point2D* pTo) {
             const double to[2] = {pTo->m_x, pTo->m_y};
             net.ArcTo(to, 0.5);
         }},
    };
    for (const PointMove& move : kStampedMoves) {
        for (const Add& add : adds) {
            SCOPED_TRACE(::testing::Message() << "moved " << move.what << ", then " << add.what);
            NetworkMLine net;
            const double a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {2, 0};
            net.LineTo(a);
            net.LineTo(b);
            net.LineTo(c);
            Point2D* pA = net.FindPointGeom(0, 0);
            Point2D* pB = net.FindPointGeom(1, 0);
            Point2D* pC = net.FindPointGeom(2, 0);
            ASSERT_NE(pB, nullptr);
            move.move(*pB);
            add.add(net, pA, pC);
            EXPECT_EQ(net.FindPointGeom(1, 0), nullptr);
            EXPECT_EQ(net.FindPointGeom(5, 5), pB);
        }
    }
}

// A place just within the tolerance of a point beyond the border of its cell, on the side below zero, where the
// place's share of the way across its cell is rounded: the point is found; at or beyond the tolerance it is not.
TEST(NetworkMLine_PointLookup, APointJustWithinTheToleranceAcrossACellBorderIsFound)
{
    const double dWithin = std::nextafter(zTolerance, 0.0);
    const double dBeyond = std::nextafter(zTolerance, 1.0);
    // The second point sizes the cells, from the smallest width to wide ones: both are listed before the first
    // query, which lays the cells for them.
    for (const double d : {1e-9, 0x1p-14, 1e-3, 1.0, 1000.0}) {
        SCOPED_TRACE(d);
        NetworkMLine net;
        auto* pOrigin = new Point2D(0, 0);
        net.m_points.AddTail(pOrigin);
        net.m_points.AddTail(new Point2D(d, d));
        EXPECT_EQ(net.FindPointGeom(-dWithin, -dWithin), pOrigin);
        EXPECT_EQ(net.FindPointGeom(-dWithin, 0), pOrigin);
        EXPECT_EQ(net.FindPointGeom(-zTolerance, 0), nullptr);
        EXPECT_EQ(net.FindPointGeom(0, -dBeyond), nullptr);
    }
}

// The origin and a ring of points far from it, entered as a network enters them (a lookup that finds none, then
// the point appended), one point removed so that the cells are laid anew for them all, then every point looked up:
// near the largest numbers as near the middle of the doubles, each is found. That a lookup there reads the points
// of a few cells, not the list, the network benchmark shows (the ring near the top of the doubles against the
// same near the middle).
TEST(NetworkPointIndex, ALookupFindsEveryPointEvenNearTheLargestNumbers)
{
    constexpr int kRingPoints = 1024;
    constexpr double kLargest = std::numeric_limits<double>::max();
    const std::pair<double, double> centres[] = {
        {std::ldexp(1.7e308, -1023), 0.0},  // the ring near (1.7e308, 0) scaled to the middle of the doubles
        {0.8e308, 0.0},
        {1.7e308, 0.0},
        {-1.7e308, 1.7e308},
        {kLargest * 0.99, -kLargest * 0.99},
    };
    for (const auto& [cx, cy] : centres) {
        SCOPED_TRACE(::testing::Message() << "ring at (" << cx << ", " << cy << ")");
        VersionedPtrList points(64);
        std::vector<std::unique_ptr<Point2D>> owned;
        NetworkPointIndex index;
        const auto enter = [&](double x, double y) {
            ASSERT_EQ(index.Find(points, x, y), nullptr);
            Point2D* p = owned.emplace_back(std::make_unique<Point2D>(x, y)).get();
            points.AddTail(p);
            index.Append(points, p);
        };
        enter(0.0, 0.0);
        const double r = std::fabs(cx) / 1024;
        for (int i = 0; i < kRingPoints; ++i) {
            const double t = 2 * SeededRandom::kPi * i / kRingPoints;
            ASSERT_NO_FATAL_FAILURE(enter(cx + r * std::cos(t), cy + r * std::sin(t)));
        }
        points.RemoveAt(points.FindIndex(kRingPoints / 2));
        for (POSITION pos = points.GetHeadPosition(); pos;) {
            auto* p = static_cast<Point2D*>(points.GetNext(pos));
            ASSERT_EQ(index.Find(points, p->m_x, p->m_y), p);
        }
    }
}

}  // namespace
}  // namespace ZQ
