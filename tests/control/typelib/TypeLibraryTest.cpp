/*
 * Checks TypeLibrary, the class that loads a library description and answers lookups by index,
 * name, identifier and member id. Most tests share one instance built from SOLVIXLib and compare
 * it with the expected tables of LibraryTables.h, or with tables kept in the test itself. Since
 * that instance is constant, the order of the tests does not matter. The last test builds its own
 * small descriptions and expects the constructor to refuse them. Several checks compare addresses,
 * which shows that a lookup returns the entry of the description itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "control/typelib/SolvixLib.h"
#include "control/typelib/SolvixLibTable.h"
#include "control/typelib/TypeLibrary.h"
#include "tests/control/typelib/GuidText.h"
#include "tests/control/typelib/LibraryTables.h"

namespace {

using typelib::Family;
using typelib::TypeKind;
using typelib::TypeLibrary;

const TypeLibrary& Library()
{
    // Built on the first call and kept until the program ends, so the references and TypeInfo
    // pointers taken from it stay valid in every test. If the constructor throws, the next call
    // tries again.
    static const TypeLibrary library(typelib::SOLVIXLib);
    return library;
}

TEST(TypeLibrary, CountsOfTheWholeLibrary)
{
    const TypeLibrary& library = Library();
    EXPECT_EQ(library.GetTypeInfoCount(), 446u);
    EXPECT_EQ(library.CountOf(TypeKind::Interface), 326);
    EXPECT_EQ(library.CountOf(TypeKind::Enum), 83);
    EXPECT_EQ(library.CountOfEnumValues(), 543);
    EXPECT_EQ(library.CountOf(TypeKind::Record), 29);
    EXPECT_EQ(library.CountOf(TypeKind::CoClass), 6);
    EXPECT_EQ(library.CountOf(TypeKind::DispInterface), 2);
    // One slot for each Family value used below, from None to VJ. The value is the index, so
    // another family needs a larger array. The four real families add up to the interface total:
    // 108 + 62 + 73 + 83 = 326.
    int nByFamily[5] = {};
    for (UINT i = 0; i < library.GetTypeInfoCount(); ++i)
        if (library.GetTypeInfo(i)->kind == TypeKind::Interface) ++nByFamily[static_cast<int>(library.GetTypeInfo(i)->family)];
    EXPECT_EQ(nByFamily[static_cast<int>(Family::None)], 0) << "every interface is listed in a family";
    EXPECT_EQ(nByFamily[static_cast<int>(Family::Legacy)], 108);
    EXPECT_EQ(nByFamily[static_cast<int>(Family::WQ)], 62);
    EXPECT_EQ(nByFamily[static_cast<int>(Family::ZQ)], 73);
    EXPECT_EQ(nByFamily[static_cast<int>(Family::VJ)], 83);
    // The last valid index is 445, and the first one past it gives null.
    EXPECT_EQ(library.GetTypeInfo(446), nullptr);
    EXPECT_EQ(library.GetLibAttr().wMajorVersion, 1);
    EXPECT_EQ(library.GetLibAttr().wMinorVersion, 3);
    EXPECT_EQ(library.GetLibAttr().lcid, 1033u);
}

TEST(TypeLibrary, EveryEnumerationWithItsValuesInOrder)
{
    for (const auto& c : typelib_tables::kEnums) {
        SCOPED_TRACE(c.name);
        const typelib::TypeInfo* type = Library().FindName(c.name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->kind, TypeKind::Enum);
        EXPECT_EQ(type->cbSize, 4u) << "a 32-bit signed integer type";
        // The loop below indexes members by the position in the expected list, so unequal lengths
        // have to stop the test first.
        ASSERT_EQ(type->members.size(), c.values.size());
        std::size_t i = 0;
        for (const typelib_tables::Value& value : c.values) {
            EXPECT_STREQ(type->members[i].pszName, value.name);
            EXPECT_EQ(type->members[i].nId, value.value) << value.name;
            // For an enumeration the id of a name is the enumerator's value, so this answers the
            // same number as the entry read by position.
            EXPECT_EQ(Library().GetIDOfName(*type, value.name), value.value);
            ++i;
        }
    }
    // The C++ constants carry the same numbers.
    static_assert(e3DBoolParamCount == 21 && eEventCount == 14 && e2DBoolParamCount == 19);
    static_assert(wqUnknown == -1 && wqFalse == 0 && wqTrue == 1);
    static_assert(eMenuCmdLevel1EditSelectSections == 308 && eMenuCommandCustomItem4 == 16);
    // A value such as 16798716 does not fit in 16 bits, which is one reason why the enumerations
    // must stay 32 bits wide.
    static_assert(wq_ASCII_21500 == 16798716 && wq_vACdxf27 == 31 && eMaxClassName == 50);
    static_assert(std::is_same_v<std::underlying_type_t<ESatVersion>, LONG>);
    static_assert(unknownWQ == wqUnknown && trueWQ == wqTrue, "the strip's earlier names stay");
}

TEST(TypeLibrary, EveryRecordWithItsSizeAndFieldOffsets)
{
    for (const auto& c : typelib_tables::kRecords) {
        SCOPED_TRACE(c.name);
        const typelib::TypeInfo* type = Library().FindName(c.name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->kind, TypeKind::Record);
        EXPECT_EQ(type->cbSize, c.size);
        // As with the enumerations, the sizes must match before the fields are read by position.
        ASSERT_EQ(type->members.size(), c.fields.size());
        std::size_t i = 0;
        for (const typelib_tables::Offset& field : c.fields) {
            EXPECT_STREQ(type->members[i].pszName, field.name) << "fields in declared order";
            EXPECT_EQ(type->members[i].nId, field.offset) << field.name;
            ++i;
        }
        // The offset is in nId, but the lookup does not give it out. Otherwise the first field's
        // offset could be taken for a member id.
        EXPECT_EQ(Library().GetIDOfName(*type, c.fields.begin()->name), std::nullopt) << "a field has no member id";
    }
    // The record has nine fields, and 9 x 4 gives the 36 bytes.
    static_assert(sizeof(PrintContext_WQ) == 36, "16-bit flags in 4-byte slots");
}

TEST(TypeLibrary, EveryInterfaceInLibraryOrderWithFamilyCountAndIdentifier)
{
    const TypeLibrary& library = Library();
    // Empty before the first interface, which has nothing to be compared with; from then on it
    // holds the index of the one before.
    std::optional<UINT> previous;
    for (const auto& c : typelib_tables::kInterfaces) {
        SCOPED_TRACE(c.name);
        const typelib::TypeInfo* type = library.FindName(c.name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->kind, TypeKind::Interface);
        EXPECT_EQ(type->family, c.family);
        EXPECT_EQ(type->nMemberCount, c.nMembers);
        EXPECT_LE(static_cast<int>(type->members.size()), c.nMembers);
        // The flag and the length of the list have to agree in both directions, so a full list
        // that is still marked partial fails as well.
        EXPECT_EQ((type->wFlags & typelib::TYPE_PARTIAL) != 0, static_cast<int>(type->members.size()) < c.nMembers);
        ASSERT_NE(type->pGuid, nullptr);
        // A null iid in the table means that the library states none. Such a type must carry the
        // mark of a derived identifier, and one with a stated identifier must not.
        if (c.iid != nullptr) {
            EXPECT_EQ(*type->pGuid, GuidOfText(c.iid));
            EXPECT_FALSE(type->wFlags & typelib::TYPE_DERIVED_ID);
        } else {
            EXPECT_TRUE(type->wFlags & typelib::TYPE_DERIVED_ID);
        }
        const std::optional<UINT> index = library.IndexOf(*type);
        ASSERT_TRUE(index);
        if (previous) {
            // An index must be exactly one higher than the last. This catches a wrong order, and
            // also a type of another kind or an interface missing from the table that stands
            // between two listed ones.
            EXPECT_EQ(*index, *previous + 1) << "the families' order is the library's";
        }
        previous = index;
    }
}

TEST(TypeLibrary, BasesAndDefaultMemberIds)
{
    const TypeLibrary& library = Library();
    const struct {
        const char* name;
        const char* base;
    } kDerived[] = {{"IFrame", "I3DObject"}, {"IAxis", "ILocation"}, {"ISTLDataContext", "IDataContext"},
                    {"IFormatVersionDataContext", "IDataContext"}};
    std::set<std::string> derived;
    for (const auto& c : kDerived) {
        SCOPED_TRACE(c.name);
        const typelib::TypeInfo* type = library.FindName(c.name);
        EXPECT_STREQ(type->pszBase, c.base);
        // The second digit pair counts the levels below IUnknown: 0x6001 for a direct child,
        // 0x6002 for a child of such an interface.
        EXPECT_EQ(library.MemberIdAt(*type, 0), 0x60020000) << "one level deeper";
        derived.insert(c.name);
    }
    // The reverse check: each listed interface that is not in kDerived has to sit directly on
    // IUnknown. An interface with another base has to be added to kDerived, or it fails here.
    for (const auto& c : typelib_tables::kInterfaces)
        if (!derived.count(c.name)) {
            EXPECT_STREQ(library.FindName(c.name)->pszBase, "IUnknown") << c.name;
        }

    // Declared members carry their position's id; an interface known by its count alone answers the same rule.
    const typelib::TypeInfo& frame = *library.FindName("IFrame");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(frame.members[i].nId, static_cast<LONG>(0x60020000 + i));
    const typelib::TypeInfo& strip = *library.FindName("IStrip");
    for (std::size_t i = 0; i < strip.members.size(); ++i) {
        EXPECT_EQ(strip.members[i].nId, static_cast<LONG>(0x60010000 + i));
        // The id stored in the description and the one computed from the position must be the same
        // number.
        EXPECT_EQ(library.MemberIdAt(strip, static_cast<int>(i)), strip.members[i].nId);
    }
    EXPECT_EQ(library.GetIDOfName(strip, "IsClosed"), 0x60010002);
    EXPECT_STREQ(library.GetMemberOfID(strip, 0x60010001)->pszName, "GetElement");
    const typelib::TypeInfo& view = *library.FindName("IView");
    EXPECT_EQ(library.MemberIdAt(view, 0), 0x60010000);
    // 19 is 0x13, the last member of 20. The two lines below try the nearest invalid positions, 20
    // and -1, and expect no answer instead of a computed id.
    EXPECT_EQ(library.MemberIdAt(view, 19), 0x60010013);
    EXPECT_EQ(library.MemberIdAt(view, 20), std::nullopt) << "IView has 20 members";
    EXPECT_EQ(library.MemberIdAt(view, -1), std::nullopt);
    EXPECT_EQ(library.MemberIdAt(*library.FindName("IVJ_gp_Mat"), 0), std::nullopt) << "no members at all";
    // An enumeration has entries, but their ids are values and do not come from a position, so the
    // rule gives no answer for it.
    EXPECT_EQ(library.MemberIdAt(*library.FindName("EObjectType"), 0), std::nullopt);
}

TEST(TypeLibrary, DispatchInterfacesWithTheirDispatchIds)
{
    const struct {
        const char* name;
        LONG nId;
        bool bProperty;
    } kControl[] = {{"SaveAs", 8, false},       {"Save", 7, false},           {"GetModel", 6, false},
                    {"UpdateSurface", 9, false}, {"GetView", 10, false},       {"RequestClientDraw", 11, false},
                    {"RequestEvent", 12, false}, {"UpdateView", 13, false},    {"ModelPath", 1, true},
                    {"ShowGlobalAxes", 2, true}, {"ShowLocalAxes", 3, true},   {"QVBackColor", 4, true},
                    {"RenderSolid", 5, true},    {"EmbeddedModel", 14, true},  {"TransparBackgrEnabled", 15, true}},
      kEvents[] = {{"MouseDown", -605, false},  {"MouseMove", -606, false},  {"MouseUp", -607, false},
                   {"CurrentObjectChanged", 11, false}, {"ClientDraw", 12, false}, {"MouseEx", 13, false},
                   {"SolvixEvent", 14, false}};
    // The table comes in as const auto& so that it keeps its array type, and std::size gives 15
    // for one interface and 7 for the other. An assertion that fails leaves the lambda only, so
    // the second call still runs.
    const auto check = [](const char* name, const char* iid, const auto& expected, WORD wFlags) {
        SCOPED_TRACE(name);
        const typelib::TypeInfo* type = Library().FindName(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->kind, TypeKind::DispInterface);
        EXPECT_EQ(*type->pGuid, GuidOfText(iid));
        // The whole flag word is compared, so any additional flag fails too.
        EXPECT_EQ(type->wFlags, wFlags);
        ASSERT_EQ(type->members.size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            EXPECT_STREQ(type->members[i].pszName, expected[i].name);
            EXPECT_EQ(type->members[i].nId, expected[i].nId) << expected[i].name;
            EXPECT_EQ(type->members[i].wFlags, expected[i].bProperty ? typelib::MEMBER_PROPERTY : typelib::MEMBER_METHOD);
            // The address is compared, so the lookup must return the table's own entry, also for
            // the negative ids of the mouse events.
            EXPECT_EQ(Library().GetMemberOfID(*type, expected[i].nId), &type->members[i]);
        }
    };
    check("_DSolvix", "A07CC224-5F1A-48C7-9BF1-0E542210C709", kControl, typelib::TYPE_HIDDEN);
    check("_DSolvixEvents", "E3F7BFD4-9E56-4255-902C-D85B380D9691", kEvents, 0);
    EXPECT_EQ(DIID__DSolvix, GuidOfText("A07CC224-5F1A-48C7-9BF1-0E542210C709"));
}

TEST(TypeLibrary, CoClassesWithIdentifiersInterfacesAndProgIDs)
{
    using typelib::MEMBER_DEFAULT;
    using typelib::MEMBER_SOURCE;
    // bControl is true for three of the six classes, so the flag has to be checked in both states.
    // The interfaces are listed in the order in which the description must hold them.
    const struct {
        const char* name;
        const char* clsid;
        std::initializer_list<std::pair<const char*, WORD>> interfaces;
        const char* progID;
        bool bControl;
    } kCoClasses[] = {
        {"Solvix", "1BF74BAF-DAB3-4A68-A6EC-409E7AAA24BB",
         {{"_DSolvix", MEMBER_DEFAULT}, {"_DSolvixEvents", MEMBER_DEFAULT | MEMBER_SOURCE}, {"IModel", 0},
          {"IView", 0}, {"IView2", 0}, {"IViewModal", 0}},
         "SOLVIX.SolvixCtrl.1", true},
        {"Sect3DGenerator", "44886EA6-F4FC-420A-A27B-BF095946D608", {{"I3DSectionGenerator", MEMBER_DEFAULT}},
         "SOLVIX.Section3D.1", false},
        {"SectSORGenerator", "BF14B870-93AF-4822-89F3-A78ED9207483", {{"ISORSectionGenerator", MEMBER_DEFAULT}},
         "SOLVIX.SectionSOR.1", false},
        {"model", "E70C92E2-0F1B-4D3C-8DDB-C50374604FB6", {{"IModelEx", MEMBER_DEFAULT}}, "SOLVIX.Model.1", true},
        {"QVObjGenerator", "CBFE8FE5-5873-48B1-8F10-678D818E218E", {{"IQVObjGenerator", MEMBER_DEFAULT}},
         "SOLVIX.QVObjGenerator.1", true},
        {"WqApiComProxy", "DA3EF301-E066-42EE-BCF4-4EAFCB41DCB5", {{"IGlobalAPI_WQ", MEMBER_DEFAULT}},
         "SOLVIX.WQAPI.1", false},
    };
    for (const auto& c : kCoClasses) {
        SCOPED_TRACE(c.name);
        const typelib::TypeInfo* type = Library().FindName(c.name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->kind, TypeKind::CoClass);
        EXPECT_EQ(*type->pGuid, GuidOfText(c.clsid));
        EXPECT_STREQ(type->pszProgID, c.progID);
        EXPECT_EQ((type->wFlags & typelib::TYPE_CONTROL) != 0, c.bControl);
        ASSERT_EQ(type->members.size(), c.interfaces.size());
        std::size_t i = 0;
        // In Solvix the first two entries both carry MEMBER_DEFAULT, and MEMBER_SOURCE tells the
        // event interface from the one that clients call.
        for (const auto& [name, wFlags] : c.interfaces) {
            EXPECT_STREQ(type->members[i].pszName, name);
            EXPECT_EQ(type->members[i].wFlags, wFlags) << name;
            ++i;
        }
    }
    EXPECT_EQ(CLSID_Solvix, GuidOfText("1BF74BAF-DAB3-4A68-A6EC-409E7AAA24BB"));
}

// Goes from index to type and back by each way of lookup. Because the same address must return
// every time, two types that shared a name or an identifier could not both pass.
TEST(TypeLibrary, LookupByNameAndIdentifierForEveryType)
{
    const TypeLibrary& library = Library();
    for (UINT i = 0; i < library.GetTypeInfoCount(); ++i) {
        const typelib::TypeInfo& type = *library.GetTypeInfo(i);
        SCOPED_TRACE(type.pszName);
        EXPECT_EQ(library.FindName(type.pszName), &type);
        ASSERT_NE(type.pGuid, nullptr) << "every type has an identifier";
        EXPECT_EQ(library.GetTypeInfoOfGuid(*type.pGuid), &type);
        EXPECT_EQ(library.IndexOf(type), i);
    }
    EXPECT_EQ(library.FindName("IStripIntern"), nullptr) << "declared for C++ only";
    EXPECT_EQ(library.FindName("EDim"), nullptr) << "an alias, not a type of the library";
    EXPECT_EQ(library.FindName("iview"), nullptr) << "names are matched exactly";
    EXPECT_EQ(library.GetTypeInfoOfGuid(GUID_NULL), nullptr);
    // The library has an identifier of its own, but it is not one of a type, so the search must
    // not find it.
    EXPECT_EQ(library.GetTypeInfoOfGuid(LIBID_SOLVIXLib), nullptr);
}

// Types the library is given no identifier for get a name-based one (RFC 4122 version 5 in the library's
// identifier), so that a later build and another tool derive the same.
TEST(TypeLibrary, DerivedIdentifiersAreNameBasedAndMarked)
{
    // A version 5 identifier shows its version as the first digit of the third group, here 56EC
    // and below 5C7D. The value depends on the name, so renaming such a type changes its
    // identifier, and clients built with the old one no longer find it.
    EXPECT_EQ(IID_IMaterial, GuidOfText("579CFB58-82BD-56EC-A0BB-BE57AE4CFCCA"));
    const typelib::TypeInfo* constants = Library().FindName("EQVConst");
    EXPECT_EQ(*constants->pGuid, GuidOfText("60018B47-F2B7-5C7D-A39B-83DE375E5360"));
    EXPECT_TRUE(constants->wFlags & typelib::TYPE_DERIVED_ID);
    EXPECT_FALSE(Library().FindName("IView")->wFlags & typelib::TYPE_DERIVED_ID);
    EXPECT_FALSE(Library().FindName("Solvix")->wFlags & typelib::TYPE_DERIVED_ID);
}

// Descriptions that the loader refuses: a name or an identifier given twice, a base that is not there.
TEST(TypeLibrary, RefusesAnInconsistentDescription)
{
    using typelib::TypeInfo;
    // Two identifiers that differ in the first field only, which is enough to make them distinct.
    // Being static, they outlive the descriptions that hold their addresses.
    static constexpr GUID kA{1, 0, 0, {}};
    static constexpr GUID kB{2, 0, 0, {}};
    // Builds two interfaces, of which the first always has a valid base. Each case can then spoil
    // one thing: the second name, the second identifier or the second base.
    const auto make = [](const char* n0, const GUID* g0, const char* n1, const GUID* g1, const char* base1) {
        return std::array<TypeInfo, 2>{
            TypeInfo{TypeKind::Interface, n0, g0, "IUnknown", {}, 0, 0, nullptr, Family::Legacy, 8},
            TypeInfo{TypeKind::Interface, n1, g1, base1, {}, 0, 0, nullptr, Family::Legacy, 8}};
    };
    // Each case has a single fault, so the message shows which check refused it. In the last one
    // IB names itself as its base and is refused in the same words as a base that does not exist.
    const struct {
        std::array<TypeInfo, 2> types;
        const char* message;
    } kCases[] = {
        {make("IA", &kA, "IA", &kB, "IUnknown"), "the name IA is given to two types"},
        {make("IA", &kA, "IB", &kA, "IUnknown"), "IB repeats the identifier of IA"},
        {make("IA", &kA, "IB", &kB, "IMissing"), "the base IMissing of IB is not an interface of it"},
        {make("IA", &kA, "IB", &kB, "IB"), "the base IB of IB is not an interface of it"},
    };
    for (const auto& c : kCases) {
        const typelib::LibraryInfo library{"L", GUID{}, 1, 0, 0, "", false, c.types};
        try {
            // The check takes place in the constructor, so the line after it is reached only if a
            // faulty description was accepted.
            TypeLibrary loaded(library);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const typelib::TypeLibraryError& e) {
            // The text is searched for and not compared as a whole, so the message may have more
            // words around it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
