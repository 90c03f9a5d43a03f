#pragma once
// The framework's synchronisation classes over the Win32 mutex calls: a CMutex is a handle that closes with
// the object; a CSingleLock takes it for a scope and gives it back when it goes.
#include "platform/win/Mutex.h"

class CSyncObject {
public:
    explicit CSyncObject(LPCSTR pstrName);
    virtual ~CSyncObject();
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    operator HANDLE() const { return m_hObject; }

    // TRUE when the object was taken within the time, also when its last owner ended without giving it back
    // (the caller owns it then all the same).
    virtual BOOL Lock(DWORD dwTimeout = INFINITE);
    virtual BOOL Unlock() = 0;

    HANDLE m_hObject = nullptr;
};

class CMutex : public CSyncObject {
public:
    // Opens (or creates) the named mutex, or a new unnamed one. When the system refuses, the handle stays null
    // and every Lock fails.
    explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCSTR lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
    BOOL Unlock() override;
};

class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    // Takes the object unless this lock already holds it.
    BOOL Lock(DWORD dwTimeOut = INFINITE);
    // Gives the object back when this lock holds it; TRUE when nothing is held afterwards.
    BOOL Unlock();
    BOOL IsLocked() const { return m_bAcquired; }

private:
    CSyncObject* m_pObject;
    BOOL m_bAcquired = FALSE;
};
