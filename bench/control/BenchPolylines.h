#pragma once
// The 2D view benchmarks' input: n polylines of kPointsPerItem points, spread over a square of kExtent by a fixed
// linear congruential sequence, so that every run draws the same lines.
#include <cstdint>
#include <vector>

namespace zqbench {

constexpr double kExtent = 100.0;
constexpr int kPointsPerItem = 3;

struct Polyline {
    double xy[kPointsPerItem][2];
};

inline std::vector<Polyline> Polylines(std::int64_t n)
{
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return kExtent * ((seed >> 8) & 0xFFFF) / 65535.0;
    };
    std::vector<Polyline> lines(static_cast<std::size_t>(n));
    for (Polyline& p : lines)
        for (auto& xy : p.xy)
            xy[0] = next(), xy[1] = next();
    return lines;
}

}  // namespace zqbench
