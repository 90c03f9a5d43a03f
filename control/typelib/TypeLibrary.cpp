/*
 * Indexes a library description by name and by identifier and answers lookups from the two maps.
 * The constructor fills both with positions in the description's type array, then follows every
 * interface's base chain through the finished name map. Lookups hand out pointers into the
 * description, and the name map's keys view its strings, so neither may move or change while the
 * object lives. Computed member ids rest on the depth counted along that chain.
 */
#include "control/typelib/TypeLibrary.h"

#include <cstring>

namespace typelib {

namespace {

// The first member id of an interface one level below IUnknown; each further level adds kLevelStep.
constexpr LONG kFirstMemberId = 0x60000000;
// An interface directly on IUnknown has depth 1, so its member at position 2 gets 0x60000000 +
// 0x10000 + 2 = 0x60010002. Ids of neighbouring levels stay apart up to 0x10000 members an
// interface.
constexpr LONG kLevelStep = 0x10000;

}  // namespace

std::size_t TypeLibrary::GuidHash::operator()(const GUID& guid) const
{
    std::size_t hash = guid.Data1;
    for (const BYTE b : guid.Data4) hash = hash * 31 + b;
    return hash ^ (static_cast<std::size_t>(guid.Data2) << 16 | guid.Data3);
}

TypeLibrary::TypeLibrary(const LibraryInfo& library) : m_library(library)
{
    for (UINT i = 0; i < library.types.size(); ++i) {
        const TypeInfo& type = library.types[i];
        if (!m_byName.emplace(type.pszName, i).second)
            throw TypeLibraryError("type library " + std::string(library.pszName) + ": the name " + type.pszName +
                                   " is given to two types");
        // A type without an identifier is left out of this map. A failed emplace keeps the earlier
        // entry, which is how the message can name the first holder.
        if (type.pGuid != nullptr && !m_byGuid.emplace(*type.pGuid, i).second)
            throw TypeLibraryError("type library " + std::string(library.pszName) + ": " + type.pszName +
                                   " repeats the identifier of " + library.types[m_byGuid.at(*type.pGuid)].pszName);
        if (type.kind == TypeKind::Enum) m_nEnumValues += static_cast<int>(type.members.size());
    }
    for (const TypeInfo& type : library.types) {
        if (type.kind != TypeKind::Interface) continue;
        // Walks the base chain, which must end at IUnknown without a loop.
        const TypeInfo* current = &type;
        for (std::size_t nSteps = 0; std::strcmp(current->pszBase, "IUnknown") != 0; ++nSteps) {
            const TypeInfo* base = FindName(current->pszBase);
            // A chain without a loop passes each type at most once, so more steps than types means
            // a loop.
            if (base == nullptr || base->kind != TypeKind::Interface || nSteps > library.types.size())
                throw TypeLibraryError("type library " + std::string(library.pszName) + ": the base " +
                                       current->pszBase + " of " + current->pszName + " is not an interface of it");
            current = base;
        }
    }
}

const TypeInfo* TypeLibrary::GetTypeInfo(UINT nIndex) const
{
    return nIndex < m_library.types.size() ? &m_library.types[nIndex] : nullptr;
}

int TypeLibrary::CountOf(TypeKind kind) const { return m_library.CountOf(kind); }

const TypeInfo* TypeLibrary::FindName(std::string_view sName) const
{
    const auto it = m_byName.find(sName);
    return it == m_byName.end() ? nullptr : &m_library.types[it->second];
}

const TypeInfo* TypeLibrary::GetTypeInfoOfGuid(const GUID& guid) const
{
    const auto it = m_byGuid.find(guid);
    return it == m_byGuid.end() ? nullptr : &m_library.types[it->second];
}

std::optional<UINT> TypeLibrary::IndexOf(const TypeInfo& type) const
{
    const auto it = m_byName.find(type.pszName);
    // The address is compared as well, so a copy of an entry or a namesake from another library
    // has no position.
    if (it == m_byName.end() || &m_library.types[it->second] != &type) return std::nullopt;
    return it->second;
}

// The type must be an interface of this library: other kinds have a null base, which strcmp cannot
// take.
int TypeLibrary::DepthOf(const TypeInfo& type) const
{
    int nDepth = 1;
    for (const TypeInfo* current = &type; std::strcmp(current->pszBase, "IUnknown") != 0; ++nDepth)
        current = FindName(current->pszBase);  // the constructor saw the chain end at IUnknown
    return nDepth;
}

std::optional<LONG> TypeLibrary::MemberIdAt(const TypeInfo& type, int nPosition) const
{
    if (type.kind != TypeKind::Interface || nPosition < 0 || nPosition >= type.nMemberCount) return std::nullopt;
    return kFirstMemberId + DepthOf(type) * kLevelStep + nPosition;
}

std::optional<LONG> TypeLibrary::GetIDOfName(const TypeInfo& type, std::string_view sMember) const
{
    const MemberInfo* member = type.FindMember(sMember);
    // In these two kinds nId holds a byte offset or 0, not an id.
    if (member == nullptr || type.kind == TypeKind::Record || type.kind == TypeKind::CoClass) return std::nullopt;
    return member->nId;
}

const MemberInfo* TypeLibrary::GetMemberOfID(const TypeInfo& type, LONG nId) const
{
    if (type.kind == TypeKind::Record || type.kind == TypeKind::CoClass) return nullptr;
    for (const MemberInfo& member : type.members)
        if (member.nId == nId) return &member;
    return nullptr;
}

}  // namespace typelib
