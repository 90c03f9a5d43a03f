#pragma once
// The points of a network's point list by the cell of a square grid they lie in, so that the first point of the
// list within the tolerance of a place (NetworkMLine::FindPointGeom) is found among the few points of the cells
// at the place instead of by walking the list. Its answer is the walk's:
//
// - The cells of every grid are a power of two wide and at least the tolerance: a coordinate divided by the width
//   is exact, so two points within the tolerance of each other lie in the same or neighbouring cells, and a
//   neighbouring cell is read when the place lies within the tolerance of their border (widened for rounding,
//   which can only make it read a cell more). A cell is passed over only when the place lies at least the
//   tolerance, as the walk computes it, beyond the box of the cell's points. A point whose coordinates are not
//   finite numbers is checked at every query; a place that is not, or lies beyond the cells' reach, is answered
//   by the walk itself.
// - Among the points found, the one first in the list wins: the index keeps the list's order, and a cell holds
//   its points in that order, so that reading it stops at the first within the tolerance.
// - The index follows the list through its version (VersionedPtrList): a list changed otherwise than by the
//   network appending a point it indexed is indexed anew at the next query.
// - It follows the points through the modification stamps: once a stamp was taken since the index last looked,
//   other than for the elements the network's own building makes (OwnStamps), it compares every point with the
//   coordinates it recorded, and indexes anew when one moved. So a point moved through its setters, or written
//   and then stamped (SetModifiedNow), is seen; one whose coordinates are written and nothing stamped after is
//   not seen until something is. The network's own operations that move points without a stamp drop the index
//   (Invalidate). The legacy generation has no stamps: it compares at every query.
//
// The cells of the first grid are as wide as the points' extent over their count (rounded up to a power of two),
// so that a point has about a cell of its own when the points are spread evenly. When they are not (a profile
// with one point far from it, a detail at a millionth of the model's size), a cell that gets more than a few
// points gets a finer grid of its own, sized the same way for the points it holds, and so on down to the smallest
// width: a query descends through the grids of the crowded cells at the place, a few cells each. A cell's points
// are compared only up to the first within the tolerance, so that copies of a point, or points closer together
// than the smallest width, are read up to the one found, and not at all for a place beyond their box.
// The first grid is laid anew once it was laid for a few points only, when a point lies beyond its reach, and
// when the points have doubled since it was last weighed and most of those appended went into finer grids, a
// split finer than it: then as fine as their cells. Each laying is paid for by as many appended points.
#include "generation/Generation.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry2d/networks/VersionedPtrList.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

class Point2D;

class NetworkPointIndex {
public:
    // The smallest cell width: a power of two not below the tolerance (zTolerance).
    static constexpr double kMinCell = 0x1p-33;
    // Cells are at least the largest coordinate over this (for a finer grid: twice its cell's farthest corner), so
    // that cell numbers stay below kCellReach for points up to eight times farther out; a point farther still is
    // kept with the non-finite ones until the cells are laid anew.
    static constexpr double kCellsPerMagnitude = 0x1p58;
    static constexpr double kCellReach = 0x1p61;
    // What a neighbouring cell is read for beyond the tolerance, in cells: more than the rounding of the place's
    // share of its cell and of the tolerance in cells.
    static constexpr double kReachRounding = 0x1p-50;
    // Cells laid for fewer points are laid anew when the list reaches this many.
    static constexpr std::size_t kMinLaidCount = 16;
    // A cell with more points than this gets a finer grid of its own, unless it is as fine as kMinCell and its
    // corner's magnitude (kCellsPerMagnitude) allow already.
    static constexpr std::size_t kCrowdedCount = 8;
    // How much finer at least a crowded cell's grid is than the grid of the cell.
    static constexpr double kSplitFactor = 8.0;

    // The first point of the list whose larger coordinate difference from (x, y) is below the tolerance; null
    // when none. Brings the index up to date first.
    Point2D* Find(const VersionedPtrList& points, double x, double y);
    // Indexes the point the network has just appended to the list, after a query that found none at its place;
    // left to the next query when the list changed otherwise since that query.
    void Append(const VersionedPtrList& points, Point2D* pPoint);
    // Forgets the points: for an operation that moves points without a stamp.
    void Invalidate() { m_bBuilt = false; }

    // A building step that takes stamps only for the elements it makes (a line between points of the list): when
    // the index was up to date before it, it still is after it.
    class OwnStamps {
    public:
        OwnStamps(NetworkPointIndex& index, const VersionedPtrList& points);
        ~OwnStamps();
        OwnStamps(const OwnStamps&) = delete;
        OwnStamps& operator=(const OwnStamps&) = delete;

    private:
        NetworkPointIndex& m_index;
        const VersionedPtrList& m_points;
        bool m_bUpToDate;
    };

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    struct Entry {
        Point2D* pPoint;
        // The coordinates indexed.
        double x;
        double y;
        // The entry indexed after it in the same cell; kNone for the last.
        std::size_t nNext;
    };
    // The smallest box around points; empty before the first.
    struct Box {
        double dMin[2];
        double dMax[2];

        static Box Empty();
        bool IsEmpty() const { return dMin[0] > dMax[0]; }
        void Include(double x, double y);
        // The place may lie within the tolerance of a point in the box, as IsWithinTolerance computes it.
        bool Reaches(double x, double y) const;
        // Its larger side.
        double GetExtent() const;
    };
    // Square cells a power of two wide: the width as its inverse, and the tolerance in cells widened for the
    // rounding of a place's share of its cell (kReachRounding).
    struct Grid {
        double dCellsPerUnit;
        double dReach;
    };
    // A cell that holds points, known by its grid and by the place of its first entry.
    struct Cell {
        std::size_t nGrid;
        // The grid laid in the cell once it crowded (its points are in that grid's cells then); kNone before.
        std::size_t nFiner;
        // The first entry put into the cell, and the last while it holds its entries itself: the ends of a chain
        // in list order.
        std::size_t nFirst;
        std::size_t nLast;
        std::size_t nCount;
        Box box;
    };
    // A slot of the open-addressing table of cells (free when nCell is kNone), with where its probe starts
    // (StartOf).
    struct Slot {
        std::size_t nStart;
        std::size_t nCell;
    };
    // The blocks of cells that lie in neighbouring slots are 2^kBlockBits cells on a side.
    static constexpr int kBlockBits = 3;

    // The list's version and the last stamp seen are those the index holds, and its cells are laid.
    bool IsUpToDate(const VersionedPtrList& points) const;
    void BringUpToDate(const VersionedPtrList& points);
    // The entries from the list, then the cells.
    void Build(const VersionedPtrList& points);
    // The grids and cells for the entries, the first grid sized for their extent and count.
    void Lay();
    // The first grid's cells per unit for the points' box and count, or as many as wanted when that is finer and
    // reaches the box.
    double FirstGridCellsPerUnit() const;
    // Every indexed point still lies where it was indexed.
    bool Holds() const;
    // Puts the entry into the cells of the grid, or with the others when it lies beyond the reach of the cells it
    // descends through; the cell that holds it, or kNone.
    std::size_t Insert(std::size_t nGrid, std::size_t nEntry);
    // Puts the entry into its cell of the grid, or into the cell of the finer grid laid in that cell, and so on:
    // the cell that holds it; kNone, and the entry in no chain, when it lies beyond a grid's reach.
    std::size_t Put(std::size_t nGrid, std::size_t nEntry);
    // Lays a finer grid in the cell and puts its entries there, when it is crowded and a finer one can be laid
    // that reaches them all.
    bool Split(std::size_t nCell);
    // Splits the cell and, in turn, the cells of the finer grids that crowd.
    void Refine(std::size_t nCell);
    // Compares the entries of the cells of the grid within the tolerance of the place, descending into the finer
    // grids, and keeps the entry earliest in the list within the tolerance in nBest; false for a place beyond the
    // grid's reach.
    bool Search(std::size_t nGrid, double x, double y, std::size_t& nBest) const;
    // False for a coordinate beyond the grid's reach or not a number.
    static bool CellOf(const Grid& grid, double x, double y, std::int64_t& i, std::int64_t& j);
    // The neighbours of the place's cell along one axis (-1 .. 1 from it) that may hold a point within the
    // tolerance of the place's coordinate v on that axis.
    static void Reach(const Grid& grid, double v, std::int64_t nCell, std::int64_t& nFrom, std::int64_t& nTo);
    static Grid GridOf(double dCellsPerUnit);
    // Where the probe for the cell starts, before the table's size is taken: the cells of a block of
    // 2^kBlockBits cells on a side start next to each other.
    static std::size_t StartOf(std::size_t nGrid, std::int64_t i, std::int64_t j);
    // The slot of the cell, or the free slot where it would go.
    std::size_t SlotOf(std::size_t nGrid, std::int64_t i, std::int64_t j) const;
    // The cell, made for the entry (its first) when there is none.
    std::size_t CellFor(std::size_t nGrid, std::int64_t i, std::int64_t j, std::size_t nEntry);
    // The entry of the lower index (earlier in the list) of the two that holds (x, y) within the tolerance.
    std::size_t Earlier(std::size_t nBest, std::size_t nEntry, double x, double y) const;

    std::vector<Entry> m_entries;  // in list order
    // The first grid covers the plane; each other one the cell it was laid in.
    std::vector<Grid> m_grids;
    std::vector<Cell> m_cells;
    std::vector<Slot> m_slots;  // a power of two of them, at most half in use
    std::vector<std::size_t> m_others;  // entries outside the cells: not finite, or beyond their reach
    // The box of the finite entries.
    Box m_box = Box::Empty();
    bool m_bBuilt = false;
    // Set when a point lies beyond the cells' reach or the points ask for a finer first grid: the next query lays
    // the cells anew.
    bool m_bRelay = false;
    // The cells per unit wanted for the first grid at the next laying; 0 for those of the extent over the count.
    double m_dWantedCellsPerUnit = 0.0;
    // The count the first grid's width was last weighed for; the points appended since that went into finer grids
    // and the sum of those grids' exponents of cells per unit.
    std::size_t m_nSizedCount = 0;
    std::size_t m_nDeep = 0;
    std::int64_t m_nDeepExponents = 0;
    std::uint64_t m_nVersion = 0;
    DWORD m_nStamp = 0;
};

}  // namespace ZQ
