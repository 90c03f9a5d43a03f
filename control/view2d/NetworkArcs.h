#pragma once
// The arcs of the 2D view's network items, as the view reads them: the extent they reach (an arc bulges past the
// points it joins, and a circle of two half arcs has no height between its points), and their drawing at the
// picture's resolution, whatever their size and wherever the picture lies on them.
//
// An arc counts as a curve where the library gives it a circle (MArc::GetCircle); one without stands for its
// chord, in its extent as in its drawing.
#include "generation/Generation.h"

#include <limits>

namespace ZQ {

class NetworkMLine;
class RC2D;
class SceneItem2DNetwork;

namespace view2d {

// The least and the greatest coordinate along each axis (0 x, 1 y) that the arcs of networks reach past their
// ends; infinite (the wrong way round) while no arc bulges that way.
struct ArcExtremes {
    double dMin[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double dMax[2] = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};

    // Widened by every arc of the network that has a circle.
    void Include(const NetworkMLine& net);
};

// What the item's own Draw does, its network's arcs drawn through points whose chords stay within a quarter pixel
// of the arc (NetworkMLine::kArcDrawDeviationPixels), at any size: only the stretches of an arc inside the
// picture are sampled, so a circle far larger than the picture costs what its visible part does. An interpolated
// item is drawn by its own Draw.
void DrawNetworkItem(RC2D* pRC, SceneItem2DNetwork& item);

}  // namespace view2d
}  // namespace ZQ
