#include <gtest/gtest.h>

#include "platform/afx/CObject.h"

namespace {
class Animal : public CObject {
    DECLARE_DYNCREATE(Animal)
};
class Dog : public Animal {
    DECLARE_DYNCREATE(Dog)
public:
    int m_nBarks = 3;
};
class Stone : public CObject {
    DECLARE_DYNAMIC(Stone)
};
IMPLEMENT_DYNCREATE(Animal, CObject)
IMPLEMENT_DYNCREATE(Dog, Animal)
IMPLEMENT_DYNAMIC(Stone, CObject)
const AFX_CLASSINIT s_initDog(RUNTIME_CLASS(Dog));
}  // namespace

TEST(CObject_RuntimeClass, KindOfFollowsBaseChain)
{
    Dog d;
    Stone s;
    EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(Dog)));
    EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(Animal)));
    EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(s.IsKindOf(RUNTIME_CLASS(Animal)));
    EXPECT_STREQ(d.GetRuntimeClass()->m_lpszClassName, "Dog");
    EXPECT_EQ(RUNTIME_CLASS(Dog)->GetBaseClass(), RUNTIME_CLASS(Animal));
    EXPECT_FALSE(d.IsSerializable());
}

TEST(CObject_RuntimeClass, CreatesRegisteredClassByName)
{
    CObject* o = CRuntimeClass::CreateObject("Dog");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(Dog)));
    EXPECT_EQ(static_cast<Dog*>(o)->m_nBarks, 3);
    delete o;
    EXPECT_EQ(CRuntimeClass::FromName("Animal"), nullptr);  // never registered
    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(Stone)->CreateObject(), nullptr);  // not creatable
}
