/*
 * Stores and loads small serializable classes, and runs archive callbacks against memory. Each
 * Serialize reads its members in the order it writes them. StoreBytes turns what a callback stores
 * into a string, and LoadBytes feeds such a string to a loading callback.
 */
#include "tests/platform/afx/ArchiveTestClasses.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/afx/CMemFile.h"

namespace ZQ {
IMPLEMENT_SERIAL(Leaf, CObject, 1)
IMPLEMENT_SERIAL(Holder, CObject, 2)
IMPLEMENT_SERIAL(Ring, CObject, 1)
IMPLEMENT_SERIAL(Versioned, CObject, VERSIONABLE_SCHEMA | 0x13)

void Leaf::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_wData;
    else
        ar >> m_wData;
}

void Holder::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nValue << m_pLeaf;
    else
        ar >> m_nValue >> m_pLeaf;
}

void Ring::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_pNext;
    else
        ar >> m_pNext;
}

void Versioned::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_byPayload;
        return;
    }
    m_nSchemaSeen = ar.GetObjectSchema();
    // In MFC the first call resets the stored schema, so the second result is kept separately.
    m_nSchemaSeenAgain = ar.GetObjectSchema();
    ar >> m_byPayload;
}
}  // namespace ZQ

std::string StoreBytes(const std::function<void(CArchive&)>& store)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    // Read before Detach, which takes the buffer away from the file; the archive is already
    // closed, so everything is flushed.
    const auto n = static_cast<std::size_t>(file.GetLength());
    std::unique_ptr<BYTE, decltype(&std::free)> data(file.Detach(), &std::free);
    return std::string(reinterpret_cast<const char*>(data.get()), n);
}

void LoadBytes(const std::string& bytes, const std::function<void(CArchive&)>& load)
{
    // Sized exactly, so reading past the end leaves the block.
    const std::unique_ptr<BYTE[]> exact(new BYTE[bytes.size() + (bytes.empty() ? 1 : 0)]);
    std::memcpy(exact.get(), bytes.data(), bytes.size());
    CMemFile file(exact.get(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    load(ar);
}
