#pragma once
// A buffered file of lines. In text mode (the default) a line feed is written as CR LF and CR LF is read as
// a line feed; typeBinary leaves every byte alone. Positions are byte offsets in the file on disk.
#include <string>

#include "platform/afx/CFile.h"

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    // Opens the file or throws CFileException*.
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // The next line without its line end; FALSE at the end of the file when nothing was left to read.
    BOOL ReadString(CString& rString);
    // Up to nMax - 1 characters of the next line, keeping its line feed (as fgets does); a longer line comes
    // in pieces. Null at the end of the file.
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    void WriteString(LPCTSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override;
    void Flush() override;
    void Close() override;
    void Abort() override;

private:
    static constexpr UINT kReadAhead = 4096;

    // The next byte of the file, or -1 at its end.
    int NextByte();
    // The next character, CR LF read as a line feed in text mode; -1 at the end.
    int NextChar();
    // Moves the file back to the first unread byte and forgets what was read ahead.
    void DropReadAhead();

    BOOL m_bTextMode = TRUE;
    std::string m_readAhead;
    std::size_t m_nReadPos = 0;
};
