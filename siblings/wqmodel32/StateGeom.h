#pragma once
// The geometry model library's state (global theState): a stack of the current base axis, which swept
// surfaces push while they evaluate their patches; the folded-surface mark of the surface being meshed; and
// the messages and errors shown to the user; and the lock that users of the state hold while they change what
// depends on it (a view's configuration, for one).
#include "generation/Generation.h"

#include <memory>
#include <mutex>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/com/CComPtr.h"
#include "platform/win/CMutex.h"
#include "siblings/wqcore32/Dictionary.h"

namespace ZQ {

class AxiBase;

class AFX_EXT_CLASS StateGeom {
public:
    StateGeom() = default;
    StateGeom(const StateGeom&) = delete;
    StateGeom& operator=(const StateGeom&) = delete;

    // --- Base axis ---

    // The current base axis; null when none is set.
    AxiBase* GetBase() const { return m_pBase; }
    // Saves the current state and makes the axis the current base.
    void PushSetBase(AxiBase* pAxis);
    // Restores the state saved last; nothing when none is saved. Pop is the same.
    void PopState();
    void Pop() { PopState(); }
    // The short forms: PushBaseShort saves the base and sets the axis; CheckBaseShort does so only when the axis
    // is not the current base already and answers whether it did (the caller then pops with PopBaseShort).
    void PushBaseShort(AxiBase* pAxis) { PushSetBase(pAxis); }
    bool CheckBaseShort(AxiBase* pAxis);
    void PopBaseShort() { PopState(); }
    int GetStackCount() const { return static_cast<int>(m_stack.size()); }

    // --- Folded surfaces ---

    int GetFoldedSurfaceMark() const { return m_nFoldedMark; }
    void SetFoldedSurfaceMark(int nMark) { m_nFoldedMark = nMark; }

    // --- Messages ---

    // Appends a message for the user.
    void ShowMessage(LPCSTR pszMessage);
    const std::vector<CString>& GetMessages() const { return m_messages; }
    // Pushes an error on the error stack.
    void PushError(LPCSTR pszError);
    const std::vector<CString>& GetErrors() const { return m_errors; }
    // The last error, the stack emptied; empty when there is none. With a path, without the "<path>: " a loader's
    // error begins with, for a caller that names the file itself.
    CString TakeLastError(const CString& strPath = CString());
    // Empties the error stack; the messages stay.
    void ClearErrors() { m_errors.clear(); }
    // Empties both.
    void ClearMessages();

    // --- Settings a host tunes ---

    // Within this distance a point counts as lying on what it is located against (default 1e-6).
    double GetPointLocationTolerance() const { return m_dPointTolerance; }
    void SetPointLocationTolerance(double dTolerance) { m_dPointTolerance = dTolerance; }
    // Whether the library dumps its diagnostics (off by default).
    bool IsDump() const { return m_bDump; }
    void SetDump(bool bDump) { m_bDump = bDump; }

    // --- Lock ---
    // Taken through a CSingleLock; in-process, made on the first call.
    CSyncObject* GetSyncObject();

    // --- Core context ---
    // The library's core context dictionary, shared by everyone who asks (the state holds one reference on it
    // for the process's life); made on the first call with bCreate, null before.
    Dictionary* GetCoreContext(bool bCreate);

    // Back to the start: no base, no saved states, mark 0, no messages.
    void Reset();

private:
    AxiBase* m_pBase = nullptr;
    std::vector<AxiBase*> m_stack;
    int m_nFoldedMark = 0;
    double m_dPointTolerance = 1e-6;
    bool m_bDump = false;
    std::vector<CString> m_messages;
    std::vector<CString> m_errors;
    CComPtr<Dictionary> m_spCoreContext;
    std::once_flag m_syncOnce;
    std::unique_ptr<CMutex> m_pSync;
};

AFX_EXT_DATA extern StateGeom theState;

}  // namespace ZQ
