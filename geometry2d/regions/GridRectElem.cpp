/*
 * Keeps the elements of one cell in a list made with the first element, and searches that list for
 * close pairs of points. Without a list the queries answer as for an empty cell. Both searches
 * compare a point only with those after it, so no pair is tested twice in one pass;
 * CompileNearPoints starts at the head on each call, while FindNextDuplicate carries its place in
 * a RangePos from call to call.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/GridRectElem.h"

#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

namespace {

Point2D* AsPoint(Elemt* elem) { return dynamic_cast<Point2D*>(elem); }

}  // namespace

void GridRectElem::Add(unsigned char category, Elemt* elem)
{
    if (category != kCategory || !elem)
        return;
    // A cell holds a point or two: the list's usual block of ten nodes would be mostly unused.
    if (!m_pList)
        m_pList = std::make_unique<QVPtrListBase2<Elemt>>(kCellBlockSize);
    m_pList->AddTail(elem);
}

void GridRectElem::Remove(unsigned char category, Elemt* elem)
{
    if (category == kCategory)
        Remove(elem);
}

void GridRectElem::Remove(Elemt* elem)
{
    if (m_pList)
        m_pList->Remove(elem);
}

void GridRectElem::RemoveAt(unsigned char, POSITION pos)
{
    // Tested before the list, so a null position throws even in a cell without one; GetAt and
    // GetNext look at the list first and return null there.
    if (!pos)
        AfxThrowInvalidArgException();
    if (m_pList)
        m_pList->RemoveAt(pos);
}

void GridRectElem::RemoveAll(unsigned char category)
{
    if (category == kCategory)
        m_pList.reset();
}

void GridRectElem::RemoveAllElems(unsigned char category)
{
    if (category == kCategory && m_pList)
        m_pList->RemoveAll();
}

int GridRectElem::GetCount(unsigned char category) const
{
    return category == kCategory && m_pList ? static_cast<int>(m_pList->GetCount()) : 0;
}

Elemt* GridRectElem::GetAt(unsigned char, POSITION pos) const
{
    if (!m_pList)
        return nullptr;
    if (!pos)
        AfxThrowInvalidArgException();
    return m_pList->GetAt(pos);
}

Elemt* GridRectElem::GetNext(unsigned char, POSITION& pos) const
{
    if (!m_pList)
        return nullptr;
    if (!pos)
        AfxThrowInvalidArgException();
    return m_pList->GetNext(pos);
}

void GridRectElem::ListElements(QVPtrListBase2<Elemt>& list) const
{
    if (!m_pList)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;) {
        Elemt* elem = m_pList->GetNext(pos);
        if (!list.Find(elem))
            list.AddTail(elem);
    }
}

bool GridRectElem::CompileNearPoints(double tol, BiNearSet<Point2D>& set) const
{
    if (!m_pList)
        return false;
    for (POSITION posP = m_pList->GetHeadPosition(); posP;) {
        Point2D* p = AsPoint(m_pList->GetNext(posP));
        if (!p)
            continue;
        // posP has already moved past p, so for points A, B, C the pairs come as AB, AC, BC.
        for (POSITION posQ = posP; posQ;) {
            Point2D* q = AsPoint(m_pList->GetNext(posQ));
            if (!q)
                continue;
            const double d = p->Dist(q);
            // The limit itself counts here, so with tol 0 coincident points still form a pair; the
            // strict test in FindNextDuplicate finds none for tol 0.
            if (d <= tol) {
                set.AddPair(p, q, d);
                return true;
            }
        }
    }
    return false;
}

bool GridRectElem::FindNextDuplicate(unsigned char category, double tol, RangePos& pos) const
{
    if (category != kCategory || !m_pList)
        return false;
    POSITION posP = pos.IsEmpty() ? m_pList->GetHeadPosition() : pos.m_posFirst;
    // Resuming: the second points after the recorded one, then the pairs of the following first points.
    POSITION posQStart = pos.IsEmpty() ? nullptr : pos.m_posLast;
    while (posP) {
        const POSITION posFirst = posP;
        const Point2D* p = AsPoint(m_pList->GetNext(posP));
        // Resuming after the pair (A, B) in a list A, B, C: p is A again, posQ starts at B and is
        // stepped past it, so A-C is tested next, then B-C. Both recorded positions must still be
        // in the list.
        POSITION posQ = posQStart ? posQStart : posP;
        if (posQStart)
            m_pList->GetNext(posQ);
        // Used for the first point only; the following ones start at their own successor.
        posQStart = nullptr;
        while (p && posQ) {
            const POSITION posSecond = posQ;
            const Point2D* q = AsPoint(m_pList->GetNext(posQ));
            if (q && p->Dist(q) < tol) {
                pos.Set(posFirst, posSecond);
                return true;
            }
        }
    }
    return false;
}

}  // namespace ZQ
