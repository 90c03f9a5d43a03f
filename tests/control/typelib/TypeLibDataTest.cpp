// SOLVIXLib as a host reads it: its image, loaded into an ITypeLib, answers the library's header, the control's
// dispatch and event interfaces member by member, and the rest of the library as its description states it.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "control/typelib/SolvixLib.h"
#include "control/typelib/SolvixLibTable.h"
#include "control/typelib/TypeLibData.h"
#include "platform/com/CComPtr.h"
#include "platform/com/TypeLibObject.h"

namespace {

// Takes over the string: it is converted first and freed afterwards, so the caller must neither
// free it nor use it again. A null string can be passed to SysFreeString without effect.
std::string Text(BSTR bstr)
{
    std::string text = platform::Utf8FromBSTR(bstr);
    SysFreeString(bstr);
    return text;
}

// Each test gets its own ITypeLib, loaded from the image before its body runs. Tests find types in
// it by identifier through Type, or by name through Named.
class SolvixLibImage : public ::testing::Test {
protected:
    // An expectation that fails here is recorded but does not stop the test body from running. The
    // first test therefore checks m_spLib before it uses it.
    SolvixLibImage() { EXPECT_EQ(platform::CreateTypeLibFromImage(typelib::SolvixLibImage(), m_spLib.Receive()), S_OK); }

    // A failed lookup is recorded and an empty pointer comes back, so callers that want to stop
    // have to assert on the result.
    CComPtr<ITypeInfo> Type(REFGUID guid) const
    {
        CComPtr<ITypeInfo> spInfo;
        EXPECT_EQ(m_spLib->GetTypeInfoOfGuid(guid, spInfo.Receive()), S_OK);
        return spInfo;
    }
    // The name is looked up in the static description, and the identifier found there is then used
    // on the image. This also serves types whose identifier was derived, such as enumerations, and
    // a wrong name gives an empty pointer after a recorded failure.
    CComPtr<ITypeInfo> Named(const char* pszName) const
    {
        const typelib::TypeInfo* pType = typelib::SOLVIXLib.FindType(pszName);
        EXPECT_NE(pType, nullptr) << pszName;
        return pType ? Type(*pType->pGuid) : CComPtr<ITypeInfo>();
    }
    // For a method GetNames would return the parameter names as well; the limit of one leaves just
    // the member's own name. Any failure becomes an empty string, which then fails the comparison
    // in the caller.
    static std::string NameOf(ITypeInfo* pInfo, MEMBERID memid)
    {
        BSTR name = nullptr;
        UINT n = 0;
        return SUCCEEDED(pInfo->GetNames(memid, &name, 1, &n)) && n == 1 ? Text(name) : "";
    }

    CComPtr<ITypeLib> m_spLib;
};

TEST_F(SolvixLibImage, LoadsWithTheLibrarysHeaderAndAllItsTypes)
{
    ASSERT_TRUE(m_spLib);
    // The total must equal the sum of the five kinds counted below: 326 + 83 + 29 + 6 + 2 = 446.
    // Adding a type means changing the total and the count of its kind.
    EXPECT_EQ(m_spLib->GetTypeInfoCount(), 446u);
    TLIBATTR* pAttr = nullptr;
    ASSERT_EQ(m_spLib->GetLibAttr(&pAttr), S_OK);
    EXPECT_EQ(pAttr->guid, LIBID_SOLVIXLib);
    EXPECT_EQ(pAttr->wMajorVerNum, 1);
    EXPECT_EQ(pAttr->wMinorVerNum, 3);
    EXPECT_EQ(pAttr->lcid, 1033u);
    EXPECT_EQ(pAttr->wLibFlags, LIBFLAG_FCONTROL);
    // The attribute block belongs to the library object and goes back to it, so each field has to
    // be read before this call.
    m_spLib->ReleaseTLibAttr(pAttr);
    BSTR name = nullptr;
    BSTR file = nullptr;
    // Index -1 stands for the library itself instead of one of its types. The null arguments are
    // results that are not wanted.
    ASSERT_EQ(m_spLib->GetDocumentation(-1, &name, nullptr, nullptr, &file), S_OK);
    EXPECT_EQ(Text(name), "SOLVIXLib");
    EXPECT_EQ(Text(file), "Solvix.chm");

    int nKinds[TKIND_MAX] = {};
    for (UINT i = 0; i < m_spLib->GetTypeInfoCount(); ++i) {
        TYPEKIND kind = TKIND_MAX;
        // kind starts as TKIND_MAX, which is one past the end of nKinds. The assertion keeps a
        // failed call from being used as an index.
        ASSERT_EQ(m_spLib->GetTypeInfoType(i, &kind), S_OK);
        ++nKinds[kind];
    }
    EXPECT_EQ(nKinds[TKIND_INTERFACE], 326);
    EXPECT_EQ(nKinds[TKIND_ENUM], 83);
    EXPECT_EQ(nKinds[TKIND_RECORD], 29);
    EXPECT_EQ(nKinds[TKIND_COCLASS], 6);
    EXPECT_EQ(nKinds[TKIND_DISPATCH], 2);
}

struct DispatchMember {
    const char* name;
    MEMBERID dispid;
    VARTYPE vt;  // a property's type, a method's result (VT_PTR for an interface pointer)
    // Name and type of each parameter in declared order, without the result; empty for a method
    // that takes nothing.
    std::vector<std::pair<const char*, VARTYPE>> params;
};

// _DSolvix: methods first (functions), then properties (variables), each in declared order.
const DispatchMember kDSolvixMethods[] = {
    {"SaveAs", 8, VT_BOOL, {{"strFilePath", VT_BSTR}}},
    {"Save", 7, VT_BOOL, {}},
    {"GetModel", 6, VT_PTR, {}},
    {"UpdateSurface", 9, VT_BOOL, {}},
    {"GetView", 10, VT_PTR, {}},
    {"RequestClientDraw", 11, VT_VOID, {{"request", VT_BOOL}}},
    {"RequestEvent", 12, VT_VOID, {{"event", VT_INT}, {"request", VT_BOOL}}},
    {"UpdateView", 13, VT_VOID, {}},
};
// These are variables of the dispatch interface, not pairs of get and put functions. Their ids 1
// to 5, 14 and 15 fill the range around the methods' 6 to 13, so each id from 1 to 15 is used
// once.
const DispatchMember kDSolvixProperties[] = {
    {"ModelPath", 1, VT_BSTR, {}},
    {"ShowGlobalAxes", 2, VT_BOOL, {}},
    {"ShowLocalAxes", 3, VT_BOOL, {}},
    {"QVBackColor", 4, VT_I4, {}},
    {"RenderSolid", 5, VT_BOOL, {}},
    {"EmbeddedModel", 14, VT_BOOL, {}},
    {"TransparBackgrEnabled", 15, VT_BOOL, {}},
};
// The three mouse events use the negative ids that OLE controls reserve for stock events. The ids
// 11 to 14 also occur in _DSolvix, which is no conflict, since an id has to be unique only within
// its own interface.
const DispatchMember kEvents[] = {
    {"MouseDown", -605, VT_VOID, {{"Button", VT_I2}, {"Shift", VT_I2}, {"x", VT_I4}, {"y", VT_I4}}},
    {"MouseMove", -606, VT_VOID, {{"Button", VT_I2}, {"Shift", VT_I2}, {"x", VT_I4}, {"y", VT_I4}}},
    {"MouseUp", -607, VT_VOID, {{"Button", VT_I2}, {"Shift", VT_I2}, {"x", VT_I4}, {"y", VT_I4}}},
    {"CurrentObjectChanged", 11, VT_VOID, {{"iSect", VT_UNKNOWN}}},
    {"ClientDraw", 12, VT_VOID, {}},
    {"MouseEx", 13, VT_VOID, {{"eventType", VT_I4}, {"xMouse", VT_I4}, {"yMouse", VT_I4}, {"data", VT_I4}}},
    {"SolvixEvent", 14, VT_VOID, {{"eventType", VT_I4}, {"param0", VT_VARIANT}, {"param1", VT_PTR}}},
};

// Functions are fetched by position and not by id, so the expected table has to follow the
// declared order. An assertion that fails here leaves this helper only, and the calling test goes
// on.
void ExpectFunctions(ITypeInfo* pInfo, std::span<const DispatchMember> members)
{
    for (UINT i = 0; i < members.size(); ++i) {
        const DispatchMember& m = members[i];
        FUNCDESC* pFunc = nullptr;
        ASSERT_EQ(pInfo->GetFuncDesc(i, &pFunc), S_OK) << m.name;
        EXPECT_EQ(pFunc->memid, m.dispid) << m.name;
        EXPECT_EQ(pFunc->funckind, FUNC_DISPATCH) << m.name;
        EXPECT_EQ(pFunc->invkind, INVOKE_FUNC) << m.name;
        EXPECT_EQ(pFunc->elemdescFunc.tdesc.vt, m.vt) << m.name;
        ASSERT_EQ(pFunc->cParams, static_cast<SHORT>(m.params.size())) << m.name;
        // Room for the member's name and four parameter names, the most that an entry of the
        // tables has. A method with five parameters would need a larger array.
        std::array<BSTR, 5> names{};
        UINT nNames = 0;
        ASSERT_EQ(pInfo->GetNames(m.dispid, names.data(), static_cast<UINT>(names.size()), &nNames), S_OK);
        ASSERT_EQ(nNames, m.params.size() + 1) << m.name;
        // The first name is the member's and the parameters follow, hence the shift by one in the
        // loop. Passing each string through Text also frees it.
        EXPECT_EQ(Text(names[0]), m.name);
        for (std::size_t k = 0; k < m.params.size(); ++k) {
            EXPECT_EQ(Text(names[k + 1]), m.params[k].first) << m.name;
            // Only the outermost type is compared. VT_PTR says nothing about what is pointed to,
            // which is why the test below follows GetModel's result separately.
            EXPECT_EQ(pFunc->lprgelemdescParam[k].tdesc.vt, m.params[k].second) << m.name << " " << k;
            EXPECT_EQ(pFunc->lprgelemdescParam[k].paramdesc.wParamFlags, PARAMFLAG_FIN) << m.name << " " << k;
        }
        pInfo->ReleaseFuncDesc(pFunc);
    }
}

TEST_F(SolvixLibImage, DescribesTheControlsFifteenDispatchMembers)
{
    CComPtr<ITypeInfo> spDispatch = Type(DIID__DSolvix);
    ASSERT_TRUE(spDispatch);
    TYPEATTR* pAttr = nullptr;
    ASSERT_EQ(spDispatch->GetTypeAttr(&pAttr), S_OK);
    EXPECT_EQ(pAttr->typekind, TKIND_DISPATCH);
    EXPECT_EQ(pAttr->cFuncs, 8);
    EXPECT_EQ(pAttr->cVars, 7);
    EXPECT_EQ(pAttr->wTypeFlags, TYPEFLAG_FHIDDEN | TYPEFLAG_FDISPATCHABLE);
    spDispatch->ReleaseTypeAttr(pAttr);
    BSTR help = nullptr;
    // MEMBERID_NIL asks for the text of the interface itself and not of a member.
    ASSERT_EQ(spDispatch->GetDocumentation(MEMBERID_NIL, nullptr, &help, nullptr, nullptr), S_OK);
    EXPECT_EQ(Text(help), "Dispatch interface for Solvix Control");

    ExpectFunctions(spDispatch, kDSolvixMethods);
    // Variables have their own index, starting again at 0, so ModelPath is variable 0 although
    // eight functions come before it.
    for (UINT i = 0; i < std::size(kDSolvixProperties); ++i) {
        const DispatchMember& m = kDSolvixProperties[i];
        VARDESC* pVar = nullptr;
        ASSERT_EQ(spDispatch->GetVarDesc(i, &pVar), S_OK) << m.name;
        EXPECT_EQ(pVar->varkind, VAR_DISPATCH) << m.name;
        EXPECT_EQ(pVar->memid, m.dispid) << m.name;
        EXPECT_EQ(pVar->elemdescVar.tdesc.vt, m.vt) << m.name;
        EXPECT_EQ(NameOf(spDispatch, m.dispid), m.name);
        spDispatch->ReleaseVarDesc(pVar);
    }

    // GetModel answers an IModel*: the reference leads to IModel's description.
    FUNCDESC* pGetModel = nullptr;
    // Index 2 is GetModel, the third entry of kDSolvixMethods. Its result is a pointer, lptdesc
    // leads to the user-defined type behind it, and hreftype is the handle to that type. The
    // handle has a meaning only for the ITypeInfo that issued it, so spDispatch must resolve it.
    ASSERT_EQ(spDispatch->GetFuncDesc(2, &pGetModel), S_OK);
    ASSERT_EQ(pGetModel->elemdescFunc.tdesc.lptdesc->vt, VT_USERDEFINED);
    CComPtr<ITypeInfo> spModel;
    ASSERT_EQ(spDispatch->GetRefTypeInfo(pGetModel->elemdescFunc.tdesc.lptdesc->hreftype, spModel.Receive()), S_OK);
    TYPEATTR* pModelAttr = nullptr;
    ASSERT_EQ(spModel->GetTypeAttr(&pModelAttr), S_OK);
    EXPECT_EQ(pModelAttr->guid, IID_IModel);
    spModel->ReleaseTypeAttr(pModelAttr);

    // A host that knows the names only.
    std::u16string saveAs = u"saveas", path = u"strFilePath";
    // The first name is the method and the next ones are its parameters. The lower-case spelling
    // shows that case is ignored, and the answers are of two sorts: the dispatch id 8 for SaveAs
    // and the position 0 for its parameter.
    LPOLESTR names[] = {saveAs.data(), path.data()};
    MEMBERID ids[2] = {};
    ASSERT_EQ(spDispatch->GetIDsOfNames(names, 2, ids), S_OK);
    EXPECT_EQ(ids[0], 8);
    EXPECT_EQ(ids[1], 0);
}

TEST_F(SolvixLibImage, DescribesTheControlsEvents)
{
    CComPtr<ITypeInfo> spEvents = Type(DIID__DSolvixEvents);
    ASSERT_TRUE(spEvents);
    TYPEATTR* pAttr = nullptr;
    ASSERT_EQ(spEvents->GetTypeAttr(&pAttr), S_OK);
    EXPECT_EQ(pAttr->cFuncs, 7);
    EXPECT_EQ(pAttr->cVars, 0);
    spEvents->ReleaseTypeAttr(pAttr);
    ExpectFunctions(spEvents, kEvents);
}

TEST_F(SolvixLibImage, DescribesCoClassesInterfacesEnumerationsAndRecords)
{
    // The control's co-class: its default interface and its default source first.
    CComPtr<ITypeInfo> spSolvix = Type(CLSID_Solvix);
    TYPEATTR* pAttr = nullptr;
    ASSERT_EQ(spSolvix->GetTypeAttr(&pAttr), S_OK);
    EXPECT_EQ(pAttr->cImplTypes, 6);
    EXPECT_EQ(pAttr->wTypeFlags, TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL);
    spSolvix->ReleaseTypeAttr(pAttr);
    // The order matters as well as the flags. Both first entries are defaults, one for calls into
    // the control and one, marked as source, for the events that the control sends to its host.
    const std::pair<const char*, INT> kImplemented[] = {{"_DSolvix", IMPLTYPEFLAG_FDEFAULT},
                                                        {"_DSolvixEvents", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
                                                        {"IModel", 0}, {"IView", 0}, {"IView2", 0}, {"IViewModal", 0}};
    for (UINT i = 0; i < std::size(kImplemented); ++i) {
        HREFTYPE ref = 0;
        // Starting at -1 keeps a call that leaves flags untouched from passing as the valid value
        // 0.
        INT flags = -1;
        ASSERT_EQ(spSolvix->GetRefTypeOfImplType(i, &ref), S_OK);
        ASSERT_EQ(spSolvix->GetImplTypeFlags(i, &flags), S_OK);
        EXPECT_EQ(flags, kImplemented[i].second) << i;
        CComPtr<ITypeInfo> spImplemented;
        ASSERT_EQ(spSolvix->GetRefTypeInfo(ref, spImplemented.Receive()), S_OK);
        BSTR name = nullptr;
        ASSERT_EQ(spImplemented->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr), S_OK);
        EXPECT_EQ(Text(name), kImplemented[i].first);
    }

    // IView's 20 members by the default numbering; IFrame one level deeper, on I3DObject.
    CComPtr<ITypeInfo> spView = Type(IID_IView);
    // The ids run from 0x60010000 to 0x60010013. FUNC_PUREVIRTUAL marks functions called through
    // the method table, unlike those of the dispatch interface.
    for (UINT i = 0; i < 20; ++i) {
        FUNCDESC* pFunc = nullptr;
        ASSERT_EQ(spView->GetFuncDesc(i, &pFunc), S_OK);
        EXPECT_EQ(pFunc->memid, static_cast<MEMBERID>(0x60010000 + i));
        EXPECT_EQ(pFunc->funckind, FUNC_PUREVIRTUAL);
        EXPECT_EQ(pFunc->elemdescFunc.tdesc.vt, VT_HRESULT);
        spView->ReleaseFuncDesc(pFunc);
    }
    FUNCDESC* pPast = nullptr;
    // Valid indexes are 0 to 19, so 20 is the first one past the end and has to give an error
    // code.
    EXPECT_EQ(spView->GetFuncDesc(20, &pPast), TYPE_E_ELEMENTNOTFOUND);
    CComPtr<ITypeInfo> spFrame = Named("IFrame");
    HREFTYPE base = 0;
    // For an interface, implemented type 0 is its base, whereas for the co-class above the same
    // call listed what it offers.
    ASSERT_EQ(spFrame->GetRefTypeOfImplType(0, &base), S_OK);
    CComPtr<ITypeInfo> spBase;
    ASSERT_EQ(spFrame->GetRefTypeInfo(base, spBase.Receive()), S_OK);
    // Comparing pointers works only if the library hands out the same object each time a type is
    // asked for.
    EXPECT_EQ(spBase.p, Named("I3DObject").p);
    FUNCDESC* pFrameFunc = nullptr;
    ASSERT_EQ(spFrame->GetFuncDesc(3, &pFrameFunc), S_OK);
    EXPECT_EQ(pFrameFunc->memid, 0x60020003);

    // Enumerators with their values; record fields at their offsets.
    CComPtr<ITypeInfo> spViewType = Named("EViewType");
    VARDESC* pVar = nullptr;
    ASSERT_EQ(spViewType->GetVarDesc(0, &pVar), S_OK);
    EXPECT_EQ(pVar->varkind, VAR_CONST);
    // The value is read from lpvarValue and has nothing to do with the index: the first enumerator
    // has index 0 but the value 2.
    EXPECT_EQ(pVar->lpvarValue->lVal, 2);
    EXPECT_EQ(NameOf(spViewType, pVar->memid), "eViewType2D");
    CComPtr<ITypeInfo> spPrint = Named("PrintContext_WQ");
    ASSERT_EQ(spPrint->GetTypeAttr(&pAttr), S_OK);
    EXPECT_EQ(pAttr->cbSizeInstance, sizeof(PrintContext_WQ));
    EXPECT_EQ(pAttr->cVars, 9);
    spPrint->ReleaseTypeAttr(pAttr);
    ASSERT_EQ(spPrint->GetVarDesc(8, &pVar), S_OK);
    // Index 8 is the last of the nine fields. Its offset is compared with that of the C++ struct,
    // so the image and the compiled layout must change together.
    EXPECT_EQ(pVar->oInst, offsetof(PrintContext_WQ, scale));
    EXPECT_EQ(pVar->elemdescVar.tdesc.vt, VT_R4);
    ASSERT_EQ(spPrint->GetVarDesc(1, &pVar), S_OK);
    // A field of an enumeration type is described by reference and not as a plain integer, so its
    // handle has to lead to the enumeration.
    ASSERT_EQ(pVar->elemdescVar.tdesc.vt, VT_USERDEFINED);
    CComPtr<ITypeInfo> spOrientation;
    ASSERT_EQ(spPrint->GetRefTypeInfo(pVar->elemdescVar.tdesc.hreftype, spOrientation.Receive()), S_OK);
    EXPECT_EQ(spOrientation.p, Named("EPageOrientation").p);
}

// This test does not use the fixture, because it needs an image that it can cut or alter before
// loading.
TEST(SolvixLibImageForm, IsRefusedWhenCutOrChanged)
{
    const std::vector<BYTE>& image = typelib::SolvixLibImage();
    ASSERT_GT(image.size(), 1000u);
    CComPtr<ITypeLib> spLib;
    // The lengths range from nothing at all to a single byte missing at the end. Each must be
    // refused with the same code and leave the pointer empty.
    for (const std::size_t n : {std::size_t{0}, std::size_t{6}, image.size() / 2, image.size() - 1}) {
        EXPECT_EQ(platform::CreateTypeLibFromImage({image.data(), n}, spLib.Receive()), TYPE_E_INVDATAREAD) << n;
        EXPECT_FALSE(spLib);
    }
    std::vector<BYTE> later = image;
    // Only this byte differs and the length is right, so the refusal must come from the version.
    // Its separate code lets a caller tell an unknown format from damaged data.
    later[4] = 2;  // the format version
    EXPECT_EQ(platform::CreateTypeLibFromImage(later, spLib.Receive()), TYPE_E_UNSUPFORMAT);
}

}  // namespace
