#pragma once
// A type library read from its description (TypeLibInfo.h): the counts, and the lookups that registration and
// ITypeInfo-style callers make (a type by index, name or identifier; a member's id by name and its name by id).
// The description is checked once when read: a name or an identifier given to two types is refused.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "control/typelib/TypeLibInfo.h"

namespace typelib {

// What reading a description found wrong with it.
class TypeLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TypeLibrary {
public:
    // Throws TypeLibraryError for a description whose names or identifiers repeat, or whose interface names a
    // base it does not hold. The description must outlive the object.
    explicit TypeLibrary(const LibraryInfo& library);

    const LibraryInfo& GetLibAttr() const { return m_library; }
    UINT GetTypeInfoCount() const { return static_cast<UINT>(m_library.types.size()); }
    // Null past the end.
    const TypeInfo* GetTypeInfo(UINT nIndex) const;
    int CountOf(TypeKind kind) const;
    // The enumerators of all enumerations.
    int CountOfEnumValues() const { return m_nEnumValues; }

    // Null for an unknown name or identifier.
    const TypeInfo* FindName(std::string_view sName) const;
    const TypeInfo* GetTypeInfoOfGuid(const GUID& guid) const;
    // The position of a type in library order.
    std::optional<UINT> IndexOf(const TypeInfo& type) const;

    // Levels below IUnknown of an interface (IUnknown's own members would be level 0).
    int DepthOf(const TypeInfo& type) const;
    // The member id of the member at a position of an interface, by the library's default numbering; empty past
    // its member count, and for types other than interfaces. Holds also for members that are not declared.
    std::optional<LONG> MemberIdAt(const TypeInfo& type, int nPosition) const;
    // A declared member's id (an interface's member id, a dispatch id, an enumerator's value), or empty.
    std::optional<LONG> GetIDOfName(const TypeInfo& type, std::string_view sMember) const;
    // The declared member with that id, or null.
    const MemberInfo* GetMemberOfID(const TypeInfo& type, LONG nId) const;

private:
    struct GuidHash {
        std::size_t operator()(const GUID& guid) const;
    };

    const LibraryInfo& m_library;
    std::unordered_map<std::string_view, UINT> m_byName;
    std::unordered_map<GUID, UINT, GuidHash> m_byGuid;
    int m_nEnumValues = 0;
};

}  // namespace typelib
