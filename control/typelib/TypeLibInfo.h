#pragma once
// What a type library describes, as the tables that the IDL generator writes beside the library's C++
// declarations (SolvixLibTable.h): every type in library order with its identifier and members, so that tests
// and registration can read the library; TypeLibrary.h indexes it for lookups.
#include <span>
#include <string_view>

#include "platform/com/Guid.h"
#include "platform/com/ITypeInfo.h"

namespace typelib {

enum class TypeKind : BYTE { Enum, Record, Interface, DispInterface, CoClass };

// The family an interface is listed in: without a generation mark, the legacy generation's (WQ), the current
// one's (ZQ), the modeller's mirrors (VJ). Other types belong to none.
enum class Family : BYTE { None, Legacy, WQ, ZQ, VJ };

// TypeInfo::wFlags
inline constexpr WORD TYPE_HIDDEN = 0x1;
inline constexpr WORD TYPE_CONTROL = 0x2;        // a co-class that is a control
inline constexpr WORD TYPE_OLEAUTOMATION = 0x4;
inline constexpr WORD TYPE_PARTIAL = 0x8;        // fewer members declared than the library has
inline constexpr WORD TYPE_DERIVED_ID = 0x10;    // no identifier was given: derived from the library's and the name

// MemberInfo::wFlags
inline constexpr WORD MEMBER_METHOD = 0x1;
inline constexpr WORD MEMBER_PROPGET = 0x2;
inline constexpr WORD MEMBER_PROPPUT = 0x4;
inline constexpr WORD MEMBER_PROPERTY = 0x8;     // a property of a dispinterface
inline constexpr WORD MEMBER_DEFAULT = 0x10;     // a co-class's default interface or source
inline constexpr WORD MEMBER_SOURCE = 0x20;      // a co-class's event interface

// A result, parameter, property or field type as the library states it: the automation kind of its base type
// (VT_USERDEFINED for a type of the library, named by pszRef; VT_SAFEARRAY with its element's kind in vtElement
// and, for an element of the library, pszRef), then as many pointers. IUnknown* is VT_UNKNOWN, as automation
// counts it; an interface the library only names, or a C++ type of a local interface, is VT_UNKNOWN or VT_VOID.
struct ElemInfo {
    VARTYPE vt = VT_EMPTY;
    VARTYPE vtElement = VT_EMPTY;
    const char* pszRef = nullptr;
    BYTE nPointers = 0;
    const char* pszName = nullptr;  // a parameter's name
    USHORT wParamFlags = PARAMFLAG_NONE;
};

// One member of a type: a method or property (nId: its member or dispatch id), an enumerator (its value), a
// record field (its byte offset) or an interface of a co-class (0); with its type (a method's result), its
// parameters and its help string.
struct MemberInfo {
    const char* pszName;
    LONG nId;
    WORD wFlags;
    ElemInfo type{};
    std::span<const ElemInfo> params{};
    const char* pszHelp = nullptr;
};

struct TypeInfo {
    TypeKind kind;
    const char* pszName;
    const GUID* pGuid;    // every type has one (see TYPE_DERIVED_ID)
    const char* pszBase;  // interfaces; null otherwise
    std::span<const MemberInfo> members;  // as declared
    int nMemberCount;     // as the library has them: more than members.size() when TYPE_PARTIAL
    WORD wFlags;
    const char* pszProgID;  // co-classes that have one; null otherwise
    Family family;
    ULONG cbSize;         // an instance's bytes: a record's or enumeration's; a pointer for the others
    WORD cbAlign = 0;     // an instance's alignment, as cbSize
    const char* pszHelp = nullptr;

    constexpr const MemberInfo* FindMember(std::string_view name) const
    {
        for (const MemberInfo& member : members)
            if (name == member.pszName) return &member;
        return nullptr;
    }
};

struct LibraryInfo {
    const char* pszName;
    GUID guid;
    WORD wMajorVersion;
    WORD wMinorVersion;
    DWORD lcid;
    const char* pszHelpFile;
    bool bControl;
    std::span<const TypeInfo> types;  // in library order
    const char* pszHelp = nullptr;

    constexpr const TypeInfo* FindType(std::string_view name) const
    {
        for (const TypeInfo& type : types)
            if (name == type.pszName) return &type;
        return nullptr;
    }

    constexpr int CountOf(TypeKind kind) const
    {
        int n = 0;
        for (const TypeInfo& type : types) n += type.kind == kind;
        return n;
    }
};

}  // namespace typelib
