#pragma once
// A block of bytes owned by value: an embedded model, a property blob, a file read whole. Sizes are 32-bit, as
// the blobs that cross files and interfaces count them.
#include <vector>

#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS QVBlob {
public:
    QVBlob() = default;
    // A copy of nSize bytes at pData (zeros when pData is null).
    QVBlob(const void* pData, DWORD nSize);

    DWORD GetSize() const { return static_cast<DWORD>(m_aBytes.size()); }
    bool IsEmpty() const { return m_aBytes.empty(); }
    // Null while empty.
    const BYTE* GetData() const { return m_aBytes.empty() ? nullptr : m_aBytes.data(); }
    BYTE* GetData() { return m_aBytes.empty() ? nullptr : m_aBytes.data(); }

    void SetData(const void* pData, DWORD nSize);
    // Grows with zero bytes or cuts off the end.
    void SetSize(DWORD nSize) { m_aBytes.resize(nSize); }
    void Append(const void* pData, DWORD nSize);
    void Clear() { m_aBytes.clear(); }

    // The whole file at a path of the system's form; false (the blob unchanged) when it cannot be read or is
    // larger than a blob can count.
    bool LoadFile(LPCSTR pszPath);
    // Writes the blob as the whole file, created or replaced; false when it cannot be written.
    bool SaveFile(LPCSTR pszPath) const;

    bool operator==(const QVBlob&) const = default;

private:
    std::vector<BYTE> m_aBytes;
};

}  // namespace ZQ
