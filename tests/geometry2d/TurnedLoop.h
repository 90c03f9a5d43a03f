#pragma once
// A curved loop drawn as an area place at a turned placement.
#include <memory>

#include "geometry2d/regions/Place2D.h"
#include "tests/geometry2d/CurvedLoop.h"
#include "tests/geometry2d/TurnedPlacement.h"

namespace ZQ::test {

inline std::unique_ptr<Place2D> DrawTurned(const Loop& loop, const TurnedPlacement& where)
{
    auto pPlace = std::make_unique<Place2D>();
    DrawCurvedLoop(pPlace->m_area, loop, [&where](const Corner& c) { return where.At(c.x, c.y); }, where.dSize);
    return pPlace;
}

}  // namespace ZQ::test
