// A model entity as a host reaches it: through ISection only, counting references; and the section settings
// that the section geometries take.
#include <gtest/gtest.h>

#include "control/typelib/SolvixLib.h"
#include "platform/com/BSTR.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/EntityInfoEx.h"
#include "siblings/wqmodel32/EntityOI.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/SORGeometry.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::Identity;
using comtest::RefCount;

// Wraps model entities in EntityOI objects and drives them through ISection, as a host does, then
// tries the settings check of two section geometries. The section tests start from this helper,
// which hands over one counted reference: the caller puts it in a Held or releases it by hand.
// GetObjectIntern leads from a wrapper back to its Entity, so a test can tell which node of the
// tree it was given.
ISection* NewSection(Entity* pEntity)
{
    ISection* p = nullptr;
    EXPECT_EQ(comtest::Query(new EntityOI(pEntity), IID_ISection, &p), S_OK);
    return p;
}

TEST(EntityOI, TypeNameAndFlagsThroughTheSection)
{
    const struct {
        const char* pszGeometry;
        EObjectType eType;
    } kCases[] = {{"Mesh", eObjTypeMeshSection}, {"PointArray", eObjTypePointSet}, {"SegmentStrip", eObjTypeLineStrip},
                  {"Pipe", eObjTypePipeSection}, {"WQBRep", eObjTypeBRepSection}, {"Line", eObjTypeLineSection},
                  {"SOR", eObjTypeSOR},          {"3DS", eObjType3DS},           {"NoSuchType", eObjTypeNULL}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszGeometry);
        Held<ISection> s(NewSection(new Entity(c.pszGeometry)));
        // Starts on a type that no case lists, so a GetType that answers S_OK without writing its
        // result fails in every case, also where eObjTypeNULL is expected.
        EObjectType eType = eObjTypeLine;
        EXPECT_EQ(s->GetType(&eType), S_OK);
        EXPECT_EQ(eType, c.eType);
    }
    Held<ISection> s(NewSection(new Entity("Mesh")));
    EXPECT_EQ(s->SetName(const_cast<char*>("hull")), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(s->GetName(&name), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(name), "hull");
    // The caller owns the string that GetName hands out, so it is freed here, after the comparison
    // has read it.
    SysFreeString(name);
    VARIANT_BOOL b = VARIANT_FALSE;
    EXPECT_EQ(s->IsVisible(&b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
    EXPECT_EQ(s->SetVisible(VARIANT_FALSE), S_OK);
    // A non-zero value selects: 5 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), yet
    // IsSelected has to answer exactly VARIANT_TRUE.
    EXPECT_EQ(s->SetSelected(5), S_OK);
    EXPECT_EQ(s->IsVisible(&b), S_OK);
    EXPECT_EQ(b, VARIANT_FALSE);
    EXPECT_EQ(s->IsSelected(&b), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
    // The hostile host: nulls and indexes out of range.
    EXPECT_EQ(s->SetName(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(s->GetName(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(s->GetType(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(s->GetBox(nullptr, nullptr), DISP_E_PARAMNOTOPTIONAL);
    Held<ISection> child;
    // This mesh has no children, so index 0 is already one past the end.
    EXPECT_EQ(s->GetChild(0, child.out()), DISP_E_BADINDEX);
    EXPECT_EQ(s->GetChild(-1, child.out()), DISP_E_BADINDEX);
    QVPoint lo{}, hi{};
    // Both pointers are good here, so the failure comes from the missing extent and has a code
    // other than that for a null argument.
    EXPECT_EQ(s->GetBox(&lo, &hi), E_FAIL) << "an empty mesh has no box";
}

// A child's wrapper keeps the tree alive after the host gave back the root's: the tree goes with the last.
TEST(EntityOI, ChildrenAndParentKeepTheTreeAlive)
{
    auto* pRoot = new Entity("Mesh");
    auto* pKid = new Entity("Line");
    pRoot->AddChild(pKid);
    // Kept as a raw pointer because the test gives this reference back by hand, to read the count
    // that Release returns.
    ISection* pRootSection = NewSection(pRoot);
    EXPECT_EQ(GetObjectIntern<Entity>(pRootSection), pRoot);
    EXPECT_EQ(RefCount(pRootSection), 1u) << "the internal identifier adds no reference";
    int n = 0;
    EXPECT_EQ(pRootSection->GetChildCount(&n), S_OK);
    EXPECT_EQ(n, 1);
    Held<ISection> kid;
    ASSERT_EQ(pRootSection->GetChild(0, kid.out()), S_OK);
    EXPECT_EQ(GetObjectIntern<Entity>(kid.get()), pKid);
    EXPECT_EQ(RefCount(kid.get()), 1u);
    // The host's reference goes and one remains. From here the test owns nothing through
    // pRootSection and reaches the root again only through GetParent.
    EXPECT_EQ(pRootSection->Release(), 1u) << "the child's wrapper holds the root's";
    Held<ISection> parent;
    ASSERT_EQ(kid->GetParent(parent.out()), S_OK);
    EXPECT_EQ(GetObjectIntern<Entity>(parent.get()), pRoot);
    Held<ISection> none;
    // Having no parent is not an error: the call succeeds with a null pointer, so a caller must
    // test the pointer as well as the result.
    EXPECT_EQ(parent->GetParent(none.out()), S_OK);
    EXPECT_EQ(none.get(), nullptr);
    Held<IEntity_ZQ> current;
    ASSERT_EQ(comtest::Query(kid.get(), IID_IEntity_ZQ, current.out()), S_OK);
    // COM identity: whichever interface is held, asking for IUnknown must lead to the same
    // pointer.
    EXPECT_EQ(Identity(current.get()), static_cast<IUnknown*>(kid.get()));
    comtest::ExpectNoInterface(kid.get(), IID_IModel);
}

TEST(SectionGeometry, InitGeometryKeepsValidSettingsOnly)
{
    EntityInfoEx info;
    info.m_nSegments = 4;
    info.m_dRadius = 2.0;
    SORGeometry revolved;
    EXPECT_TRUE(revolved.InitGeometry(info));
    ASSERT_NE(revolved.GetSectionInfo(), nullptr);
    EXPECT_EQ(revolved.GetSectionInfo()->m_nSegments, 4);
    S3DGeometry swept;
    EXPECT_FALSE(swept.InitGeometry(info)) << "a sweep needs two knots";
    EXPECT_EQ(swept.GetSectionInfo(), nullptr);
    // The object that refused one line of settings before accepts them now, so a refusal is not
    // final.
    info.m_nKnots = 2;
    EXPECT_TRUE(swept.InitGeometry(info));
    info.m_dRadius = 0.0;
    SORGeometry flat;
    EXPECT_FALSE(flat.InitGeometry(info));
    // The radius is made good again so that zero segments is the only reason left for the refusal.
    info.m_dRadius = 1.0;
    info.m_nSegments = 0;
    EXPECT_FALSE(flat.InitGeometry(info));
}

}  // namespace
