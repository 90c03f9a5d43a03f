#pragma once
// The hash map behind CMapPtrToPtr, CMapPtrToWord, CMapStringToPtr and CMapStringToOb.
//
// Entries live in blocks of m_nBlockSize (CPlex) and never move, so a reference from operator[] or PLookup
// stays valid until its entry is removed. A POSITION is an entry's address (or BEFORE_START_POSITION); the
// iteration walks the buckets in order and each bucket's chain, so it repeats itself while the map is unchanged.
#include <memory>
#include <new>
#include <type_traits>

#include "platform/afx/AfxDefs.h"
#include "platform/afx/CException.h"
#include "platform/afx/CObject.h"
#include "platform/afx/collections/CPlex.h"

// The hash of a key: the address (or the number) for pointer and integer keys, the characters for text (a null
// text throws CInvalidArgException*).
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key)
{
    if constexpr (std::is_pointer_v<ARG_KEY>)
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
    else
        return static_cast<UINT>(static_cast<UINT_PTR>(key) >> 4);
}

template <>
inline UINT HashKey<LPCSTR>(LPCSTR key)
{
    if (!key)
        AfxThrowInvalidArgException();
    UINT nHash = 0;
    while (*key)
        nHash = (nHash << 5) + nHash + static_cast<unsigned char>(*key++);
    return nHash;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    class CPair {
    public:
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

protected:
    class CAssoc : public CPair {
    public:
        explicit CAssoc(ARG_KEY key) : CPair(key) {}
        CAssoc* pNext = nullptr;
        UINT nHashValue = 0;
    };

public:
    // Buckets a map has when it is given no size.
    static constexpr UINT kDefaultHashTableSize = 17;

    // A block size below 1 throws CInvalidArgException*.
    explicit CMap(INT_PTR nBlockSize = CPlex::kDefaultBlockSize);
    ~CMap() override { RemoveAll(); }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Copies the value of key into rValue; FALSE (rValue untouched) when the key is absent.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    // The entry of key, or null.
    const CPair* PLookup(ARG_KEY key) const { return FindAssoc(key); }
    CPair* PLookup(ARG_KEY key) { return FindAssoc(key); }
    // The value of key, added value-initialised when the key is absent.
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    // FALSE when the key is absent.
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Null for an empty map.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    // Reads the entry at rNextPosition and moves it on (null after the last entry). A null position, or a start
    // position of a map that has become empty, throws CInvalidArgException*.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the number of buckets (at least 1, else CInvalidArgException*). Entries already in the map are
    // spread over the new buckets; an empty map allocates them now only when asked.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

protected:
    // The link that chains an unused entry's storage to the next one.
    struct CFreeAssoc {
        CFreeAssoc* pNext;
    };
    static_assert(sizeof(CFreeAssoc) <= sizeof(CAssoc) && alignof(CAssoc) <= alignof(CPlex));

    std::unique_ptr<CAssoc*[]> m_pHashTable;
    UINT m_nHashTableSize = kDefaultHashTableSize;
    INT_PTR m_nCount = 0;
    CFreeAssoc* m_pFreeList = nullptr;
    CPlex* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;

    CAssoc* NewAssoc(ARG_KEY key);
    // Gives an unlinked entry's storage back; freeing the last entry gives every block back.
    void FreeAssoc(CAssoc* pAssoc);
    CAssoc* FindAssoc(ARG_KEY key) const;

private:
    static std::unique_ptr<CAssoc*[]> NewHashTable(UINT nHashSize);
    UINT BucketOf(UINT nHashValue) const { return nHashValue % m_nHashTableSize; }
    CAssoc* FirstAssocFrom(UINT nBucket) const;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CMap(INT_PTR nBlockSize) : m_nBlockSize(nBlockSize)
{
    if (nBlockSize < 1)
        AfxThrowInvalidArgException();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
std::unique_ptr<typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*[]>
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NewHashTable(UINT nHashSize)
{
    std::unique_ptr<CAssoc*[]> pTable(new (std::nothrow) CAssoc*[nHashSize]());
    if (!pTable)
        AfxThrowMemoryException();
    return pTable;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    if (nHashSize == 0)
        AfxThrowInvalidArgException();
    std::unique_ptr<CAssoc*[]> pOldTable = std::move(m_pHashTable);
    const UINT nOldSize = m_nHashTableSize;
    if (bAllocNow || m_nCount > 0) {
        try {
            m_pHashTable = NewHashTable(nHashSize);
        } catch (...) {
            m_pHashTable = std::move(pOldTable);
            throw;
        }
    }
    m_nHashTableSize = nHashSize;
    if (m_nCount == 0)
        return;
    for (UINT nBucket = 0; nBucket < nOldSize; ++nBucket) {
        for (CAssoc* pAssoc = pOldTable[nBucket]; pAssoc;) {
            CAssoc* pNext = pAssoc->pNext;
            CAssoc*& rHead = m_pHashTable[BucketOf(pAssoc->nHashValue)];
            pAssoc->pNext = rHead;
            rHead = pAssoc;
            pAssoc = pNext;
        }
    }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if constexpr (!std::is_trivially_destructible_v<CAssoc>) {
        if (m_pHashTable) {
            for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket)
                for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc;) {
                    CAssoc* pNext = pAssoc->pNext;
                    std::destroy_at(pAssoc);
                    pAssoc = pNext;
                }
        }
    }
    m_pHashTable.reset();
    m_nCount = 0;
    m_pFreeList = nullptr;
    if (m_pBlocks)
        m_pBlocks->FreeDataChain();
    m_pBlocks = nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NewAssoc(ARG_KEY key)
{
    if (!m_pFreeList) {
        CPlex* pNewBlock = CPlex::Create(m_pBlocks, static_cast<UINT_PTR>(m_nBlockSize), sizeof(CAssoc));
        // Chained backwards so the block's entries are handed out in address order.
        CAssoc* pSlot = static_cast<CAssoc*>(pNewBlock->data()) + m_nBlockSize;
        while (pSlot != pNewBlock->data()) {
            --pSlot;
            m_pFreeList = ::new (static_cast<void*>(pSlot)) CFreeAssoc{m_pFreeList};
        }
    }
    CFreeAssoc* pFree = m_pFreeList;
    m_pFreeList = pFree->pNext;
    CAssoc* pAssoc;
    try {
        pAssoc = ::new (static_cast<void*>(pFree)) CAssoc(key);
    } catch (...) {
        m_pFreeList = ::new (static_cast<void*>(pFree)) CFreeAssoc{m_pFreeList};
        throw;
    }
    ++m_nCount;
    return pAssoc;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FreeAssoc(CAssoc* pAssoc)
{
    std::destroy_at(pAssoc);
    m_pFreeList = ::new (static_cast<void*>(pAssoc)) CFreeAssoc{m_pFreeList};
    if (--m_nCount == 0)
        RemoveAll();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FindAssoc(
    ARG_KEY key) const
{
    if (!m_pHashTable)
        return nullptr;
    const UINT nHashValue = HashKey<ARG_KEY>(key);
    for (CAssoc* pAssoc = m_pHashTable[BucketOf(nHashValue)]; pAssoc; pAssoc = pAssoc->pNext)
        if (pAssoc->nHashValue == nHashValue && pAssoc->key == key)
            return pAssoc;
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    const CAssoc* pAssoc = FindAssoc(key);
    if (!pAssoc)
        return FALSE;
    rValue = pAssoc->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    if (CAssoc* pAssoc = FindAssoc(key))
        return pAssoc->value;
    if (!m_pHashTable)
        InitHashTable(m_nHashTableSize);
    CAssoc* pAssoc = NewAssoc(key);
    pAssoc->nHashValue = HashKey<ARG_KEY>(key);
    CAssoc*& rHead = m_pHashTable[BucketOf(pAssoc->nHashValue)];
    pAssoc->pNext = rHead;
    rHead = pAssoc;
    return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (!m_pHashTable)
        return FALSE;
    const UINT nHashValue = HashKey<ARG_KEY>(key);
    for (CAssoc** ppAssoc = &m_pHashTable[BucketOf(nHashValue)]; *ppAssoc; ppAssoc = &(*ppAssoc)->pNext) {
        CAssoc* pAssoc = *ppAssoc;
        if (pAssoc->nHashValue == nHashValue && pAssoc->key == key) {
            *ppAssoc = pAssoc->pNext;
            FreeAssoc(pAssoc);
            return TRUE;
        }
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstAssocFrom(
    UINT nBucket) const
{
    if (!m_pHashTable)
        return nullptr;
    for (; nBucket < m_nHashTableSize; ++nBucket)
        if (m_pHashTable[nBucket])
            return m_pHashTable[nBucket];
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    CAssoc* pAssoc = rNextPosition == BEFORE_START_POSITION ? FirstAssocFrom(0)
                                                             : reinterpret_cast<CAssoc*>(rNextPosition);
    if (!pAssoc)
        AfxThrowInvalidArgException();
    CAssoc* pNext = pAssoc->pNext;
    if (!pNext)
        pNext = FirstAssocFrom(BucketOf(pAssoc->nHashValue) + 1);
    rNextPosition = reinterpret_cast<POSITION>(pNext);
    rKey = pAssoc->key;
    rValue = pAssoc->value;
}
