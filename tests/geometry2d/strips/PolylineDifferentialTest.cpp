// Point location and segment clipping of closed polylines of straight lines against Boost.Geometry on seeded
// random simple polygons (within, covered_by and the crossings of segments). The polyline counts a point within
// MLineStrip::kLocateTol of its boundary as on it, where Boost decides exactly: every disagreement must lie within
// that tolerance of the boundary (plus the rounding of coordinates of the polygon's magnitude, Allowance).
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/strips/LineStripLineIntersContext.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/SetR1.h"
#include "tests/geometry2d/Agreement.h"
#include "tests/geometry2d/BoostOracle.h"
#include "tests/support/SeededRandom.h"

namespace ZQ::test {
namespace {

using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostLinestring = bg::model::linestring<BoostPoint>;

BoostPoint ToBoost(const Point2D& p) { return BoostPoint(p.m_x, p.m_y); }

constexpr int kPointQueries = 100000;
constexpr int kPolygons = 400;
constexpr int kPointsPerPolygon = 260;
constexpr int kSegmentsPerPolygon = 24;

// Far from the origin a polygon is drawn no smaller than this part of its distance, so that its coordinates keep
// some digits of its shape.
constexpr double kResolvedFraction = 1e-6;

// A random simple polygon, star-shaped about its centre, in both libraries' forms: as a polyline of lines and
// as a point strip; its centre moved by dOffset along both axes.
class TwinPolygon {
public:
    explicit TwinPolygon(SeededRandom& random, double dOffset = 0.0)
    {
        m_dScale = std::max(std::pow(10.0, random.Uniform(-2.0, 3.0)), kResolvedFraction * dOffset);
        const double cx = dOffset + random.Uniform(-1.0, 1.0) * 10 * m_dScale;
        const double cy = dOffset + random.Uniform(-1.0, 1.0) * 10 * m_dScale;
        const int n = static_cast<int>(random.Int(3, 40));
        std::vector<double> angles(n);
        for (double& a : angles)
            a = random.Angle();
        std::sort(angles.begin(), angles.end());
        // Now and then on a coarse grid, so that edges run along the axes and points fall on them exactly.
        const bool bGrid = random.Chance(0.25);
        const double step = m_dScale / 8;
        for (double a : angles) {
            const double r = m_dScale * random.Uniform(0.2, 1.0);
            double x = cx + r * std::cos(a);
            double y = cy + r * std::sin(a);
            if (bGrid) {
                x = cx + step * std::round((x - cx) / step);
                y = cy + step * std::round((y - cy) / step);
            }
            if (!m_points.empty() && m_points.back().m_x == x && m_points.back().m_y == y)
                continue;
            m_points.emplace_back(x, y);
        }
        if (m_points.size() > 2 && m_points.front().m_x == m_points.back().m_x &&
            m_points.front().m_y == m_points.back().m_y)
            m_points.pop_back();
        if (random.Chance(0.5))
            std::reverse(m_points.begin(), m_points.end());
        Build(std::max(std::fabs(cx), std::fabs(cy)) + m_dScale);
    }
    // A polygon a draw once made, through its points.
    explicit TwinPolygon(const std::vector<Point2D>& points) : m_points(points)
    {
        double dMagnitude = 0.0;
        for (const Point2D& p : points) {
            dMagnitude = std::max({dMagnitude, std::fabs(p.m_x), std::fabs(p.m_y)});
            m_dScale = std::max(m_dScale, p.DistMax(&points.front()));
        }
        Build(dMagnitude);
    }
    // How much of the segment a-b Boost covers: the segment is cut where Boost finds it crossing an edge, and
    // every piece between cuts lies in the polygon or not as a whole, as covered_by says of its middle. (Boost's
    // own intersection of a linestring with a polygon can keep a piece between two vertices the line only
    // touches, which covered_by then places outside.)
    double LengthCovered(const Point2D& a, const Point2D& b) const
    {
        const double dLength = a.Dist(&b);
        std::vector<double> cuts = {0.0, dLength};
        const BoostSegment seg(ToBoost(a), ToBoost(b));
        for (std::size_t i = 0; i < m_points.size(); ++i) {
            const BoostSegment edge(ToBoost(m_points[i]), ToBoost(m_points[(i + 1) % m_points.size()]));
            std::vector<BoostPoint> crossings;
            bg::intersection(seg, edge, crossings);
            // For an edge collinear with the segment and touching it at one end, Boost can answer a point beyond
            // that end: no piece of the segment lies out there.
            for (const BoostPoint& c : crossings)
                cuts.push_back(std::min(std::hypot(c.x() - a.m_x, c.y() - a.m_y), dLength));
        }
        // A vertex on the segment cuts it too: Boost can miss the crossing there when the next edge is collinear
        // with the segment within rounding, and a piece would then run from inside along the boundary.
        const double ux = (b.m_x - a.m_x) / dLength;
        const double uy = (b.m_y - a.m_y) / dLength;
        for (const Point2D& v : m_points) {
            const double dAlong = (v.m_x - a.m_x) * ux + (v.m_y - a.m_y) * uy;
            if (std::fabs((v.m_x - a.m_x) * uy - (v.m_y - a.m_y) * ux) <= Allowance() && dAlong > 0.0 &&
                dAlong < dLength)
                cuts.push_back(dAlong);
        }
        std::sort(cuts.begin(), cuts.end());
        double dCovered = 0.0;
        for (std::size_t i = 1; i < cuts.size(); ++i) {
            if (cuts[i] <= cuts[i - 1])
                continue;
            const double t = 0.5 * (cuts[i - 1] + cuts[i]) / dLength;
            const BoostPoint mid(a.m_x + t * (b.m_x - a.m_x), a.m_y + t * (b.m_y - a.m_y));
            if (bg::covered_by(mid, m_boost))
                dCovered += cuts[i] - cuts[i - 1];
        }
        return dCovered;
    }
    // How much of the segment a-b runs along edges.
    double LengthAlongBoundary(const Point2D& a, const Point2D& b) const
    {
        const double dLength = a.Dist(&b);
        const double ux = (b.m_x - a.m_x) / dLength;
        const double uy = (b.m_y - a.m_y) / dLength;
        double dAlong = 0.0;
        for (std::size_t i = 0; i < m_points.size(); ++i) {
            const Point2D& p = m_points[i];
            const Point2D& q = m_points[(i + 1) % m_points.size()];
            const auto offset = [&](const Point2D& x) { return (x.m_x - a.m_x) * uy - (x.m_y - a.m_y) * ux; };
            const auto along = [&](const Point2D& x) { return (x.m_x - a.m_x) * ux + (x.m_y - a.m_y) * uy; };
            if (std::fabs(offset(p)) > Allowance() || std::fabs(offset(q)) > Allowance())
                continue;
            const double s0 = std::max(std::min(along(p), along(q)), 0.0);
            const double s1 = std::min(std::max(along(p), along(q)), dLength);
            dAlong += std::max(s1 - s0, 0.0);
        }
        return dAlong;
    }
    // The points, to rebuild a failing case from the message.
    std::string Describe() const
    {
        std::ostringstream os;
        os << "polygon";
        for (const Point2D& p : m_points)
            os << " " << Of(p);
        return os.str();
    }
    TwinPolygon(const TwinPolygon&) = delete;
    TwinPolygon& operator=(const TwinPolygon&) = delete;
    ~TwinPolygon()
    {
        m_lines.ClearAll();
        m_linesWalked.ClearAll();
        m_pointStrip.ClearAll();
        m_pointsWalked.ClearAll();
    }

    // Grid snapping may fold the star onto itself or turn an edge back on the one before it (a spike, which
    // Boost lets pass); such a polygon is drawn again.
    bool IsValid() { return m_points.size() >= 3 && bg::is_valid(m_boost) && m_lines.IsValidGeometry(); }
    double Allowance() const { return ZQ::test::Allowance(m_dMagnitude); }
    double DistToBoundary(const Point2D& p) const { return bg::distance(ToBoost(p), m_boundary); }
    double DistToVertex(const Point2D& p) const
    {
        double d = 1e300;
        for (const Point2D& v : m_points)
            d = std::min(d, p.DistMax(&v));
        return d;
    }

private:
    // Both libraries' forms of the points, which lie within dMagnitude of the origin.
    void Build(double dMagnitude)
    {
        for (const Point2D& p : m_points) {
            m_lines.AddPoint(p, MLine::eTypeLine);
            m_linesWalked.AddPoint(p, MLine::eTypeLine);
            m_pointStrip.AddPointNoLine(p.m_x, p.m_y, false);
            m_pointsWalked.AddPointNoLine(p.m_x, p.m_y, false);
            bg::append(m_boost.outer(), ToBoost(p));
            bg::append(m_boundary, ToBoost(p));
        }
        if (!m_points.empty())
            bg::append(m_boundary, ToBoost(m_points.front()));
        m_lines.CloseLoop(false);
        m_linesWalked.CloseLoop(false);
        m_pointStrip.SetClosed(eTriTrue);
        m_pointsWalked.SetClosed(eTriTrue);
        bg::correct(m_boost);
        m_dMagnitude = dMagnitude;
    }

public:
    std::vector<Point2D> m_points;
    // Asked repeatedly with the same points, these answer through their edge index; the twins "walked" are
    // asked with a new point each time, which takes a stamp, so that they never build one and walk every time.
    MLineStrip m_lines;
    MLineStrip m_linesWalked;
    MLineStrip m_pointStrip;
    MLineStrip m_pointsWalked;
    BoostPolygon m_boost;
    BoostLinestring m_boundary;
    double m_dScale = 0.0;
    double m_dMagnitude = 1.0;
};

// The points worth asking about: vertices, edge middles and points just off the edges at distances below and
// above the tolerance, and points anywhere in the polygon's box.
std::vector<Point2D> QueryPoints(SeededRandom& random, const TwinPolygon& polygon)
{
    std::vector<Point2D> pts;
    const std::vector<Point2D>& v = polygon.m_points;
    const double offsets[] = {0.3e-10, -0.3e-10, 5e-10, -5e-10, 1e-6, -1e-6};
    for (std::size_t i = 0; i < v.size() && static_cast<int>(pts.size()) < kPointsPerPolygon / 2; ++i) {
        const Point2D& a = v[i];
        const Point2D& b = v[(i + 1) % v.size()];
        pts.push_back(a);
        const double t = random.Uniform(0.0, 1.0);
        Point2D on(a.m_x + t * (b.m_x - a.m_x), a.m_y + t * (b.m_y - a.m_y));
        pts.push_back(on);
        Point2D n(a.m_y - b.m_y, b.m_x - a.m_x);
        n.Normalize();
        const double d = random.Pick(offsets);
        pts.emplace_back(on.m_x + d * n.m_x, on.m_y + d * n.m_y);
    }
    bg::model::box<BoostPoint> box;
    bg::envelope(polygon.m_boost, box);
    const double dx = 0.1 * (box.max_corner().x() - box.min_corner().x());
    const double dy = 0.1 * (box.max_corner().y() - box.min_corner().y());
    while (static_cast<int>(pts.size()) < kPointsPerPolygon) {
        pts.emplace_back(random.Uniform(box.min_corner().x() - dx, box.max_corner().x() + dx),
                         random.Uniform(box.min_corner().y() - dy, box.max_corner().y() + dy));
    }
    return pts;
}

// Whether the location agrees with Boost, or the disagreement lies within the tolerance of the boundary.
::testing::AssertionResult Agrees(const TwinPolygon& polygon, const Point2D& p, MLineStrip::ELocn eLocn)
{
    const BoostPoint q = ToBoost(p);
    const bool bWithin = bg::within(q, polygon.m_boost);
    const bool bCovered = bg::covered_by(q, polygon.m_boost);
    bool bSame = false;
    switch (eLocn) {
    case MLineStrip::eLocnInside:
        bSame = bWithin;
        break;
    case MLineStrip::eLocnOutside:
        bSame = !bCovered;
        break;
    case MLineStrip::eLocnOnElement:
        bSame = bCovered && !bWithin;
        break;
    case MLineStrip::eLocnAtPoint:
        bSame = bCovered && !bWithin && polygon.DistToVertex(p) <= MLineStrip::kLocateTol;
        break;
    default:
        return ::testing::AssertionFailure() << "undetermined location of " << Of(p);
    }
    if (bSame)
        return ::testing::AssertionSuccess();
    const double d = polygon.DistToBoundary(p);
    const bool bOnAnswer = eLocn == MLineStrip::eLocnOnElement || eLocn == MLineStrip::eLocnAtPoint;
    // Within the tolerance either answer may be given; beyond it, "on" may not.
    const double dLimit = bOnAnswer ? MLineStrip::kLocateTol + polygon.Allowance() : polygon.Allowance();
    if (d <= dLimit && (eLocn != MLineStrip::eLocnAtPoint || polygon.DistToVertex(p) <= dLimit))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "location " << eLocn << " of " << Of(p) << ", Boost: within " << bWithin
                                         << ", covered by " << bCovered << ", " << d << " from the boundary";
}

TEST(PolylineDifferential, PointLocationAgreesWithBoostWithinTheTolerance)
{
    SeededRandom random;
    int nQueries = 0;
    int nIndexed = 0;
    int nFailures = 0;
    for (int k = 0; nQueries < kPointQueries && nFailures < 10; ++k) {
        TwinPolygon polygon(random);
        if (!polygon.IsValid())
            continue;
        const std::vector<Point2D> pts = QueryPoints(random, polygon);
        std::vector<MLineStrip::ELocn> answers;
        for (const Point2D& p : pts) {
            ++nQueries;
            const MLineStrip::ELocn eLines =
                polygon.m_lines.GetPointLocation(p, false, nullptr, MLineStrip::kLocateTol);
            const MLineStrip::ELocn ePoints =
                polygon.m_pointStrip.GetPointLocation(p, false, nullptr, MLineStrip::kLocateTol);
            nIndexed += polygon.m_lines.IsLocateIndexed() && polygon.m_pointStrip.IsLocateIndexed();
            const ::testing::AssertionResult lines = Agrees(polygon, p, eLines);
            const ::testing::AssertionResult points = Agrees(polygon, p, ePoints);
            EXPECT_TRUE(lines) << "of lines: " << polygon.Describe();
            EXPECT_TRUE(points) << "of points: " << polygon.Describe();
            nFailures += !lines + !points;
            answers.push_back(eLines);
            answers.push_back(ePoints);
        }
        // The index answers exactly as the walk. (Asked in between, the twins would stop the index from being
        // built: their new points take stamps.)
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Point2D& p = pts[i];
            const MLineStrip::ELocn eLines =
                polygon.m_linesWalked.GetPointLocation(Point2D(p.m_x, p.m_y), false, nullptr, MLineStrip::kLocateTol);
            const MLineStrip::ELocn ePoints = polygon.m_pointsWalked.GetPointLocation(Point2D(p.m_x, p.m_y), false,
                                                                                      nullptr, MLineStrip::kLocateTol);
            EXPECT_EQ(answers[2 * i], eLines) << "at " << Of(p) << " of lines: " << polygon.Describe();
            EXPECT_EQ(answers[2 * i + 1], ePoints) << "at " << Of(p) << " of points: " << polygon.Describe();
            nFailures += (answers[2 * i] != eLines) + (answers[2 * i + 1] != ePoints);
        }
        EXPECT_FALSE(polygon.m_linesWalked.IsLocateIndexed() || polygon.m_pointsWalked.IsLocateIndexed());
    }
    EXPECT_TRUE(nFailures > 0 || nQueries >= kPointQueries);
    EXPECT_GT(nIndexed, nQueries / 2) << "most queries are answered through the index";
}

// The pieces of the segment a-b inside the polygon (its strip counter-clockwise, cut through the context), as
// long as Boost covers of it; false when they differ.
bool ExpectPiecesAgree(const TwinPolygon& polygon, LineStripLineIntersContext& context, Point2D a, Point2D b)
{
    MLine seg(&a, &b);
    SetR1 inside;
    context.GetSegmentIntersInternal(seg, inside, true);
    double dMine = 0;
    for (int j = 0; j < inside.GetCount(); ++j)
        dMine += inside[j].GetLength();
    const double dTheirs = polygon.LengthCovered(a, b);
    // Stretches along the boundary are on it for either library, and each may count them or not.
    const double dAllowed = 2.0 * (inside.GetCount() + 1) * polygon.Allowance() + polygon.LengthAlongBoundary(a, b);
    const bool bSame = std::fabs(dMine - dTheirs) <= dAllowed;
    EXPECT_TRUE(bSame) << polygon.Describe() << ", segment " << Of(a) << "-" << Of(b) << ": " << dMine
                       << " inside, Boost " << dTheirs;
    return bSame;
}

// The pieces of random segments inside random polygons moved by dOffset, as long as Boost covers of them.
void ExpectPiecesAgree(double dOffset, int nPolygons)
{
    SeededRandom random;
    int nFailures = 0;
    for (int k = 0; k < nPolygons && nFailures < 10; ++k) {
        TwinPolygon polygon(random, dOffset);
        if (!polygon.IsValid())
            continue;
        // The ranges are those on the left of the strip: its inside once it runs counter-clockwise.
        polygon.m_lines.CheckOrientation();
        LineStripLineIntersContext context(&polygon.m_lines);
        bg::model::box<BoostPoint> box;
        bg::envelope(polygon.m_boost, box);
        const auto anywhere = [&]() {
            return Point2D(random.Uniform(box.min_corner().x(), box.max_corner().x()),
                           random.Uniform(box.min_corner().y(), box.max_corner().y()));
        };
        const std::vector<Point2D>& v = polygon.m_points;
        for (int i = 0; i < kSegmentsPerPolygon; ++i) {
            // Random segments, and chords between vertices, which cross the boundary where its elements meet.
            Point2D a = anywhere();
            Point2D b = anywhere();
            if (i % 3 == 0) {
                a = v[static_cast<std::size_t>(random.Int(0, static_cast<long long>(v.size()) - 1))];
                b = v[static_cast<std::size_t>(random.Int(0, static_cast<long long>(v.size()) - 1))];
            }
            if (a.DistMax(&b) < 1e-6 * polygon.m_dScale)
                continue;
            nFailures += !ExpectPiecesAgree(polygon, context, a, b);
        }
    }
}

TEST(PolylineDifferential, SegmentPiecesInsideAgreeWithBoostIntersection)
{
    ExpectPiecesAgree(0.0, kPolygons);
}

// Far from the origin a unit in the last place exceeds the tolerance many times: crossings well inside the
// polygon's edges still cut the segments where Boost does.
TEST(PolylineDifferential, SegmentPiecesInsideAgreeWithBoostFarFromTheOrigin)
{
    for (const double dOffset : {1e6, 1e9, 1e12}) {
        SCOPED_TRACE(dOffset);
        ExpectPiecesAgree(dOffset, kPolygons / 4);
    }
}

// A case a random draw found: the polygon and the segment.
struct FoundCase {
    std::vector<Point2D> polygon;
    Point2D a;
    Point2D b;
    // Moved near the origin the polygon keeps the rounding of its far coordinates, now above the rounding of its
    // own: sides that ran along the chord within the rounding turn off it by more than the parallel tolerance
    // there, details at the tolerance.
    bool bAlongSides = false;
    // How far the draw put it from the origin, along both axes (the cases far from it).
    double dOffset = 1e6;
};

void ExpectPiecesAgree(const FoundCase& c)
{
    TwinPolygon polygon(c.polygon);
    ASSERT_TRUE(polygon.IsValid());
    polygon.m_lines.CheckOrientation();
    LineStripLineIntersContext context(&polygon.m_lines);
    ExpectPiecesAgree(polygon, context, c.a, c.b);
}

// Cases the random draws found near the origin: the boundary touches itself where a vertex lies on another side,
// and the line enters and leaves there, at one point.
TEST(PolylineDifferential, ChordsThroughWhereTheBoundaryTouchesItselfAgreeWithBoost)
{
    const FoundCase cases[] = {
        // The chord ends at the vertex on the other side and runs outside: the crossings at its end enter and
        // leave at once.
        {{{-0.29845130202990472, 0.47992408879481446}, {-0.30590545672716679, 0.5097407075838627},
          {-0.27608883793811856, 0.48737824349207648}, {-0.32081376612169088, 0.4575616247030283},
          {-0.31335961142442881, 0.46501577940029032}, {-0.29845130202990472, 0.47246993409755239}},
         {-0.30590545672716679, 0.5097407075838627},
         {-0.29845130202990472, 0.47246993409755239}},
    };
    for (const FoundCase& c : cases)
        ExpectPiecesAgree(c);
}

// Cases the random draws found far from the origin: chords from vertex to vertex that pass through further
// vertices, where the crossing computed on one side of a vertex and the one on the other side differ by the
// rounding, or run along sides that the rounding of their ends turns off the chord's direction, or between two
// such sides through a vertex that a point of the chord computed there lies beside.
TEST(PolylineDifferential, ChordsThroughVerticesFarFromTheOriginAgreeWithBoost)
{
    const FoundCase cases[] = {
        {{{1000014.4493296498, 1000041.3776149405}, {1000015.7907444705, 1000044.060444582},
          {1000017.1321592913, 1000048.0846890442}, {1000018.4735741119, 1000053.4503483272},
          {1000017.1321592913, 1000054.7917631479}, {1000019.8149889327, 1000057.4745927893},
          {1000007.7422555462, 1000054.7917631479}, {1000009.0836703668, 1000052.1089335064},
          {1000010.4250851875, 1000052.1089335064}},
         {1000018.4735741119, 1000053.4503483272},
         {1000019.8149889327, 1000057.4745927893}},
        {{{1000010.0288089778, 1000017.3388856355}, {1000010.5684483461, 1000017.6087053197},
          {1000011.1080877144, 1000017.0690659514}, {1000011.9175467669, 1000017.0690659514},
          {1000012.1873664511, 1000017.0690659514}, {1000012.4571861352, 1000016.7992462672},
          {1000013.2666451877, 1000016.7992462672}, {1000012.4571861352, 1000018.4181643722},
          {1000012.7270058194, 1000018.9578037405}, {1000012.1873664511, 1000018.9578037405},
          {1000012.4571861352, 1000019.7672627929}, {1000012.4571861352, 1000020.0370824771},
          {1000011.9175467669, 1000018.9578037405}, {1000011.6477270827, 1000018.9578037405},
          {1000011.6477270827, 1000018.6879840563}, {1000010.8382680303, 1000019.2276234246}},
         {1000011.6477270827, 1000018.9578037405},
         {1000012.4571861352, 1000019.7672627929}},
        {{{1000000.7323209557, 999997.88777365349}, {1000000.8709955354, 999997.88777365349},
          {1000000.1776226367, 999997.61042449402}, {1000000.5936463759, 999997.61042449402},
          {1000001.0096701152, 999997.7490990737}, {1000000.4549717963, 999997.19440075476},
          {1000001.2870192747, 999997.33307533455}, {1000001.2870192747, 999997.47174991423},
          {1000001.7030430139, 999997.19440075476}, {1000002.1190667531, 999997.19440075476},
          {1000001.8417175936, 999997.7490990737}, {1000001.5643684341, 999997.88777365349},
          {1000002.1190667531, 999998.16512281296}, {1000001.9803921734, 999998.44247197243},
          {1000001.5643684341, 999998.30379739276}, {1000001.2870192747, 999998.58114655223},
          {1000001.1483446949, 999998.30379739276}, {1000001.0096701152, 999998.44247197243},
          {1000000.8709955354, 999998.44247197243}, {1000000.8709955354, 999998.16512281296}},
         {1000000.1776226367, 999997.61042449402},
         {1000001.5643684341, 999998.30379739276}},
        {{{1000020.4442338841, 1000001.9254614562}, {1000018.7521118576, 1000005.3097055092},
          {1000022.9824169239, 1000005.3097055092}, {1000022.9824169239, 1000006.1557665224},
          {1000023.828477937, 1000004.4636444959}, {1000022.9824169239, 1000001.9254614562},
          {1000023.828477937, 1000003.6175834826}, {1000023.828477937, 1000001.9254614562},
          {1000026.3666609768, 1000004.4636444959}, {1000025.5205999635, 1000001.9254614562},
          {1000024.6745389503, 1000001.079400443}, {1000026.3666609768, 999995.15697335021},
          {1000022.1363559106, 999995.15697335021}, {1000015.3678678046, 999999.38727841643}},
         {1000023.828477937, 1000003.6175834826},
         {1000022.9824169239, 1000006.1557665224}},
        {{{1000001.5698347838, 999999.86144736328}, {1000001.4241676213, 999999.7157802009},
          {1000001.8611691087, 999999.86144736328}, {1000001.7155019463, 999999.57011303841},
          {1000001.8611691087, 999999.57011303841}, {1000001.8611691087, 999999.42444587592},
          {1000002.1525034336, 999999.7157802009}, {1000002.2981705961, 999999.86144736328},
          {1000002.7351720835, 999999.7157802009}, {1000002.589504921, 999999.86144736328},
          {1000002.7351720835, 1000000.0071145258}, {1000002.880839246, 1000000.4441160132},
          {1000002.880839246, 1000000.5897831756}, {1000003.1721735708, 1000000.7354503381},
          {1000002.2981705961, 1000000.4441160132}, {1000002.589504921, 1000000.8811175006},
          {1000002.2981705961, 1000000.5897831756}, {1000002.0068362711, 1000001.318118988},
          {1000001.7155019463, 1000001.0267846631}, {1000002.0068362711, 1000000.4441160132},
          {1000001.1328332964, 1000000.5897831756}, {1000001.5698347838, 1000000.2984488507},
          {1000001.4241676213, 1000000.1527816883}},
         {1000001.4241676213, 999999.7157802009},
         {1000002.589504921, 1000000.8811175006},
         true},
        // Along a side, inside past a vertex it only touches, to the start of a further side along the chord.
        {{{1000000359109.0157, 1000005814171.1094}, {1000000484109.0157, 1000005814171.1094},
          {1000000734109.0157, 1000005689171.1094}, {1000000484109.0157, 1000005189171.1094},
          {1000000734109.0157, 1000005314171.1094}, {1000000734109.0157, 1000005189171.1094},
          {1000001359109.0157, 1000005564171.1094}, {1000001734109.0157, 1000005314171.1094},
          {1000001859109.0157, 1000005439171.1094}, {1000001234109.0157, 1000005939171.1094},
          {1000001484109.0157, 1000006189171.1094}, {1000000859109.0157, 1000006439171.1094},
          {1000000734109.0157, 1000006689171.1094}, {1000000734109.0157, 1000006064171.1094},
          {1000000484109.0157, 1000006189171.1094}, {1000000609109.0157, 1000006064171.1094},
          {1000000109109.0157, 1000006189171.1094}},
         {1000000734109.0157, 1000006689171.1094},
         {1000000734109.0157, 1000005314171.1094},
         false,
         1e12},
    };
    for (const FoundCase& c : cases) {
        ExpectPiecesAgree(c);
        if (c.bAlongSides)
            continue;
        // The same polygon near the origin.
        const double d = c.dOffset;
        std::vector<Point2D> near;
        for (const Point2D& p : c.polygon)
            near.emplace_back(p.m_x - d, p.m_y - d);
        TwinPolygon moved(near);
        moved.m_lines.CheckOrientation();
        LineStripLineIntersContext movedContext(&moved.m_lines);
        ExpectPiecesAgree(moved, movedContext, Point2D(c.a.m_x - d, c.a.m_y - d), Point2D(c.b.m_x - d, c.b.m_y - d));
    }
}

}  // namespace
}  // namespace ZQ::test
