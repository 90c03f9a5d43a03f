#pragma once
// Flat loops for the tests and benchmarks of the 2D front: convex, concave and spiral ones, and random simple
// polygons. Every loop is counter-clockwise and simple; Reversed turns one round.
#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace ZQ::test {

using Loop2D = std::vector<std::pair<double, double>>;

// Measured from the first point, so that a loop far from the origin keeps its digits.
inline double LoopArea(const Loop2D& loop)
{
    if (loop.empty())
        return 0.0;
    const double x0 = loop[0].first, y0 = loop[0].second;
    double d = 0.0;
    for (size_t i = 1; i + 1 < loop.size(); ++i) {
        const auto& a = loop[i];
        const auto& b = loop[i + 1];
        d += (a.first - x0) * (b.second - y0) - (b.first - x0) * (a.second - y0);
    }
    return 0.5 * d;
}

inline double LoopPerimeter(const Loop2D& loop)
{
    double d = 0.0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const auto& a = loop[i];
        const auto& b = loop[(i + 1) % loop.size()];
        d += std::hypot(b.first - a.first, b.second - a.second);
    }
    return d;
}

inline Loop2D Reversed(Loop2D loop)
{
    std::reverse(loop.begin(), loop.end());
    return loop;
}

// A regular n-gon of radius r about (cx, cy).
inline Loop2D CircleLoop(int n, double r, double cx = 0.0, double cy = 0.0)
{
    Loop2D loop;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        loop.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return loop;
}

// A w x h rectangle with k points on each side (corners included once), so that it has straight angles.
inline Loop2D RectangleLoop(double w, double h, int k)
{
    Loop2D loop;
    const double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < k; ++i) {
            const double t = static_cast<double>(i) / k;
            const double* a = corners[s];
            const double* b = corners[(s + 1) % 4];
            loop.emplace_back(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]));
        }
    return loop;
}

// A star of m spikes between radii rIn and rOut, each edge cut into k pieces.
inline Loop2D StarLoop(int m, double rIn, double rOut, int k = 1)
{
    Loop2D corners;
    for (int i = 0; i < 2 * m; ++i) {
        const double a = M_PI * i / m;
        const double r = i % 2 ? rIn : rOut;
        corners.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    Loop2D loop;
    for (size_t i = 0; i < corners.size(); ++i)
        for (int j = 0; j < k; ++j) {
            const double t = static_cast<double>(j) / k;
            const auto& a = corners[i];
            const auto& b = corners[(i + 1) % corners.size()];
            loop.emplace_back(a.first + t * (b.first - a.first), a.second + t * (b.second - a.second));
        }
    return loop;
}

// A comb: a base bar with `teeth` narrow teeth of the given height, sampled at about `spacing`.
inline Loop2D CombLoop(int teeth, double height, double spacing)
{
    // Tooth i stands on [2i, 2i + 1]; the outline runs along the base, then over the teeth from the last.
    const double W = 2.0 * teeth - 1.0;
    std::vector<std::pair<double, double>> corners{{0.0, 0.0}, {W, 0.0}};
    for (int i = teeth - 1; i >= 0; --i) {
        const double x = 2.0 * i;
        if (i != teeth - 1)
            corners.emplace_back(x + 1.0, 1.0);
        corners.emplace_back(x + 1.0, 1.0 + height);
        corners.emplace_back(x, 1.0 + height);
        if (i > 0)
            corners.emplace_back(x, 1.0);
    }
    Loop2D loop;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        const int k = std::max(1, static_cast<int>(std::hypot(b.first - a.first, b.second - a.second) / spacing));
        for (int j = 0; j < k; ++j) {
            const double t = static_cast<double>(j) / k;
            loop.emplace_back(a.first + t * (b.first - a.first), a.second + t * (b.second - a.second));
        }
    }
    return loop;
}

// A spiral band: the outer side r = r0 + g * a / (2 pi) turned counter-clockwise from a = 0 to `turns` turns,
// the inner side the same curve pulled in by the band's width w, walked back; points about `spacing` apart.
inline Loop2D SpiralLoop(double turns, double r0, double g, double w, double spacing)
{
    const double aEnd = 2.0 * M_PI * turns;
    const auto point = [&](double a, double dr) {
        const double r = r0 + g * a / (2.0 * M_PI) - dr;
        return std::make_pair(r * std::cos(a), r * std::sin(a));
    };
    Loop2D outer, inner;
    for (double a = 0.0; a < aEnd;) {
        outer.push_back(point(a, 0.0));
        const double r = r0 + g * a / (2.0 * M_PI);
        a += spacing / r;
    }
    outer.push_back(point(aEnd, 0.0));
    for (double a = aEnd; a > 0.0;) {
        inner.push_back(point(a, w));
        const double r = r0 + g * a / (2.0 * M_PI) - w;
        a -= spacing / r;
    }
    inner.push_back(point(0.0, w));
    Loop2D loop = outer;
    loop.insert(loop.end(), inner.begin(), inner.end());
    return loop;
}

// A random simple polygon: star-shaped about the origin, n points at sorted random angles with random radii
// in [rMin, 1]. Angles are drawn again until no gap between neighbours reaches pi, so that the origin lies
// inside and the polygon is simple.
inline Loop2D RandomStarLoop(std::mt19937& rng, int n, double rMin)
{
    std::uniform_real_distribution<double> angle(0.0, 2.0 * M_PI), radius(rMin, 1.0);
    std::vector<double> angles;
    for (;;) {
        angles.assign(static_cast<size_t>(std::max(n, 3)), 0.0);
        for (double& a : angles)
            a = angle(rng);
        std::sort(angles.begin(), angles.end());
        angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
        double dGap = angles.front() + 2.0 * M_PI - angles.back();
        for (size_t i = 1; i < angles.size(); ++i)
            dGap = std::max(dGap, angles[i] - angles[i - 1]);
        if (angles.size() >= 3 && dGap < M_PI - 1e-3)
            break;
    }
    Loop2D loop;
    for (double a : angles) {
        const double r = radius(rng);
        loop.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return loop;
}

}  // namespace ZQ::test
