#pragma once
// What the scene benchmarks share: a square view of the scene's extent, pseudo-random coordinates in it that are
// the same every run, and the items-per-second report.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "geometry2d/scene/RC2D.h"

namespace scenebench {

constexpr int kSide = 512;
constexpr double kExtent = 100.0;

// Coordinates in [0, kExtent].
class Coords {
public:
    double Next()
    {
        m_nSeed = m_nSeed * 1664525u + 1013904223u;
        return kExtent * ((m_nSeed >> 8) & 0xFFFF) / 65535.0;
    }

private:
    std::uint32_t m_nSeed = 12345;
};

inline ZQ::RC2D MakeContext(CDC* pDC)
{
    ZQ::RC2D rc;
    rc.m_pDC = pDC;
    rc.m_rcViewPort = CRect(0, 0, kSide, kSide);
    rc.m_rWindow.Set(0, kExtent, 0, kExtent);
    return rc;
}

inline void Report(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

}  // namespace scenebench
