#pragma once
// A drawing made at unit size, placed at another size and place: the tables that check an operation's answer at
// every size and place against its unit answer, scaled and moved.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Point2D.h"

namespace ZQ::test {

// Scaled by its size and moved by its offset along both axes.
struct Placement {
    std::string name;
    double dSize;
    double dOffset;

    double At(double v) const { return dOffset + dSize * v; }
    Point2D At(const Point2D& p) const { return Point2D(At(p.m_x), At(p.m_y)); }
};

inline void PrintTo(const Placement& where, std::ostream* os) { *os << where.name; }

inline std::string NameOf(const ::testing::TestParamInfo<Placement>& info) { return info.param.name; }

}  // namespace ZQ::test
