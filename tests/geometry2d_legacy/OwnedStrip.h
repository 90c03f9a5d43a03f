#pragma once
// Legacy strips that own what they hold, for the legacy generation's tests.
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ::test {

// Frees its elements and connectors with it.
struct OwnedStrip : MLineStrip {
    ~OwnedStrip() override { ClearAll(); }
};

// Fills an empty strip with the closed triangle (0,0) (4,0) (0,3), every flag clear.
inline void Triangle(MLineStrip& strip)
{
    auto* a = new Point2D(0, 0);
    auto* b = new Point2D(4, 0);
    auto* c = new Point2D(0, 3);
    for (Point2D* p : {a, b, c})
        strip.GetConnectors().AddTail(p);
    strip.AddTail(new MLine(a, b));
    strip.AddTail(new MLine(b, c));
    strip.AddTail(new MLine(c, a));
}

}  // namespace ZQ::test
