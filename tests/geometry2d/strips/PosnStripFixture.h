#pragma once
// Polylines for the position tests: an open one of three sides of a square and the closed square, with
// elements of length 10, and positions made on them by element index and parameter.
#include "generation/Generation.h"

#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/StripPosn.h"

namespace ZQ::test {

class PosnStripFixture : public ::testing::Test {
protected:
    static constexpr double kSide = 10.0;

    PosnStripFixture()
    {
        Build(open, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        Build(closed, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        closed.CloseLoop(false);
    }
    ~PosnStripFixture() override
    {
        open.ClearAll();
        closed.ClearAll();
    }

    static void Build(MLineStrip& s, std::initializer_list<std::pair<double, double>> points)
    {
        for (const auto& [x, y] : points)
            s.AddPoint(x, y, MLine::eTypeLine, false);
    }
    static StripPosn At(MLineStrip& s, int i, double dParam)
    {
        StripPosn p(&s, false);
        p.Set2(i, dParam);
        return p;
    }

    MLineStrip open;
    MLineStrip closed;
};

}  // namespace ZQ::test
