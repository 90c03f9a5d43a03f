// The outline points nearest to the anchors of all active labels, found through a grid of the outline's elements
// instead of a full walk of the outline per label.
#include "generation/Generation.h"

#include "geometry2d/regions/LabelArrangeAlg.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZQ {

namespace {

// Below these counts the walk per label is as quick as building the grid.
constexpr int kMinGridElements = 32;
// Either count below its limit is enough for the plain walk: 500 elements with 3 labels skip the
// grid just as 31 elements with 50 labels do.
constexpr int kMinGridLabels = 4;
// Elements within this of the nearest distance are examined in outline order, as MLineStrip::DistPt does, so
// that near ties resolve the same way.
constexpr double kTieBand = 1e-9;

// One outline element with its list position and its index from the head. The grid names elements
// by their place in the vector, which is outline order.
struct OutlineElement {
    POSITION pos;
    int nIndex;
    const MLine* pLine;
};

// A regular grid over the outline's box; each cell lists the elements whose boxes reach into it.
class ElementGrid {
public:
    // Two passes are needed: the cell size depends on the united box of all elements, so the
    // element boxes are kept and entered into cells afterwards. The grid keeps a reference to the
    // vector, which must outlive it unchanged.
    explicit ElementGrid(const std::vector<OutlineElement>& elements) : m_elements(elements)
    {
        std::vector<RangeR12D> boxes;
        boxes.reserve(elements.size());
        for (const OutlineElement& e : elements) {
            RangeR12D box(e.pLine->GetMinVal(0, nullptr), e.pLine->GetMaxVal(0, nullptr),
                          e.pLine->GetMinVal(1, nullptr), e.pLine->GetMaxVal(1, nullptr));
            m_box.Unite(box);
            boxes.push_back(box);
        }
        // The lower bound keeps a perfectly horizontal or vertical outline from giving a zero
        // extent, by which the cell computations would divide.
        const double w = std::max(m_box.GetDimension(0), zTolerance);
        const double h = std::max(m_box.GetDimension(1), zTolerance);
        // About one element per cell.
        const double dCell = std::sqrt(w * h / static_cast<double>(elements.size()));
        // A box of 40 by 10 with 100 elements gives dCell = sqrt(400 / 100) = 2, so 21 columns and
        // 6 rows. The cap limits the columns or rows of a very thin box.
        m_nx = std::clamp(static_cast<int>(w / dCell) + 1, 1, 4096);
        m_ny = std::clamp(static_cast<int>(h / dCell) + 1, 1, 4096);
        m_dCell[0] = w / m_nx;
        m_dCell[1] = h / m_ny;
        m_cells.resize(static_cast<size_t>(m_nx) * static_cast<size_t>(m_ny));
        for (size_t k = 0; k < elements.size(); ++k) {
            const int i0 = Cell(0, boxes[k][0].GetMin());
            const int i1 = Cell(0, boxes[k][0].GetMax());
            const int j0 = Cell(1, boxes[k][1].GetMin());
            const int j1 = Cell(1, boxes[k][1].GetMax());
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i)
                    m_cells[static_cast<size_t>(j) * m_nx + i].push_back(static_cast<int>(k));
        }
        // Queries are numbered from 1, so stamp 0 means not yet visited.
        m_stamp.assign(elements.size(), 0);
    }

    // The nearest element as MLineStrip::DistPt finds it; the distance.
    double Nearest(const Point2D& pt, StripPosnBase& posn)
    {
        // A new query number makes all earlier stamps stale without clearing the array.
        ++m_nQuery;
        m_candidates.clear();
        double dBest = MLineStrip::kNotMeasured;
        const int ci = Cell(0, pt.m_x);
        const int cj = Cell(1, pt.m_y);
        // Square rings of cells are visited outwards from the cell of the point, or from the
        // nearest border cell when the point lies outside the grid.
        for (int r = 0;; ++r) {
            // Everything outside the block of rings 0 .. r - 1 lies at least this far away.
            if (r > 0) {
                // With cells 2 wide from x = 0 and the point at x = 5 in column 2, ring 1 compares
                // with the knots 4 and 6 and gets 1. For a point outside the box the value stays
                // negative until the block has grown around it, so the search is not cut short.
                const double dOutside = std::min({pt.m_x - Knot(0, ci - r + 1), Knot(0, ci + r) - pt.m_x,
                                                  pt.m_y - Knot(1, cj - r + 1), Knot(1, cj + r) - pt.m_y});
                if (dOutside > dBest + kTieBand)
                    break;
            }
            // The whole ring now lies beyond the grid on all four sides, so no cells remain; this
            // ends the search when the distance test does not.
            if (ci - r < 0 && cj - r < 0 && ci + r >= m_nx && cj + r >= m_ny)
                break;
            for (int j = cj - r; j <= cj + r; ++j) {
                if (j < 0 || j >= m_ny)
                    continue;
                const bool bEdgeRow = j == cj - r || j == cj + r;
                // Rows between the top and bottom of a ring touch only its two end cells, hence
                // the step of 2 * r. Ring 2 visits 5 + 2 + 2 + 2 + 5 = 16 cells.
                for (int i = ci - r; i <= ci + r; i += bEdgeRow ? 1 : 2 * r) {
                    if (i >= 0 && i < m_nx)
                        Visit(m_cells[static_cast<size_t>(j) * m_nx + i], pt, dBest);
                    if (r == 0)
                        break;
                }
            }
        }
        // Candidates were gathered in ring order; sorting by k restores outline order, on which
        // the tie rule below depends.
        std::sort(m_candidates.begin(), m_candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.k < b.k; });
        posn.Reset();
        double dChosen = MLineStrip::kNotMeasured;
        for (const Candidate& c : m_candidates) {
            // A candidate accepted while dBest was still larger may have dropped out of the band.
            // Among the rest a later element wins only when closer by more than zTolerance, so of
            // elements 3 and 7 at equal distance 3 is kept.
            if (c.d > dBest + kTieBand || !(c.d < dChosen - zTolerance))
                continue;
            dChosen = c.d;
            posn.m_posElem = m_elements[static_cast<size_t>(c.k)].pos;
            posn.m_nIndex = m_elements[static_cast<size_t>(c.k)].nIndex;
            posn.SetPoint(c.foot);
        }
        return dChosen;
    }

private:
    struct Candidate {
        int k;
        double d;
        Point2D foot;
    };

    // Clamping happens in double, before the cast, so a far coordinate cannot overflow int. The
    // upper border of the box, which would give n, falls into cell n - 1.
    int Cell(int nAxis, double v) const
    {
        const int n = nAxis == 0 ? m_nx : m_ny;
        const double t = std::floor((v - m_box[nAxis].GetMin()) / m_dCell[nAxis]);
        return static_cast<int>(std::clamp(t, 0.0, static_cast<double>(n - 1)));
    }
    // Not clamped, unlike Cell: k may be negative or above the cell count, as the ring bounds in
    // Nearest require.
    double Knot(int nAxis, int k) const { return m_box[nAxis].GetMin() + k * m_dCell[nAxis]; }

    // Lowers dBest before testing the band, so a new nearest element is always recorded.
    void Visit(const std::vector<int>& cell, const Point2D& pt, double& dBest)
    {
        for (int k : cell) {
            // An element is listed in each cell its box reaches; the stamp has it measured once
            // per query.
            if (m_stamp[static_cast<size_t>(k)] == m_nQuery)
                continue;
            m_stamp[static_cast<size_t>(k)] = m_nQuery;
            Candidate c{k, 0.0, Point2D()};
            c.d = m_elements[static_cast<size_t>(k)].pLine->DistSegm(pt, &c.foot);
            dBest = std::min(dBest, c.d);
            if (c.d <= dBest + kTieBand)
                m_candidates.push_back(c);
        }
    }

    const std::vector<OutlineElement>& m_elements;
    RangeR12D m_box;
    int m_nx = 1;
    int m_ny = 1;
    double m_dCell[2] = {1.0, 1.0};
    std::vector<std::vector<int>> m_cells;
    std::vector<unsigned> m_stamp;
    unsigned m_nQuery = 0;
    std::vector<Candidate> m_candidates;
};

}  // namespace

// Both branches fill each active label's nearest position; the grid is built once and shared by
// all labels.
void LabelArrangeAlg::UpdateNearAll()
{
    const int nElements = m_outline.GetElementCount();
    if (nElements < kMinGridElements || GetCount() < kMinGridLabels) {
        for (SmartRect* pLabel : m_active)
            pLabel->UpdateNear(m_outline);
        return;
    }
    std::vector<OutlineElement> elements;
    elements.reserve(static_cast<size_t>(nElements));
    int nIndex = 0;
    for (POSITION pos = m_outline.GetHeadPosition(); pos; ++nIndex) {
        // GetNext moves pos on, so the element's own position is saved first.
        const POSITION here = pos;
        elements.push_back({here, nIndex, m_outline.GetNext(pos)});
    }
    ElementGrid grid(elements);
    for (SmartRect* pLabel : m_active) {
        pLabel->m_dDist = grid.Nearest(Point2D(pLabel->m_anchor.m_x, pLabel->m_anchor.m_y), pLabel->m_posNear);
        pLabel->m_posNear.UpdateFromPoint(&m_outline);
    }
}

}  // namespace ZQ
