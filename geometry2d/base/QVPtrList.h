#pragma once
#include "generation/Generation.h"

#include <memory>
#include <new>

#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/QVPtrListBase.h"
#include "geometry2d/base/QVPtrListBase2.h"
#include "platform/com/ComPart.h"

namespace ZQ {

// The pointer list of this generation under the COM lists; the previous generation stood them on its object
// list.
#if ZQ_LEGACY
template <class T>
using QVPtrListGenerationBase = QVPtrListBase<T>;
#else
template <class T>
using QVPtrListGenerationBase = QVPtrListBase2<T>;
#endif

// A pointer list that COM clients can walk (IIterator) and read (IList), with an optional map from item to
// index for repeated index queries.
//
// The list is one COM object: both parts share its reference count and answer IUnknown with the same pointer.
// It does not start owned by a client: a list nobody was given an interface of is destroyed by its owner; once a
// client holds one, the last Release destroys the list, so a list handed out must live on the heap.
// Positions cross the interfaces as pointer-sized integers holding the POSITION, 0 meaning none; a client passes
// only positions it obtained from the same list.
//
// The index map is a cache that the list never updates: after changing the list its owner calls
// UpdateIndexMap or ResetIndexMap.
template <class T>
class QVPtrList : public QVPtrListGenerationBase<T> {
    using Base = QVPtrListGenerationBase<T>;

public:
    QVPtrList() = default;
    explicit QVPtrList(INT_PTR nBlockSize) : Base(nBlockSize) {}
    ~QVPtrList() override = default;

    // DISP_E_PARAMNOTOPTIONAL for a null out pointer; IUnknown, IIterator and IList are answered; E_OUTOFMEMORY
    // when the parts that answer them cannot be made.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);
    ULONG AddRef() { return static_cast<ULONG>(++m_nRefCount); }
    // Destroys the list when the count comes back to 0.
    ULONG Release();

    // By the index map for a mapped item, by search otherwise; -1 when absent.
    int GetIndex(const T* x) const;
    // Maps every item to its index; an item held twice maps to its last index.
    void UpdateIndexMap();
    void ResetIndexMap() { m_pIndexMap.reset(); }
    // Whether there is a map, not whether it is still current.
    bool IsIndexMapOK() const { return m_pIndexMap != nullptr; }

private:
    static POSITION PositionOf(INT_PTR nPos) { return reinterpret_cast<POSITION>(nPos); }
    static INT_PTR NumberOf(POSITION pos) { return reinterpret_cast<INT_PTR>(pos); }
    // Buckets for a map of n items: a prime a fifth above n, so that lookups stay short however the item
    // addresses are spaced.
    static UINT HashTableSizeFor(INT_PTR n);

    struct XIterator : platform::ComPart<QVPtrList, IIterator> {
        using platform::ComPart<QVPtrList, IIterator>::ComPart;
        HRESULT GetCount(int* pnCount) override;
        HRESULT GetHeadPosition(INT_PTR* pnPos) override;
        HRESULT GetNext(INT_PTR* pnPos) override;
        HRESULT GetTailPosition(INT_PTR* pnPos) override;
        HRESULT GetPrev(INT_PTR* pnPos) override;

    private:
        // Moves *pnPos one node on with step; DISP_E_PARAMNOTOPTIONAL without a position.
        template <class Step>
        HRESULT Move(INT_PTR* pnPos, Step step);
    };

    struct XList : platform::ComPart<QVPtrList, IList> {
        using platform::ComPart<QVPtrList, IList>::ComPart;
        HRESULT GetIterator(IIterator** ppIterator) override;
        // The item is handed out as the list's object (GetAtVirt), with no reference added.
        HRESULT GetAt(INT_PTR nPos, void** ppItem) override;
    };

    struct Parts {
        explicit Parts(QVPtrList* pOwner) : xIterator(pOwner), xList(pOwner) {}
        XIterator xIterator;
        XList xList;
    };
    // Made with the first query: most lists are never handed out, and a region holds many (each strip two).
    std::unique_ptr<Parts> m_pParts;
    LONG m_nRefCount = 0;
    std::unique_ptr<CMapPtrToPtr> m_pIndexMap;
};

template <class T>
HRESULT QVPtrList<T>::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (!m_pParts)
        m_pParts.reset(new (std::nothrow) Parts(this));
    if (!m_pParts) {
        *ppvObject = nullptr;
        return E_OUTOFMEMORY;
    }
    return platform::ComQueryInterface(riid, ppvObject,
                                       {{IID_IIterator, &m_pParts->xIterator}, {IID_IList, &m_pParts->xList}});
}

template <class T>
ULONG QVPtrList<T>::Release()
{
    LONG nCount = --m_nRefCount;
    if (nCount == 0)
        delete this;
    return static_cast<ULONG>(nCount);
}

template <class T>
int QVPtrList<T>::GetIndex(const T* x) const
{
    if (m_pIndexMap) {
        if (auto* pEntry = m_pIndexMap->PLookup(const_cast<T*>(x)))
            return static_cast<int>(reinterpret_cast<INT_PTR>(pEntry->value));
    }
    return Base::GetIndex(x);
}

template <class T>
void QVPtrList<T>::UpdateIndexMap()
{
    if (m_pIndexMap)
        m_pIndexMap->RemoveAll();
    else
        m_pIndexMap = std::make_unique<CMapPtrToPtr>(Base::kBlockSize);
    m_pIndexMap->InitHashTable(HashTableSizeFor(this->GetCount()));
    INT_PTR i = 0;
    for (POSITION pos = this->GetHeadPosition(); pos; ++i)
        m_pIndexMap->SetAt(this->GetNext(pos), reinterpret_cast<void*>(i));
}

template <class T>
UINT QVPtrList<T>::HashTableSizeFor(INT_PTR n)
{
    auto isPrime = [](UINT k) {
        for (UINT d = 3; d * d <= k; d += 2)
            if (k % d == 0)
                return false;
        return true;
    };
    UINT size = static_cast<UINT>(n + n / 5) | 1;
    while (!isPrime(size))
        size += 2;
    return size;
}

template <class T>
HRESULT QVPtrList<T>::XIterator::GetCount(int* pnCount)
{
    if (!pnCount)
        return DISP_E_PARAMNOTOPTIONAL;
    *pnCount = static_cast<int>(this->GetOwner()->GetCount());
    return S_OK;
}

template <class T>
HRESULT QVPtrList<T>::XIterator::GetHeadPosition(INT_PTR* pnPos)
{
    if (!pnPos)
        return DISP_E_PARAMNOTOPTIONAL;
    *pnPos = NumberOf(this->GetOwner()->GetHeadPosition());
    return S_OK;
}

template <class T>
HRESULT QVPtrList<T>::XIterator::GetTailPosition(INT_PTR* pnPos)
{
    if (!pnPos)
        return DISP_E_PARAMNOTOPTIONAL;
    *pnPos = NumberOf(this->GetOwner()->GetTailPosition());
    return S_OK;
}

template <class T>
template <class Step>
HRESULT QVPtrList<T>::XIterator::Move(INT_PTR* pnPos, Step step)
{
    if (!pnPos || !*pnPos)
        return DISP_E_PARAMNOTOPTIONAL;
    POSITION pos = PositionOf(*pnPos);
    step(*this->GetOwner(), pos);
    *pnPos = NumberOf(pos);
    return S_OK;
}

template <class T>
HRESULT QVPtrList<T>::XIterator::GetNext(INT_PTR* pnPos)
{
    return Move(pnPos, [](QVPtrList& list, POSITION& pos) { list.GetNext(pos); });
}

template <class T>
HRESULT QVPtrList<T>::XIterator::GetPrev(INT_PTR* pnPos)
{
    return Move(pnPos, [](QVPtrList& list, POSITION& pos) { list.GetPrev(pos); });
}

template <class T>
HRESULT QVPtrList<T>::XList::GetIterator(IIterator** ppIterator)
{
    if (!ppIterator)
        return DISP_E_PARAMNOTOPTIONAL;
    if (FAILED(this->GetOwner()->QueryInterface(IID_IIterator, reinterpret_cast<void**>(ppIterator))))
        return E_UNEXPECTED;
    return S_OK;
}

template <class T>
HRESULT QVPtrList<T>::XList::GetAt(INT_PTR nPos, void** ppItem)
{
    if (!nPos || !ppItem)
        return DISP_E_PARAMNOTOPTIONAL;
    *ppItem = this->GetOwner()->GetAtVirt(PositionOf(nPos));
    return S_OK;
}

}  // namespace ZQ
