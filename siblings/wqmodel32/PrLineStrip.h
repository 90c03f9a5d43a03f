#pragma once
// The profile of a swept-section surface: the 2D library's editing strip over profile lines and profile points
// (Strip<PrLine, PrPoint>), open or closed. The geometry that holds it owns its lines and points (ClearAll).
#include "generation/Generation.h"

#include <utility>
#include <vector>

#include "geometry2d/strips/Strip.h"
#include "siblings/wqmodel32/PrLine.h"
#include "siblings/wqmodel32/PrPoint.h"

namespace ZQ {

class AxiBase;
class MoMC;

// Made once in the model library (PrLineStrip.cpp).
extern template class QVPtrListBase2<PrLine>;
extern template class QVPtrListBase2<PrPoint>;
extern template class QVPtrList<PrLine>;
extern template class QVPtrList<PrPoint>;
extern template class StripBase<PrLine, PrPoint>;
extern template class Strip<PrLine, PrPoint>;

class AFX_EXT_CLASS PrLineStrip : public Strip<PrLine, PrPoint> {
public:
    PrLineStrip() = default;
    // Frees the list nodes only; the owner calls ClearAll first.
    ~PrLineStrip() override = default;

    // Builds the profile through the points (taken in order; bClosed adds the line from the last point back to
    // the first); line i is an arc of curvature curvatures[i] where that is given and not 0, a straight line
    // otherwise. What the strip held before is deleted.
    void Create(const std::vector<std::pair<double, double>>& points, bool bClosed,
                const std::vector<double>& curvatures = {});
    // Line i in strip order (null outside).
    PrLine* GetLine(int i) const { return GetElement(i); }
    int GetLineCount() const { return GetElementCount(); }

    // Attaches the axis (an AxiBase) to every point and line and initialises them: the points' records and the
    // arcs' records sized to the axis; false when a point cannot be initialised.
    bool Init(void* pAxis, bool bForce);
    // Initialises again for a modification (the axis the elements carry); false without one.
    bool Init(MoMC* pContext);
    // The largest |curvature| of the lines; zUndefined without lines.
    double GetMaxAbsCurvature() const;
};

}  // namespace ZQ
