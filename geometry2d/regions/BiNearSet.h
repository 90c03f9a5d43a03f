#pragma once
// A list of near pairs of elements, each with the distance between them. The set owns its pairs, never the
// elements they name. It sits with the grids, which fill it cell by cell; the networks weld through it.
#include "generation/Generation.h"

#include "geometry2d/base/QVPair.h"
#include "geometry2d/base/QVPtrList.h"

namespace ZQ {

template <class T>
class BiNearSet : public QVPtrList<QVPair<T>> {
public:
    BiNearSet() = default;
    BiNearSet(const BiNearSet&) = delete;
    BiNearSet& operator=(const BiNearSet&) = delete;
    ~BiNearSet() override { this->DeleteAll(); }

    // Appends the pair with its distance; null (nothing added) when either element is null.
    POSITION AddPair(T* pFirst, T* pSecond, double dDist)
    {
        if (!pFirst || !pSecond)
            return nullptr;
        auto pPair = std::make_unique<QVPair<T>>(pFirst, pSecond);
        pPair->m_dValue = dDist;
        const POSITION pos = this->AddTail(pPair.get());
        pPair.release();
        return pos;
    }
};

}  // namespace ZQ
