/*
 * Keeps a file's bytes in one memory block, described by a capacity, a file length and a position
 * that may lie beyond that length. Write and SetLength call GrowFile for room before they touch
 * the block, then set the length themselves. m_owned holds the same address as m_lpBuffer once the
 * file has allocated its block, and nothing while the block is the caller's.
 */
#include "platform/afx/CMemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes == 0 ? 1024 : nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) { Attach(lpBuffer, nBufferSize, nGrowBytes); }

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    Close();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    // A 100-byte buffer attached with step 0 is a file of length 100; with step 16 it has length 0
    // and capacity 100.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nPosition = 0;
}

BYTE* CMemFile::Detach()
{
    BYTE* p = m_lpBuffer;
    // Gives up ownership without freeing, since p goes to the caller.
    m_owned.release();
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    return p;
}

void CMemFile::Close()
{
    m_owned.reset();
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

void CMemFile::GrowFile(SIZE_T nNewLen)
{
    if (nNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Whole steps of nGrowBytes, at least doubling, so that long runs of small writes stay linear.
    SIZE_T size = std::max(nNewLen, m_nBufferSize * 2);
    // Rounds up to a whole step: with step 1024, a first write of 10 bytes gives 1033 / 1024 *
    // 1024 = 1024.
    size = (size + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    BYTE* p = m_owned ? static_cast<BYTE*>(std::realloc(m_owned.get(), size)) : static_cast<BYTE*>(std::malloc(size));
    if (!p)
        AfxThrowMemoryException();
    // realloc carries the old bytes over, but a fresh block replacing the caller's buffer needs
    // them copied.
    if (!m_owned && m_nFileSize > 0)
        std::memcpy(p, m_lpBuffer, m_nFileSize);
    // realloc has already dealt with the old block, so it must be released here or reset would
    // free it again.
    m_owned.release();
    m_owned.reset(p);
    m_lpBuffer = p;
    m_nBufferSize = size;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // The position may be past the end, where the unsigned subtraction below would wrap.
    if (m_nPosition >= m_nFileSize || nCount == 0)
        return 0;
    const SIZE_T n = std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    const SIZE_T end = m_nPosition + nCount;
    GrowFile(end);
    if (m_nPosition > m_nFileSize)  // a gap left by seeking past the end reads as zeros
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    m_nFileSize = std::max(m_nFileSize, end);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    const LONGLONG base = nFrom == begin ? 0 : static_cast<LONGLONG>(nFrom == current ? m_nPosition : m_nFileSize);
    // A position past the end is accepted and allocates nothing until a write.
    if (nFrom > end || base + lOff < 0)
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    m_nPosition = static_cast<SIZE_T>(base + lOff);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    const auto n = static_cast<SIZE_T>(dwNewLen);
    GrowFile(n);
    if (n > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, n - m_nFileSize);
    m_nFileSize = n;
    // Shrinking keeps the capacity but pulls the position back to the new end.
    m_nPosition = std::min(m_nPosition, n);
}

BOOL CMemFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    rStatus.m_size = m_nFileSize;
    return TRUE;
}
