#pragma once
// The points of a network's point list by the cell of a square grid they lie in, so that the first point of the
// list within the tolerance of a place (NetworkMLine::FindPointGeom) is found among the few points of the cells
// at the place instead of by walking the list. Its answer is the walk's:
//
// - The cells are a power of two wide and at least the tolerance: a coordinate divided by the width is exact, so
//   two points within the tolerance of each other lie in the same or neighbouring cells, and a neighbouring cell
//   is read when the place lies within the tolerance of their border (widened for rounding, which can only make
//   it read a cell more). A point whose coordinates are not finite numbers is checked at every query; a place
//   that is not, or lies beyond the cells' reach, is answered by the walk itself.
// - Among the points found, the one first in the list wins: the index keeps the list's order.
// - The index follows the list through its version (VersionedPtrList): a list changed otherwise than by the
//   network appending a point it indexed is indexed anew at the next query.
// - It follows the points through the modification stamps: once a stamp was taken since the index last looked,
//   other than for the elements the network's own building makes (OwnStamps), it compares every point with the
//   coordinates it recorded, and indexes anew when one moved. So a point moved through its setters, or written
//   and then stamped (SetModifiedNow), is seen; one whose coordinates are written and nothing stamped after is
//   not seen until something is. The network's own operations that move points without a stamp drop the index
//   (Invalidate). The legacy generation has no stamps: it compares at every query.
//
// The cells are as wide as the points' extent over their count (rounded up to a power of two), so that a point
// has about a cell of its own. They are laid anew once they were laid for a few points only, and when as many
// points as they were laid for have joined a cell that held one already (the points crowd): each laying is paid
// for by as many appended points.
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
    // Cells are at least the largest coordinate over this, so that cell numbers stay below kCellReach for points
    // up to eight times farther out; a point farther still is kept with the non-finite ones until the cells are
    // laid anew.
    static constexpr double kCellsPerMagnitude = 0x1p58;
    static constexpr double kCellReach = 0x1p61;
    // What a neighbouring cell is read for beyond the tolerance, in cells: more than the rounding of the place's
    // share of its cell and of the tolerance in cells.
    static constexpr double kReachRounding = 0x1p-50;
    // Cells laid for fewer points are laid anew when the list reaches this many; fewer crowding points than
    // this never lay them anew.
    static constexpr std::size_t kMinLaidCount = 16;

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
        // The entry indexed before it in the same cell; kNone for the first.
        std::size_t nNext;
    };
    // A cell that holds points (open addressing: a slot whose nLast is kNone is free), known by where its probe
    // starts (StartOf) and by its last entry's coordinates.
    struct Slot {
        std::size_t nStart;
        // The last entry indexed in the cell.
        std::size_t nLast;
    };
    // The blocks of cells that lie in neighbouring slots are 2^kBlockBits cells on a side.
    static constexpr int kBlockBits = 3;

    // The list's version and the last stamp seen are those the index holds, and its cells are laid.
    bool IsUpToDate(const VersionedPtrList& points) const;
    void BringUpToDate(const VersionedPtrList& points);
    // The entries from the list, then the cells.
    void Build(const VersionedPtrList& points);
    // The cells for the entries, sized for their extent and count.
    void Lay();
    // Every indexed point still lies where it was indexed.
    bool Holds() const;
    void Insert(std::size_t nEntry);
    // False for a coordinate beyond the cells' reach or not a number.
    bool CellOf(double x, double y, std::int64_t& i, std::int64_t& j) const;
    // The neighbours of the place's cell along one axis (-1 .. 1 from it) that may hold a point within the
    // tolerance of the place's coordinate v on that axis.
    void Reach(double v, std::int64_t nCell, std::int64_t& nFrom, std::int64_t& nTo) const;
    // Where the probe for the cell starts, before the table's size is taken: the cells of a block of
    // 2^kBlockBits cells on a side start next to each other.
    static std::size_t StartOf(std::int64_t i, std::int64_t j);
    // The slot of the cell, or the free slot where it would go.
    std::size_t SlotOf(std::int64_t i, std::int64_t j) const;
    // The entry of the lower index (earlier in the list) of the two that holds (x, y) within the tolerance.
    std::size_t Earlier(std::size_t nBest, std::size_t nEntry, double x, double y) const;

    std::vector<Entry> m_entries;  // in list order
    std::vector<Slot> m_slots;     // a power of two of them, at most half in use
    std::size_t m_nCells = 0;
    std::vector<std::size_t> m_others;  // entries outside the cells: not finite, or beyond their reach
    // The cells' width as its inverse (a power of two), and the tolerance in cells widened for the rounding of a
    // place's share of its cell (kReachRounding).
    double m_dCellsPerUnit = 1.0 / kMinCell;
    double m_dReach = zTolerance / kMinCell + kReachRounding;
    bool m_bBuilt = false;
    // Set when a point lies beyond the cells' reach or the points crowd: the next query lays the cells anew.
    bool m_bRelay = false;
    std::size_t m_nLaidCount = 0;
    // Points put into a cell that held one already, since the cells were laid.
    std::size_t m_nCrowding = 0;
    std::uint64_t m_nVersion = 0;
    DWORD m_nStamp = 0;
};

}  // namespace ZQ
