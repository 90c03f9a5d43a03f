/*
 * Reads a text file line by line, searches it and edits it in place. NextLine is the one step that
 * moves on to another line, and it records text, start, count and column together; ReadString,
 * Find2 and FindNext build on it. The Replace overloads check their range and end in Splice, which
 * rewrites the file from the change onwards. Lines go through the buffered CStdioFile calls, edits
 * through raw CFile calls, and a CStdioFile::Seek stands between the two.
 */
#include "generation/Generation.h"

#include "dialogs/files/QVTxtFile.h"

#include <string>

#include "dialogs/files/FileFailSafe.h"

namespace ZQ {

namespace {
constexpr char kLineEnd[] = "\r\n";
constexpr UINT kLineEndSize = 2;

// Appends CR LF to a raw file unless it ends with one; the calls bypass any text-mode translation.
bool AppendLineEndOnce(CFile& file)
{
    const ULONGLONG nLength = file.CFile::GetLength();
    // A shorter file cannot hold CR LF, and for length 1 the unsigned subtraction below would wrap
    // around.
    if (nLength > 1) {
        char end[kLineEndSize];
        file.CFile::Seek(static_cast<LONGLONG>(nLength - kLineEndSize), CFile::begin);
        if (file.CFile::Read(end, kLineEndSize) != kLineEndSize)
            return false;
        if (std::string(end, kLineEndSize) == kLineEnd)
            return false;
    }
    // Reached also by an empty file, which then consists of CR LF alone.
    file.CFile::Seek(0, CFile::end);
    file.CFile::Write(kLineEnd, kLineEndSize);
    return true;
}
}  // namespace

void QVTxtFile::Construct()
{
    m_nCol = 0;
    m_nLineCount = 0;
    m_nPrevLineStart = kNoPosition;
    m_nCurLineStart = kNoPosition;
}

void QVTxtFile::Reset()
{
    Construct();
    m_strCurLine.Empty();
}

void QVTxtFile::ResetPosn()
{
    FailSafe([this] { return CStdioFile::Seek(0, begin); }, ULONGLONG{0});
    m_nLineCount = 0;
    m_nCol = 0;
}

bool QVTxtFile::Open()
{
    return Open2(false);
}

bool QVTxtFile::Open2(bool bReadOnly)
{
    if (m_strFile.IsEmpty())
        return false;
    const UINT nFlags = bReadOnly ? modeRead | typeText : modeReadWrite | typeText | shareDenyWrite;
    return CStdioFile::Open(m_strFile, nFlags) != FALSE;
}

bool QVTxtFile::NextLine()
{
    return FailSafe(
        [this] {
            // The start must be taken before the read, which moves the position behind the line.
            // In "ab", CR LF, "cd" the second line starts at 4 and the previous start becomes 0.
            const LONGLONG nStart = static_cast<LONGLONG>(GetPosition());
            CString strLine;
            if (!CStdioFile::ReadString(strLine))
                return false;
            // Members change only after a successful read, so at the end of the file the last line
            // stays current with its start and number.
            m_nPrevLineStart = m_nCurLineStart;
            m_nCurLineStart = nStart;
            m_strCurLine = strLine;
            ++m_nLineCount;
            m_nCol = 0;
            return true;
        },
        false);
}

int QVTxtFile::ReadString()
{
    return NextLine() ? 1 : 0;
}

int QVTxtFile::GetLineCount(CString& strFileName)
{
    if (strFileName.IsEmpty())
        return -1;
    return FailSafe(
        [&] {
            CStdioFile file;
            if (!file.Open(strFileName, modeRead | typeText))
                return -1;
            // A last line without a line end counts too: "a", CR LF, "b" gives 2.
            int nLines = 0;
            CString strLine;
            while (file.ReadString(strLine))
                ++nLines;
            return nLines;
        },
        -1);
}

LONGLONG QVTxtFile::Find(CString strText, int* pCol)
{
    int nLine = 0;
    return Find2(strText, true, pCol, &nLine);
}

LONGLONG QVTxtFile::Find2(CString& strText, bool bFound, int* pCol, int* pLine)
{
    // bFirst stays true until a line has been passed over, so a match in the first line read
    // answers 0 wherever that line starts; GetCurLineStart has its real start. With "x" and "y" on
    // two lines, a search for "y" from the top answers 3.
    for (bool bFirst = true; NextLine(); bFirst = false) {
        const int nIndex = m_strCurLine.Find(strText);
        if ((nIndex >= 0) == bFound) {
            if (pCol)
                *pCol = nIndex;
            // NextLine has already counted this line, hence the 1 taken off.
            if (pLine)
                *pLine = m_nLineCount - 1;
            // The line found starts where the last line passed over ends.
            return bFirst ? 0 : m_nCurLineStart;
        }
    }
    return -1;
}

LONGLONG QVTxtFile::FindNext(const char* pszText, int* pCol, bool bPast)
{
    const CString strText(pszText);
    bool bPassed = false;
    // SetCol accepts any column; one behind the line's end skips the search here and goes on with
    // the next line.
    int nIndex = m_nCol <= m_strCurLine.GetLength() ? m_strCurLine.Find(strText, m_nCol) : -1;
    while (nIndex < 0) {
        if (!NextLine())
            return -1;
        bPassed = true;
        nIndex = m_strCurLine.Find(strText);
    }
    // Taken before the NextLine below, which would replace the line start. A hit in the line that
    // was already current answers 0, so only -1 means failure.
    const LONGLONG nAnswer = bPassed ? m_nCurLineStart : 0;
    if (pCol)
        *pCol = nIndex;
    // Without bPast the column rests on the hit, and the same search repeated finds it again.
    // Searching "a<b" for "<" leaves column 1, or 2 with bPast.
    m_nCol = bPast ? nIndex + strText.GetLength() : nIndex;
    if (bPast && m_nCol >= m_strCurLine.GetLength())
        NextLine();
    return nAnswer;
}

// Callers must ensure nFrom <= nTo <= file length, or the unsigned tail size wraps around. With
// length 10, replacing [2, 5) by one byte keeps a tail of 5, writes it at 3, sets the length to 8
// and leaves the position at 3.
bool QVTxtFile::Splice(ULONGLONG nFrom, ULONGLONG nTo, const unsigned char* pBytes, int nLen)
{
    return FailSafe(
        [&] {
            // Raw bytes on both sides: the tail must come back exactly, line ends included.
            CStdioFile::Seek(static_cast<LONGLONG>(nTo), begin);
            std::string tail(CFile::GetLength() - nTo, '\0');
            // Nothing has been written yet, so a short read leaves the file untouched. The whole
            // tail is held in memory because the new bytes may overwrite its start.
            if (CFile::Read(tail.data(), static_cast<UINT>(tail.size())) != tail.size())
                return false;
            CFile::Seek(static_cast<LONGLONG>(nFrom), begin);
            CFile::Write(pBytes, static_cast<UINT>(nLen));
            CFile::Write(tail.data(), static_cast<UINT>(tail.size()));
            // Needed when the file shrinks: the old last bytes would otherwise remain behind the
            // moved tail.
            CFile::SetLength(nFrom + static_cast<ULONGLONG>(nLen) + tail.size());
            CFile::Seek(static_cast<LONGLONG>(nFrom + static_cast<ULONGLONG>(nLen)), begin);
            return true;
        },
        false);
}

// Works from the file position, which after a read lies behind the current line. The current
// line's text and start are not updated here; ReplaceCurrentLine does that for the text itself.
bool QVTxtFile::ReplaceBytes(int n, const unsigned char* pBytes, int nLen)
{
    if (n < 0 || nLen < 0 || m_hFile == hFileNull)
        return false;
    const ULONGLONG nPos = GetPosition();
    if (nPos + static_cast<ULONGLONG>(n) > GetLength())
        return false;
    return Splice(nPos, nPos + static_cast<ULONGLONG>(n), pBytes, nLen);
}

bool QVTxtFile::Replace(int n, unsigned char* pBytes, int nLen)
{
    return ReplaceBytes(n, pBytes, nLen);
}

bool QVTxtFile::Replace(int n, CString& strText)
{
    return ReplaceBytes(n, reinterpret_cast<const unsigned char*>(strText.GetString()), strText.GetLength());
}

bool QVTxtFile::Replace(int nFrom, int nTo, unsigned char* pBytes, int nLen)
{
    if (nFrom < 0 || nTo < nFrom || nLen < 0 || m_hFile == hFileNull ||
        static_cast<ULONGLONG>(nTo) > GetLength())
        return false;
    return Splice(static_cast<ULONGLONG>(nFrom), static_cast<ULONGLONG>(nTo), pBytes, nLen);
}

bool QVTxtFile::ReplaceCurrentLine(CString& strText)
{
    if (m_nCurLineStart == kNoPosition || m_hFile == hFileNull)
        return false;
    return FailSafe(
        [&] {
            const LONGLONG nPos = static_cast<LONGLONG>(GetPosition());
            // The stored line has no line end, so replacing this many bytes leaves CR LF in place.
            // Turning "ab" at 0 into "abcd" moves the position from 4 to 4 + 4 - 2 = 6, again the
            // start of the next line.
            const int nOld = m_strCurLine.GetLength();
            CStdioFile::Seek(m_nCurLineStart, begin);
            if (!Replace(nOld, strText)) {
                CStdioFile::Seek(m_nCurLineStart, begin);
                return false;
            }
            // The lines behind moved by the length difference; the position follows them.
            CStdioFile::Seek(nPos + strText.GetLength() - nOld, begin);
            m_strCurLine = strText;
            // A shorter line may end before the column; at its end GetCurString answers empty.
            if (m_nCol > m_strCurLine.GetLength())
                m_nCol = m_strCurLine.GetLength();
            return true;
        },
        false);
}

// Line count, column, line starts and current line keep their values; Reset clears those.
bool QVTxtFile::Empty()
{
    return FailSafe(
        [this] {
            CStdioFile::Seek(0, begin);
            CStdioFile::SetLength(0);
            return true;
        },
        false);
}

bool QVTxtFile::CheckAddNewLineEndFile(const char* pszName)
{
    if (pszName) {
        return FailSafe(
            [pszName] {
                CFile file;
                // False stands both for a file that cannot be opened and for one that needs no
                // line end.
                return file.Open(pszName, modeReadWrite) && AppendLineEndOnce(file);
            },
            false);
    }
    if (m_hFile == hFileNull)
        return false;
    return FailSafe(
        [this] {
            const LONGLONG nPos = static_cast<LONGLONG>(GetPosition());
            CStdioFile::Seek(nPos, begin);  // hands the read-ahead back before the raw access
            const bool bAppended = AppendLineEndOnce(*this);
            // The raw access left the position at the file's end or behind the bytes checked;
            // reading must go on where it was.
            CStdioFile::Seek(nPos, begin);
            return bAppended;
        },
        false);
}

void QVTxtFile::WriteString(const char* psz)
{
    CStdioFile::WriteString(psz);
    // One call counts as one line, however many line ends psz holds. An exception from the write
    // skips the count.
    ++m_nLineCount;
    m_nCol = 0;
}

}  // namespace ZQ
