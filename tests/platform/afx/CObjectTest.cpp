/*
 * Checks the runtime class records that the DECLARE and IMPLEMENT macros attach to classes: the
 * base chain behind IsKindOf, creation by name, and the recorded name and schema. Small classes
 * with differing macro pairs show what each pair enables. By-name lookup depends on registration
 * at load, which Dog gets from an explicit AFX_CLASSINIT object and the serial class from its
 * macro.
 */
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
    // Dog is declared with DYNCREATE, which allows creation but not serialization; the
    // DECLARE_SERIAL class further down answers TRUE.
    EXPECT_FALSE(d.IsSerializable());
}

TEST(CObject_RuntimeClass, CreatesRegisteredClassByName)
{
    CObject* o = CRuntimeClass::CreateObject("Dog");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(Dog)));
    EXPECT_EQ(static_cast<Dog*>(o)->m_nBarks, 3);
    // CreateObject hands over a heap object that the caller must delete.
    delete o;
    EXPECT_EQ(CRuntimeClass::FromName("Animal"), nullptr);  // never registered
    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(Stone)->CreateObject(), nullptr);  // not creatable
}

#include "platform/afx/CArchive.h"

// A build that renames classes with #define records the new names.
#define RenamedShape LegacyShape
#define RenamedTool LegacyTool
namespace ZQ {
class RenamedShape : public CObject {
    DECLARE_SERIAL(RenamedShape)
};
class RenamedTool : public CObject {
    DECLARE_DYNAMIC(RenamedTool)
};
// The renamed class gets its new name only because the macros expand their argument before turning
// it into a string; applying # to it directly would record "RenamedShape".
IMPLEMENT_SERIAL(RenamedShape, CObject, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_DYNAMIC(RenamedTool, CObject)
}  // namespace ZQ

TEST(CObject_RuntimeClass, RecordsNameAfterRenamingInsideNamespace)
{
    CRuntimeClass* shape = RUNTIME_CLASS(ZQ::RenamedShape);
    EXPECT_STREQ(shape->m_lpszClassName, "LegacyShape");
    // The VERSIONABLE_SCHEMA flag is stored together with version 3, so code that wants the bare
    // number must mask it off.
    EXPECT_EQ(shape->m_wSchema, VERSIONABLE_SCHEMA | 3);
    EXPECT_EQ(CRuntimeClass::FromName("LegacyShape"), shape);  // registered at load by IMPLEMENT_SERIAL
    EXPECT_EQ(CRuntimeClass::FromName("RenamedShape"), nullptr);
    EXPECT_STREQ(RUNTIME_CLASS(ZQ::RenamedTool)->m_lpszClassName, "LegacyTool");
    CObject* o = shape->CreateObject();
    EXPECT_TRUE(o && o->IsSerializable());
    delete o;
}
