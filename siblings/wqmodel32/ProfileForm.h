#pragma once
// Whether a profile survives the strip's XML form. That form keeps the points, the closed flag and the kind of
// each element only, and rebuilds element k on points k and k + 1 (the last one of a closed strip back on the
// first point). A strip whose elements run otherwise (an element that skips a point, a chain that starts
// elsewhere, a missing or extra element) would load back as another strip, or not at all; a model holding one
// is not stored in that form.
#include "generation/Generation.h"

namespace ZQ {

class MLineStrip;

// True when the strip's elements are the chain its XML form rebuilds (a strip of points alone always is).
bool ProfileStoresWhole(const MLineStrip& strip);

}  // namespace ZQ
