#pragma once
// An object reference with a type code, for operations that accept several kinds of object.
#include "generation/Generation.h"

#include <vector>

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS OW {
public:
    // The kinds of the base library's object numbering that callers pass.
    enum EType {
        eTypeNone = 0,
        eTypeCircle = 13,
        eTypeBox = 18,
        eTypePolygon = 19,
    };

    OW() = default;
    OW(void* pObject, int nType) : m_pObject(pObject), m_nType(nType) {}

    void* GetObject() const { return m_pObject; }
    int GetType() const { return m_nType; }
    bool IsNull() const { return m_pObject == nullptr; }

    void* m_pObject = nullptr;
    int m_nType = eTypeNone;
};

// A set of object references, copied by value with whatever holds it.
class AFX_EXT_CLASS OWS {
public:
    void Add(const OW& ow) { m_items.push_back(ow); }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    const OW& GetAt(int i) const { return m_items.at(static_cast<size_t>(i)); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<OW> m_items;
};

}  // namespace ZQ
