#pragma once
#include "shared/Generation.h"

#include "platform/afx/CObject.h"

namespace ZQ {

// Two elements and a value between them, e.g. two near points and their distance. A pair never owns its
// elements.
template <class T>
class QVPair : public CObject {
public:
    // Larger than any real distance: the owner of the pair list has not set the value yet.
    static constexpr double kValueNotSet = 1e307;

    QVPair() = default;
    QVPair(T* pFirst, T* pSecond) : m_pFirst(pFirst), m_pSecond(pSecond) {}

    T* m_pFirst = nullptr;
    T* m_pSecond = nullptr;
    double m_dValue = kValueNotSet;
};

}  // namespace ZQ
