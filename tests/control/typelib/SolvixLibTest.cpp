/*
 * Compares the constant description SOLVIXLib with literal identifiers, names, counts and numbers,
 * and the C++ declarations beside it with the signatures and sizes a COM caller relies on.
 * Run-time tests look a type up by name with FindType and then read its kind, flags, base and
 * member list. The static_assert lines check the C++ side, so a changed parameter type or
 * enumerator value stops the build instead of failing a run. The tests read constant data only and
 * can run in any order. A change to a type usually has to be made in the description, in the C++
 * declaration and in the expected values here.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "control/typelib/SolvixLibTable.h"
#include "tests/control/typelib/GuidText.h"

namespace {

using typelib::SOLVIXLib;
using typelib::TypeKind;

TEST(SolvixLib, LibraryHeader)
{
    // The strings are compared by their characters. The identifier is checked twice, once in the
    // description and once as the LIBID constant, so the two cannot drift apart unnoticed.
    EXPECT_STREQ(SOLVIXLib.pszName, "SOLVIXLib");
    EXPECT_EQ(SOLVIXLib.guid, GuidOfText("11B9E887-5331-431E-9348-BA3F6C1CB487"));
    EXPECT_EQ(SOLVIXLib.guid, LIBID_SOLVIXLib);
    EXPECT_EQ(SOLVIXLib.wMajorVersion, 1);
    EXPECT_EQ(SOLVIXLib.wMinorVersion, 3);
    EXPECT_EQ(SOLVIXLib.lcid, 1033u);
    EXPECT_STREQ(SOLVIXLib.pszHelpFile, "Solvix.chm");
    EXPECT_TRUE(SOLVIXLib.bControl);
}

// nMembers is the count the library states for the interface, not the number of entries in its
// member list. The list may be shorter, and the test below ties that difference to a flag.
struct InterfaceCase {
    const char* name;
    const char* iid;
    int nMembers;
};

// Identifiers and member counts as the library states them (the dictionaries, given no identifier, have derived
// ones: see TypeLibraryTest).
const InterfaceCase kInterfaces[] = {
    {"IElement", "39C6B29E-EC14-4B88-AA47-F46E3D5D2B1A", 8},
    {"IStrip", "2D2C0BC3-28FE-4886-8591-1426C3CA2098", 3},
    {"ISection", "A66D0B80-9A5A-4FCE-835F-F3E0619DE947", 12},
    {"IModel", "6B0C8DF3-2B3E-47BC-B0C3-A882A7C033E7", 7},
    {"IModelEx", "5BD94CBB-BD54-44BB-B384-4440836D4665", 8},
    {"IIterator", "1324419D-0B45-430C-AB43-4CF1BBCD2B1E", 5},
    {"IQVObjGenerator", "CB56DAAC-0DDE-4D62-8367-9722582281F5", 3},
    {"IStripTopol", "3092747C-E7E6-40AB-B6CD-6D16E90C2E86", 6},
    {"IList", "0CCE4523-EA6E-4ACA-B184-A44047F574E2", 2},
    {"IMetrics", "3A17DDD6-F142-4F67-98B7-56C65F01CE38", 4},
    {"I3DBugger", "99759AE2-6252-48ED-87A3-7736EC34B3C5", 6},
    {"IArray2", "183F9350-6DE4-4546-8117-0E0E81242D26", 10},
    {"IArray", "87A89B4E-86EE-421D-AC6E-727D8984AC82", 7},
    {"ISectionPointSet", "7FF6A85F-0E18-44BB-8762-22D137EAA9A3", 7},
    {"ISectionLineStrip", "D87DDAC1-6E93-45A0-AF51-073CEBD7C857", 9},
    {"ILineStyle_WQ", "5F4341D3-F989-4170-8BBE-C8D4B99CD6AC", 10},
    {"IAppearance_ZQ", "4C545453-C7FE-4C59-9469-ECC6C81BF6BF", 4},
    // The interfaces of the 2D library's object wrappers and what they need.
    {"IElem", "FC85304C-CDA7-4E39-86DD-EDFF386C6F52", 8},
    {"ILine2D", "C3B852CF-0E85-476A-A4DF-3E3141965AF8", 2},
    {"IArc", "26281740-2DCA-4850-9B1C-256202B4DB43", 6},
    {"IArcEx", "1E974073-1140-4F74-8A5E-63D9DC052A94", 6},
    {"ICurve", "A638DD14-D290-4E18-BFD5-9D041D287ADC", 4},
    {"IColor", "DB0199C1-E348-4EBE-9AEC-1C17FAFEA8EA", 2},
    {"IObject_WQ", "27AECDF5-2BCD-4E5A-B732-DA832B6F1209", 6},
    {"ITypeBasic_WQ", "43F27117-E934-49DF-A920-2F778FB1C83E", 3},
    {"IEllipse_WQ", "D123B939-3078-4E7C-B200-398AE4015020", 6},
    {"IRectangleAxisAligned_WQ", "DD3E8647-4E4F-4472-9E8F-984353902597", 2},
    {"IArrayNum", "1D93969E-4DA3-4156-A48C-9A03F0FFDDA6", 8},
    {"IObject_ZQ", "9E149CE4-CB18-4744-98B6-DE29072FD095", 6},
    {"ILine2d_ZQ", "39D1DB89-CBE7-48A3-B79B-62C8C77F9669", 15},
    {"IFrame2d_ZQ", "B49F519D-B6E9-4742-8B4D-29BA767E48DC", 24},
    // The 2D view's scene and its measurement items.
    {"IModel_WQ", "EF1C88F4-A14B-41AE-B7B7-514052AF5FDF", 6},
    {"IMeasurement_WQ", "69E0904C-8852-4820-82F6-B69AD69C0C53", 12},
    // The control's 2D view context and its parameter interfaces.
    {"I2DView_WQ", "F606034E-4924-40E2-B31F-407D8261FD10", 6},
    {"I2DView2_WQ", "DA410FA5-F6B2-4E91-8345-450337412B16", 3},
    {"IDraw", "FE0F1E9B-73DA-4AC5-9A6D-758BEE9A5B94", 14},
    {"IQVFont", "30471922-74DA-4671-8B3C-EE1537F06F98", 8},
    {"IRange", "B55E80ED-A2CF-45FA-832B-4D934B8581FD", 3},
    {"IWQContext", "90072361-7E9F-454C-961C-75678D5F0DB8", 11},
    {"IWQContext2", "D5E4CE6A-83B2-4406-B9C3-3AD01B3311C1", 2},
    // The control's creatable objects, its collections, its module's technology and its print manager.
    {"IGlobalAPI_WQ", "E076EF0D-AE5B-4B15-9EBD-C7AEADC43EC4", 7},
    {"ITechnology_ZQ", "F1564E20-A417-45A2-B47F-2F3B655F99FB", 8},
    {"IObjectGenerator_ZQ", "2AD64E57-8FD9-4C76-A305-2AD75FDFF229", 3},
    {"I3DSectionGenerator", "F96C40D5-069B-4B8B-A040-93B698E52A94", 1},
    {"ISORSectionGenerator", "38B04A5A-238E-4A85-B6CB-1AB0E2055227", 1},
    {"IListUnkn_WQ", "AD4BB7A8-44F8-44B9-AE24-53D6C8EF613A", 9},
    {"IMapUnkn_ZQ", "44EDBF3B-CDA1-4B84-AB11-96E6096300BB", 7},
    {"IPrint_WQ", "32F75533-0638-4EEE-9E1F-D5C01BB355E2", 7},
};

// Each interface is traced by name, so a failure inside the loop says which entry it belongs to.
// Dictionary interfaces are left out of the table because this test needs a stated identifier to
// compare with.
TEST(SolvixLib, InterfacesCarryTheirIdentifiersCountsAndDefaultMemberIds)
{
    for (const InterfaceCase& c : kInterfaces) {
        SCOPED_TRACE(c.name);
        const typelib::TypeInfo* type = SOLVIXLib.FindType(c.name);
        // The lines below dereference the result, so a missing name has to end the test here. The
        // interfaces after it in the table are then not checked in that run.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->kind, TypeKind::Interface);
        ASSERT_NE(type->pGuid, nullptr);
        EXPECT_EQ(*type->pGuid, GuidOfText(c.iid));
        EXPECT_STREQ(type->pszBase, "IUnknown");
        EXPECT_EQ(type->nMemberCount, c.nMembers);
        // TYPE_PARTIAL must be set exactly when fewer members are listed than stated. With a
        // stated count of 8, a list of 5 needs the flag and a list of 8 must not have it, so
        // completing a list means clearing the flag too.
        const bool bPartial = (type->wFlags & typelib::TYPE_PARTIAL) != 0;
        EXPECT_EQ(bPartial, static_cast<int>(type->members.size()) < c.nMembers);
        // An id follows from the position in the list: entry 0 has 0x60010000, entry 2 has
        // 0x60010002. Inserting or moving a member therefore changes the id of those behind it,
        // and a partial list has to begin with the interface's first members.
        for (std::size_t i = 0; i < type->members.size(); ++i)
            EXPECT_EQ(type->members[i].nId, static_cast<LONG>(0x60010000 + i)) << type->members[i].pszName;
    }
    EXPECT_EQ(IID_IStrip, GuidOfText("2D2C0BC3-28FE-4886-8591-1426C3CA2098"));
    EXPECT_EQ(IID_IList, GuidOfText("0CCE4523-EA6E-4ACA-B184-A44047F574E2"));
}

TEST(SolvixLib, MembersKeepTableOrder)
{
    // Every name is followed by a space, the last one too, which is why the expected strings end
    // in one. A single comparison then covers spelling, order and number of the members. The name
    // passed in must exist in the library, as the result of FindType is used directly.
    const auto names = [](const char* type) {
        std::string joined;
        for (const typelib::MemberInfo& member : SOLVIXLib.FindType(type)->members) joined += std::string(member.pszName) + " ";
        return joined;
    };
    EXPECT_EQ(names("IStrip"), "GetJointCount GetElement IsClosed ");
    EXPECT_EQ(names("IList"), "GetIterator GetAt ");
    EXPECT_EQ(names("IIterator"), "GetCount GetHeadPosition GetNext GetTailPosition GetPrev ");
    EXPECT_EQ(names("I3DBugger"), "DumpObject Dump AttachStream CloseStream BeginSession BeginDump ");
    // IsClosed is the third name of IStrip, so its index is 2 and its id 0x60010000 + 2.
    EXPECT_EQ(SOLVIXLib.FindType("IStrip")->FindMember("IsClosed")->nId, static_cast<LONG>(0x60010002));
    EXPECT_EQ(names("IArray"), "GetCount GetAt InsertAt RemoveAt Add Find RemoveAll ");
    // The first six names are those of IArray, but RemoveAll comes after three more members. Its
    // id is 0x60010006 in IArray and 0x60010009 here, so an id taken from one interface must not
    // be used with the other.
    EXPECT_EQ(names("IArray2"), "GetCount GetAt InsertAt RemoveAt Add Find InsertNew SetCount SetAt RemoveAll ");
    // One side is a string_view, which makes this a comparison of characters and not of two
    // pointers.
    EXPECT_EQ(SOLVIXLib.FindType("ISection")->members[0].pszName, std::string_view("SetName"));
    EXPECT_EQ(names("I2DView_WQ"), "GetContext AddText DeviceToGeom GeomToDevice RemoveAll AddText2 ");
    EXPECT_EQ(names("I2DView2_WQ"), "CreateTemplate Align SetupAlignment ");
    // The compiler joins the two literals without adding anything between them. The space at the
    // end of the first piece is what separates PushMatrix from PopMatrix.
    EXPECT_EQ(names("IDraw"), "Begin end vertex Normal Color LineWidth PointSize PushAttrib PopAttrib PushMatrix "
                              "PopMatrix Translate Rotate LoadIdentity ");
    EXPECT_EQ(names("IQVFont"), "SetSize GetSize SetFaceName GetFaceName GetColor SetColor GetTextBackgroundColor "
                                "SetTextBackgroundColor ");
    EXPECT_EQ(names("IRange"), "GetMin GetMax Set ");
    EXPECT_EQ(names("IWQContext"), "GetParamCount GetIntParam SetIntParam GetDoubleParam SetDoubleParam GetBoolParam "
                                   "SetBoolParam GetStringParam SetStringParam GetParam SetParam ");
    EXPECT_EQ(names("IWQContext2"), "GetColorParam SetColorParam ");
    EXPECT_EQ(names("IGlobalAPI_WQ"), "LockInitialisationContext LaunchExplorer GetReferenceCount AddRefUnsafe "
                                      "ReleaseUnsafe GetTechnology GetCoreContext ");
    // The last, generated-looking name is an ordinary entry of the list. Without it the interface
    // would have seven members instead of the eight that kInterfaces states.
    EXPECT_EQ(names("ITechnology_ZQ"), "GetTechnologyName GetGlobalObjectPointer GetPointer GetInterface execute "
                                       "SetTechnologyToAppCallback GetInterface2 __MIDL__ITechnology_ZQ0000 ");
    EXPECT_EQ(names("IListUnkn_WQ"), "GetIterator GetAt AddHead AddTail SetAt RemoveAt RemoveAll InsertBefore "
                                     "InsertAfter ");
    EXPECT_EQ(names("IMapUnkn_ZQ"), "GetCount isEmpty IsIn GetAt SetAt RemoveAt Clear ");
    EXPECT_EQ(names("IPrint_WQ"), "PrintView GetDefaults Print PrintToFile Get2DView StartDocument EndDocument ");
    EXPECT_EQ(names("IObjectGenerator_ZQ"), "Create Create1 Create2 ");
}

// The debugging viewer's objects: every member declared, the frame one level below IUnknown.
TEST(SolvixLib, ViewerInterfacesAreComplete)
{
    // Here the stated count and the length of the list must both equal the same literal. The
    // general test above would accept a shortened list as long as it is marked partial; this one
    // does not.
    const struct {
        const char* name;
        int nMembers;
    } kViewer[] = {{"I3DObject", 5}, {"IFrame", 4}, {"IMaterial", 14}, {"ISection", 12}, {"IMatrixData", 4}};
    for (const auto& c : kViewer) {
        SCOPED_TRACE(c.name);
        const typelib::TypeInfo* type = SOLVIXLib.FindType(c.name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->nMemberCount, c.nMembers);
        EXPECT_EQ(static_cast<int>(type->members.size()), c.nMembers);
        EXPECT_FALSE(type->wFlags & typelib::TYPE_PARTIAL);
    }
    const typelib::TypeInfo* frame = SOLVIXLib.FindType("IFrame");
    EXPECT_EQ(*frame->pGuid, GuidOfText("862940CE-1F49-4F79-A82B-B532A80F864B"));
    EXPECT_STREQ(frame->pszBase, "I3DObject");
    // The upper part of the id grows with the depth of inheritance and the lower part starts again
    // at 0. IFrame derives from I3DObject, so its own four members run from 0x60020000 to
    // 0x60020003 and do not continue the numbering of its base.
    for (std::size_t i = 0; i < frame->members.size(); ++i)
        EXPECT_EQ(frame->members[i].nId, static_cast<LONG>(0x60020000 + i)) << frame->members[i].pszName;
    // The library's only put-properties of a section.
    const typelib::TypeInfo* points = SOLVIXLib.FindType("ISectionPointSet");
    // The description holds a put-property under its plain name with MEMBER_PROPPUT, while the C++
    // method is called put_PointSize. A lookup by name has to use the plain form.
    EXPECT_EQ(points->FindMember("PointSize")->wFlags, typelib::MEMBER_PROPPUT);
    EXPECT_EQ(points->FindMember("ColorPerVertex")->wFlags, typelib::MEMBER_PROPPUT);
    EXPECT_EQ(points->FindMember("GetPoints")->wFlags, typelib::MEMBER_METHOD);
    // The identifiers chosen for the interfaces that the library states none for are distinct.
    EXPECT_NE(IID_IMatrixData, IID_IMaterial);
    // Together with the lines around it this covers the three possible pairs. QueryInterface
    // selects an interface by its identifier alone, so two equal ones could not be told apart.
    EXPECT_NE(IID_IMatrixData, IID_I3DObject);
    EXPECT_NE(IID_IMaterial, IID_I3DObject);
}

// The C++ inheritance has to agree with the base named in the description, because a derived COM
// interface places its own methods behind those of its base in the method table.
static_assert(std::is_base_of_v<I3DObject, IFrame>);
// The type of a member pointer holds the class, the result and every parameter, so any change to
// the signature stops the build. Taking the address this way also needs the method not to be
// overloaded.
static_assert(std::is_same_v<decltype(&IArray2::InsertAt), HRESULT (IArray2::*)(int, VARIANT*)>);
static_assert(std::is_same_v<decltype(&IArray::Add), HRESULT (IArray::*)(IUnknown*)>);
static_assert(std::is_same_v<decltype(&IMatrixData::Set), HRESULT (IMatrixData::*)(int, int, double)>);
static_assert(std::is_same_v<decltype(&ISectionPointSet::put_PointSize), HRESULT (ISectionPointSet::*)(float)>);
static_assert(std::is_same_v<decltype(&ISectionLineStrip::GetIndex), HRESULT (ISectionLineStrip::*)(IArray2**)>);
static_assert(std::is_same_v<decltype(&IMaterial::SetColor), HRESULT (IMaterial::*)(int, float)>);
// For an inherited method the pointer would have the type of the base class. The line therefore
// also shows that SetOrigin is declared in IFrame itself.
static_assert(std::is_same_v<decltype(&IFrame::SetOrigin), HRESULT (IFrame::*)(QVPoint*)>);

// Positions and hashes cross interfaces in pointer-sized slots; COM's long is 32 bits.
static_assert(std::is_same_v<decltype(&IIterator::GetNext), HRESULT (IIterator::*)(INT_PTR*)>);
// INT_PTR has 8 bytes in a 64-bit build. A position that carries a pointer would lose its upper
// half if it passed through a 32-bit LONG.
static_assert(std::is_same_v<decltype(&IList::GetAt), HRESULT (IList::*)(INT_PTR, void**)>);
static_assert(std::is_same_v<decltype(&I3DBugger::DumpObject),
                             HRESULT (I3DBugger::*)(IUnknown*, INT_PTR, VARIANT_BOOL, VARIANT_BOOL)>);
static_assert(std::is_same_v<decltype(&IModelEx::SaveToMemory), HRESULT (IModelEx::*)(SAFEARRAY**, int)>);
// An abstract class has at least one pure virtual method, so an IStrip exists only as part of an
// object that implements it.
static_assert(std::is_abstract_v<IStrip> && std::is_base_of_v<IUnknown, IStrip>);

// The control's own view interfaces are declared whole: members in table order, with their default ids.
TEST(SolvixLib, ViewInterfacesAreDeclaredWhole)
{
    // For each view interface the table gives the length and the two end names. Since the loop
    // also checks each id, a member added at either end or dropped anywhere is noticed, while a
    // swap of two inner names is not.
    const struct {
        const char* name;
        std::size_t nMembers;
        const char* first;
        const char* last;
    } kViews[] = {{"IView", 20, "GetModel", "SetProjectionType"},     {"IView2", 10, "Enable", "GetGraphicItem"},
                  {"IViewModal", 7, "SetViewMode", "ResetAutoMode"},  {"IVirtualView", 4, "Create", "CreateModelView"},
                  {"IView_ZQ", 33, "Update", "GetWindowSize"},        {"IViewPointArray", 6, "GetCount", "GetDefault"},
                  {"IPropertyArray", 5, "GetCount", "GetPropertyEx"}};
    for (const auto& c : kViews) {
        SCOPED_TRACE(c.name);
        const typelib::TypeInfo* type = SOLVIXLib.FindType(c.name);
        // This has to stop the test when the sizes differ: front() and back() below are undefined
        // on an empty list.
        ASSERT_EQ(type->members.size(), c.nMembers);
        EXPECT_EQ(type->nMemberCount, static_cast<int>(c.nMembers));
        EXPECT_FALSE(type->wFlags & typelib::TYPE_PARTIAL);
        EXPECT_STREQ(type->members.front().pszName, c.first);
        EXPECT_STREQ(type->members.back().pszName, c.last);
        for (std::size_t i = 0; i < type->members.size(); ++i)
            EXPECT_EQ(type->members[i].nId, static_cast<LONG>(0x60010000 + i)) << type->members[i].pszName;
    }
    // 0x0B is 11, so ResetEx must be the twelfth of the 20 members. This fixes one inner position,
    // which the checks of the first and last name leave open.
    EXPECT_EQ(SOLVIXLib.FindType("IView")->FindMember("ResetEx")->nId, static_cast<LONG>(0x6001000B));
}

static_assert(std::is_same_v<decltype(&IView::ResetEx), HRESULT (IView::*)(EViewReset)>);
// On platforms where the C++ long has 64 bits, long* would make caller and callee disagree on how
// many bytes are written.
static_assert(std::is_same_v<decltype(&IView::GetBackColor), HRESULT (IView::*)(LONG*)>, "COM's long is 32 bits");
static_assert(std::is_same_v<decltype(&IView2::GoTo), HRESULT (IView2::*)(IItem*)>);
static_assert(std::is_same_v<decltype(&IView_ZQ::GetViewingVolume), HRESULT (IView_ZQ::*)(Box_ZQ*)>);
static_assert(std::is_same_v<decltype(&IVirtualView::Create), HRESULT (IVirtualView::*)(PairInt*, IBitmap**)>);

// For an enumeration the entry's nId holds the value of the enumerator. The test compares those
// values with positions, and the static_assert lines pin the C++ constants of the same names.
TEST(SolvixLib, EnumerationValues)
{
    const typelib::TypeInfo* objectTypes = SOLVIXLib.FindType("EObjectType");
    ASSERT_NE(objectTypes, nullptr);
    ASSERT_EQ(objectTypes->members.size(), 51u);
    // The 51 entries take the values 0 to 50, so position and value are the same number. A new
    // object type has to go to the end, or the value of each one behind it changes.
    for (std::size_t i = 0; i < objectTypes->members.size(); ++i)
        EXPECT_EQ(objectTypes->members[i].nId, static_cast<LONG>(i)) << "EObjectType runs without gaps";
    // These samples from the start, middle and end tie the C++ constants to the run checked above;
    // the last, 50, belongs to the 51st entry.
    static_assert(eObjTypePointSet == 8 && eObjTypeLineStrip == 9 && eObjTypeArc == 12 &&
                  eObjTypeListUnkn == 37 && eObjTypeArcLineStrip == 45 && eObjTypeSurfacePointArray == 50);
    static_assert(ePointLocation2DUnknown == 0 && ePointLocation2DInterval == 1 && ePointLocation2DPoint == 2 &&
                  ePointLocation2DInside == 3 && ePointLocation2DOutsnside == 4);
    static_assert(e0D == 0 && e1D == 1 && e2D == 2 && e3D == 3 && eUD == 4);
    static_assert(std::is_same_v<EDim, EDim_ZQ>);
    static_assert(eSegmTypeLine == 1 && eSegmTypeArc == 2);
    // Four signed bytes match the 32-bit LONG in which the description keeps the value, so a cast
    // between the two loses nothing.
    static_assert(sizeof(EObjectType) == 4 && std::is_signed_v<std::underlying_type_t<EObjectType>>);
    EXPECT_EQ(SOLVIXLib.FindType("EDim"), nullptr) << "the alias is C++ only, not a library type";
}

// The wrappers' types: the three-state and location enumerations, the point record, and the signatures that
// the library's implementations fix.
TEST(SolvixLib, WrapperTypes)
{
    // Unknown is -1 and not 0, so a plain truth test would take it for true. Code that handles
    // these values has to compare with the named constants.
    static_assert(unknownZQ == -1 && falseZQ == 0 && trueZQ == 1);
    // The highest value checked is 7, which agrees with the eight entries, 0 to 7, that the
    // description is asked for further down.
    static_assert(ePointVs2dLineLocationZqUnknown == 0 && ePointVs2dLineLocationZqOutside == 1 &&
                  ePointVs2dLineLocationZqRight == 3 && ePointVs2dLineLocationZqAfter == 7);
    static_assert(eDictTypeUnknown == 0 && eDictType3State == 4 && eDictTypePointer == 8);
    // A 2D point is one field of two coordinates, as a host written to the library declares it.
    static_assert(sizeof(ZQ2D) == 16 && sizeof(ZQ2D::x) == 16 && sizeof(WQ2D) == 16 && sizeof(WQ2D::x) == 16);
    // int and double convert into each other without an error, so callers with the arguments in
    // another order would still compile. Only this check of the exact type holds the order.
    static_assert(std::is_same_v<decltype(&ILine2D::SetEnd), HRESULT (ILine2D::*)(int, double, double)>,
                  "SetEnd takes the end index first, as its implementations do");
    static_assert(std::is_same_v<decltype(&IElem::SetParam), HRESULT (IElem::*)(int, double, int*)>);
    static_assert(std::is_same_v<decltype(&IObject_WQ::GetHash), HRESULT (IObject_WQ::*)(INT_PTR*)>);
    static_assert(std::is_same_v<decltype(&IElementNet::GetParamName), HRESULT (IElementNet::*)(int, BSTR*)>);
    // QueryInterface sees the identifier and not the C++ type, so it cannot tell which of the two
    // forms a caller means. The extra form is absent from the description, where a second type
    // with the same identifier would clash.
    EXPECT_EQ(IID_IElementNet, IID_IElement) << "the .NET forms answer under the standard identifiers";
    EXPECT_EQ(IID_IElemNet, IID_IElem);
    EXPECT_EQ(SOLVIXLib.FindType("IElementNet"), nullptr);
    // ICurve has a stated count of 4 in kInterfaces; the flag says that its list holds fewer.
    EXPECT_TRUE(SOLVIXLib.FindType("ICurve")->wFlags & typelib::TYPE_PARTIAL);
    EXPECT_EQ(SOLVIXLib.FindType("ThreeState_ZQ")->members.size(), 3u);
    EXPECT_EQ(SOLVIXLib.FindType("PointVs2dLineLocation_ZQ")->members.size(), 8u);
    EXPECT_EQ(SOLVIXLib.FindType("EDictionaryType_ZQ")->members.size(), 9u);
}

TEST(SolvixLib, RecordsHaveNaturalAlignment)
{
    // The size of a struct is a multiple of its alignment. A size of 6 therefore rules out a field
    // in MetrIsCloserThanContext that needs 4-byte or 8-byte alignment.
    static_assert(sizeof(QVPoint) == 24 && sizeof(Color_WQ) == 12 && sizeof(MetrIsCloserThanContext) == 6);
    // tolerance starts at 8, precision at 16, and the record ends at 24. Callers in other
    // languages lay the record out by these numbers, so a new field or another packing setting
    // would make them read the wrong bytes.
    static_assert(offsetof(MetrDistContext, needAll) == 2 && offsetof(MetrDistContext, tolerance) == 8 &&
                  sizeof(MetrDistContext) == 24);
    const typelib::TypeInfo* record = SOLVIXLib.FindType("MetrDistContext");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, TypeKind::Record);
    // What nId means depends on the kind of type: a member id in an interface, a value in an
    // enumeration, a byte offset in a record.
    EXPECT_EQ(record->FindMember("precision")->nId, 16) << "a field's entry holds its offset";
}

TEST(SolvixLib, CoClassesOfTheObjectsThe2DLibraryCreates)
{
    EXPECT_EQ(CLSID_model, GuidOfText("E70C92E2-0F1B-4D3C-8DDB-C50374604FB6"));
    EXPECT_EQ(CLSID_QVObjGenerator, GuidOfText("CBFE8FE5-5873-48B1-8F10-678D818E218E"));
    const typelib::TypeInfo* generator = SOLVIXLib.FindType("QVObjGenerator");
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->kind, TypeKind::CoClass);
    EXPECT_STREQ(generator->pszProgID, "SOLVIX.QVObjGenerator.1");
    EXPECT_TRUE(generator->wFlags & typelib::TYPE_CONTROL);
    // The members of a co-class are the interfaces it offers, held by name and without signatures.
    // MEMBER_DEFAULT marks the one a client gets when it asks for no particular interface.
    ASSERT_EQ(generator->members.size(), 1u);
    EXPECT_STREQ(generator->members[0].pszName, "IQVObjGenerator");
    EXPECT_EQ(generator->members[0].wFlags, typelib::MEMBER_DEFAULT);
    EXPECT_STREQ(SOLVIXLib.FindType("model")->pszProgID, "SOLVIX.Model.1");
}

// The interface has an identifier, so C++ code can ask an object for it, but it has no entry in
// the description. A host that reads the library does not learn of it.
TEST(SolvixIntern, StripInterfaceIsPrivateToThe2DLibrary)
{
    EXPECT_EQ(ZQ::IID_IStripIntern, GuidOfText("D6F912C9-60D0-477A-BC11-7BB3A53D420F"));
    static_assert(std::is_base_of_v<IUnknown, ZQ::IStripIntern>);
    // The method returns the position itself, whereas the library interfaces checked above return
    // an HRESULT and pass results through pointers.
    static_assert(std::is_same_v<decltype(&ZQ::IStripIntern::LocateElement), POSITION (ZQ::IStripIntern::*)(void*)>);
    EXPECT_EQ(SOLVIXLib.FindType("IStripIntern"), nullptr);
}

}  // namespace
