#pragma once
// A set of area places: regions assembled from the closed loops of a set of lines (outer loops with the loops
// that lie inside them as holes), with union, intersection and difference.
//
// The set owns its places as every set does, and each area place owns its area: places never share loops, so
// a copy of a set (Copy, the copy constructor) copies every place. Places handed to Unite(Place*) become the
// set's. The set operations work on copies of the operands' boundaries; the operands stay as they are.
//
// The operations (Combine, Set2D_combine.cpp) cut both boundaries where they meet and keep each piece by where
// it lies against the other region: a piece along the other boundary counts as running the same way when both
// regions lie on one side of it. The boundary's pieces are then welded and linked into loops. Cutting, locating
// and welding work within the tolerances at the operands' magnitude (Place::GetTolerance, Set1D::MakeValid), so
// that a drawing far from the origin or of any size combines as it does at unit size, scaled and moved.
#include "generation/Generation.h"

#include "geometry2d/base/WQPair.h"
#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set1D.h"

class CPtrArray;

namespace ZQ {

class AFX_EXT_CLASS Set2D : public Set1D {
public:
    enum EOperation : int {
        eOpUnion = 0,
        eOpIntersection = 1,
        eOpDifference = 2,  // the first operand less the second
    };

    // Beside a piece that runs along the other region's boundary, the side is probed this many welds (the weld
    // tolerance, or the rounding at the operands' magnitude where that is coarser) away, at most a quarter of the
    // piece's length, to tell which way the regions lie: clear of all that the weld takes for one boundary and of
    // the band within which a point lies on a segment or on an arc's chord (ten times the location's tolerance),
    // and as close to the piece at any distance from the origin. Nearer, a probe beside a level side ended within
    // that band of the other region's half circle ending on it, and the lens there took it in.
    static constexpr double kSideProbeWidths = 8.0;
    // The longest side of the box around both operands that the operations take: within it the squared distance
    // of any two points (dx^2 + dy^2) and the area of any region stay numbers, up to sqrt(DBL_MAX / 2).
    static constexpr double kLargestExtent = 9.48e153;
    // A place whose size is above this many welds (Set1D::kWeldTolerance, or the rounding at its magnitude) times
    // its length keeps a region through the weld: the places of no area that Combine drops enclose at most half
    // the weld times their length.
    static constexpr double kSolidWelds = 4.0;
    // A corner of the second operand this many welds or less from a corner of the first is moved onto it before
    // the boundaries are cut, and an arc of the second whose circle lies this close to the circle of an arc of the
    // first onto that circle: a region combined with itself moved by a little more than the weld is that region,
    // and circles a weld apart are one boundary.
    static constexpr double kMeetCornerWelds = 2.0;
    // How far beyond the weld, in units in the last place of the coordinates' magnitude, a side passes near a
    // crossing (and is cut there): a crossing is computed, and its distance from a side measured, within a few such
    // units, and two crossings welded into one lie within the weld of each other's sides however they round.
    static constexpr double kCrossingRoundingUlps = 4.0;

    Set2D() = default;
    // A copy of every place of the other set.
    Set2D(const Set2D& other) : Set1D() { Copy(other); }
    Set2D& operator=(const Set2D&) = delete;
    ~Set2D() override = default;

    // Appends a copy of every place of the other set.
    void Copy(const Set2D& other);

    // Appends the area places made of the closed loops of the set's lines (welded first; open chains are
    // dropped). Each loop that lies inside no other loop left is an outer loop; the loops inside it that lie
    // inside no other of them are its holes; what lies deeper makes areas of its own in later rounds. The weld is
    // the set's own (Set1D::MakeValid), or dWeld where that is coarser: pieces cut from operands that reach
    // farther from the origin than the pieces kept are welded within the operands' weld. The areas hold copies; the
    // set keeps its (welded) places. True.
    bool Assemble(Set1D& set, double dWeld = 0.0);
    // The first pair (A, B) of the strips, in list order and B running over all strips for each A, where B lies
    // inside A (the pair is A, B) or A inside B (B, A); both null when none.
    WQPair<POSITION> FindIncidentLoop(CPtrList& strips);
    // Moves to inner the strips (MLineStrip*) that lie inside outer; nothing for a null outer.
    void MoveInternalLoops(MLineStrip* pOuter, CPtrList& strips, CPtrList& inner);

    // The result of op on the two area places, appended as area places; false, nothing appended, when an
    // operand's loop has no orientation or crosses itself, a coordinate is past the largest valid one
    // (zUnlimited) or not a number, the operands span more than kLargestExtent, an element cannot be measured
    // where the operation needs it, or memory runs out (no exception leaves it). An empty result is true. Sides of no length bound nothing, and a result loop
    // no wider than the weld (Set1D::kWeldTolerance, or the rounding at the operands' magnitude) is no region: no
    // place, or no hole.
    bool Combine(Place2D& a, Place2D& b, EOperation op);
    // The boundaries of the two places meet somewhere, as Combine takes them to: they cross or run along each
    // other (an arc of the second on a circle within kMeetCornerWelds welds of an arc's of the first taken onto
    // that circle, as Combine moves it), or a corner of one lies within the weld (Set1D::kWeldTolerance, or the
    // rounding at the places' magnitude) of the other's boundary, or within kMeetCornerWelds welds of its corners.
    static bool IsBoundaryIntersection(Place2D& a, Place2D& b);

    // 1 when p (an area place) took in q (an area place) by union, q being left to the caller; 0 when their union
    // is not one area, or either is not an area place.
    unsigned char Unite(Place* p, Place* q);
    // Unites the place, which becomes the set's, with every place it takes in (they leave the set and are freed),
    // then appends it. Nothing for null.
    void Unite(Place* pPlace);
    // Unite with a copy of each place of the other set, in order.
    void Unite(Set2D& other);
    // Empties the set, then unites the areas of the closed strips (MLineStrip*) of the array.
    void UniteStrips(CPtrArray& strips);
    // Appends the intersection of two area places; nothing for others.
    void Intersect(Place* p, Place* q);
    // Replaces the set by the intersections of its places with the area place q; with anything else the set ends
    // empty. False, the set left as it was, when Combine refuses a place and q.
    bool Intersect(Place* q);
    using Set1D::Intersect;
    // Replaces the set by its places less the area place q; nothing for anything else. False, the set left as it
    // was, when Combine refuses a place and q.
    bool Subtract(Place* q);
    // The total size of the set's area places.
    double GetSize() const;

private:
    // The box of the loop's elements, an arc's bulge included.
    static BoxIndex::Box BoxOf(const MLineStrip& loop);
    // An area place's box, magnitude, size and length, which tell whether its union with another may be one area.
    struct Bounds;
    static bool GetBounds(Place* pPlace, Bounds& bounds);
    // The place is wider than the weld by far: it keeps a region through it.
    static bool IsSolid(const Bounds& bounds, double dWeld);
    // The union of the two places may be one area (Unite): unless their boxes lie apart beyond the reach of every
    // cut and weld and each place is wider than the weld by far, so that each leaves a region of its own.
    static bool MayUniteAsOne(const Bounds& a, const Bounds& b);
    // The set's places by their boxes through a run of unions into it.
    class Uniter;
    // Assemble of a set made for it: the areas take over the points and lines the set made of a loop that shares
    // none with another (Set1D::HandOver) and copy the rest, so that a result is not held twice. The set ends
    // without places, also when memory runs out; what it made besides goes with it.
    bool AssembleTakingOver(Set1D& set, double dWeld);
    bool Assemble(Set1D& set, double dWeld, bool bSpend);
    // Combine without its guard: it may throw what an element it measures throws.
    bool CombineBoundaries(Place2D& a, Place2D& b, EOperation op);
    // Drops the holes, then the places, from the nBefore-th place on whose area is no wider than the weld (dWeld).
    void DropNarrowerThanWeld(INT_PTR nBefore, double dWeld);
    // Replaces the set by the result of op on each place and q; false, the set as it was, when one is refused.
    bool CombineEach(Place* q, EOperation op);
};

}  // namespace ZQ
