#pragma once
// A text file handled line by line (CR LF on disk), with searches that keep track of the current line and
// column, and replacements made in place. Operations report failures by result (false, 0 or -1); only
// WriteString, which answers nothing, lets the framework's file exception through.
#include "generation/Generation.h"

#include "platform/afx/CStdioFile.h"

namespace ZQ {

class AFX_EXT_CLASS QVTxtFile : public CStdioFile {
public:
    // A line start not set yet.
    static constexpr LONGLONG kNoPosition = -1;

    QVTxtFile() = default;
    explicit QVTxtFile(CString strFileName) : m_strFile(strFileName) {}

    void SetFileName(CString strFileName) { m_strFile = strFileName; }
    // The name Open() and Open2 use (not the open file's name part).
    CString GetFileName() const { return m_strFile; }

    // Zeroes column and line count and forgets both line starts; Reset also empties the current line.
    void Construct();
    void Reset();
    // Back to the start of the file with line count and column zeroed.
    void ResetPosn();

    using CStdioFile::Open;
    // The stored name for reading and writing in text mode, others denied writing.
    bool Open();
    // The stored name read-only in text mode (bReadOnly), else as Open().
    bool Open2(bool bReadOnly);

    using CStdioFile::ReadString;
    // 1 with the next line as the current line (column 0), 0 at the end of the file.
    int ReadString();
    // The current line from the column on.
    CString GetCurString() const { return m_strCurLine.Mid(m_nCol); }
    // The number of lines of the named file; -1 for an empty name or a file that cannot be opened.
    static int GetLineCount(CString& strFileName);

    // Reads lines until one contains strText (*pCol: its index there). Answers the file position after the
    // last line passed over in this call (0 when the first line read matches), -1 at the end of the file.
    LONGLONG Find(CString strText, int* pCol);
    // As Find, stopping at the first line that contains strText (bFound) or that does not (then *pCol is -1);
    // *pLine receives the line's number from 0.
    LONGLONG Find2(CString& strText, bool bFound, int* pCol, int* pLine);
    // Searches the current line from the column, then the following lines; *pCol receives the index. The
    // column moves onto the text, or behind it (bPast; at the line's end the next line is read).
    LONGLONG FindNext(const char* pszText, int* pCol, bool bPast);

    // Replaces the n bytes at the file position with nLen bytes; the rest of the file follows them and the
    // position is left behind the new bytes. False when fewer than n bytes follow the position.
    bool Replace(int n, unsigned char* pBytes, int nLen);
    bool Replace(int n, CString& strText);
    // Replaces the bytes [nFrom, nTo) with nLen bytes (nTo may be the file's length).
    bool Replace(int nFrom, int nTo, unsigned char* pBytes, int nLen);
    // Replaces the current line (its line end stays) and keeps the file position on the line that follows.
    bool ReplaceCurrentLine(CString& strText);
    // Cuts the file to nothing.
    bool Empty();
    // Appends CR LF unless the file already ends with one (then false); the named file, or the open one for
    // a null name.
    bool CheckAddNewLineEndFile(const char* pszName);

    // The base write; then the line count rises by one and the column becomes 0.
    virtual void WriteString(const char* psz);

    int GetLineCount() const { return m_nLineCount; }
    int GetCol() const { return m_nCol; }
    void SetCol(int nCol) { m_nCol = nCol; }
    const CString& GetCurLine() const { return m_strCurLine; }
    LONGLONG GetCurLineStart() const { return m_nCurLineStart; }
    LONGLONG GetPrevLineStart() const { return m_nPrevLineStart; }

protected:
    CString m_strFile;
    int m_nLineCount = 0;
    int m_nCol = 0;
    LONGLONG m_nPrevLineStart = kNoPosition;
    LONGLONG m_nCurLineStart = kNoPosition;
    CString m_strCurLine;

private:
    bool ReplaceBytes(int n, const unsigned char* pBytes, int nLen);
    // Replaces the bytes [nFrom, nTo) of the file on disk with the given ones, leaving the position behind
    // them; false when the file cannot be read or written.
    bool Splice(ULONGLONG nFrom, ULONGLONG nTo, const unsigned char* pBytes, int nLen);
    // Reads the next line into the current line; false at the end of the file.
    bool NextLine();
};

}  // namespace ZQ
