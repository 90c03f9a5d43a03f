/*
 * Fills a byte block from memory or a file and writes it out whole. New bytes are gathered in a
 * separate vector before m_aBytes changes, so a failed read leaves the old content.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/QVBlob.h"

#include <limits>

#include "platform/afx/CFile.h"

namespace ZQ {

QVBlob::QVBlob(const void* pData, DWORD nSize) { SetData(pData, nSize); }

namespace {
// nSize bytes at pData, or zeros when pData is null; copied first, so pData may point into a blob.
std::vector<BYTE> CopyOf(const void* pData, DWORD nSize)
{
    if (!pData)
        return std::vector<BYTE>(nSize);
    const BYTE* p = static_cast<const BYTE*>(pData);
    return std::vector<BYTE>(p, p + nSize);
}
}  // namespace

void QVBlob::SetData(const void* pData, DWORD nSize) { m_aBytes = CopyOf(pData, nSize); }

void QVBlob::Append(const void* pData, DWORD nSize)
{
    // Inserting a range of the vector into itself is not allowed, so appending a blob's own bytes
    // needs this copy.
    const std::vector<BYTE> aSource = CopyOf(pData, nSize);
    m_aBytes.insert(m_aBytes.end(), aSource.begin(), aSource.end());
}

bool QVBlob::LoadFile(LPCSTR pszPath)
{
    CFile file;
    if (!pszPath || !file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return false;
    try {
        const ULONGLONG nLength = file.GetLength();
        if (nLength > std::numeric_limits<DWORD>::max())
            return false;
        std::vector<BYTE> aBytes(static_cast<std::size_t>(nLength));
        // A short read is refused. An empty file skips the read and loads as an empty blob.
        if (nLength > 0 && file.Read(aBytes.data(), static_cast<UINT>(nLength)) != nLength)
            return false;
        m_aBytes.swap(aBytes);
        return true;
    } catch (CException* e) {
        // MFC exceptions are caught by pointer and must be released with Delete.
        e->Delete();
        return false;
    }
}

bool QVBlob::SaveFile(LPCSTR pszPath) const
{
    CFile file;
    if (!pszPath ||
        !file.Open(pszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary))
        return false;
    try {
        if (!m_aBytes.empty())
            file.Write(m_aBytes.data(), GetSize());
        // Closed inside the try, so that an error raised by closing still answers false.
        file.Close();
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

}  // namespace ZQ
