#include <gtest/gtest.h>

#include "platform/com/ComPart.h"

namespace {

constexpr IID IID_IFirst = platform::MakeGUID("B0000000-0000-4000-8000-000000000001");
constexpr IID IID_ISecond = platform::MakeGUID("B0000000-0000-4000-8000-000000000002");
constexpr IID IID_IOther = platform::MakeGUID("B0000000-0000-4000-8000-000000000003");

struct IFirst : IUnknown {
    virtual int First() = 0;

protected:
    ~IFirst() = default;
};

struct ISecond : IUnknown {
    virtual int Second() = 0;

protected:
    ~ISecond() = default;
};

// An object with two nested parts and one reference count; it frees itself on the last release.
class TwoFaced {
public:
    explicit TwoFaced(bool& bDestroyed) : m_bDestroyed(bDestroyed) {}
    ~TwoFaced() { m_bDestroyed = true; }

    HRESULT QueryInterface(REFIID riid, void** ppv)
    {
        return platform::ComQueryInterface(riid, ppv, {{IID_IFirst, &m_xFirst}, {IID_ISecond, &m_xSecond}});
    }
    ULONG AddRef() { return ++m_nRefs; }
    ULONG Release()
    {
        const ULONG n = --m_nRefs;
        if (n == 0) delete this;
        return n;
    }

    IFirst* GetFirst() { return &m_xFirst; }
    ISecond* GetSecond() { return &m_xSecond; }

private:
    struct XFirst : platform::ComPart<TwoFaced, IFirst> {
        using ComPart::ComPart;
        int First() override { return GetOwner()->m_nValue; }
    };
    struct XSecond : platform::ComPart<TwoFaced, ISecond> {
        using ComPart::ComPart;
        int Second() override { return GetOwner()->m_nValue * 2; }
    };

    bool& m_bDestroyed;
    ULONG m_nRefs = 0;
    int m_nValue = 21;
    XFirst m_xFirst{this};
    XSecond m_xSecond{this};
};

IUnknown* IdentityOf(IUnknown* pPart)
{
    void* pv = nullptr;
    EXPECT_EQ(pPart->QueryInterface(IID_IUnknown, &pv), S_OK);
    auto* pUnk = static_cast<IUnknown*>(pv);
    pUnk->Release();
    return pUnk;
}

TEST(ComPart, EveryPartAnswersTheSameIdentityAndSharesOneCount)
{
    bool bDestroyed = false;
    auto* object = new TwoFaced(bDestroyed);
    IFirst* first = object->GetFirst();
    first->AddRef();

    EXPECT_EQ(IdentityOf(first), IdentityOf(object->GetSecond()));
    EXPECT_EQ(IdentityOf(first), static_cast<IUnknown*>(first)) << "IUnknown is the first part";

    void* pv = nullptr;
    ASSERT_EQ(first->QueryInterface(IID_ISecond, &pv), S_OK);
    auto* second = static_cast<ISecond*>(pv);
    EXPECT_EQ(second, object->GetSecond());
    EXPECT_EQ(second->Second(), 42) << "a part reaches its owner";
    EXPECT_EQ(second->AddRef(), 3u) << "the parts count on the owner";

    pv = first;
    EXPECT_EQ(second->QueryInterface(IID_IOther, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(second->QueryInterface(IID_IFirst, nullptr), E_POINTER);

    EXPECT_EQ(second->Release(), 2u);
    EXPECT_EQ(second->Release(), 1u);
    EXPECT_FALSE(bDestroyed);
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_TRUE(bDestroyed);
}

}  // namespace
