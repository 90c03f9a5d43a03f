#pragma once
// An unbuffered binary file on a path of the system's form.
//
// Share modes are kept between every open of a file on this machine, in this process or another: an open
// that the share mode of an earlier one forbids (or whose own share mode forbids an earlier one's access)
// fails with CFileException::sharingViolation, and a file held open cannot be removed or renamed. A file
// without write permission is read-only: opening it for writing, or removing it, is denied.
#include "platform/afx/CFileException.h"
#include "platform/afx/CString.h"
#include "platform/afx/CTime.h"

#ifndef _MAX_PATH
#define _MAX_PATH 260
#endif

struct CFileStatus {
    CTime m_ctime;  // creation (the host's birth time where it keeps one, else the last modification)
    CTime m_mtime;  // last modification
    CTime m_atime;  // last access
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;  // CFile::Attribute bits
    BYTE m_padding = 0;
    TCHAR m_szFullName[_MAX_PATH] = {};  // absolute path of the system's form
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };
    static constexpr int hFileNull = -1;

    CFile() = default;
    // Opens the file or throws CFileException*.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure, with the cause in *pError when given.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    // Read answers the bytes read, fewer than asked only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors.
    virtual void Abort();

    // The name with its extension, the name without it, and the full path.
    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetFilePath() const { return m_strFileName; }
    void SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

    virtual BOOL GetStatus(CFileStatus& rStatus) const;
    // FALSE when nothing of that name exists.
    static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);
    // Both throw CFileException* with the OS error; the target of a rename must not exist.
    static void Remove(LPCTSTR lpszFileName);
    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

    int m_hFile = hFileNull;  // the host's file descriptor
    BOOL m_bCloseOnDelete = FALSE;
    CString m_strFileName;

protected:
    // Throws unless the file is open (and, when asked, open for the access).
    void CheckOpen() const;
    void CheckReadable() const;
    void CheckWritable() const;

private:
    UINT m_nAccess = modeRead;
};
