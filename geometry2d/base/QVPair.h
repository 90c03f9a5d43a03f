#pragma once
#include "generation/Generation.h"

#include "platform/afx/CObject.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

// Two elements and a value between them, e.g. two near points and their distance. A pair never owns its
// elements.
template <class T>
class QVPair : public CObject {
public:
    QVPair() = default;
    QVPair(T* pFirst, T* pSecond) : m_pFirst(pFirst), m_pSecond(pSecond) {}

    T* m_pFirst = nullptr;
    T* m_pSecond = nullptr;
    // Until the owner of the pair list writes it: undefined, larger than any real distance.
    double m_dValue = zUndefined;
};

}  // namespace ZQ
