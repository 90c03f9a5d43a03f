// Point distance and location of MArc against the closed forms of its circle on the same random arcs. Each
// benchmark times both on the same data in every iteration; its own time is MArc's, and the counters give both
// per operation and their ratio (MArc / closed form: below 1 means MArc is faster).
//
// The closed form is what a caller would write for one arc: the polar angle of the point decides whether the
// circle or an end is nearest (the distance to the circle is |d - r|), and the distance from the centre tells
// the side.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/Numerics.h"
#include "bench/geometry2d/KernelTiming.h"

namespace {


constexpr std::size_t kCount = 4096;
constexpr double kExtent = 100.0;
constexpr double kPi = 3.14159265358979323846;
// The largest difference between the two distances that still counts as the same answer.
constexpr double kSameDistance = 1e-9;

// An arc as the closed form sees it: centre, radius, and the counter-clockwise angular interval [a0, a0 + sweep]
// with its end points.
struct PlainArc {
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
    double a0 = 0.0;
    double sweep = 0.0;
    double px = 0.0;
    double py = 0.0;
    double qx = 0.0;
    double qy = 0.0;

    // The counter-clockwise turn from a0 to the point's polar angle, in [0, 2 pi).
    double Turn(double x, double y) const
    {
        const double t = std::atan2(y - cy, x - cx) - a0;
        return t < 0.0 ? t + 2.0 * kPi : t;
    }

    double Distance(double x, double y) const
    {
        if (Turn(x, y) <= sweep)
            return std::fabs(std::hypot(x - cx, y - cy) - r);
        return std::min(std::hypot(x - px, y - py), std::hypot(x - qx, y - qy));
    }

    // MArc's location codes: inside the circle is left of a counter-clockwise arc; on the circle the angle tells
    // an end (within the arc tolerance of the angle), the inside, or beyond.
    ZQ::MLine::ELocn Location(double x, double y) const
    {
        const double d = std::hypot(x - cx, y - cy);
        if (d < r - ZQ::MArc::kArcTolerance)
            return ZQ::MLine::eLocnLeft;
        if (d > r + ZQ::MArc::kArcTolerance)
            return ZQ::MLine::eLocnRight;
        const double t = Turn(x, y);
        if (t < ZQ::MArc::kArcTolerance || t > 2.0 * kPi - ZQ::MArc::kArcTolerance)
            return ZQ::MLine::eLocnAtP;
        if (std::fabs(t - sweep) < ZQ::MArc::kArcTolerance)
            return ZQ::MLine::eLocnAtQ;
        return t < sweep ? ZQ::MLine::eLocnInside : ZQ::MLine::eLocnBeyondQ;
    }
};

// kCount random counter-clockwise arcs of at most a half circle (radii 1 to 50, so that ends are told by their
// angle) and points around them, in both forms. A quarter of the points lie exactly at an end of their arc, a
// quarter near the circle.
class Data {
public:
    Data()
    {
        std::mt19937_64 random(20240612);
        std::uniform_real_distribution<double> coordinate(0.0, kExtent);
        std::uniform_real_distribution<double> radius(1.0, 50.0);
        std::uniform_real_distribution<double> angle(-kPi, kPi);
        std::uniform_real_distribution<double> sweep(0.1, kPi - 0.1);
        m_ends.reserve(2 * kCount);
        m_arcs.reserve(kCount);
        for (std::size_t i = 0; i < kCount; ++i) {
            const double cx = coordinate(random), cy = coordinate(random), r = radius(random);
            const double a0 = angle(random), a1 = a0 + sweep(random);
            m_ends.emplace_back(cx + r * std::cos(a0), cy + r * std::sin(a0));
            m_ends.emplace_back(cx + r * std::cos(a1), cy + r * std::sin(a1));
            m_arcs.emplace_back(&m_ends[2 * i], &m_ends[2 * i + 1]);
            ZQ::MArc& arc = m_arcs.back();
            arc.SetCurv(1.0 / r, false);
            // The closed form works on the arc's own circle, as the arc derived it from its ends.
            ZQ::Circle2D circle;
            arc.GetCircle(circle);
            PlainArc plain;
            plain.cx = circle.m_centre.m_x;
            plain.cy = circle.m_centre.m_y;
            plain.r = circle.m_dRadius;
            plain.px = m_ends[2 * i].m_x;
            plain.py = m_ends[2 * i].m_y;
            plain.qx = m_ends[2 * i + 1].m_x;
            plain.qy = m_ends[2 * i + 1].m_y;
            plain.a0 = std::atan2(plain.py - plain.cy, plain.px - plain.cx);
            plain.sweep = plain.Turn(plain.qx, plain.qy);
            m_plain.push_back(plain);

            ZQ::Point2D pt(coordinate(random), coordinate(random));
            if (i % 4 == 0) {
                pt = m_ends[2 * i + (i / 4) % 2];
            } else if (i % 4 == 1) {
                const double a = angle(random);
                const double d = r * (1.0 + (i % 8 == 1 ? 0.01 : -0.01));
                pt = ZQ::Point2D(plain.cx + d * std::cos(a), plain.cy + d * std::sin(a));
            }
            m_points.push_back(pt);
        }
    }

    const ZQ::MArc& Arc(std::size_t i) const { return m_arcs[i]; }
    const PlainArc& Plain(std::size_t i) const { return m_plain[i]; }
    const ZQ::Point2D& Point(std::size_t i) const { return m_points[i]; }

private:
    std::vector<ZQ::Point2D> m_ends;
    std::vector<ZQ::MArc> m_arcs;
    std::vector<PlainArc> m_plain;
    std::vector<ZQ::Point2D> m_points;
};

const Data& TheData()
{
    static const Data data;
    return data;
}

constexpr bench::KernelNames kNames{"marc_ns", "closed_ns", "MArc and the closed form disagree on the data"};

template <class Ours, class Theirs>
void Run(benchmark::State& state, Ours ours, Theirs theirs)
{
    bench::CompareKernels(state, TheData(), kCount, kSameDistance, kNames, ours, theirs);
}

void BM_ArcPointDistance(benchmark::State& state)
{
    Run(
        state, [](const Data& d, std::size_t i) { return d.Arc(i).MArc::DistSegm(d.Point(i), nullptr); },
        [](const Data& d, std::size_t i) { return d.Plain(i).Distance(d.Point(i).m_x, d.Point(i).m_y); });
}
BENCHMARK(BM_ArcPointDistance)->UseManualTime();

void BM_ArcPointLocation(benchmark::State& state)
{
    Run(
        state, [](const Data& d, std::size_t i) { return d.Arc(i).MArc::GetPointLocation(d.Point(i), ZQ::zTolerance); },
        [](const Data& d, std::size_t i) { return d.Plain(i).Location(d.Point(i).m_x, d.Point(i).m_y); });
}
BENCHMARK(BM_ArcPointLocation)->UseManualTime();

}  // namespace
