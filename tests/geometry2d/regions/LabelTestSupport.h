#pragma once
// What the label tests share: outlines built from corner lists, seeded random scenes, and the overlap counts by
// which an arrangement is judged (label against label, label against outline).
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/regions/LabelRect.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ::test {

using Corners = std::vector<std::pair<double, double>>;

// Fills the (empty) strip with the closed polygon through the corners, in their order.
inline void BuildOutline(MLineStrip& outline, const Corners& corners)
{
    outline.SetClosed(eTriUndef);
    for (const auto& [x, y] : corners)
        outline.AddPoint(x, y, MLine::eTypeLine, false);
    outline.CloseLoop(false);
    outline.SetClosed(eTriTrue);
}

inline Corners Square(double lo, double hi) { return {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}; }

// A star-shaped polygon of n corners about the origin, counter-clockwise, with radii between r0 and r1: concave
// for r0 < r1.
inline Corners RandomStar(std::mt19937& rng, int n, double r0, double r1)
{
    std::uniform_real_distribution<double> radius(r0, r1);
    Corners corners;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / n;
        const double r = radius(rng);
        corners.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return corners;
}

// The open box of the label (shrunk by a hair so that touching does not count) meets the segment.
inline bool SegmentCutsLabel(const LabelRect& label, double x0, double y0, double x1, double y1)
{
    constexpr double kHair = 1e-7;
    const double lo[2] = {label.m_centre.m_x - label.m_dHalf[0] + kHair, label.m_centre.m_y - label.m_dHalf[1] + kHair};
    const double hi[2] = {label.m_centre.m_x + label.m_dHalf[0] - kHair, label.m_centre.m_y + label.m_dHalf[1] - kHair};
    if (lo[0] >= hi[0] || lo[1] >= hi[1])
        return false;
    const double p[2] = {x0, y0};
    const double d[2] = {x1 - x0, y1 - y0};
    double t0 = 0.0;
    double t1 = 1.0;
    for (int a = 0; a < 2; ++a) {
        if (std::fabs(d[a]) < 1e-300) {
            if (p[a] <= lo[a] || p[a] >= hi[a])
                return false;
            continue;
        }
        double ta = (lo[a] - p[a]) / d[a];
        double tb = (hi[a] - p[a]) / d[a];
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 >= t1)
            return false;
    }
    return true;
}

struct Overlaps {
    int nLabelLabel = 0;
    int nLabelOutline = 0;
    int Total() const { return nLabelLabel + nLabelOutline; }
};

// Pairs of labels that overlap (sweep along x), and labels that the outline's straight elements cut.
template <class Label>
Overlaps CountOverlaps(const std::vector<Label*>& labels, const MLineStrip* pOutline)
{
    Overlaps o;
    std::vector<const Label*> byX(labels.begin(), labels.end());
    std::sort(byX.begin(), byX.end(), [](const Label* a, const Label* b) {
        return a->m_centre.m_x - a->m_dHalf[0] < b->m_centre.m_x - b->m_dHalf[0];
    });
    for (size_t i = 0; i < byX.size(); ++i) {
        const double x1 = byX[i]->m_centre.m_x + byX[i]->m_dHalf[0];
        for (size_t j = i + 1; j < byX.size() && byX[j]->m_centre.m_x - byX[j]->m_dHalf[0] < x1; ++j)
            o.nLabelLabel += byX[i]->IsInterference(byX[j]) ? 1 : 0;
    }
    if (pOutline) {
        for (const Label* pLabel : labels) {
            for (POSITION pos = pOutline->GetHeadPosition(); pos;) {
                const MLine* e = pOutline->GetNext(pos);
                if (SegmentCutsLabel(*pLabel, e->P->m_x, e->P->m_y, e->Q->m_x, e->Q->m_y)) {
                    ++o.nLabelOutline;
                    break;
                }
            }
        }
    }
    return o;
}

}  // namespace ZQ::test
