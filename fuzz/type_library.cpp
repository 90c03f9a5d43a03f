// A type library's image as a module's TYPELIB resource or a file holds it, which LoadTypeLib reads from
// whatever a registry entry names. Properties: an image is refused with the loader's stated error and no
// library, or it loads; a loaded image writes back to exactly its bytes (the form has one spelling); every type
// description of a loaded library answers its attributes, its functions' and variables' descriptors, whose type
// chains end and whose references lead to a type of the library, the names of each member and the member of
// each name.
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "control/typelib/TypeLibData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/com/CComPtr.h"
#include "platform/com/TypeLibImage.h"
#include "platform/com/TypeLibObject.h"
#include "platform/win/Utf16.h"

namespace {

std::string Text(BSTR bstr)
{
    std::string text = platform::Utf8FromBSTR(bstr);
    SysFreeString(bstr);
    return text;
}

void CheckTypeDesc(ITypeInfo* pInfo, const TYPEDESC& desc)
{
    const TYPEDESC* pDesc = &desc;
    while (pDesc->vt == VT_PTR || pDesc->vt == VT_SAFEARRAY) {
        FUZZ_CHECK(pDesc->lptdesc != nullptr, "a pointer or array type without its target");
        pDesc = pDesc->lptdesc;
    }
    if (pDesc->vt == VT_USERDEFINED) {
        CComPtr<ITypeInfo> spRef;
        FUZZ_CHECK(pInfo->GetRefTypeInfo(pDesc->hreftype, spRef.Receive()) == S_OK && spRef,
                   "a type reference leads nowhere");
    }
}

// A member's name leads back to a member of that name (the first of several spellings that differ in case).
void CheckMemberNamed(ITypeInfo* pInfo, MEMBERID memid)
{
    BSTR name = nullptr;
    UINT nNames = 0;
    FUZZ_CHECK(pInfo->GetNames(memid, &name, 1, &nNames) == S_OK && nNames == 1, "a member has no name");
    const std::string text = Text(name);
    std::u16string wide = platform::Utf16FromUtf8(text);
    LPOLESTR names[] = {wide.data()};
    MEMBERID found = MEMBERID_NIL;
    FUZZ_CHECK(pInfo->GetIDsOfNames(names, 1, &found) == S_OK, "a member's name is unknown");
    BSTR foundName = nullptr;
    FUZZ_CHECK(pInfo->GetNames(found, &foundName, 1, &nNames) == S_OK, "a name leads to no member");
    FUZZ_CHECK(::strcasecmp(Text(foundName).c_str(), text.c_str()) == 0, "a name leads to another member");
}

void CheckLibrary(ITypeLib* pLib, const platform::TypeLibData& data)
{
    FUZZ_CHECK(pLib->GetTypeInfoCount() == data.types.size(), "the library holds another number of types");
    for (UINT i = 0; i < data.types.size(); ++i) {
        const platform::TypeLibType& type = data.types[i];
        CComPtr<ITypeInfo> spInfo;
        FUZZ_CHECK(pLib->GetTypeInfo(i, spInfo.Receive()) == S_OK, "a type cannot be reached by index");
        TYPEATTR* pAttr = nullptr;
        FUZZ_CHECK(spInfo->GetTypeAttr(&pAttr) == S_OK, "a type has no attributes");
        FUZZ_CHECK(pAttr->cFuncs == type.funcs.size() && pAttr->cVars == type.vars.size() &&
                       pAttr->cImplTypes == type.impls.size() && pAttr->typekind == type.kind,
                   "a type's attributes differ from its image");
        CComPtr<ITypeInfo> spByGuid;
        FUZZ_CHECK(pLib->GetTypeInfoOfGuid(type.guid, spByGuid.Receive()) == S_OK, "a type's identifier is unknown");
        for (UINT f = 0; f < pAttr->cFuncs; ++f) {
            FUNCDESC* pFunc = nullptr;
            FUZZ_CHECK(spInfo->GetFuncDesc(f, &pFunc) == S_OK, "a function has no descriptor");
            FUZZ_CHECK(pFunc->cParams == static_cast<SHORT>(type.funcs[f].params.size()),
                       "a function's parameters differ");
            CheckTypeDesc(spInfo, pFunc->elemdescFunc.tdesc);
            for (SHORT p = 0; p < pFunc->cParams; ++p) CheckTypeDesc(spInfo, pFunc->lprgelemdescParam[p].tdesc);
            CheckMemberNamed(spInfo, pFunc->memid);
            spInfo->ReleaseFuncDesc(pFunc);
        }
        for (UINT v = 0; v < pAttr->cVars; ++v) {
            VARDESC* pVar = nullptr;
            FUZZ_CHECK(spInfo->GetVarDesc(v, &pVar) == S_OK, "a variable has no descriptor");
            CheckTypeDesc(spInfo, pVar->elemdescVar.tdesc);
            CheckMemberNamed(spInfo, pVar->memid);
            spInfo->ReleaseVarDesc(pVar);
        }
        for (UINT k = 0; k < pAttr->cImplTypes; ++k) {
            HREFTYPE ref = 0;
            CComPtr<ITypeInfo> spImplemented;
            FUZZ_CHECK(spInfo->GetRefTypeOfImplType(k, &ref) == S_OK &&
                           spInfo->GetRefTypeInfo(ref, spImplemented.Receive()) == S_OK,
                       "an implemented type leads nowhere");
        }
        BSTR name = nullptr;
        FUZZ_CHECK(spInfo->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr) == S_OK &&
                       Text(name) == type.sName,
                   "a type's documentation names another");
        spInfo->ReleaseTypeAttr(pAttr);
    }
}

void WriteSeeds(const fuzz::Seeds& seeds)
{
    const std::vector<BYTE>& image = typelib::SolvixLibImage();
    seeds.Add("solvixlib", std::string(image.begin(), image.end()));
    // One type of each kind, small enough for the fuzzer to change every part of.
    constexpr GUID kEnumId = platform::MakeGUID("5A0E0000-0000-4000-8000-0000000000E1");
    constexpr GUID kInterfaceId = platform::MakeGUID("5A0E0000-0000-4000-8000-0000000000E2");
    constexpr GUID kClassId = platform::MakeGUID("5A0E0000-0000-4000-8000-0000000000E3");
    platform::TypeLibData small;
    small.sName = "L";
    small.types.push_back(
        {TKIND_ENUM, "E", "", kEnumId, 0, 4, 4, {}, {{"e", "", 0x40000000, VAR_CONST, {"", VT_I4}, 7}}, {}});
    small.types.push_back({TKIND_INTERFACE, "I", "h", kInterfaceId, 0, 8, 8,
                           {{"M", "", 0x60010000, INVOKE_FUNC, FUNC_PUREVIRTUAL, {"", VT_HRESULT},
                             {{"p", VT_USERDEFINED, VT_EMPTY, 1, 0, PARAMFLAG_FIN},
                              {"a", VT_SAFEARRAY, VT_USERDEFINED, 1, 0, PARAMFLAG_FOUT}}}},
                           {}, {}});
    small.types.push_back(
        {TKIND_COCLASS, "C", "", kClassId, TYPEFLAG_FCANCREATE, 8, 8, {}, {}, {{1, IMPLTYPEFLAG_FDEFAULT}}});
    const std::vector<BYTE> bytes = platform::WriteTypeLibImage(small);
    seeds.Add("small", std::string(bytes.begin(), bytes.end()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const BYTE> image(data, size);
    CComPtr<ITypeLib> spLib;
    const HRESULT hr = platform::CreateTypeLibFromImage(image, spLib.Receive());
    platform::TypeLibData read;
    try {
        read = platform::ReadTypeLibImage(image);
    } catch (const platform::TypeLibImageError& e) {
        FUZZ_CHECK(hr == e.GetHResult() && !spLib, "a refused image gives a library or another error");
        return 0;
    }
    FUZZ_CHECK(hr == S_OK && spLib, "an image that reads does not load");
    const std::vector<BYTE> written = platform::WriteTypeLibImage(read);
    FUZZ_CHECK(written.size() == size && std::memcmp(written.data(), data, size) == 0,
               "a loaded image writes back to other bytes");
    CheckLibrary(spLib, read);
    return 0;
}
