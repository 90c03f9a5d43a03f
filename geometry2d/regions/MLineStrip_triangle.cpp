// Polylines made from triangles. Defined with the triangles: the strips sit below them and do not know them.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/regions/Triangle2D.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

bool MLineStrip::DefineSecantBiangle(const Triangle2D& t)
{
    const int k = t.GetLongestSide(nullptr);
    auto vertex = [&t, k](int i) { return t.m_pCorn[ZGroup::Factorize(3, k + i)]; };
    // The vertex opposite the longest side only bends the arc; the lens has two points.
    Point2D through(*vertex(2));
    struct Building {
        MLineStrip strip;
        ~Building() { strip.ClearAll(); }
    } building;
    MLineStrip& lens = building.strip;
    auto* p0 = new Point2D(*vertex(1));
    lens.m_connectors.AddTail(p0);
    auto* p2 = new Point2D(*vertex(0));
    lens.m_connectors.AddTail(p2);
    auto* arc = new MArc(p0, p2);
    lens.AddTail(arc);
    lens.AddTail(new MLine(p2, p0));
    Point2D* pts[3] = {p0, &through, p2};
    if (!arc->DefinePassTroughtThreePoints(pts))
        return false;
    ClearAll();
    TakeOver(lens);
    return true;
}

}  // namespace ZQ
