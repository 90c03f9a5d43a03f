// Point-segment and segment-segment distance and location of MLine against Boost.Geometry on the same random
// segments. Each benchmark times both on the same data in every iteration; its own time is MLine's, and the
// counters give both per operation and their ratio (MLine / Boost: below 1 means MLine is faster).
#include "generation/Generation.h"

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/segment.hpp>

#include "geometry2d/primitives/MLine.h"
#include "bench/geometry2d/KernelTiming.h"

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostSegment = bg::model::segment<BoostPoint>;

constexpr std::size_t kCount = 4096;
constexpr double kExtent = 100.0;
// The largest difference between the two libraries' distances that still counts as the same answer.
constexpr double kSameDistance = 1e-9;

// kCount random segments and points in a square, in both libraries' forms.
class Data {
public:
    Data()
    {
        std::mt19937_64 random(20240611);
        std::uniform_real_distribution<double> coordinate(0.0, kExtent);
        m_ends.reserve(2 * kCount);
        m_points.reserve(kCount);
        m_lines.reserve(kCount);
        for (std::size_t i = 0; i < kCount; ++i) {
            const double x0 = coordinate(random), y0 = coordinate(random);
            const double x1 = coordinate(random), y1 = coordinate(random);
            m_ends.emplace_back(x0, y0);
            m_ends.emplace_back(x1, y1);
            m_lines.emplace_back(&m_ends[2 * i], &m_ends[2 * i + 1]);
            m_boostSegments.emplace_back(BoostPoint(x0, y0), BoostPoint(x1, y1));
            const double x = coordinate(random), y = coordinate(random);
            m_points.emplace_back(x, y);
            m_boostPoints.emplace_back(x, y);
        }
        // Some points exactly at an end of their segments, so that location has both answers to give (a point
        // computed inside a segment is on it for MLine's tolerance, but rarely exactly).
        for (std::size_t i = 0; i < kCount; i += 4) {
            m_points[i] = m_ends[2 * i + (i / 4) % 2];
            m_boostPoints[i] = BoostPoint(m_points[i].m_x, m_points[i].m_y);
        }
    }

    const ZQ::MLine& Line(std::size_t i) const { return m_lines[i]; }
    // The segment paired with segment i.
    const ZQ::MLine& Other(std::size_t i) const { return m_lines[(i + 1) % kCount]; }
    const ZQ::Point2D& Point(std::size_t i) const { return m_points[i]; }
    const BoostSegment& BoostLine(std::size_t i) const { return m_boostSegments[i]; }
    const BoostSegment& BoostOther(std::size_t i) const { return m_boostSegments[(i + 1) % kCount]; }
    const BoostPoint& BoostPt(std::size_t i) const { return m_boostPoints[i]; }

private:
    std::vector<ZQ::Point2D> m_ends;
    std::vector<ZQ::Point2D> m_points;
    std::vector<ZQ::MLine> m_lines;
    std::vector<BoostSegment> m_boostSegments;
    std::vector<BoostPoint> m_boostPoints;
};

const Data& TheData()
{
    static const Data data;
    return data;
}

constexpr bench::KernelNames kNames{"mline_ns", "boost_ns", "MLine and Boost.Geometry disagree on the data"};

template <class Ours, class Theirs>
void Run(benchmark::State& state, Ours ours, Theirs theirs)
{
    bench::CompareKernels(state, TheData(), kCount, kSameDistance, kNames, ours, theirs);
}

void BM_PointSegmentDistance(benchmark::State& state)
{
    Run(
        state, [](const Data& d, std::size_t i) { return d.Line(i).MLine::DistSegm(d.Point(i), nullptr); },
        [](const Data& d, std::size_t i) { return bg::distance(d.BoostPt(i), d.BoostLine(i)); });
}
BENCHMARK(BM_PointSegmentDistance)->UseManualTime();

// Whether the point lies on the segment: MLine's location codes 1 to 4 (within the tolerance), Boost's
// intersects.
void BM_PointSegmentLocation(benchmark::State& state)
{
    Run(
        state,
        [](const Data& d, std::size_t i) {
            return d.Line(i).MLine::GetPointLocation(d.Point(i), ZQ::zTolerance) <= ZQ::MLine::eLocnOnLine;
        },
        [](const Data& d, std::size_t i) { return bg::intersects(d.BoostPt(i), d.BoostLine(i)); });
}
BENCHMARK(BM_PointSegmentLocation)->UseManualTime();

void BM_SegmentSegmentDistance(benchmark::State& state)
{
    Run(
        state, [](const Data& d, std::size_t i) { return d.Line(i).MLine::GetDist(d.Other(i), nullptr); },
        [](const Data& d, std::size_t i) { return bg::distance(d.BoostLine(i), d.BoostOther(i)); });
}
BENCHMARK(BM_SegmentSegmentDistance)->UseManualTime();

// Whether two segments cross: each one's ends lie on opposite sides of the other (MLine's location codes 7
// and 8), against Boost's intersects. Random segments do not touch, so both decide the same.
void BM_SegmentSegmentLocation(benchmark::State& state)
{
    Run(
        state,
        [](const Data& d, std::size_t i) {
            const ZQ::MLine& a = d.Line(i);
            const ZQ::MLine& b = d.Other(i);
            return ZQ::MLine::IsIntersection(a.MLine::GetPointLocationOriented(*b.P),
                                             a.MLine::GetPointLocationOriented(*b.Q)) &&
                   ZQ::MLine::IsIntersection(b.MLine::GetPointLocationOriented(*a.P),
                                             b.MLine::GetPointLocationOriented(*a.Q));
        },
        [](const Data& d, std::size_t i) { return bg::intersects(d.BoostLine(i), d.BoostOther(i)); });
}
BENCHMARK(BM_SegmentSegmentLocation)->UseManualTime();

}  // namespace
