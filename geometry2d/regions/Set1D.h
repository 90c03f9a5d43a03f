#pragma once
#include "generation/Generation.h"

#include <algorithm>
#include <cinttypes>
#include <cstddef>
#include <memory>
#include <vector>

#include "geometry2d/base/ETri.h"
#include "geometry2d/primitives/Elemt.h"
#include "geometry2d/regions/BoxIndex.h"
#include "geometry2d/regions/Set.h"

namespace ZQ {

class Area;
class MLine;
class MLineStrip;
class NetworkMLine;
class Place1D;

// A set of point and line places: curves with distinguished points. Places on the caller's points and lines
// refer to them. The points and lines the set makes (copies, cut points, new ends) and the places its
// operations drop live as long as the set, since other places and lines may still share them; when the set's
// places move into another set (AddReplica, Intersect) those elements move with them. A caller's line that an
// operation cuts or trims ends on such points, so it must not outlive the set.
class AFX_EXT_CLASS Set1D : public Set {
public:
    // Points closer than this are welded into one; far from the origin, where the rounding of a crossing computed
    // from the set's coordinates is coarser (MLine::GetCrossingTolerance), points within that rounding.
    static constexpr double kWeldTolerance = 1e-8;
    // The weld at a magnitude: kWeldTolerance, or the rounding there where that is coarser.
    static double WeldAt(double dMagnitude);
    // A place's reach is its box widened by this many times its tolerance: every test of whether two places or
    // a place and a loop meet (crossing, incidence, a point on a line or a loop) accepts at most a few
    // tolerances, so places whose reaches are apart never meet.
    static constexpr double kReachTolerances = 1e4;
    // The box of a line, an arc's extremes between its ends included.
    static BoxIndex::Box BoxOf(const MLine& line);
    // The box of a point: the point itself.
    static BoxIndex::Box BoxOf(const Point2D& point);
    // The reach of a line or a point: its box widened by kReachTolerances times its tolerance
    // (MArc::GetCrossingToleranceAny of the line, Place::GetTolerance of the point).
    static BoxIndex::Box ReachOf(const MLine& line);
    static BoxIndex::Box ReachOf(const Point2D& point);

    Set1D() = default;
    // A deep copy of the other set.
    Set1D(const Set1D& other);
    // The places of a deep copy of the strip (CopyStrip).
    explicit Set1D(const MLineStrip& strip) : Set1D() { CopyStrip(strip); }
    Set1D& operator=(const Set1D&) = delete;
    ~Set1D() override;

    // Refers to the caller's line or point; nothing for null.
    void AddLine(MLine* pLine);
    void AddPoint(Point2D* pPoint);
    // The intersection of a point place with a point or line place: a point place on a new copy of the point
    // when the other place is incident with it. Two line places add what p's line appends for q's
    // (MLine::CalcIntersection, within dWeld where that is coarser than their own weld). Nothing for area places.
    void AddIntersection(Place* p, Place* q, double dWeld = 0.0);
    // Appends the places of a deep copy of the other set.
    void AddReplica(const Set1D& other);
    // Appends a deep copy: new lines on new points, which copied lines share exactly as the originals do; each
    // point place's point is the copy of a line end when it is one, else a new copy of its own. Point places
    // without a point are not copied.
    void Copy(const Set1D& other);

    // On a deep copy of the strip: for each of its lines in order a point place on the line's start and a line
    // place, then for an open strip a point place on its last point.
    void CopyStrip(const MLineStrip& strip);
    // As CopyStrip, on the strip's own points and lines rather than a copy: the strip is left empty, its points
    // and lines the set's, or deleted when memory runs out before the set could keep them.
    void TakeStrip(MLineStrip& strip) { TakeStrip(strip, false); }
    // TakeStrip, the strip turned to run the other way first (MLineStrip::Reverse with its lines reversed): the
    // set gets what it would, without the strip's lists turned and remade only to be emptied.
    void TakeStrip(MLineStrip& strip, bool bReverse);
    // Whether CopyPlainChain copies the strip as CopyStrip would: a chain of plain straight lines (MLine), each
    // starting at the very point the one before ends, its points listed once each, closed by its state or apart
    // at its ends.
    static bool IsPlainChain(const MLineStrip& strip);
    // CopyStrip of a plain chain, turned to run the other way first where bReverse (as TakeStrip turns it), its
    // lines copied one by one into the set without a copy of the strip around them.
    void CopyPlainChain(const MLineStrip& strip, bool bReverse);
    // CopyStrip of the outer loop, then of each hole in order.
    void Copy(Area& area);

    // Replaces the set by the intersections of its places with q.
    void Intersect(Place* q);
    // Replaces the set by the intersections of its places with the other set's places, welded (MakeValid) and
    // deep-copied; true when anything is left.
    bool Intersect(const Set1D& other);
    // Replaces the set by what a.Intersect(b) would leave in a, a left as it is: no copy of a is made. Within dWeld
    // where that is coarser than the places' own weld: the weld of the operands whose boundaries a and b are.
    bool Intersect(const Set1D& a, const Set1D& b, double dWeld = 0.0);
    // The set's line places and then its point places, each in the set's order and with its reach (GetReach),
    // those without one left out: what Intersect takes of its first set, gathered in one walk.
    struct Reached {
        std::vector<Place*> places;
        std::vector<BoxIndex::Box> reaches;
        std::size_t nLines = 0;
    };
    static Reached GetReached(const Set1D& set);
    // Intersect(a, b, dWeld), a as GetReached gave it: a set gathered for more than its intersection is walked
    // once.
    bool Intersect(const Reached& a, const Set1D& b, double dWeld);
    // Cuts the set's places at the places of the cut set, each cut applied to the first place that contains
    // its point (GetAny), then appends a deep copy of the cuts. Places consumed by a cut leave the list.
    void Subdivide(Set1D& cuts);
    // Removes sub from place; false when nothing of place remains (the caller then removes it). A line place
    // broken by a point strictly inside it keeps the part up to the point, and the rest follows as a new line
    // place at the end of the set. A straight line place loses the stretch that a straight line on its carrier
    // covers: the piece beyond the stretch, when there are two, follows as a new line place, and each cut end
    // lies where the straight line ends (which may lie off the carrier by up to the weld) and gets a point place.
    bool SubtractSubPlace(Place* pPlace, Place* pSub);

    // Takes out of the list (they stay alive with the set) the places inside the area (which 0), outside it (1)
    // or on its boundary either way (-1), as their GetLocationWRT says: through one locator of the area
    // (AreaLocator), which looks at each place only with the loops and elements near it.
    void RemovePlaces(Area& area, ETri which);

    // Welds the points of the set: line ends and point places' points closer than the weld tolerance
    // (kWeldTolerance, or the rounding at the coordinates' magnitude, or dWeld where that is coarser) become one
    // point object (the first in the set's order, line ends before point places), and of the point places on one
    // point only the first stays. Points that close to one point are one point with it, however far apart they lie
    // from each other. Afterwards IsValidEx holds. A point whose coordinates are not finite is welded to none.
    void MakeValid(double dWeld = 0.0) { static_cast<void>(WeldPoints(dWeld, false)); }
    // MakeValid, then the set's magnitude as GetMagnitude gives it, read in the weld's own walk over the points
    // where the weld changes nothing: a walk over a large set costs as much in memory as the weld's.
    double MakeValidMeasured(double dWeld) { return WeldPoints(dWeld, true); }

    // Collects the set's lines into new strips of lines joined head to tail through shared point objects, in
    // the set's order, and appends them to strips (MLineStrip*). The strips are the caller's, the lines stay
    // the set's: the caller empties each strip (RemoveAll) before freeing it. On an exception the list's strips
    // are freed (ReleaseStrips).
    void CollectLinkedComponents(CPtrList& strips) const;
    // Empties each strip (MLineStrip*) of the list and frees it; the list ends empty.
    static void ReleaseStrips(CPtrList& strips);
    // Hands the points and lines of the strips (as CollectLinkedComponents links them) over to the strips where
    // the set made them and no other strip holds them: a strip all of whose elements are such owns them from
    // then on (its owner frees them with ClearAll) and is marked true; the others hold the set's elements as
    // before. The set's places still refer to what it handed over, so that the set is fit only to be cleared or
    // to go. Nothing changes when memory runs out.
    std::vector<bool> HandOver(const std::vector<MLineStrip*>& strips);
    // Attaches the line behind the open strip that ends at its P, or before the one that starts at its Q, and
    // joins the two strips into the first when the line links them (the second leaves the list and is freed).
    // The strip that received the line; null when none did.
    static POSITION ExtendStrip(MLine* pLine, CPtrList& strips);
    // The first open strip whose first point (bFirst) or last point is the point object; null when none. In
    // geometric mode an end within kGeomEndTol of the point (largest coordinate difference) counts, and the
    // strip's end element is attached to the point (its connector list stays as it was).
    static POSITION FindEnd(Point2D* pPoint, const CPtrList& strips, bool bFirst, bool bGeometric = false);
    static constexpr double kGeomEndTol = 1e-8;

    // Fills an empty area from the set's lines, collected into strips: the counter-clockwise loop is the outer
    // one, clockwise loops the holes, each a copy the area owns. False when there is no strip, a strip is open or
    // of no orientation, or there is more than one counter-clockwise loop (the area keeps what it took so far).
    // Throws GeometryException* for a loop that crosses itself.
    bool GetArea(Area& area) const;

    // (Re)builds the set's own network: the lines of the line places and their ends, then the points of point
    // places that are no line end, with the node layers made. A rebuild keeps the points listed before. The
    // network is laid over the set's elements and never deletes them: it stamps them (legacy: sets their
    // modified flag) and keeps node layers in their data words until the next rebuild or the set goes, so the
    // elements must outlive the set. It lives with the networks (geometry2d/networks/Set1D_network.cpp).
    void UpdateNetwork();
    // Links each point place to its point's node layer in the set's own network, rebuilt first (UpdateNetwork),
    // so that a weld through that network merges the nodes that point places stand for. Of several point places
    // on one point the last in the set's order is linked. A later rebuild drops the links with the layers.
    void MapPoints();
    // The network of UpdateNetwork; null before the first.
    const NetworkMLine* GetOwnNetwork() const { return m_pNetwork.get(); }

    // The largest magnitude of the coordinates of the line places' ends and the point places' points (infinite
    // when one is not a number): the rounding of what the set computes from them grows with it
    // (Place::GetTolerance).
    double GetMagnitude() const;

    // Every place is valid.
    bool IsValid() const;
    // Every line end that coincides with a point place's point is that point object.
    bool IsValidEx() const;

    // The non-null elements of the point (0) or line (1) places, appended in order.
    void ListElements(unsigned char dim, CPtrList& list) const;
    // Only those whose attribute is bValue.
    void ListElements(unsigned char dim, Elemt::EBool eAttr, bool bValue, CPtrList& list) const;
    // Only those whose modification since time is bValue.
    void ListModifiedElements(unsigned char dim, DWORD time, bool bValue, CPtrList& list) const;
    // The places of the dimension, any code.
    void ListPlaces(unsigned char dim, CPtrList& list) const;

    static constexpr LPCSTR kDumpName = "Set1D %#8" PRIxPTR;
    // A point-set section of the library state's generator, named after the set, holding every place's debug
    // section as a child, handed to the debugging sink (Set1D_dump.cpp); nothing without a section.
    void Dp() const;

protected:
    // The reach of a point or line place with its element (ReachOf); false for any other place, which meets
    // nothing.
    static bool GetReach(Place* pPlace, BoxIndex::Box& box);
    // The set's places numbered in list order, those that join it later after them, each with its reach (a place
    // that has none is reached everywhere) and its position while it is listed: the places that may hold a point
    // are found among the few whose reaches hold it.
    struct Walk {
        explicit Walk(Set1D& set);
        static BoxIndex::Box ReachOf(Place* pPlace);
        // Place i less the cut when it holds the cut's point, as Subdivide takes it; the pieces it adds are
        // numbered, and a place used up leaves the list. False when place i does not hold the point.
        bool Cut(uint32_t i, Point2D& point, Place& cut);

        Set1D& m_set;
        std::vector<Place*> m_places;
        std::vector<POSITION> m_positions;
        BoxIndex m_index;
    };

    // Takes over the other set's places and what it made; the other ends empty.
    void TakeOver(Set1D& other);
    // Room to keep n more elements, made before an element is tied into a line: keeping it then cannot fail and
    // free what a line already refers to.
    void MakeRoomToKeep(std::size_t n) { MakeRoom(m_made, n); }
    // Takes the place at pos out of the list and keeps it until the set goes, or frees it at once where it frees
    // no element. Nothing may refer to the place itself any more.
    void Retire(POSITION pos);

private:
    // MakeValid; where bMeasure, the set's magnitude after it (MakeValidMeasured), else 0.
    double WeldPoints(double dWeld, bool bMeasure);
    template <class Pred>
    void ListElementsIf(unsigned char dim, CPtrList& list, Pred keep) const;
    template <class T>
    T* Keep(T* pElem)
    {
        // Owned before it is noted, so that it goes when memory runs out for the note.
        std::unique_ptr<Elemt> owned(pElem);
        if (pElem)
            m_made.push_back(std::move(owned));
        return pElem;
    }
    // Room for n more items, growing geometrically: a set filled strip by strip must not copy its list each time.
    template <class T>
    static void MakeRoom(std::vector<T>& items, std::size_t n)
    {
        if (items.capacity() < items.size() + n)
            items.reserve(std::max(items.size() + n, 2 * items.capacity()));
    }
    bool SubtractLine(Place1D& place, Place1D& sub);
    // CollectLinkedComponents without its cleanup.
    void LinkComponents(CPtrList& strips) const;

    // Gives back the node layers the network made and forgets its elements before it goes.
    struct NetworkRelease {
        void operator()(NetworkMLine* pNetwork) const;
    };

    std::vector<std::unique_ptr<Elemt>> m_made;
    std::vector<std::unique_ptr<Place>> m_retired;
    // After m_made: its elements are still there while the network lets go of them.
    std::unique_ptr<NetworkMLine, NetworkRelease> m_pNetwork;
};

}  // namespace ZQ
