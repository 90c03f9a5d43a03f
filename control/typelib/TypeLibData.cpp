/*
 * Turns the static description of a type library into the platform's TypeLibData and, for one
 * library, into the bytes of a type library image. Converter walks the types in table order and
 * translates kinds, flags and members. References between types are names in the source and
 * indices in the result, so a lookup resolves each one, and an unknown name throws
 * TypeLibraryError. The image is built on the first request and kept.
 */
#include "control/typelib/TypeLibData.h"

#include <string>

#include "control/typelib/SolvixLibTable.h"
#include "control/typelib/TypeLibrary.h"
#include "platform/com/ITypeLib.h"

namespace typelib {

namespace {

TYPEKIND KindOf(TypeKind kind)
{
    switch (kind) {
    case TypeKind::Enum: return TKIND_ENUM;
    case TypeKind::Record: return TKIND_RECORD;
    case TypeKind::Interface: return TKIND_INTERFACE;
    case TypeKind::DispInterface: return TKIND_DISPATCH;
    case TypeKind::CoClass: return TKIND_COCLASS;
    }
    // Reached only by a value outside the enumerators above; TKIND_MAX is the end marker of
    // TYPEKIND, not a kind.
    return TKIND_MAX;
}

// Hidden, control and automation come from the table; dispatchable and creatable follow from the
// kind, so the table need not state them. A control co-class gets 0x20 | 0x2 = 0x22.
WORD TypeFlagsOf(const TypeInfo& type)
{
    WORD flags = 0;
    if (type.wFlags & TYPE_HIDDEN) flags |= TYPEFLAG_FHIDDEN;
    if (type.wFlags & TYPE_CONTROL) flags |= TYPEFLAG_FCONTROL;
    if (type.wFlags & TYPE_OLEAUTOMATION) flags |= TYPEFLAG_FOLEAUTOMATION;
    if (type.kind == TypeKind::DispInterface) flags |= TYPEFLAG_FDISPATCHABLE;
    // Every co-class of the library is creatable.
    if (type.kind == TypeKind::CoClass) flags |= TYPEFLAG_FCANCREATE;
    return flags;
}

// The getter flag wins if both are set, so a property that can be read and written needs two
// members, one for each.
INVOKEKIND InvokeKindOf(const MemberInfo& member)
{
    if (member.wFlags & MEMBER_PROPGET) return INVOKE_PROPERTYGET;
    if (member.wFlags & MEMBER_PROPPUT) return INVOKE_PROPERTYPUT;
    return INVOKE_FUNC;
}

// Keeps a reference to the library, which must outlive the converter. The type indices are right
// only while m_index numbers the types in the order of m_library.types.
class Converter {
public:
    explicit Converter(const LibraryInfo& library) : m_library(library), m_index(library) {}

    platform::TypeLibData Convert() const
    {
        platform::TypeLibData data;
        data.guid = m_library.guid;
        data.lcid = m_library.lcid;
        data.wMajorVerNum = m_library.wMajorVersion;
        data.wMinorVerNum = m_library.wMinorVersion;
        data.wLibFlags = m_library.bControl ? LIBFLAG_FCONTROL : 0;
        data.sName = m_library.pszName;
        data.sHelp = Text(m_library.pszHelp);
        data.sHelpFile = Text(m_library.pszHelpFile);
        data.types.reserve(m_library.types.size());
        for (const TypeInfo& type : m_library.types) data.types.push_back(ConvertType(type));
        return data;
    }

private:
    // Constructing a std::string from null is undefined, so optional texts pass through here.
    // Names of the library, types and members are assigned directly and must not be null.
    static std::string Text(const char* psz) { return psz ? psz : ""; }

    UINT IndexOfName(const char* pszName) const
    {
        const TypeInfo* type = m_index.FindName(pszName);
        if (!type)
            throw TypeLibraryError("type library " + std::string(m_library.pszName) + ": no type " + pszName);
        // The type was just found in this same index, so its position is taken without a check.
        return *m_index.IndexOf(*type);
    }

    platform::TypeLibElem ConvertElem(const ElemInfo& elem) const
    {
        platform::TypeLibElem out;
        out.sName = Text(elem.pszName);
        out.vt = elem.vt;
        out.vtElement = elem.vtElement;
        out.nPointers = elem.nPointers;
        out.wParamFlags = elem.wParamFlags;
        // An element that names no other type leaves nRef at its default.
        if (elem.pszRef) out.nRef = IndexOfName(elem.pszRef);
        return out;
    }

    platform::TypeLibFunc ConvertFunc(const MemberInfo& member, FUNCKIND funckind) const
    {
        platform::TypeLibFunc func;
        func.sName = member.pszName;
        func.sHelp = Text(member.pszHelp);
        func.memid = member.nId;
        func.invkind = InvokeKindOf(member);
        func.funckind = funckind;
        func.result = ConvertElem(member.type);
        for (const ElemInfo& param : member.params) func.params.push_back(ConvertElem(param));
        return func;
    }

    platform::TypeLibType ConvertType(const TypeInfo& type) const
    {
        platform::TypeLibType out;
        out.kind = KindOf(type.kind);
        out.sName = type.pszName;
        out.sHelp = Text(type.pszHelp);
        // Dereferenced for each kind, so enums and records need a GUID in the table as well.
        out.guid = *type.pGuid;
        out.wTypeFlags = TypeFlagsOf(type);
        out.cbSize = type.cbSize;
        out.cbAlign = type.cbAlign;
        for (std::size_t i = 0; i < type.members.size(); ++i) {
            const MemberInfo& member = type.members[i];
            switch (type.kind) {
            case TypeKind::Interface: out.funcs.push_back(ConvertFunc(member, FUNC_PUREVIRTUAL)); break;
            case TypeKind::DispInterface:
                // A declared property becomes a variable with its dispatch id; any other member,
                // property getters and setters included, becomes a function.
                if (member.wFlags & MEMBER_PROPERTY)
                    out.vars.push_back({member.pszName, Text(member.pszHelp), member.nId, VAR_DISPATCH,
                                        ConvertElem(member.type), 0});
                else
                    out.funcs.push_back(ConvertFunc(member, FUNC_DISPATCH));
                break;
            case TypeKind::Enum:
            case TypeKind::Record:
                // Here nId is not the member id: it goes into the last field, where a dispatch
                // property has 0. The id is counted from the position instead, so the third member
                // gets kFirstVariableId + 2 and reordering the table changes the ids.
                out.vars.push_back({member.pszName, Text(member.pszHelp), kFirstVariableId + static_cast<MEMBERID>(i),
                                    type.kind == TypeKind::Enum ? VAR_CONST : VAR_PERINSTANCE,
                                    ConvertElem(member.type), member.nId});
                break;
            // The members of a co-class name the interfaces it implements or, with the source
            // flag, calls. Both flags together give 1 | 2 = 3, the default event interface.
            case TypeKind::CoClass: {
                INT flags = 0;
                if (member.wFlags & MEMBER_DEFAULT) flags |= IMPLTYPEFLAG_FDEFAULT;
                if (member.wFlags & MEMBER_SOURCE) flags |= IMPLTYPEFLAG_FSOURCE;
                out.impls.push_back({IndexOfName(member.pszName), flags});
                break;
            }
            }
        }
        // IUnknown is left out and so needs no entry in the library; any other base must be a type
        // of it, or the lookup throws. pszBase is read only for interfaces and must not be null
        // there.
        if (type.kind == TypeKind::Interface && std::string_view(type.pszBase) != "IUnknown")
            out.impls.push_back({IndexOfName(type.pszBase), 0});
        return out;
    }

    const LibraryInfo& m_library;
    TypeLibrary m_index;
};

}  // namespace

platform::TypeLibData ToTypeLibData(const LibraryInfo& library) { return Converter(library).Convert(); }

const std::vector<BYTE>& SolvixLibImage()
{
    // Initialised once, even when several threads make the first call. If the conversion throws,
    // nothing is kept and the next call tries again. The returned reference stays valid until
    // static objects are destroyed.
    static const std::vector<BYTE> image = platform::WriteTypeLibImage(ToTypeLibData(SOLVIXLib));
    return image;
}

}  // namespace typelib
