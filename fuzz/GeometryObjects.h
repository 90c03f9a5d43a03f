#pragma once
// What the harnesses of the 2D library's archive forms share, for either generation (the generation switch names
// the library's namespace): storing objects into archive bytes and freeing what a load made, each object once.
#include "generation/Generation.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "geometry2d/primitives/MLine.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/collections/CObList.h"

namespace fuzz {

// The bytes that write leaves in a memory archive.
template <class F>
std::string StoreWith(F write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    const auto length = static_cast<size_t>(file.GetLength());
    BYTE* pData = file.Detach();
    std::string bytes(reinterpret_cast<const char*>(pData), length);
    std::free(pData);
    return bytes;
}

inline std::string StoreObjects(const std::vector<CObject*>& objects)
{
    return StoreWith([&](CArchive& ar) {
        for (CObject* pObject : objects)
            ar << pObject;
    });
}

inline void CollectObjects(CObject* pObject, std::set<CObject*>& all, std::set<CObject*>& owned)
{
    if (!pObject || !all.insert(pObject).second)
        return;
    if (auto* pList = dynamic_cast<CObList*>(pObject)) {
        for (POSITION pos = pList->GetHeadPosition(); pos;)
            CollectObjects(pList->GetNext(pos), all, owned);
    } else if (auto* pLine = dynamic_cast<ZQ::MLine*>(pObject)) {
        if (pLine->m_bOwnsEnds) {
            owned.insert(pLine->P);
            owned.insert(pLine->Q);
        }
        CollectObjects(pLine->P, all, owned);
        CollectObjects(pLine->Q, all, owned);
    }
}

// Every object reached once: the ends a segment owns go with it, everything else is freed here.
inline void FreeObjects(const std::vector<CObject*>& objects)
{
    std::set<CObject*> all;
    std::set<CObject*> owned;
    for (CObject* pObject : objects)
        CollectObjects(pObject, all, owned);
    for (CObject* pObject : all) {
        if (!owned.count(pObject))
            delete pObject;
    }
}

}  // namespace fuzz
