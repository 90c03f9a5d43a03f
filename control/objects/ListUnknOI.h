#pragma once
// An ordered list of interfaces for hosts (IListUnkn_WQ), walked through its IIterator and compared and copied
// through IObject_WQ. The object generator makes it for the type code eObjTypeListUnkn.
//
// The list holds one reference on every item it lists (null items are kept as null and hold nothing) and gives
// them back when an item is replaced or removed and when the list goes; GetAt hands out one reference with
// each answer. The three parts share one count and one identity: IUnknown is always the IListUnkn_WQ part.
// A position is a node of the list as an integer (0 for none); a position that is not a node of this list
// answers DISP_E_BADINDEX. IID_ObjectPtr gives the list object itself, without a reference.
#include "generation/Generation.h"

#include <utility>

#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/ComWrapper.h"
#include "platform/afx/CObject.h"
#include "platform/afx/collections/CPtrList.h"
#include "platform/com/ComPart.h"

namespace ZQ {

class ListUnknOI : public CObject {
    DECLARE_DYNAMIC(ListUnknOI)
public:
    static constexpr INT_PTR kBlockSize = 10;

    ListUnknOI() = default;
    ListUnknOI(const ListUnknOI&) = delete;
    ListUnknOI& operator=(const ListUnknOI&) = delete;

    // DISP_E_PARAMNOTOPTIONAL for a null output. IListUnkn_WQ and IUnknown, IIterator and IObject_WQ: the part
    // with a reference; ITypeBasic_WQ: a new type object for eObjTypeListUnkn (its own count); IID_ObjectPtr:
    // the list object, no reference; anything else E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);
    ULONG AddRef() { return ++m_nRefCount; }
    // The last Release frees the list and gives back its items' references.
    ULONG Release();

    int GetCount() const { return static_cast<int>(m_list.GetCount()); }
    // The item at the list position (an index from the head), for the system's own code; no reference added.
    IUnknown* GetItem(int index) const;

private:
    ~ListUnknOI() override;

    // The node the host's position names, or null when it is not one of this list's.
    POSITION Find(INT_PTR position) const;
    static INT_PTR ToInt(POSITION pos) { return reinterpret_cast<INT_PTR>(pos); }
    // Takes a reference for the list on an item it is about to hold.
    static IUnknown* Hold(IUnknown* pItem);
    static void Drop(void* pItem);
    // The frame of an operation on the node the host's position names: position 0 answers
    // DISP_E_PARAMNOTOPTIONAL, a position that is no node of this list DISP_E_BADINDEX; then, unless the output
    // the operation fills is null (S_OK, nothing done), body(node) runs.
    template <class Body>
    HRESULT AtNode(INT_PTR position, const void* pOutput, Body&& body)
    {
        POSITION pos = nullptr;
        return WrapperCall()
            .Check(position != 0, DISP_E_PARAMNOTOPTIONAL)
            .Check(position == 0 || (pos = Find(position)) != nullptr, DISP_E_BADINDEX)
            .Wanted(pOutput)
            .Run([&] { body(pos); });
    }
    // The same for an operation that fills no output.
    template <class Body>
    HRESULT AtNode(INT_PTR position, Body&& body)
    {
        return AtNode(position, &position, std::forward<Body>(body));  // any non-null address: nothing to leave out
    }
    // Inserts before or after the node (at the head or the tail for position 0), taking a reference on the item;
    // the new node into positionItem when given.
    HRESULT Insert(INT_PTR position, IUnknown* item, bool bAfter, INT_PTR* positionItem);

    struct XIterator : platform::ComPart<ListUnknOI, IIterator> {
        using ComPart::ComPart;
        HRESULT GetCount(int* count) override;
        HRESULT GetHeadPosition(INT_PTR* head) override;
        HRESULT GetNext(INT_PTR* position) override;
        HRESULT GetTailPosition(INT_PTR* tail) override;
        HRESULT GetPrev(INT_PTR* position) override;
        HRESULT Step(INT_PTR* position, bool bForward);
    };
    struct XListUnkn_WQ : platform::ComPart<ListUnknOI, IListUnkn_WQ> {
        using ComPart::ComPart;
        HRESULT GetIterator(IIterator** iterator) override;
        // The item with one reference of the caller's own (null for a null item).
        HRESULT GetAt(INT_PTR Position, void** object) override;
        HRESULT AddHead(IUnknown* item) override;
        HRESULT AddTail(IUnknown* item) override;
        HRESULT SetAt(INT_PTR Position, IUnknown* item) override;
        HRESULT RemoveAt(INT_PTR Position) override;
        HRESULT RemoveAll() override;
        // Position 0: at the head (InsertBefore) or at the tail (InsertAfter).
        HRESULT InsertBefore(INT_PTR Position, IUnknown* item, INT_PTR* positionItem) override;
        HRESULT InsertAfter(INT_PTR Position, IUnknown* item, INT_PTR* positionItem) override;
    };
    struct XObject_WQ : platform::ComPart<ListUnknOI, IObject_WQ> {
        using ComPart::ComPart;
        HRESULT IsEqual(IObject_WQ* other, VARIANT_BOOL* equal) override;
        HRESULT GetHash(INT_PTR* hash) override;
        // Appends the other list's items, head to tail, as they were before the call (so a list copied into
        // itself holds each of its items twice). Another object than a list: DISP_E_PARAMNOTOPTIONAL.
        HRESULT Copy(IObject_WQ* other) override;
        HRESULT Replicate(IObject_WQ** copy) override;
        HRESULT Convert(int type, IObject_WQ** result) override;
        HRESULT execute(LPSTR operation, IDictionary_WQ* context, VARIANT_BOOL* success) override;
    };

    CPtrList m_list{kBlockSize};
    XIterator m_xIterator{this};
    XListUnkn_WQ m_xListUnkn_WQ{this};
    XObject_WQ m_xObject_WQ{this};
    ULONG m_nRefCount = 0;
};

}  // namespace ZQ
