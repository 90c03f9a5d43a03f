// Editing of a polyline that keeps it a chain: moving a shared point or replacing a straight element while the
// neighbouring arcs keep their sweeps, turning elements to run one way, scaling and translating with arcs kept
// circular, nudging axis-parallel elements, points at infinity and their finite substitute, and recognising
// circles and axis-aligned rectangles.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/base/Rectangle.h"
#include "geometry2d/base/Zq2d.h"
#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MArc.h"

namespace ZQ {

namespace {

// What an edit of several objects changed, to give back when it fails: each object's value and the depth of
// its undo stack before the edit. Giving back pops what the edit pushed (so the stacks are as before) and then
// restores the values, whether or not the edit saved states of its own.
class StripEditUndo {
public:
    void Save(Point2D* pt)
    {
#if ZQ_LEGACY
        SaveFlag(pt);
#endif
        if (pt && !Has(pt))
            m_points.push_back({pt, std::make_unique<Point2D>(*pt), pt->GetStackCount()});
    }
    // A straight element has no state of its own beyond its ends; an arc has its curvature, centre and angles.
    void Save(MLine* e)
    {
#if ZQ_LEGACY
        SaveFlag(e);
#endif
        auto* pArc = dynamic_cast<MArc*>(e);
        if (pArc && !Has(pArc))
            m_arcs.push_back({pArc, std::make_unique<MArc>(*pArc), pArc->GetStackCount()});
    }
    EModsResult Restore()
    {
        for (auto& saved : m_points) {
            while (saved.pObject->GetStackCount() > saved.nDepth)
                saved.pObject->Pop();
            saved.pObject->Copy(*saved.pValue, false);
        }
        for (auto& saved : m_arcs) {
            while (saved.pObject->GetStackCount() > saved.nDepth)
                saved.pObject->Pop();
            saved.pObject->Copy(*saved.pValue);
        }
#if ZQ_LEGACY
        // Putting the values back flagged the elements: they get the flags they had before the edit, without
        // dropping a saved state (the stacks are back at their depths already).
        for (const auto& [e, bModified] : m_flags) {
            if (bModified)
                e->SetModifiedFlag(true);
            else
                e->ClearModifiedFlag();
        }
#endif
        return eModsNotPossible;
    }
    // Drops the states that the edit pushed on the arc, keeping its new value.
    void DropStates(MArc* pArc)
    {
        for (auto& saved : m_arcs) {
            if (saved.pObject == pArc) {
                while (pArc->GetStackCount() > saved.nDepth)
                    pArc->Discard();
            }
        }
    }

private:
    template <class T>
    struct Saved {
        T* pObject;
        std::unique_ptr<T> pValue;
        int nDepth;
    };
    bool Has(const Elemt* x) const
    {
        for (const auto& saved : m_points)
            if (saved.pObject == x)
                return true;
        for (const auto& saved : m_arcs)
            if (saved.pObject == x)
                return true;
        return false;
    }

#if ZQ_LEGACY
    void SaveFlag(Elemt* e)
    {
        if (!e)
            return;
        for (const auto& saved : m_flags)
            if (saved.first == e)
                return;
        m_flags.emplace_back(e, e->IsModified());
    }
#endif

    std::vector<Saved<Point2D>> m_points;
    std::vector<Saved<MArc>> m_arcs;
#if ZQ_LEGACY
    std::vector<std::pair<Elemt*, bool>> m_flags;
#endif
};

// Gives the arc its central angle back after an end moved and initialises it; false when the arc cannot hold the
// sweep (over a chord of no length it would fold flat).
bool RestoreSweep(MArc& arc, double dAngle, bool bPush)
{
    if (arc.SetCentralAngle(dAngle, bPush) < eModsNone || !arc.Init())
        return false;
    return std::fabs(std::fabs(arc.GetCentralAngle()) - std::fabs(dAngle)) <= MLineStrip::kSweepTol;
}

// The central angle of an arc; false when the arc cannot tell it (a curved arc without a centre).
bool ReadCentralAngle(const MArc& arc, double& dAngle)
{
    try {
        dAngle = arc.GetCentralAngle();
        return true;
    } catch (GeometryException* pException) {
        pException->Delete();
        return false;
    }
}

// The position after (before) pos, past the tail the head (before the head the tail).
POSITION StepCyclic(const QVPtrList<Point2D>& list, POSITION pos, bool bForward)
{
    list.Next(pos, bForward);
    return pos ? pos : (bForward ? list.GetHeadPosition() : list.GetTailPosition());
}

}  // namespace

EModsResult MLineStrip::ModifyConnector(Point2D* pt, const Point2D& to, bool bPush)
{
    if (!pt)
        return eModsNotPossible;
    if (to == *pt)
        return eModsNone;
    MLine* prev = nullptr;
    MLine* next = nullptr;
    FindAdjoinedElements(pt, &prev, &next);
    if (!prev && !next)
        return pt->Copy(to, bPush) ? eModsChanged : eModsNone;

    // An arc that starts at the point keeps its sweep while the element ending there moves its end.
    auto* pArc = prev && prev != next ? dynamic_cast<MArc*>(next) : nullptr;
    double dAngle = 0.0;
    if (pArc && !ReadCentralAngle(*pArc, dAngle))
        return eModsNotPossible;

    StripEditUndo undo;
    undo.Save(pt);
    undo.Save(prev);
    undo.Save(next);
    try {
        const EModsResult eMoved = prev ? prev->ModifyEnd(false, to, bPush) : next->ModifyEnd(true, to, bPush);
        if (eMoved < eModsNone)
            return undo.Restore();
        if (pArc && !RestoreSweep(*pArc, dAngle, bPush))
            return undo.Restore();
        return eMoved;
    } catch (GeometryException* pException) {
        pException->Delete();
        return undo.Restore();
    }
}

EModsResult MLineStrip::ModifyLine(MLine* pLine, const Point2D& p, const Point2D& q)
{
    if (!pLine)
        return eModsNotPossible;
    if (dynamic_cast<MArc*>(pLine))
        return pLine->Modify(p, q);
    const POSITION pos = Find(pLine);
    if (!pos)
        return eModsNotPossible;
    auto* pPrevArc = dynamic_cast<MArc*>(GetPrevElem(pos));
    auto* pNextArc = dynamic_cast<MArc*>(GetNextElem(pos));
    if (pPrevArc == pLine)
        pPrevArc = nullptr;
    if (pNextArc == pLine || pNextArc == pPrevArc)
        pNextArc = nullptr;
    double aAngles[2] = {0.0, 0.0};
    if ((pPrevArc && !ReadCentralAngle(*pPrevArc, aAngles[0])) || (pNextArc && !ReadCentralAngle(*pNextArc, aAngles[1])))
        return eModsNotPossible;

    StripEditUndo undo;
#if ZQ_LEGACY
    undo.Save(pLine);  // its modified flag
#endif
    undo.Save(pLine->GetP());
    undo.Save(pLine->GetQ());
    undo.Save(pPrevArc);
    undo.Save(pNextArc);
    try {
        const EModsResult eMoved = pLine->Modify(p, q);
        if (eMoved < eModsChanged)
            return eMoved;
        MArc* const arcs[2] = {pPrevArc, pNextArc};
        for (int i = 0; i < 2; ++i) {
            if (arcs[i] && !RestoreSweep(*arcs[i], aAngles[i], true))
                return undo.Restore();
        }
        for (MArc* pArc : arcs)
            undo.DropStates(pArc);
        return eModsChanged;
    } catch (GeometryException* pException) {
        pException->Delete();
        return undo.Restore();
    }
}

void MLineStrip::Align()
{
    if (GetCount() < 2)
        return;
    MLine* prev = IsClosedEx() ? GetTail() : nullptr;
    bool bReversed = false;
    // An open chain's first element has no predecessor to run from: it must run towards the second.
    if (!prev) {
        MLine* pFirst = GetHead();
        if (pFirst->GetLinkingConnector(*GetElement(1)) == pFirst->GetP()) {
            pFirst->Reverse(true);
            bReversed = true;
        }
    }
    for (POSITION pos = GetHeadPosition(); pos;) {
        MLine* e = GetNext(pos);
        if (prev) {
            const Point2D* pLink = e->GetLinkingConnector(*prev);
            if (!pLink)
                break;
            if (pLink == e->GetQ()) {
                e->Reverse(true);
                bReversed = true;
            }
        }
        prev = e;
    }
    if (bReversed) {
        // The points stay, held by the elements; the list is rebuilt from them when next needed.
        m_connectors.RemoveAll();
        m_eOrientation = eTriUndef;
    }
}

void MLineStrip::Translate(const Point2D& v)
{
    if (!IsEmpty() && m_connectors.IsEmpty())
        UpdateState(true);
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;)
        *m_connectors.GetNext(pos) += v;
    for (POSITION pos = GetHeadPosition(); pos;) {
        if (auto* pArc = dynamic_cast<MArc*>(GetNext(pos)))
            pArc->m_centre += v;
    }
    SetModifiedNow();
}

void MLineStrip::Scale(double sx, double sy)
{
    if (!IsEmpty() && m_connectors.IsEmpty())
        UpdateState(true);
    if (m_connectors.IsEmpty())
        return;
    if (std::fabs(sx - 1.0) < kScaleIdentityTol && std::fabs(sy - 1.0) < kScaleIdentityTol)
        return;
    std::vector<std::pair<MArc*, Point2D>> arcs;
    for (POSITION pos = GetHeadPosition(); pos;) {
        if (auto* pArc = dynamic_cast<MArc*>(GetNext(pos))) {
            Point2D middle;
            pArc->GetPoint(0.5, middle);
            pArc->MakeFlat();
            arcs.emplace_back(pArc, middle);
        }
    }
    auto scale = [sx, sy](Point2D& p) {
        p.m_x *= sx;
        p.m_y *= sy;
    };
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;)
        scale(*m_connectors.GetNext(pos));
    for (auto& [pArc, middle] : arcs) {
        scale(middle);
        pArc->MakeNearest(middle, false);
    }
    SetModifiedNow();
}

void MLineStrip::FixupVerticalLines(ETri eAxis, double dMinDelta, double dOffset)
{
    if (eAxis == eTriUndef) {
        FixupVerticalLines(eTriTrue, dMinDelta, dOffset);
        FixupVerticalLines(eTriFalse, dMinDelta, dOffset);
        return;
    }
    if (!IsClosed() || GetCount() <= 2)
        return;
    const int c = eAxis == eTriTrue ? 0 : 1;
    auto delta = [c](const MLine* e) { return (*e->GetQ())[c] - (*e->GetP())[c]; };
    const MLine* pLast = GetTail();
    double d = delta(pLast);
    if (std::fabs(d) < dMinDelta) {
        (*pLast->GetQ())[c] = (*pLast->GetP())[c] + dOffset;
        d = dOffset;
    }
    for (POSITION pos = GetHeadPosition(); pos;) {
        const MLine* e = GetNext(pos);
        if (std::fabs(delta(e)) < dMinDelta) {
            d = d >= 0.0 ? dOffset : -dOffset;
            (*e->GetP())[c] += d;
            d = -d;
        } else {
            d = delta(e);
        }
    }
    SetModifiedNow();
}

// --- Points at infinity ---

bool MLineStrip::IsInfinite() const { return FindInfinitePoint(nullptr, true) != nullptr; }

bool MLineStrip::IsInfinitePoint(POSITION pos) const { return m_connectors.GetAt(pos)->m_bInfinite; }

POSITION MLineStrip::FindInfinitePoint(POSITION from, bool bFlag) const
{
    for (POSITION pos = from ? from : m_connectors.GetHeadPosition(); pos; m_connectors.GetNext(pos)) {
        if (m_connectors.GetAt(pos)->m_bInfinite == bFlag)
            return pos;
    }
    return nullptr;
}

POSITION MLineStrip::FindInfiniteSegment(POSITION from) const
{
    for (POSITION pos = from ? from : m_connectors.GetHeadPosition(); pos; m_connectors.GetNext(pos)) {
        if (!m_connectors.GetAt(pos)->m_bInfinite)
            continue;
        const POSITION next = StepCyclic(m_connectors, pos, true);
        if (next != pos && m_connectors.GetAt(next)->m_bInfinite)
            return pos;
    }
    return nullptr;
}

Point2D* MLineStrip::GetFinitePointNear(POSITION pos, ETri* pSide) const
{
    auto answer = [pSide](Point2D* pt, ETri eSide) {
        if (pSide)
            *pSide = eSide;
        return pt;
    };
    Point2D* pt = m_connectors.GetAt(pos);
    if (!pt->m_bInfinite)
        return answer(pt, eTriUndef);
    Point2D* pNext = m_connectors.GetAt(StepCyclic(m_connectors, pos, true));
    if (!pNext->m_bInfinite)
        return answer(pNext, eTriTrue);
    return answer(m_connectors.GetAt(StepCyclic(m_connectors, pos, false)), eTriFalse);
}

void MLineStrip::GetFiniteDirectionAt(POSITION pos, Lineal2D& line) const
{
    if (const Point2D* pNear = GetFinitePointNear(pos, nullptr))
        line.m_origin.Copy(*pNear, false);
    line.m_dir.Copy(*m_connectors.GetAt(pos), false);
    line.m_dir.m_bInfinite = false;
}

void MLineStrip::GetSegmentDirectionAt(POSITION pos, bool bForward, Zq2d& dir) const
{
    if (m_connectors.GetCount() < 2)
        return;
    const Point2D* pFrom = m_connectors.GetAt(pos);
    const Point2D* pTo = m_connectors.GetAt(StepCyclic(m_connectors, pos, bForward));
    dir = Zq2d(pTo->m_x, pTo->m_y, pTo->m_bInfinite);
    dir.SetDirectionFrom(Zq2d(pFrom->m_x, pFrom->m_y, pFrom->m_bInfinite));
}

void MLineStrip::MakeClosedInfinite()
{
    const INT_PTR n = m_connectors.GetCount();
    if (n < 2 || IsClosed())
        return;
    const bool bPointStrip = IsEmpty();
    Zq2d d1;
    GetSegmentDirectionAt(m_connectors.GetHeadPosition(), true, d1);
    d1.SwapDirection();
    Zq2d d2;
    GetSegmentDirectionAt(m_connectors.GetTailPosition(), false, d2);
    d2.SwapDirection();

    Point2D* pFirst = m_connectors.GetHead();
    pFirst->Set(d1.m_x, d1.m_y);
    pFirst->m_bInfinite = true;
    if (d1.Dist(&d2) < kInfiniteDirTol) {
        auto* pLast = static_cast<Point2D*>(m_connectors.RemoveTail());
        if (!bPointStrip)
            GetTail()->SetQRef(pFirst);
        delete pLast;
    } else {
        if (n < 3) {
            Point2D* pFinite = m_connectors.GetTail();
            auto* pNew = new Point2D(0.0, 0.0);
            m_connectors.AddTail(pNew);
            if (!bPointStrip)
                AddTail(new MLine(pFinite, pNew));
        }
        Point2D* pLast = m_connectors.GetTail();
        pLast->Set(d2.m_x, d2.m_y);
        pLast->m_bInfinite = true;
        if (!bPointStrip)
            AddTail(new MLine(pLast, pFirst));
    }
    if (bPointStrip)
        m_eClosed = eTriTrue;
    m_eOrientation = eTriUndef;
}

void MLineStrip::ConstructFinitePresentation()
{
    RangeR12D box;
    GetDims(box);
    if (box.IsEmpty()) {
        for (POSITION pos = m_connectors.GetHeadPosition(); pos;)
            box.Include(m_connectors.GetNext(pos));
    }
    double r = 0.0;
    if (!box.IsEmpty()) {
        box[0].MakeSymmetric();
        box[1].MakeSymmetric();
        r = 2.0 * box.GetDiagLength();
    }
    if (r < kFiniteMinRadius)
        r = kFiniteRadius;

    std::vector<POSITION> points;
    for (POSITION pos = FindInfinitePoint(nullptr, true); pos;) {
        points.push_back(pos);
        m_connectors.GetNext(pos);
        pos = pos ? FindInfinitePoint(pos, true) : nullptr;
    }
    std::vector<POSITION> segments;
    for (POSITION pos = FindInfiniteSegment(nullptr); pos;) {
        segments.push_back(pos);
        m_connectors.GetNext(pos);
        pos = pos ? FindInfiniteSegment(pos) : nullptr;
    }
    for (const POSITION pos : points) {
        Lineal2D ray;
        GetFiniteDirectionAt(pos, ray);
        Point2D* pt = m_connectors.GetAt(pos);
        pt->SetPolar(r, ray.m_dir.GetPolarAngle());
        pt->m_bInfinite = false;
    }
    if (segments.empty())
        return;
    if (IsPointStrip(false))
        CreateLines2();
    const Point2D origin(0.0, 0.0);
    for (const POSITION posConnector : segments) {
        const POSITION pos = FindElemEnd(posConnector, true);
        if (!pos)
            continue;
        MLine* pOld = GetAt(pos);
        auto* pArc = new MArc(eLineCreateNone);
        pArc->SetPRef(pOld->GetP());
        pArc->SetQRef(pOld->GetQ());
        pArc->Define(origin, r);
        SetAt(pos, pArc);
        DeleteElement(pOld);
    }
    m_eOrientation = eTriUndef;
}

// --- Recognising shapes ---

bool MLineStrip::ToCircle(Circle2D& circle, double dTol) const
{
    if (GetCount() < kCircleMinElements || m_connectors.GetCount() < kCircleMinElements)
        return false;
    POSITION pos = m_connectors.GetHeadPosition();
    const Point2D first[3] = {*m_connectors.GetNext(pos), *m_connectors.GetNext(pos), *m_connectors.GetNext(pos)};
    if (!circle.DefineFromThreePoints(first))
        return false;
    while (pos) {
        if (circle.GetPointLocation(*m_connectors.GetNext(pos), dTol) != Circle2D::eLocnOn)
            return false;
    }
    return true;
}

bool MLineStrip::ToRectangle(Rectangle& rect) const
{
    if (GetCount() != 4 || !IsClosed() || !IsStraightAll() || !IsLinked(false, true))
        return false;
    Point2D c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = *GetElement(i)->GetP();
    // The sides along the axes by turns: the first horizontal and the second vertical, or the other way round.
    // A closed chain of such sides is a rectangle; a side of no length is not a side.
    for (int i = 0; i < 4; ++i) {
        const Point2D s = c[(i + 1) % 4] - c[i];
        const bool bHorizontal = std::fabs(s.m_y) <= zTolerance && std::fabs(s.m_x) > zTolerance;
        const bool bVertical = std::fabs(s.m_x) <= zTolerance && std::fabs(s.m_y) > zTolerance;
        const bool bWantHorizontal = (i % 2 == 0) == (std::fabs(c[1].m_y - c[0].m_y) <= zTolerance);
        if (bWantHorizontal ? !bHorizontal : !bVertical)
            return false;
    }
    rect[0].SetUnordered(c[0].m_x, c[2].m_x);
    rect[1].SetUnordered(c[0].m_y, c[2].m_y);
    return true;
}

int MLineStrip::BreakAtPoint(const Point2D& pt)
{
    const POSITION pos = FindNearestLine(pt, nullptr);
    if (!pos)
        return 0;
    MLine* e = GetAt(pos);
    Point2D foot;
    e->Dist(pt, &foot);
    if (foot == *e->GetP() || foot == *e->GetQ())
        return 0;
    if (!Break(e, foot))
        return 0;
    SetModifiedNow();
    return 1;
}

}  // namespace ZQ
