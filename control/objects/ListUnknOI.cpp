/*
 * Implements a COM list of interface pointers over a CPtrList of raw pointers, in which each
 * non-null entry stands for one reference that this code takes and gives back by hand. Callers
 * name nodes by integer positions made from the list's POSITION values; Step and Insert compare
 * such a value with the nodes present before using it. AddHead, AddTail, InsertBefore, InsertAfter
 * and Copy all go through Insert, while replacing and removing first change the list and only then
 * release the old item.
 */
#include "generation/Generation.h"

#include "control/objects/ListUnknOI.h"

#include <vector>

#include "control/objects/ObjectCodes.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/TypeBasicOI.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ListUnknOI, CObject)

namespace {

// Gives back the references of items taken out of a list. The items leave the list before any is released,
// so an item whose last release reaches back into the list finds it consistent.
void ReleaseAll(std::vector<void*>& items)
{
    // Null entries are legal, since Insert and SetAt store a null item as it is, so they are
    // skipped here.
    for (void* pItem : items)
        if (pItem)
            static_cast<IUnknown*>(pItem)->Release();
}

}  // namespace

ListUnknOI::~ListUnknOI()
{
    // CPtrList frees its nodes without releasing what they point to, so the pointers have to be
    // collected before RemoveAll.
    std::vector<void*> items;
    for (POSITION pos = m_list.GetHeadPosition(); pos;)
        items.push_back(m_list.GetNext(pos));
    m_list.RemoveAll();
    ReleaseAll(items);
}

ULONG ListUnknOI::Release()
{
    // A count of 2 drops to 1 and is returned; a count of 1 or 0 ends the object. No member may be
    // touched after the delete, hence the literal 0.
    if (m_nRefCount > 1)
        return --m_nRefCount;
    m_nRefCount = 0;
    delete this;
    return 0;
}

HRESULT ListUnknOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    *ppvObject = nullptr;
    // This answer is the C++ object itself, given without a reference, so the caller must not
    // release it. The cast fixes the pointer as a CObject, which is the type it has to be read
    // back as.
    if (riid == IID_ObjectPtr) {
        *ppvObject = static_cast<CObject*>(this);
        return S_OK;
    }
    // The type description is a separate object made for each request. The reference taken by its
    // QueryInterface is what keeps it alive once spType goes out of scope.
    if (riid == IID_ITypeBasic_WQ) {
        CComPtr<TypeBasicOI> spType(new TypeBasicOI(eObjTypeListUnkn));
        return spType->QueryInterface(riid, ppvObject);
    }
    return platform::ComQueryInterface(riid, ppvObject,
                                       {{IID_IListUnkn_WQ, &m_xListUnkn_WQ},
                                        {IID_IIterator, &m_xIterator},
                                        {IID_IObject_WQ, &m_xObject_WQ}});
}

// The answer is borrowed, with no reference added. Null means either an index outside the list or
// a null entry, and the two cannot be told apart here.
IUnknown* ListUnknOI::GetItem(int index) const
{
    const POSITION pos = m_list.FindIndex(index);
    return pos ? static_cast<IUnknown*>(m_list.GetAt(pos)) : nullptr;
}

POSITION ListUnknOI::Find(INT_PTR position) const
{
    // The caller's value is only compared, never followed as a pointer, so a number that matches
    // no node gives null instead of a bad read. The price is a walk through the list for each
    // lookup.
    for (POSITION pos = m_list.GetHeadPosition(); pos; m_list.GetNext(pos))
        if (ToInt(pos) == position)
            return pos;
    return nullptr;
}

IUnknown* ListUnknOI::Hold(IUnknown* pItem)
{
    if (pItem)
        pItem->AddRef();
    return pItem;
}

void ListUnknOI::Drop(void* pItem)
{
    if (pItem)
        static_cast<IUnknown*>(pItem)->Release();
}

// IIterator

HRESULT ListUnknOI::XIterator::GetCount(int* count)
{
    return WrapperCall().Need(count).Run([&] { *count = GetOwner()->GetCount(); });
}

HRESULT ListUnknOI::XIterator::GetHeadPosition(INT_PTR* head)
{
    return WrapperCall().Need(head).Run([&] { *head = ToInt(GetOwner()->m_list.GetHeadPosition()); });
}

HRESULT ListUnknOI::XIterator::GetTailPosition(INT_PTR* tail)
{
    return WrapperCall().Need(tail).Run([&] { *tail = ToInt(GetOwner()->m_list.GetTailPosition()); });
}

HRESULT ListUnknOI::XIterator::Step(INT_PTR* position, bool bForward)
{
    ListUnknOI* pList = GetOwner();
    POSITION pos = nullptr;
    // The arguments of both checks are evaluated even when the output pointer is null, so each
    // tests position before reading it. The second check also performs the lookup, leaving in pos
    // the node that the step starts from.
    return WrapperCall()
        .Need(position)
        .Check(!position || *position != 0, DISP_E_PARAMNOTOPTIONAL)
        .Check(!position || *position == 0 || (pos = pList->Find(*position)) != nullptr, DISP_E_BADINDEX)
        .Run([&] {
            // GetNext and GetPrev move pos by reference and their returned item is ignored.
            // Stepping off either end still succeeds and leaves pos null: in a list of two, the
            // second step forward from the head does so.
            if (bForward)
                pList->m_list.GetNext(pos);
            else
                pList->m_list.GetPrev(pos);
            *position = ToInt(pos);
        });
}

HRESULT ListUnknOI::XIterator::GetNext(INT_PTR* position) { return Step(position, true); }

HRESULT ListUnknOI::XIterator::GetPrev(INT_PTR* position) { return Step(position, false); }

// IListUnkn_WQ

HRESULT ListUnknOI::XListUnkn_WQ::GetIterator(IIterator** iterator)
{
    return WrapperCall().Need(iterator).Run(
        [&] { return GetOwner()->QueryInterface(IID_IIterator, reinterpret_cast<void**>(iterator)); });
}

HRESULT ListUnknOI::XListUnkn_WQ::GetAt(INT_PTR Position, void** object)
{
    // The caller gets a reference of its own, so the item outlives a later removal from the list.
    return GetOwner()->AtNode(Position, object, [&](POSITION pos) {
        *object = Hold(static_cast<IUnknown*>(GetOwner()->m_list.GetAt(pos)));
    });
}

// Position 0 means no anchor node, so the bAfter flag alone picks the end: false for the head,
// true for the tail.
HRESULT ListUnknOI::XListUnkn_WQ::AddHead(IUnknown* item) { return GetOwner()->Insert(0, item, false, nullptr); }

HRESULT ListUnknOI::XListUnkn_WQ::AddTail(IUnknown* item) { return GetOwner()->Insert(0, item, true, nullptr); }

HRESULT ListUnknOI::XListUnkn_WQ::SetAt(INT_PTR Position, IUnknown* item)
{
    return GetOwner()->AtNode(Position, [&](POSITION pos) {
        CPtrList& list = GetOwner()->m_list;
        void* pOld = list.GetAt(pos);
        // The new item is held before the old one is dropped. Setting an item over itself thus
        // takes its count from 1 to 2 and back, where the reverse order would destroy it in
        // between.
        list.SetAt(pos, Hold(item));
        Drop(pOld);
    });
}

HRESULT ListUnknOI::XListUnkn_WQ::RemoveAt(INT_PTR Position)
{
    return GetOwner()->AtNode(Position, [&](POSITION pos) {
        CPtrList& list = GetOwner()->m_list;
        // The pointer is read first because RemoveAt frees the node, and it is released last so
        // that a release reaching back into the list no longer meets it.
        void* pOld = list.GetAt(pos);
        list.RemoveAt(pos);
        Drop(pOld);
    });
}

HRESULT ListUnknOI::XListUnkn_WQ::RemoveAll()
{
    return WrapperCall().Run([&] {
        ListUnknOI* pList = GetOwner();
        std::vector<void*> items;
        // Reserving up front puts the allocation ahead of any change to the list.
        items.reserve(static_cast<std::size_t>(pList->m_list.GetCount()));
        for (POSITION pos = pList->m_list.GetHeadPosition(); pos;)
            items.push_back(pList->m_list.GetNext(pos));
        pList->m_list.RemoveAll();
        ReleaseAll(items);
    });
}

// Given A, B, inserting X after A makes A, X, B. With position 0 there is no anchor: after makes
// A, B, X and before makes X, A, B. A non-zero position that matches no node is refused with the
// list unchanged.
HRESULT ListUnknOI::Insert(INT_PTR position, IUnknown* item, bool bAfter, INT_PTR* positionItem)
{
    POSITION pos = nullptr;
    return WrapperCall()
        .Check(position == 0 || (pos = Find(position)) != nullptr, DISP_E_BADINDEX)
        .Run([&] {
            CComPtr<IUnknown> spItem(item);  // given back should the list fail to grow
            POSITION added = nullptr;
            if (!pos)
                added = bAfter ? m_list.AddTail(spItem.p) : m_list.AddHead(spItem.p);
            else
                added = bAfter ? m_list.InsertAfter(pos, spItem.p) : m_list.InsertBefore(pos, spItem.p);
            (void)spItem.Detach();  // now the list's
            // AddHead, AddTail and Copy pass null here because they have no use for the new node's
            // position.
            if (positionItem)
                *positionItem = ToInt(added);
        });
}

HRESULT ListUnknOI::XListUnkn_WQ::InsertBefore(INT_PTR Position, IUnknown* item, INT_PTR* positionItem)
{
    return GetOwner()->Insert(Position, item, false, positionItem);
}

HRESULT ListUnknOI::XListUnkn_WQ::InsertAfter(INT_PTR Position, IUnknown* item, INT_PTR* positionItem)
{
    return GetOwner()->Insert(Position, item, true, positionItem);
}

// IObject_WQ

HRESULT ListUnknOI::XObject_WQ::IsEqual(IObject_WQ* other, VARIANT_BOOL* equal)
{
    // Equality is identity of the interface part: two lists with the same items are unequal, and a
    // null other is unequal too.
    return WrapperCall().Wanted(equal).Run([&] { *equal = ToVariantBool(other == this); });
}

HRESULT ListUnknOI::XObject_WQ::GetHash(INT_PTR* hash)
{
    // The part's address agrees with IsEqual, as equal objects share it, but it says nothing about
    // the contents and holds only while the list lives.
    return WrapperCall().Wanted(hash).Run([&] { *hash = reinterpret_cast<INT_PTR>(this); });
}

HRESULT ListUnknOI::XObject_WQ::Copy(IObject_WQ* other)
{
    // Resolved ahead of the chain because both the type check and the copying step need it.
    CObject* pOther = other ? GetObjectIntern<CObject>(other) : nullptr;
    return WrapperCall()
        .Need(other)
        .Check(!other || (pOther && pOther->IsKindOf(RUNTIME_CLASS(ListUnknOI))), DISP_E_PARAMNOTOPTIONAL)
        .Run([&] {
            const CPtrList& source = static_cast<ListUnknOI*>(pOther)->m_list;
            // The source is read out completely before anything is inserted, since it may be this
            // same list: copying A, B onto itself ends as A, B, A, B, where inserting during the
            // walk would never reach the end.
            std::vector<void*> items;
            for (POSITION pos = source.GetHeadPosition(); pos;)
                items.push_back(source.GetNext(pos));
            // Items are appended to what the list already holds, each with a new reference. A
            // failure stops the loop and leaves the items added so far in place.
            for (void* pItem : items)
                if (const HRESULT hr = GetOwner()->Insert(0, static_cast<IUnknown*>(pItem), true, nullptr); FAILED(hr))
                    return hr;
            return S_OK;
        });
}

HRESULT ListUnknOI::XObject_WQ::Replicate(IObject_WQ**) { return kHrNotImplemented; }

HRESULT ListUnknOI::XObject_WQ::Convert(int, IObject_WQ**) { return kHrNotImplemented; }

HRESULT ListUnknOI::XObject_WQ::execute(LPSTR, IDictionary_WQ*, VARIANT_BOOL*) { return kHrNotImplemented; }

}  // namespace ZQ
