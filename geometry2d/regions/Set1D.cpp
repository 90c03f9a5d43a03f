#include "generation/Generation.h"

#include "geometry2d/regions/Set1D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "geometry2d/primitives/BorrowedDataWords.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/RangeEx.h"

namespace ZQ {

// Through the default constructor, so that a copy that throws midway goes by the destructor: places first.
Set1D::Set1D(const Set1D& other) : Set1D() { Copy(other); }

// The places go first: their lines may still be read while they are freed, and the shared points with them.
Set1D::~Set1D() { Clear(); }

void Set1D::TakeOver(Set1D& other)
{
    // Room first: once the places have moved, nothing may throw before the elements they refer to follow.
    MakeRoom(m_made, other.m_made.size());
    MakeRoom(m_retired, other.m_retired.size());
    Extend(&other);
    for (auto& pElem : other.m_made)
        m_made.push_back(std::move(pElem));
    other.m_made.clear();
    for (auto& pPlace : other.m_retired)
        m_retired.push_back(std::move(pPlace));
    other.m_retired.clear();
}

void Set1D::Retire(POSITION pos)
{
    // A point place that refers to a point it did not make frees nothing that may still be referred to: it goes at
    // once. Kept, the point places that a region operation's pieces drop, one for every corner, stayed through the
    // assembly of the result.
    Place* pPlace = GetAt(pos);
    if (const Place0D* pPoint = Place0D::Get0D(pPlace); pPoint && !pPoint->OwnsPoint()) {
        RemoveAt(pos);
        delete pPlace;
        return;
    }
    m_retired.emplace_back(pPlace);
    RemoveAt(pos);
}

std::vector<bool> Set1D::HandOver(const std::vector<MLineStrip*>& strips)
{
    std::vector<bool> whole(strips.size(), true);
    // What the set made, each with the strip that holds it first: an element the set did not make, or that two
    // strips hold (a point where loops touch) or one strip twice, leaves its strips as they are. A made element's
    // data word holds its number meanwhile; any other element's word, whatever it holds, names a made element
    // other than it, or none.
    constexpr uint32_t kNone = UINT32_MAX;
    std::vector<uint32_t> holder(m_made.size(), kNone);
    {
        BorrowedDataWords words;
        words.Reserve(m_made.size());
        for (size_t i = 0; i < m_made.size(); ++i) {
            words.Borrow(m_made[i].get());
            m_made[i]->SetData(i);
        }
        const auto note = [&](const Elemt* pElem, uint32_t s) {
            const uintptr_t i = pElem ? pElem->GetData() : m_made.size();
            if (i >= m_made.size() || m_made[i].get() != pElem) {
                whole[s] = false;
                return;
            }
            uint32_t& h = holder[i];
            if (h != kNone) {
                whole[h] = false;
                whole[s] = false;
            }
            h = s;
        };
        for (uint32_t s = 0; s < strips.size(); ++s) {
            const MLineStrip& strip = *strips[s];
            for (POSITION pos = strip.GetHeadPosition(); pos;)
                note(strip.GetNext(pos), s);
            for (POSITION pos = strip.GetConnectors().GetHeadPosition(); pos;)
                note(strip.GetConnectors().GetNext(pos), s);
        }
    }
    for (size_t i = 0; i < m_made.size(); ++i) {
        if (holder[i] != kNone && whole[holder[i]])
            static_cast<void>(m_made[i].release());
    }
    m_made.erase(std::remove(m_made.begin(), m_made.end(), nullptr), m_made.end());
    return whole;
}

void Set1D::AddLine(MLine* pLine)
{
    if (pLine)
        AddTail(Place1D::Refer(pLine));
}

void Set1D::AddPoint(Point2D* pPoint)
{
    if (pPoint)
        AddTail(new Place0D(pPoint));
}

void Set1D::AddIntersection(Place* p, Place* q, double dWeld)
{
    if (!p || !q || p->m_nDim > Place::eDimLine || q->m_nDim > Place::eDimLine)
        return;
    Place1D* pLine = Place1D::Get1D(p);
    Place1D* pOtherLine = Place1D::Get1D(q);
    if (pLine && pOtherLine) {
        if (pLine->Line() && pOtherLine->Line())
            pLine->Ln().CalcIntersection(pOtherLine->Ln(), *this, dWeld);
        return;
    }
    Place0D* pPoint = Place0D::Get0D(p);
    Place* pOther = q;
    if (!pPoint) {
        pPoint = Place0D::Get0D(q);
        pOther = p;
    }
    if (pPoint && pPoint->Pt() && pOther->IsIncident(pPoint))
        AddTail(new Place0D(pPoint->P()));
}

void Set1D::AddReplica(const Set1D& other)
{
    Set1D copy(other);
    TakeOver(copy);
}

void Set1D::Copy(const Set1D& other)
{
    // Appending while walking the same list would never end.
    if (&other == this) {
        AddReplica(other);
        return;
    }
    std::unordered_map<const Point2D*, Point2D*> copies;
    auto copyOf = [&](const Point2D* pPoint) -> Point2D* {
        if (!pPoint)
            return nullptr;
        Point2D*& pCopy = copies[pPoint];
        if (!pCopy)
            pCopy = Keep(new Point2D(*pPoint));
        return pCopy;
    };
    for (POSITION pos = other.GetHeadPosition(); pos;) {
        const Place1D* pPlace = Place1D::Get1D(other.GetNext(pos));
        if (!pPlace || !pPlace->Line())
            continue;
        const MLine& line = pPlace->Ln();
        auto* pCopy = Keep(MLine::Create(eLineCreateNone, line.GetType()));
        pCopy->SetP(copyOf(line.GetP()));
        pCopy->SetQ(copyOf(line.GetQ()));
        pCopy->CopyAllGeom(line);
        AddTail(Place1D::Refer(pCopy));
    }
    for (POSITION pos = other.GetHeadPosition(); pos;) {
        const Place0D* pPlace = Place0D::Get0D(other.GetNext(pos));
        if (pPlace && pPlace->Pt())
            AddTail(new Place0D(copyOf(pPlace->Pt())));
    }
}

void Set1D::Intersect(Place* q)
{
    Set1D result;
    for (POSITION pos = GetHeadPosition(); pos;)
        result.AddIntersection(GetNext(pos), q);
    Clear();
    TakeOver(result);
}

BoxIndex::Box Set1D::BoxOf(const MLine& line)
{
    // A plain line's extremes are its ends, as MLine::GetMinVal and GetMaxVal pick them: the same box without
    // the calls, the commonest element asked most often.
    if (typeid(line) == typeid(MLine)) {
        const Point2D& p = *line.GetP();
        const Point2D& q = *line.GetQ();
        return {p.m_x < q.m_x ? p.m_x : q.m_x, p.m_y < q.m_y ? p.m_y : q.m_y, p.m_x > q.m_x ? p.m_x : q.m_x,
                p.m_y > q.m_y ? p.m_y : q.m_y};
    }
    // An arc's extremes lie between its ends; a straight line's are its ends.
    return {std::min({line.GetMinVal(0, nullptr), line.GetP()->m_x, line.GetQ()->m_x}),
            std::min({line.GetMinVal(1, nullptr), line.GetP()->m_y, line.GetQ()->m_y}),
            std::max({line.GetMaxVal(0, nullptr), line.GetP()->m_x, line.GetQ()->m_x}),
            std::max({line.GetMaxVal(1, nullptr), line.GetP()->m_y, line.GetQ()->m_y})};
}

BoxIndex::Box Set1D::BoxOf(const Point2D& point) { return {point.m_x, point.m_y, point.m_x, point.m_y}; }

BoxIndex::Box Set1D::ReachOf(const MLine& line)
{
    return BoxOf(line).Widened(kReachTolerances * MArc::GetCrossingToleranceAny(line, line));
}

BoxIndex::Box Set1D::ReachOf(const Point2D& point)
{
    return BoxOf(point).Widened(kReachTolerances * Place::GetTolerance(Place::GetMagnitude(point)));
}

bool Set1D::GetReach(Place* pPlace, BoxIndex::Box& box)
{
    if (const Place1D* pLine = Place1D::Get1D(pPlace); pLine && pLine->Line())
        box = ReachOf(pLine->Ln());
    else if (const Place0D* pPoint = Place0D::Get0D(pPlace); pPoint && pPoint->Pt())
        box = ReachOf(pPoint->P());
    else
        return false;
    return true;
}

bool Set1D::Intersect(const Set1D& other) { return Intersect(*this, other); }

Set1D::Reached Set1D::GetReached(const Set1D& set)
{
    // The lines from the front, the point places from the back, turned and moved up after.
    Reached reached;
    const auto nPlaces = static_cast<size_t>(set.GetCount());
    reached.places.resize(nPlaces);
    reached.reaches.resize(nPlaces);
    size_t nLines = 0;
    size_t nBack = nPlaces;
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        Place* pPlace = set.GetNext(pos);
        BoxIndex::Box box{};
        if (!pPlace || (pPlace->m_nDim != Place::eDimLine && pPlace->m_nDim != Place::eDimPoint) ||
            !GetReach(pPlace, box))
            continue;
        const size_t n = pPlace->m_nDim == Place::eDimLine ? nLines++ : --nBack;
        reached.places[n] = pPlace;
        reached.reaches[n] = box;
    }
    const auto pointsAfterLines = [nLines, nBack](auto& items) {
        const auto back = items.begin() + static_cast<std::ptrdiff_t>(nBack);
        std::reverse(back, items.end());
        if (nBack != nLines)
            items.erase(std::move(back, items.end(), items.begin() + static_cast<std::ptrdiff_t>(nLines)), items.end());
    };
    pointsAfterLines(reached.places);
    pointsAfterLines(reached.reaches);
    reached.nLines = nLines;
    return reached;
}

bool Set1D::Intersect(const Set1D& a, const Set1D& b, double dWeld) { return Intersect(GetReached(a), b, dWeld); }

bool Set1D::Intersect(const Reached& a, const Set1D& b, double dWeld)
{
    // a's places in the order a deep copy of it lists them, lines first, each with its reach. The places of b
    // meet them in that order, each place of b only those within its reach: a place beyond it meets nothing, and
    // comparing the two would add nothing.
    const std::vector<Place*>& mine = a.places;
    const std::vector<BoxIndex::Box>& reaches = a.reaches;
    std::vector<Place*> theirs;
    std::vector<BoxIndex::Box> theirReaches;
    theirs.reserve(static_cast<size_t>(b.GetCount()));
    theirReaches.reserve(static_cast<size_t>(b.GetCount()));
    for (POSITION pos = b.GetHeadPosition(); pos;) {
        Place* q = b.GetNext(pos);
        BoxIndex::Box box{};
        if (GetReach(q, box)) {
            theirs.push_back(q);
            theirReaches.push_back(box);
        }
    }
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    BoxIndex::FindPairs(reaches, theirReaches, pairs);

    Set1D result;
    for (const auto& [i, j] : pairs)
        result.AddIntersection(mine[i], theirs[j], dWeld);
    result.MakeValid(dWeld);
    Clear();
    Copy(result);
    return !IsEmpty();
}

void Set1D::Subdivide(Set1D& cuts)
{
    if (&cuts == this) {
        Set1D copy(cuts);
        Subdivide(copy);
        return;
    }
    // The first place in list order that holds the cut's point is among those whose reach holds it.
    Walk walk(*this);
    std::vector<uint32_t> near;
    for (POSITION pos = cuts.GetHeadPosition(); pos;) {
        Place* pCut = cuts.GetNext(pos);
        Point2D point;
        if (!pCut || !pCut->GetAny(point))
            continue;
        walk.m_index.Find(BoxOf(point), near);
        for (uint32_t i : near) {
            if (walk.Cut(i, point, *pCut))
                break;
        }
    }
    AddReplica(cuts);
}

Set1D::Walk::Walk(Set1D& set) : m_set(set)
{
    std::vector<BoxIndex::Box> reaches;
    reaches.reserve(static_cast<size_t>(set.GetCount()));
    m_places.reserve(static_cast<size_t>(set.GetCount()));
    m_positions.reserve(static_cast<size_t>(set.GetCount()));
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        m_positions.push_back(pos);
        m_places.push_back(set.GetNext(pos));
        reaches.push_back(ReachOf(m_places.back()));
    }
    m_index.Build(reaches);
}

BoxIndex::Box Set1D::Walk::ReachOf(Place* pPlace)
{
    BoxIndex::Box box{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
    if (pPlace)
        GetReach(pPlace, box);
    return box;
}

bool Set1D::Walk::Cut(uint32_t i, Point2D& point, Place& cut)
{
    Place* pPlace = m_places[i];
    if (!pPlace || !pPlace->IsIn(point))
        return false;
    const POSITION posTail = m_set.GetTailPosition();
    const bool bLeft = m_set.SubtractSubPlace(pPlace, &cut);
    POSITION posNew = posTail;
    if (posNew)
        m_set.GetNext(posNew);
    else
        posNew = m_set.GetHeadPosition();
    while (posNew) {
        m_positions.push_back(posNew);
        m_places.push_back(m_set.GetNext(posNew));
        m_index.Add(ReachOf(m_places.back()));
    }
    if (!bLeft) {
        m_set.Retire(m_positions[i]);
        m_places[i] = nullptr;
    }
    return true;
}

bool Set1D::SubtractSubPlace(Place* pPlace, Place* pSub)
{
    if (!pPlace || !pSub)
        return true;
    if (pPlace->m_nDim == Place::eDimPoint)
        return !pSub->IsIncident(pPlace);
    Place1D* pLine = Place1D::Get1D(pPlace);
    if (!pLine)
        return true;
    if (Place1D* pSubLine = Place1D::Get1D(pSub))
        return SubtractLine(*pLine, *pSubLine);
    Place0D* pCut = Place0D::Get0D(pSub);
    if (pCut && pLine->IsIncident(pCut)) {
        MakeRoomToKeep(1);
        if (Place1D* pRest = pLine->Subtract(pCut->P())) {
            AddTail(pRest);
            if (!pLine->OwnsLine())
                Keep(pRest->Ln().GetP());
        }
    }
    return true;
}

bool Set1D::SubtractLine(Place1D& place, Place1D& sub)
{
    RangeEx covered;
    if (!place.GetCollinearRange(&sub, covered))
        return true;
    RangeEx kept;
    place.GetParamRange(kept);
    // The covered stretch's limits are rounded more coarsely than the range tells apart (far from the origin, and
    // along arcs, whose lengths are their angles times their radii): within the weld of an end they are that end,
    // and no sliver remains there that the weld would join into a point. An arc's sliver left just beyond the
    // lines' own tolerance kept the whole arc beside its cut copy, and a ring's hole was lost.
    const double dTol = std::max(kWeldTolerance, place.GetTolerance(sub));
    covered.Set(covered.GetMin() <= kept.GetMin() + dTol ? kept.GetMin() : covered.GetMin(),
                covered.GetMax() >= kept.GetMax() - dTol ? kept.GetMax() : covered.GetMax());
    bool bCutAtStart = false;
    const int nPieces = kept.Subtract(covered, &bCutAtStart);
    if (nPieces == 0)
        return false;
    // A straight piece left ends where the cut does, not at that end's foot on the line: the cut's end may lie off
    // the line by up to the weld, and rounded, the foot lay just beyond the weld from it. The cut's copy and the
    // piece were then not joined, and a part whose corner lay a weld off a plate's side had no union with it.
    const auto endAtCut = [&sub](MLine& line, bool bAtP) {
        if (!line.IsStraight() || !sub.Ln().IsStraight())
            return;
        const Point2D& end = bAtP ? *line.GetP() : *line.GetQ();
        const Point2D* pP = sub.Ln().GetP();
        const Point2D* pQ = sub.Ln().GetQ();
        line.ModifyEnd2(bAtP, end.Dist(pP) <= end.Dist(pQ) ? *pP : *pQ, false);
    };
    if (nPieces == 2) {
        auto* pBeyond = new Place1D(place);
        AddTail(pBeyond);
        pBeyond->ModifyToRange(covered);
        endAtCut(pBeyond->Ln(), true);
        AddTail(new Place0D(pBeyond->Ln().GetP()));
    }
    // The cut end gets a point of its own, so that trimming moves no neighbour's connector.
    const unsigned char cutEnd = bCutAtStart ? 0 : 1;
    MakeRoomToKeep(2);
    Keep(place.BifurcateEnd(cutEnd));
    if (!place.OwnsLine())
        Keep(place.Ln().GetEnd2(cutEnd));
    place.ModifyToRangeEx(kept);
    endAtCut(place.Ln(), cutEnd == 0);
    AddTail(new Place0D(place.Ln().GetEnd2(cutEnd)));
    return true;
}

double Set1D::GetMagnitude() const
{
    double dMagnitude = 0.0;
    const auto include = [&dMagnitude](const Point2D* pPoint) {
        if (pPoint)
            dMagnitude = std::max(dMagnitude, Place::GetMagnitude(*pPoint));
    };
    for (POSITION pos = GetHeadPosition(); pos;) {
        Place* pPlace = GetNext(pos);
        if (const Place1D* pLine = Place1D::Get1D(pPlace); pLine && pLine->Line()) {
            include(pLine->Ln().GetP());
            include(pLine->Ln().GetQ());
        } else if (const Place0D* pPoint = Place0D::Get0D(pPlace)) {
            include(pPoint->Pt());
        }
    }
    return dMagnitude;
}

bool Set1D::IsValid() const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        Place* pPlace = GetNext(pos);
        if (!pPlace || !pPlace->IsValid())
            return false;
    }
    return true;
}

bool Set1D::IsValidEx() const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const Place1D* pLine = Place1D::Get1D(GetNext(pos));
        if (!pLine || !pLine->Line())
            continue;
        for (unsigned char end = 0; end < 2; ++end) {
            Point2D* pEnd = pLine->Line()->GetEnd2(end);
            if (!pEnd)
                continue;
            const POSITION at = FindPlaceGeom(*pEnd, Place::eDimPoint);
            if (at && Place0D::Get0D(GetAt(at))->Pt() != pEnd)
                return false;
        }
    }
    return true;
}

template <class Pred>
void Set1D::ListElementsIf(unsigned char dim, CPtrList& list, Pred keep) const
{
    if (!IsElementDim(dim))
        return;
    ForElements(dim, [&](Elemt& elem) {
        if (keep(elem))
            list.AddTail(&elem);
    });
}

void Set1D::ListElements(unsigned char dim, CPtrList& list) const
{
    ListElementsIf(dim, list, [](const Elemt&) { return true; });
}

void Set1D::ListElements(unsigned char dim, Elemt::EBool eAttr, bool bValue, CPtrList& list) const
{
    ListElementsIf(dim, list, [&](const Elemt& elem) { return elem.IsOn(eAttr) == bValue; });
}

void Set1D::ListModifiedElements(unsigned char dim, DWORD time, bool bValue, CPtrList& list) const
{
    ListElementsIf(dim, list, [&](const Elemt& elem) { return elem.IsModified(time) == bValue; });
}

void Set1D::ListPlaces(unsigned char dim, CPtrList& list) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        Place* pPlace = GetNext(pos);
        if (pPlace && pPlace->m_nDim == dim)
            list.AddTail(pPlace);
    }
}

}  // namespace ZQ
