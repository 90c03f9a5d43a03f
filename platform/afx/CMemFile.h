#pragma once
// A file in memory: growable by steps of nGrowBytes, or fixed on a caller's buffer.
#include <cstdlib>
#include <memory>

#include "platform/afx/CFile.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Works on the caller's buffer, see Attach.
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override = default;

    // Works on the caller's buffer, which stays the caller's. With nGrowBytes 0 the file is the whole buffer
    // and cannot grow (writing past its end throws CMemoryException*); otherwise the file starts empty and,
    // when it outgrows the buffer, moves to a buffer of its own.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the data over and leaves the file empty. A buffer the file allocated itself is then the caller's,
    // to be released with free().
    BYTE* Detach();

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }
    BOOL GetStatus(CFileStatus& rStatus) const override;

private:
    struct FreeDeleter {
        void operator()(BYTE* p) const { std::free(p); }
    };

    void GrowFile(SIZE_T nNewLen);

    std::unique_ptr<BYTE, FreeDeleter> m_owned;  // set when the buffer is the file's own
    BYTE* m_lpBuffer = nullptr;
    SIZE_T m_nBufferSize = 0;
    SIZE_T m_nFileSize = 0;
    SIZE_T m_nPosition = 0;
    UINT m_nGrowBytes = 0;
};
