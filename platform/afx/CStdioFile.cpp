/*
 * Serves reads from a block read ahead of the caller, while writes go straight to CFile. The
 * underlying position therefore runs ahead of the caller's by the unread bytes. Writing, seeking,
 * resizing and flushing first call DropReadAhead to bring the two together; Close and Abort just
 * discard the block.
 */
#include "platform/afx/CStdioFile.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Bytes left from an earlier file must not be served as the new one's.
    m_readAhead.clear();
    m_nReadPos = 0;
    m_bTextMode = !(nOpenFlags & typeBinary);
    return CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError);
}

int CStdioFile::NextByte()
{
    if (m_nReadPos == m_readAhead.size()) {
        m_readAhead.resize(kReadAhead);
        // Shrinks the block to the count really read, so an empty block means the end of the file.
        m_readAhead.resize(CFile::Read(m_readAhead.data(), kReadAhead));
        m_nReadPos = 0;
        if (m_readAhead.empty())
            return -1;
    }
    // The unsigned cast keeps byte 0xFF as 255, apart from the -1 that marks the end.
    return static_cast<unsigned char>(m_readAhead[m_nReadPos++]);
}

int CStdioFile::NextChar()
{
    const int c = NextByte();
    if (c != '\r' || !m_bTextMode)
        return c;
    // A CR counts as a line end only with LF behind it. Otherwise the byte after it is put back,
    // which works even when NextByte has just refilled the block, as m_nReadPos is then 1.
    const int next = NextByte();
    if (next == '\n')
        return '\n';
    if (next >= 0)
        --m_nReadPos;  // NextByte leaves the byte it answered in the buffer
    return c;
}

void CStdioFile::DropReadAhead()
{
    const std::size_t unread = m_readAhead.size() - m_nReadPos;
    m_readAhead.clear();
    m_nReadPos = 0;
    // With 4096 bytes read ahead and 100 used, the file moves back 3996.
    if (unread > 0)
        CFile::Seek(-static_cast<LONGLONG>(unread), current);
}

BOOL CStdioFile::ReadString(CString& rString)
{
    CheckReadable();
    std::string line;
    int c = NextChar();
    // Only a missing first character means the end; an empty line answers TRUE with an empty
    // string.
    if (c < 0) {
        rString.Empty();
        return FALSE;
    }
    for (; c >= 0 && c != '\n'; c = NextChar())
        line += static_cast<char>(c);
    rString = CString(line.data(), static_cast<int>(line.size()));
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    CheckReadable();
    if (!lpsz || nMax == 0)
        return nullptr;
    UINT n = 0;
    while (n + 1 < nMax) {
        const int c = NextChar();
        if (c < 0)
            break;
        lpsz[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    lpsz[n] = '\0';
    // With nMax 1 there is room for the terminator alone, so an empty string is no sign of the
    // end.
    return n == 0 && nMax > 1 ? nullptr : lpsz;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (!lpsz)
        AfxThrowInvalidArgException();
    Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    CheckReadable();
    auto* p = static_cast<char*>(lpBuf);
    UINT n = 0;
    // Counts characters after translation: the four bytes "a\r\nb" answer 3 in text mode.
    for (int c; n < nCount && (c = NextChar()) >= 0;)
        p[n++] = static_cast<char>(c);
    return n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    CheckWritable();
    // Without this the data would land behind the block read ahead instead of at the caller's
    // position.
    DropReadAhead();
    const auto* p = static_cast<const char*>(lpBuf);
    if (!m_bTextMode) {
        CFile::Write(p, nCount);
        return;
    }
    std::string text;
    text.reserve(nCount + nCount / 16);
    for (UINT i = 0; i < nCount; ++i) {
        if (p[i] == '\n')
            text += '\r';
        text += p[i];
    }
    CFile::Write(text.data(), static_cast<UINT>(text.size()));
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    DropReadAhead();
    return CFile::Seek(lOff, nFrom);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    DropReadAhead();
    CFile::SetLength(dwNewLen);
}

// After 100 bytes used of a first block of 4096, this is 4096 - 3996 = 100.
ULONGLONG CStdioFile::GetPosition() const { return CFile::GetPosition() - (m_readAhead.size() - m_nReadPos); }

void CStdioFile::Flush()
{
    DropReadAhead();
    CFile::Flush();
}

void CStdioFile::Close()
{
    m_readAhead.clear();
    m_nReadPos = 0;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_readAhead.clear();
    m_nReadPos = 0;
    CFile::Abort();
}
