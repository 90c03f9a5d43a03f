#pragma once
// Serial classes for the archive tests, with a count of live objects so tests see every leak and double free.
#include <functional>
#include <string>

#include "platform/afx/CArchive.h"

namespace ZQ {
struct LiveCount {
    static int& Of()
    {
        static int n = 0;
        return n;
    }
    LiveCount() { ++Of(); }
    LiveCount(const LiveCount&) { ++Of(); }
    ~LiveCount() { --Of(); }
};

class Leaf : public CObject {
    DECLARE_SERIAL(Leaf)
public:
    WORD m_wData = 0;
    void Serialize(CArchive& ar) override;

private:
    LiveCount m_live;
};

// Refers to a leaf it does not own (leaves are shared).
class Holder : public CObject {
    DECLARE_SERIAL(Holder)
public:
    LONG m_nValue = 0;
    Leaf* m_pLeaf = nullptr;
    void Serialize(CArchive& ar) override;

private:
    LiveCount m_live;
};

// A member of a ring of objects that refer to the next one.
class Ring : public CObject {
    DECLARE_SERIAL(Ring)
public:
    Ring* m_pNext = nullptr;
    void Serialize(CArchive& ar) override;

private:
    LiveCount m_live;
};

// Versionable: reads the schema it was stored with.
class Versioned : public CObject {
    DECLARE_SERIAL(Versioned)
public:
    BYTE m_byPayload = 0;
    UINT m_nSchemaSeen = 0;
    UINT m_nSchemaSeenAgain = 0;
    void Serialize(CArchive& ar) override;
};
}  // namespace ZQ

// The bytes an archive stores, and loading from exactly these bytes (a buffer of their size, so reading past
// them is caught by the address sanitizer).
std::string StoreBytes(const std::function<void(CArchive&)>& store);
void LoadBytes(const std::string& bytes, const std::function<void(CArchive&)>& load);
