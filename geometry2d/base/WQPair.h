#pragma once
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"
#include "platform/afx/CObject.h"

namespace ZQ {

// Two values that bound something together, with eight flags for whoever fills them; WQPair<POSITION> bounds
// a stretch of a list or a strip by its first and last node.
template <class T>
class WQPair : public CObject {
public:
    static constexpr int kFlagCount = 8;

    WQPair() = default;

    void Reset() { *this = WQPair(); }

    T first{};
    T second{};
    bool m_abFlags[kFlagCount]{};
};

extern template class WQPair<POSITION>;

}  // namespace ZQ
