// The legacy strip's archive form. Outside input: a stream whose elements do not end on the strip's own points,
// that holds other objects, or that refers back to an object read before (which its owner already holds, so
// that two strips would free it), is refused, and everything its load made goes with the failure.
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/afx/AddressMap.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/collections/CObList.h"

namespace ZQ {

namespace {

// A list in the object list's archive form (a count, then the objects) whose every item is made by this read:
// the strip owns its points and elements, so none may be an object that was read before and has an owner.
void ReadOwnedList(CArchive& ar, CObList& list)
{
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        const DWORD nBefore = ar.GetMapCount();
        CObject* pObject = nullptr;
        ar >> pObject;
        if (pObject && ar.GetMapCount() == nBefore)
            AfxThrowArchiveException(CArchiveException::badIndex);
        list.AddTail(pObject);
    }
}

}  // namespace

void MLineStrip::Serialize(CArchive& ar)
{
    // Both lists are object lists: stored as they stand, loaded aside and checked before the strip takes them.
    if (ar.IsStoring()) {
        m_connectors.CObList::Serialize(ar);
        CObList::Serialize(ar);
        return;
    }

    // Until the strip holds them, whatever the load made is the archive's to free on a failure.
    CArchive::LoadGuard guard(ar);
    // Each list is checked right after it is read, while the objects it made are still in the cache.
    CObList points;
    ReadOwnedList(ar, points);
    AddressSet ends(static_cast<std::size_t>(points.GetCount()));
    for (POSITION pos = points.GetHeadPosition(); pos;) {
        const CObject* p = points.GetNext(pos);
        if (!p || !p->IsKindOf(RUNTIME_CLASS(Point2D)))
            AfxThrowArchiveException(CArchiveException::badClass);
        if (!ends.Insert(p))
            AfxThrowArchiveException(CArchiveException::badIndex);
    }
    CObList lines;
    ReadOwnedList(ar, lines);
    AddressSet seen(static_cast<std::size_t>(lines.GetCount()));
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        const CObject* x = lines.GetNext(pos);
        if (!x || !x->IsKindOf(RUNTIME_CLASS(MLine)))
            AfxThrowArchiveException(CArchiveException::badClass);
        const auto* e = static_cast<const MLine*>(x);
        if (!seen.Insert(e) || e->m_bOwnsEnds || !ends.Contains(e->GetP()) || !ends.Contains(e->GetQ()))
            AfxThrowArchiveException(CArchiveException::badIndex);
    }

    ClearAll();
    for (POSITION pos = points.GetHeadPosition(); pos;)
        m_connectors.AddTail(static_cast<Point2D*>(points.GetNext(pos)));
    for (POSITION pos = lines.GetHeadPosition(); pos;)
        AddTail(static_cast<MLine*>(lines.GetNext(pos)));
    m_eClosed = eTriUndef;
    m_eOrientation = eTriUndef;
}

}  // namespace ZQ
