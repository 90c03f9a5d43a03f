#pragma once
// What a type library describes, as the tables that the IDL generator writes beside the library's C++
// declarations (SolvixLibTable.h): every type in library order with its identifier and members, so that tests
// and registration can read the library; TypeLibrary.h indexes it for lookups.
#include <span>
#include <string_view>

#include "platform/com/Guid.h"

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

// One member of a type: a method or property (nId: its member or dispatch id), an enumerator (its value), a
// record field (its byte offset) or an interface of a co-class (0).
struct MemberInfo {
    const char* pszName;
    LONG nId;
    WORD wFlags;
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
