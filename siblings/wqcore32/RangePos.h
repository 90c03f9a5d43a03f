#pragma once
// A stretch of a list: its first and last node. Null positions mean no stretch.
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"

namespace ZQ {

class AFX_EXT_CLASS RangePos {
public:
    RangePos() = default;
    RangePos(POSITION posFirst, POSITION posLast) : m_posFirst(posFirst), m_posLast(posLast) {}

    void Reset() { m_posFirst = m_posLast = nullptr; }
    void Copy(const RangePos& other) { *this = other; }
    void Set(POSITION posFirst, POSITION posLast)
    {
        m_posFirst = posFirst;
        m_posLast = posLast;
    }
    bool IsEmpty() const { return m_posFirst == nullptr; }

    POSITION m_posFirst = nullptr;
    POSITION m_posLast = nullptr;
};

}  // namespace ZQ
