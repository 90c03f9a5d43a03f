#pragma once
// The exception family. Exceptions are thrown by pointer and freed by the catcher with Delete().
#include "platform/afx/CObject.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

    // Frees the exception when it was allocated for throwing; an exception on the stack stays.
    void Delete();
    // Copies the message into the buffer (cut to nMaxError - 1 characters); FALSE when there is none.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

    BOOL m_bAutoDelete;
};

// An exception whose message is a fixed text of its class.
class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    explicit CSimpleException(LPCSTR lpszMessage = "", BOOL bAutoDelete = TRUE)
        : CException(bAutoDelete), m_lpszMessage(lpszMessage)
    {
    }
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

private:
    LPCSTR m_lpszMessage;
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    static constexpr LPCSTR kMessage = "Out of memory.";
    CMemoryException() : CSimpleException(kMessage) {}
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    static constexpr LPCSTR kMessage = "An unsupported operation was attempted.";
    CNotSupportedException() : CSimpleException(kMessage) {}
};

class CInvalidArgException : public CSimpleException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    static constexpr LPCSTR kMessage = "Encountered an improper argument.";
    CInvalidArgException() : CSimpleException(kMessage) {}
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();

// Copies a message into a caller's buffer the way GetErrorMessage does; shared by the exception classes.
BOOL AfxCopyErrorMessage(LPCSTR lpszMessage, LPTSTR lpszError, UINT nMaxError);
