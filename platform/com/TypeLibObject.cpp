/*
 * Turns the parsed content of a type library into COM objects that callers can query.
 * CreateTypeLibFromImage parses the bytes and passes the content to CreateTypeLibFromData, whose
 * TypeLib takes it over and builds one TypeInfo per type. Each TypeInfo prepares its descriptors
 * in its constructor, and later calls hand out pointers to them. AddRef and Release on a type go
 * to its library, and the last Release deletes the library with its types, so a descriptor pointer
 * is good only while the caller holds a reference to the library or to one of its types.
 */
#include "platform/com/TypeLibObject.h"

#include <atomic>
#include <deque>
#include <memory>
#include <strings.h>
#include <unordered_map>

#include "platform/com/ComCall.h"
#include "platform/com/ComPart.h"
#include "platform/win/Utf16.h"

namespace platform {

namespace {

// The answers of type descriptions: what COM's own type libraries answer for a null out-pointer and for an
// index past the end.
struct TypeInfoCodes : ComCodes {
    static constexpr HRESULT kNullArgument = E_INVALIDARG;
    static constexpr HRESULT kBadIndex = TYPE_E_ELEMENTNOTFOUND;
};

using TypeCall = ComCall<TypeInfoCodes>;

// Names are matched without regard to case, for members and parameters alike.
bool SameName(const std::string& name, const std::string& asked) { return ::strcasecmp(name.c_str(), asked.c_str()) == 0; }

// A null pointer becomes an empty text, because building a string view from null would read
// through it.
std::string Utf8(LPCOLESTR psz) { return Utf8FromUtf16(psz ? std::u16string_view(psz) : std::u16string_view()); }

// Fills the wanted texts; a failed allocation frees what was given already.
HRESULT GiveTexts(std::initializer_list<std::pair<BSTR*, const std::string*>> texts)
{
    // The wanted outputs are cleared before the first allocation, so the cleanup below meets
    // either a string given here or null, which SysFreeString accepts.
    for (const auto& [pBstr, pText] : texts)
        if (pBstr) *pBstr = nullptr;
    for (const auto& [pBstr, pText] : texts) {
        // A null pointer means the caller does not want this text.
        if (!pBstr) continue;
        *pBstr = SysAllocStringUtf8(*pText);
        if (!*pBstr) {
            // If the name was given and the help text fails, the name is freed and the outputs are
            // null again: the caller gets everything it asked for or nothing.
            for (const auto& [pGiven, pUnused] : texts)
                if (pGiven) {
                    SysFreeString(*pGiven);
                    *pGiven = nullptr;
                }
            return E_OUTOFMEMORY;
        }
    }
    return S_OK;
}

// The two classes refer to each other, so the TypeInfo methods that use the library are defined
// after TypeLib.
class TypeLib;

// Describes the type at one index of a library. The library owns it, and it holds a plain
// reference back, so it has no lifetime of its own. The descriptors are filled in the constructor
// and point into this object's own containers, which must not change afterwards.
class TypeInfo final : public ITypeInfo {
public:
    TypeInfo(TypeLib& library, UINT nIndex);

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override
    {
        return ComQueryInterface(riid, ppvObject, {{IID_IUnknown, this}, {IID_ITypeInfo, this}});
    }
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetTypeAttr(TYPEATTR** ppTypeAttr) override
    {
        // The caller gets a pointer to the member itself, not a copy, and must neither change nor
        // free it.
        return TypeCall().Need(ppTypeAttr).Run([&] { *ppTypeAttr = &m_attr; });
    }
    HRESULT GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) override
    {
        // Cleared ahead of the checks, so that a bad index leaves null behind too.
        if (ppFuncDesc) *ppFuncDesc = nullptr;
        return TypeCall().Need(ppFuncDesc).Index(index, m_funcs.size()).Run([&] { *ppFuncDesc = &m_funcs[index]; });
    }
    HRESULT GetVarDesc(UINT index, VARDESC** ppVarDesc) override
    {
        if (ppVarDesc) *ppVarDesc = nullptr;
        return TypeCall().Need(ppVarDesc).Index(index, m_vars.size()).Run([&] { *ppVarDesc = &m_vars[index]; });
    }
    HRESULT GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) override;
    HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) override
    {
        // Zero is also the reference of the library's first type, so the caller has to go by the
        // HRESULT and not by this value. A returned reference can be passed to GetRefTypeInfo.
        if (pRefType) *pRefType = 0;
        return TypeCall().Need(pRefType).Index(index, Type().impls.size()).Run([&] {
            *pRefType = Type().impls[index].nRef;
        });
    }
    HRESULT GetImplTypeFlags(UINT index, INT* pImplTypeFlags) override
    {
        return TypeCall().Need(pImplTypeFlags).Index(index, Type().impls.size()).Run([&] {
            *pImplTypeFlags = Type().impls[index].flags;
        });
    }
    HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId) override;
    HRESULT GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                             BSTR* pBstrHelpFile) override;
    HRESULT GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) override;
    HRESULT GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) override;
    // Nothing is freed in the three release methods: the descriptors are members that live as long
    // as the library.
    void ReleaseTypeAttr(TYPEATTR*) override {}
    void ReleaseFuncDesc(FUNCDESC*) override {}
    void ReleaseVarDesc(VARDESC*) override {}

private:
    const TypeLibType& Type() const;
    TYPEDESC Describe(const TypeLibElem& elem);
    // The null is the place for a parameter's default value, which is not given here; the
    // parameter flags go beside it.
    ELEMDESC DescribeElem(const TypeLibElem& elem) { return ELEMDESC{Describe(elem), {nullptr, elem.wParamFlags}}; }
    // The function, else the variable, with that member id; both null when none has it.
    std::pair<const TypeLibFunc*, const TypeLibVar*> FindMember(MEMBERID memid) const;

    TypeLib& m_library;
    UINT m_nIndex;
    TYPEATTR m_attr{};
    // FUNCDESC pointers into this vector are handed out, so it must not grow once the constructor
    // is done. The same holds for m_vars.
    std::vector<FUNCDESC> m_funcs;
    std::vector<VARDESC> m_vars;
    std::deque<TYPEDESC> m_nodes;                   // what the descriptors point to: stable addresses
    // One vector per function. The deque keeps earlier vectors in place as more are added, and
    // lprgelemdescParam points to their elements.
    std::deque<std::vector<ELEMDESC>> m_params;
    // Holds the values of constants, to which lpvarValue points. They are plain VT_I4 values, so
    // nothing in them needs clearing.
    std::deque<VARIANT> m_values;
};

// Owns the parsed content, the type objects and the one reference count they share. The count
// starts at 1, which is the creator's reference.
class TypeLib final : public ITypeLib {
public:
    // The content is moved into m_data before the body runs, because the TypeInfo constructors
    // read it through Data() while this object is still being built.
    explicit TypeLib(TypeLibData data) : m_data(std::move(data))
    {
        m_attr = TLIBATTR{m_data.guid, m_data.lcid, SYS_WIN64, m_data.wMajorVerNum, m_data.wMinorVerNum, m_data.wLibFlags};
        m_types.reserve(m_data.types.size());
        for (UINT i = 0; i < m_data.types.size(); ++i) {
            // Held by unique_ptr, so a type object's address stays the same; callers keep that
            // address as their interface pointer.
            m_types.push_back(std::make_unique<TypeInfo>(*this, i));
            m_byGuid.emplace(m_data.types[i].guid, i);  // the first of a repeated identifier answers
        }
    }

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override
    {
        return ComQueryInterface(riid, ppvObject, {{IID_IUnknown, this}, {IID_ITypeLib, this}});
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override
    {
        // The new count is kept in a local variable because the member is gone after the delete.
        const ULONG nLeft = --m_nRefs;
        if (nLeft == 0) delete this;
        return nLeft;
    }

    UINT GetTypeInfoCount() override { return static_cast<UINT>(m_types.size()); }
    HRESULT GetTypeInfo(UINT index, ITypeInfo** ppTInfo) override
    {
        if (ppTInfo) *ppTInfo = nullptr;
        return TypeCall().Need(ppTInfo).Index(index, m_types.size()).Run([&] { GiveType(index, ppTInfo); });
    }
    HRESULT GetTypeInfoType(UINT index, TYPEKIND* pTKind) override
    {
        // Answered from the parsed content, without giving out a reference to the type.
        return TypeCall().Need(pTKind).Index(index, m_types.size()).Run([&] { *pTKind = m_data.types[index].kind; });
    }
    HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** ppTInfo) override
    {
        return TypeCall().Need(ppTInfo).Run([&] {
            *ppTInfo = nullptr;
            // The map gives the type's index, and an identifier that no type carries is an error,
            // not a null answer with success.
            const auto it = m_byGuid.find(guid);
            if (it == m_byGuid.end()) return TYPE_E_ELEMENTNOTFOUND;
            GiveType(it->second, ppTInfo);
            return S_OK;
        });
    }
    HRESULT GetLibAttr(TLIBATTR** ppTLibAttr) override
    {
        return TypeCall().Need(ppTLibAttr).Run([&] { *ppTLibAttr = &m_attr; });
    }
    HRESULT GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                             BSTR* pBstrHelpFile) override
    {
        // Index -1 stands for the library itself. Adding one maps it to 0 and the last of n types
        // to n, just below the limit n + 1. The sum is a long long, so an index of INT_MAX does
        // not overflow.
        return TypeCall().Index(index + 1LL, m_types.size() + 1).Run([&] {
            if (pdwHelpContext) *pdwHelpContext = 0;
            const std::string& name = index < 0 ? m_data.sName : m_data.types[index].sName;
            const std::string& help = index < 0 ? m_data.sHelp : m_data.types[index].sHelp;
            // Types have no help file of their own here, so the library's is given for them too.
            return GiveTexts({{pBstrName, &name}, {pBstrDocString, &help}, {pBstrHelpFile, &m_data.sHelpFile}});
        });
    }
    void ReleaseTLibAttr(TLIBATTR*) override {}

    const TypeLibData& Data() const { return m_data; }
    // Hands out the type at a valid index with a reference.
    void GiveType(UINT index, ITypeInfo** ppTInfo)
    {
        *ppTInfo = m_types[index].get();
        // The type has no count of its own, so the caller's reference is counted on the library;
        // the caller's Release on the type takes it off again.
        AddRef();
    }

private:
    // Equal identifiers must hash alike, which holds because the fields themselves go in;
    // different ones that collide are told apart by the map's comparison.
    struct GuidHash {
        std::size_t operator()(const GUID& guid) const
        {
            std::size_t hash = guid.Data1;
            for (const BYTE b : guid.Data4) hash = hash * 31 + b;
            // Data2 and Data3 are joined into one 32-bit value before mixing: 0x0001 and 0x0002
            // give 0x00010002.
            return hash ^ (static_cast<std::size_t>(guid.Data2) << 16 | guid.Data3);
        }
    };

    std::atomic<ULONG> m_nRefs{1};
    // Declared before m_types, so it is destroyed after the type objects that read it.
    TypeLibData m_data;
    TLIBATTR m_attr{};
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<GUID, UINT, GuidHash> m_byGuid;
};

TypeInfo::TypeInfo(TypeLib& library, UINT nIndex) : m_library(library), m_nIndex(nIndex)
{
    // The library is still under construction here, and its list of types is incomplete. Its
    // content may be read, but its other types must not be asked for.
    const TypeLibData& data = library.Data();
    const TypeLibType& type = Type();
    m_attr.guid = type.guid;
    m_attr.lcid = data.lcid;
    m_attr.memidConstructor = MEMBERID_NIL;
    m_attr.memidDestructor = MEMBERID_NIL;
    m_attr.cbSizeInstance = type.cbSize;
    m_attr.typekind = type.kind;
    m_attr.cFuncs = static_cast<WORD>(type.funcs.size());
    m_attr.cVars = static_cast<WORD>(type.vars.size());
    m_attr.cImplTypes = static_cast<WORD>(type.impls.size());
    // The table size counts the functions listed for the type, one pointer each: three functions
    // take 24 bytes with 8-byte pointers. Kinds other than interfaces report 0.
    m_attr.cbSizeVft = static_cast<WORD>(type.kind == TKIND_INTERFACE ? type.funcs.size() * sizeof(void*) : 0);
    m_attr.cbAlignment = type.cbAlign;
    m_attr.wTypeFlags = type.wTypeFlags;
    m_attr.wMajorVerNum = data.wMajorVerNum;
    m_attr.wMinorVerNum = data.wMinorVerNum;

    m_funcs.reserve(type.funcs.size());
    for (const TypeLibFunc& func : type.funcs) {
        std::vector<ELEMDESC>& params = m_params.emplace_back();
        // The vector is filled completely before its data() is taken below, since growing it would
        // move the elements.
        for (const TypeLibElem& param : func.params) params.push_back(DescribeElem(param));
        FUNCDESC desc{};
        desc.memid = func.memid;
        desc.lprgelemdescParam = params.empty() ? nullptr : params.data();
        desc.funckind = func.funckind;
        desc.invkind = func.invkind;
        desc.callconv = CC_STDCALL;
        desc.cParams = static_cast<SHORT>(params.size());
        // m_funcs holds the functions already described, so its size is this one's position: the
        // first gets offset 0, the third 16 with 8-byte pointers. Dispatch functions have no slot
        // and get 0.
        desc.oVft = static_cast<SHORT>(func.funckind == FUNC_DISPATCH ? 0 : m_funcs.size() * sizeof(void*));
        desc.elemdescFunc = DescribeElem(func.result);
        m_funcs.push_back(desc);
    }
    m_vars.reserve(type.vars.size());
    for (const TypeLibVar& var : type.vars) {
        VARDESC desc{};
        desc.memid = var.memid;
        desc.varkind = var.varkind;
        desc.elemdescVar = DescribeElem(var.type);
        // nValue has two meanings: the value of a constant, or the offset of a variable inside an
        // instance.
        if (var.varkind == VAR_CONST) {
            // The address of this element is stored in the descriptor, and adding to the end of a
            // deque leaves it valid.
            VARIANT& value = m_values.emplace_back();
            VariantInit(&value);
            value.vt = VT_I4;
            value.lVal = var.nValue;
            desc.lpvarValue = &value;
        } else {
            desc.oInst = static_cast<ULONG>(var.nValue);
        }
        m_vars.push_back(desc);
    }
}

const TypeLibType& TypeInfo::Type() const { return m_library.Data().types[m_nIndex]; }

ULONG TypeInfo::AddRef() { return m_library.AddRef(); }

ULONG TypeInfo::Release() { return m_library.Release(); }

// Builds the chain of nodes for one element from the inside out: the base type first, then one
// VT_PTR for each pointer level. The outermost node is returned by value and the inner ones stay
// in m_nodes. VT_I4 with two pointers stores I4 and a pointer to it, and returns a pointer to that
// pointer.
TYPEDESC TypeInfo::Describe(const TypeLibElem& elem)
{
    TYPEDESC desc{};
    desc.vt = elem.vt;
    if (elem.vt == VT_USERDEFINED) {
        desc.hreftype = elem.nRef;
    } else if (elem.vt == VT_SAFEARRAY) {
        TYPEDESC& element = m_nodes.emplace_back();
        element.vt = elem.vtElement;
        // For an array of a user-defined type, the reference belongs to the element node, not to
        // the array's own.
        if (elem.vtElement == VT_USERDEFINED) element.hreftype = elem.nRef;
        desc.lptdesc = &element;
    }
    for (BYTE i = 0; i < elem.nPointers; ++i) {
        // The node built so far is copied into m_nodes before desc is reset, so the new pointer
        // refers to the stored copy and not to the local.
        TYPEDESC& target = m_nodes.emplace_back(desc);
        desc = TYPEDESC{};
        desc.vt = VT_PTR;
        desc.lptdesc = &target;
    }
    return desc;
}

std::pair<const TypeLibFunc*, const TypeLibVar*> TypeInfo::FindMember(MEMBERID memid) const
{
    // Functions come before variables, and the first match wins. Functions that share an id, as
    // the get and put of a property may, are therefore answered by the one listed first.
    for (const TypeLibFunc& func : Type().funcs)
        if (func.memid == memid) return {&func, nullptr};
    for (const TypeLibVar& var : Type().vars)
        if (var.memid == memid) return {nullptr, &var};
    return {nullptr, nullptr};
}

HRESULT TypeInfo::GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames)
{
    return TypeCall().Need(rgBstrNames, pcNames).Run([&] {
        *pcNames = 0;
        const auto [pFunc, pVar] = FindMember(memid);
        if (!pFunc && !pVar) return TYPE_E_ELEMENTNOTFOUND;
        // The member's own name comes first and the parameter names follow in order; a variable
        // has just the one name. The texts are pointers into the library's content, so nothing is
        // copied before the BSTRs are made.
        std::vector<const std::string*> names{pFunc ? &pFunc->sName : &pVar->sName};
        if (pFunc)
            for (const TypeLibElem& param : pFunc->params) names.push_back(&param.sName);
        UINT n = 0;
        // A short array is filled without an error: a function with three parameters has four
        // names, and with cMaxNames of 2 the caller gets two and S_OK.
        for (; n < names.size() && n < cMaxNames; ++n) {
            rgBstrNames[n] = SysAllocStringUtf8(*names[n]);
            // Slot n is null here, so the strings to free are those before it, and the count stays
            // 0.
            if (!rgBstrNames[n]) {
                while (n > 0) SysFreeString(rgBstrNames[--n]);
                return E_OUTOFMEMORY;
            }
        }
        *pcNames = n;
        return S_OK;
    });
}

HRESULT TypeInfo::GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId)
{
    // At least one name is needed, because the first is read as the member's name without a
    // further test.
    return TypeCall().Need(rgszNames, pMemId).Check(cNames > 0, E_INVALIDARG).Run([&] {
        // Entries that are not resolved below keep this value, which tells the caller which names
        // were unknown.
        for (UINT i = 0; i < cNames; ++i) pMemId[i] = MEMBERID_NIL;
        const std::string member = Utf8(rgszNames[0]);
        const TypeLibFunc* pFunc = nullptr;
        for (const TypeLibFunc& func : Type().funcs)
            if (SameName(func.sName, member)) {
                pFunc = &func;
                break;
            }
        // Whether a member was found is kept apart from its id: an image may give a member MEMBERID_NIL.
        const TypeLibVar* pVar = nullptr;
        if (!pFunc)
            for (const TypeLibVar& var : Type().vars)
                if (SameName(var.sName, member)) {
                    pVar = &var;
                    break;
                }
        if (!pFunc && !pVar) return DISP_E_UNKNOWNNAME;
        pMemId[0] = pFunc ? pFunc->memid : pVar->memid;
        HRESULT hr = S_OK;
        // The other names are parameters of the member, and their ids are positions. For Move(x,
        // y), the names "Move" and "y" give the id of Move and 1.
        for (UINT i = 1; i < cNames; ++i) {
            const std::string param = Utf8(rgszNames[i]);
            // A variable has no parameters, so further names after it are unknown.
            const std::vector<TypeLibElem> none;
            const std::vector<TypeLibElem>& params = pFunc ? pFunc->params : none;
            // The loop runs to the end, so a name that two parameters share gets the later
            // position.
            for (std::size_t k = 0; k < params.size(); ++k)
                if (SameName(params[k].sName, param)) pMemId[i] = static_cast<MEMBERID>(k);
            // An unknown parameter does not stop the loop; the remaining names are still resolved,
            // and the call reports the failure at the end.
            if (pMemId[i] == MEMBERID_NIL) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    });
}

HRESULT TypeInfo::GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                                   BSTR* pBstrHelpFile)
{
    return TypeCall().Run([&] {
        const std::string* pName = &Type().sName;
        const std::string* pHelp = &Type().sHelp;
        // MEMBERID_NIL asks for the type's own texts; another id has to belong to a member.
        if (memid != MEMBERID_NIL) {
            const auto [pFunc, pVar] = FindMember(memid);
            if (!pFunc && !pVar) return TYPE_E_ELEMENTNOTFOUND;
            pName = pFunc ? &pFunc->sName : &pVar->sName;
            pHelp = pFunc ? &pFunc->sHelp : &pVar->sHelp;
        }
        if (pdwHelpContext) *pdwHelpContext = 0;
        return GiveTexts({{pBstrName, pName}, {pBstrDocString, pHelp}, {pBstrHelpFile, &m_library.Data().sHelpFile}});
    });
}

HRESULT TypeInfo::GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo)
{
    return TypeCall().Need(ppTInfo).Run([&] {
        *ppTInfo = nullptr;
        // A reference is simply the index of a type in this same library, so the number of types
        // is its limit.
        if (hRefType >= m_library.GetTypeInfoCount()) return TYPE_E_ELEMENTNOTFOUND;
        m_library.GiveType(hRefType, ppTInfo);
        return S_OK;
    });
}

HRESULT TypeInfo::GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex)
{
    return TypeCall().Run([&] {
        // Both outputs are optional, and a caller may ask for the index alone without receiving a
        // reference.
        if (pIndex) *pIndex = m_nIndex;
        if (ppTLib) {
            *ppTLib = &m_library;
            m_library.AddRef();
        }
    });
}

}  // namespace

// Takes the content by value and moves it on, so a caller that passes a temporary pays for no
// copy. The new object's first reference goes to the caller.
HRESULT CreateTypeLibFromData(TypeLibData library, ITypeLib** pptlib)
{
    return TypeCall().Need(pptlib).Run([&] {
        *pptlib = nullptr;
        *pptlib = new TypeLib(std::move(library));
    });
}

HRESULT CreateTypeLibFromImage(std::span<const BYTE> image, ITypeLib** pptlib)
{
    return TypeCall().Need(pptlib).Run([&] {
        *pptlib = nullptr;
        // A malformed image is reported by an exception that carries its own HRESULT. It is caught
        // here, inside Run, so that this exact code reaches the caller.
        try {
            return CreateTypeLibFromData(ReadTypeLibImage(image), pptlib);
        } catch (const TypeLibImageError& e) {
            return e.GetHResult();
        }
    });
}

}  // namespace platform
