/*
 * Builds, walks and clears a polyline held as two parallel lists, elements and the connectors they
 * share. The point-adding calls funnel into AddPointRef, which extends both lists together, while
 * AddLine takes a ready element and adds just the connectors that the list lacks. Closing,
 * reversing and deleting connectors go through the base strip and then stamp the geometry as
 * modified. The cached orientation is valid only together with the geometry key taken for it, so
 * clearing and reversing have to keep the two in step.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include <functional>

#include "geometry2d/primitives/MArc.h"

namespace ZQ {

MLineStrip::MLineStrip(const MLineStrip& other) : Base(), ModifiableBasic()
{
    // A strip leaves its lines to its owner, but a copy that fails midway has none yet.
    try {
        Replicate(other, nullptr, false);
    } catch (...) {
        ClearAll();
        throw;
    }
}

// --- Building ---

Point2D* MLineStrip::AddPoint(double x, double y, MLine::EType eType, bool bAtHead)
{
    // The count tells success apart from refusal, since AddPointRetLine returns null both for the
    // first point and when nothing was added.
    const INT_PTR nBefore = m_connectors.GetCount();
    AddPointRetLine(x, y, eType, bAtHead);
    if (m_connectors.GetCount() == nBefore)
        return nullptr;
    return bAtHead ? m_connectors.GetHead() : m_connectors.GetTail();
}

MLine* MLineStrip::AddPointRetLine(double x, double y, MLine::EType eType, bool bAtHead)
{
    if (IsClosed())
        return nullptr;
    // Read before AddPointRef fills the list: a null element then still means that the strip took
    // the point. In other cases null means refusal, and the unique_ptr frees the point.
    const bool bFirst = m_connectors.IsEmpty();
    auto point = std::make_unique<Point2D>(x, y);
    MLine* e = AddPointRef(point.get(), eType, bAtHead);
    if (e || bFirst)
        point.release();
    return e;
}

MLine* MLineStrip::AddPointRef(Point2D* p, MLine::EType eType, bool bAtHead)
{
    if (!p || IsClosed())
        return nullptr;
    if (m_connectors.IsEmpty()) {
        m_connectors.AddTail(p);
        return nullptr;
    }
    // Made before either list changes, so a refused kind leaves the strip as it was and p with the
    // caller.
    MLine* e = CreateElement(eType, eLineCreateNone);
    if (!e)
        return nullptr;
    if (bAtHead) {
        // At the head the new element runs from p to the old first point, keeping the chain's
        // direction. The old end must be read before p enters the connector list.
        e->SetPRef(p);
        e->SetQRef(m_connectors.GetHead());
        AddHead(e);
        m_connectors.AddHead(p);
    } else {
        e->SetPRef(m_connectors.GetTail());
        e->SetQRef(p);
        AddTail(e);
        m_connectors.AddTail(p);
    }
    return e;
}

Point2D* MLineStrip::AddPointNoLine(double x, double y, bool bAtHead)
{
    auto* p = new Point2D(x, y);
    m_connectors.Add(p, bAtHead);
    return p;
}

MArc* MLineStrip::AddArc(double x, double y, double dCurvature)
{
    // Null on an empty strip too, although the point was added: the first point has no arc
    // reaching it. The cast holds because CreateElement makes an MArc for this kind.
    auto* arc = static_cast<MArc*>(AddPointRetLine(x, y, MLine::eTypeArc, false));
    if (arc) {
        arc->SetCurv(dCurvature, false);
        arc->Init();
    }
    return arc;
}

void MLineStrip::AddLine(MLine* pLine)
{
    if (!pLine)
        return;
    // The start is settled before the end, because it may supply the first connector that the end
    // is compared with. Adding A-B, B-C and C-A to an empty strip appends A and B, then C, then no
    // connector, so each shared point is listed once.
    if (!pLine->P) {
        if (m_connectors.IsEmpty())
            m_connectors.AddTail(new Point2D(0, 0));
        pLine->P = m_connectors.GetTail();
    } else if (m_connectors.IsEmpty() || pLine->P != m_connectors.GetTail()) {
        m_connectors.AddTail(pLine->P);
    }
    if (!pLine->Q)
        pLine->Q = m_connectors.GetHead();
    else if (pLine->Q != m_connectors.GetHead())
        m_connectors.AddTail(pLine->Q);
    AddTail(pLine);
}

MLine* MLineStrip::CreateElement(MLine::EType eType, ELineCreate eCreate)
{
    switch (eType) {
    case MLine::eTypeLine:
        return new MLine(eCreate);
    case MLine::eTypeArc:
        return new MArc(eCreate);
    default:
        return nullptr;
    }
}

MLine* MLineStrip::CloseLoop(bool bReverse)
{
    if (bReverse)
        Reverse(true);
    MLine* e = Base::CloseLoop();
    if (e)
        SetModifiedNow();
    return e;
}

MLine* MLineStrip::CloseLoopEx(MLine::EType eType)
{
    if (eType == MLine::eTypeLine)
        return CloseLoop(false);
    // Needs elements, not just points, as the arc's ends are taken from the last and first
    // element. Both are shared already, so no connector is added.
    if (IsEmpty() || IsClosedGeom())
        return nullptr;
    auto* arc = new MArc(eLineCreateNone);
    arc->SetPRef(GetTail()->GetQ());
    arc->SetQRef(GetHead()->GetP());
    AddTail(arc);
    // Only an explicitly open state is switched; an undecided one stays undecided.
    if (m_eClosed == eTriFalse)
        m_eClosed = eTriTrue;
    return arc;
}

MArc* MLineStrip::CloseLoopArc(double dCurvature)
{
    auto* arc = static_cast<MArc*>(CloseLoopEx(MLine::eTypeArc));
    if (arc) {
        arc->SetCurv(dCurvature, false);
        arc->Init();
    }
    return arc;
}

namespace {

bool InitEach(const MLineStrip& strip, const std::function<bool(MLine*)>& init)
{
    for (POSITION pos = strip.GetHeadPosition(); pos;) {
        if (!init(strip.GetNext(pos)))
            return false;
    }
    return true;
}

}  // namespace

bool MLineStrip::Init()
{
    if (!InitEach(*this, [](MLine* e) { return e->Init(); }))
        return false;
    // Connectors are rebuilt from the elements when the list is empty, and only after every
    // element has initialised.
    if (!IsEmpty() && m_connectors.IsEmpty())
        UpdateState(true);
    return true;
}

bool MLineStrip::InitSafe()
{
    if (!InitEach(*this, [](MLine* e) { return e->InitSafe(true); }))
        return false;
    if (!IsEmpty() && m_connectors.IsEmpty())
        UpdateState(true);
    return true;
}

void MLineStrip::DefineTriangle(const double* a, const double* b, const double* c)
{
    // The old points are deleted before a, b and c are read, so these must not point into this
    // strip's own points.
    ClearAll();
    for (const double* xy : {a, b, c})
        m_connectors.AddTail(new Point2D(xy[0], xy[1]));
    m_eClosed = eTriTrue;
}

MLine* MLineStrip::PointRetLine(POSITION& pointPos, double x, double y, POSITION& elemPos, MLine::EType eType)
{
    if (IsClosed())
        return nullptr;
    if (!pointPos)
        return AddPointRetLine(x, y, eType, false);
    MLine* e = nullptr;
    // No element ends at the first connector, so elemPos waits there. Refilling three points
    // yields null, then the first element, then the second. The test has to come before pointPos
    // moves on.
    if (pointPos != m_connectors.GetHeadPosition() && elemPos)
        e = GetNext(elemPos);
    m_connectors.GetNext(pointPos)->Set(x, y);
    return e;
}

// --- Walks ---

MLine* MLineStrip::WalkEx(POSITION& pos, bool bForward, bool bSkipZero, bool bLinked) const
{
    auto step = [this, bForward, bLinked](POSITION& p) {
        if (bForward)
            return bLinked ? GetNextLinked(p) : GetNext(p);
        return bLinked ? GetPrevLinked(p) : GetPrev(p);
    };
    if (!bSkipZero)
        return step(pos);
    if (!pos)
        return nullptr;
    const POSITION start = pos;
    // The element at pos is returned whatever its length; only those after it are skipped. In a
    // linked loop of lengths 5, 0, 0 the walk from the first comes back to it, and pos becomes
    // null to end the walk.
    MLine* e = step(pos);
    // A linked walk round a loop of zero-length elements comes back to where it started.
    while (pos && pos != start && GetAt(pos)->GetLength() <= kZeroLength)
        step(pos);
    if (pos == start)
        pos = nullptr;
    return e;
}

MLine* MLineStrip::GetNextEx(POSITION& pos, bool bSkipZero, bool bLinked) const
{
    return WalkEx(pos, true, bSkipZero, bLinked);
}

MLine* MLineStrip::GetPrevEx(POSITION& pos, bool bSkipZero, bool bLinked) const
{
    return WalkEx(pos, false, bSkipZero, bLinked);
}

POSITION MLineStrip::GetHeadPosn(bool bSkipZero) const
{
    POSITION pos = GetHeadPosition();
    if (bSkipZero) {
        while (pos && GetAt(pos)->GetLength() <= kZeroLength)
            GetNext(pos);
    }
    return pos;
}

// --- Lines of a point strip ---

MLine* MLineStrip::CreateLines() { return CreateElements(); }

void MLineStrip::CreateLines2()
{
    if (!IsPointStrip(false))
        return;
    // Each point is joined to its successor, so n points give n - 1 lines, plus one back to the
    // first when explicitly closed. Two closed points give two lines, there and back; a single
    // point gives none.
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        Point2D* p = m_connectors.GetNext(pos);
        if (pos)
            AddTail(new MLine(p, m_connectors.GetAt(pos)));
    }
    if (m_eClosed == eTriTrue && m_connectors.GetCount() > 1)
        AddTail(new MLine(m_connectors.GetTail(), m_connectors.GetHead()));
}

// --- Clearing ---

void MLineStrip::RemoveAll()
{
    Base::RemoveAll();
    // The cached orientation described the geometry just dropped.
    m_eOrientation = eTriUndef;
}

// --- Strip operations ---

bool MLineStrip::DeleteConnector(Point2D* pt)
{
    const bool bDeleted = Base::DeleteConnector(pt);
    if (bDeleted)
        SetModifiedNow();
    return bDeleted;
}

void MLineStrip::Reverse(bool bReverseElements)
{
    // An orientation that still held goes on holding for the reversed chain.
    const bool bHeld = m_eOrientation != eTriUndef && m_nOrientationKey == GeometryKey();
    Base::Reverse(bReverseElements);
    // Reversing swaps clockwise and counter-clockwise, so the cached answer is flipped rather than
    // measured again.
    if (m_eOrientation != eTriUndef)
        m_eOrientation = m_eOrientation == eTriTrue ? eTriFalse : eTriTrue;
    // The key digests points in order, so the reversed chain needs a new one. It is renewed only
    // if the old one matched; otherwise a stale orientation would pass as current.
    if (bHeld)
        m_nOrientationKey = GeometryKey();
    SetModifiedNow();
}

}  // namespace ZQ
