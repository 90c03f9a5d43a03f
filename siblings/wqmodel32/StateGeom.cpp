/*
 * Holds the process-wide geometry state: a current base axis with a stack of the ones it replaced,
 * the user's messages and errors, and a lock and a dictionary made on demand. Each push has to be
 * matched by one pop, or later code sees the wrong base.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

StateGeom theState;

void StateGeom::PushSetBase(AxiBase* pAxis)
{
    // A null base is saved too, so the matching pop brings back "none set".
    m_stack.push_back(m_pBase);
    m_pBase = pAxis;
}

void StateGeom::PopState()
{
    if (m_stack.empty())
        return;
    m_pBase = m_stack.back();
    m_stack.pop_back();
}

bool StateGeom::CheckBaseShort(AxiBase* pAxis)
{
    if (m_pBase == pAxis)
        return false;
    PushSetBase(pAxis);
    return true;
}

void StateGeom::ShowMessage(LPCSTR pszMessage)
{
    m_messages.emplace_back(pszMessage);
}

void StateGeom::PushError(LPCSTR pszError)
{
    m_errors.emplace_back(pszError);
}

CString StateGeom::TakeLastError(const CString& strPath)
{
    CString error = m_errors.empty() ? CString() : m_errors.back();
    m_errors.clear();
    // With path "a.dat", the error "a.dat: bad header" comes back as "bad header".
    const CString prefix = strPath + ": ";
    if (!strPath.IsEmpty() && error.Left(prefix.GetLength()) == prefix)
        error = error.Mid(prefix.GetLength());
    return error;
}

void StateGeom::ClearMessages()
{
    m_messages.clear();
    m_errors.clear();
}

CSyncObject* StateGeom::GetSyncObject()
{
    // Threads racing on the first call all get the same mutex.
    std::call_once(m_syncOnce, [this] { m_pSync = std::make_unique<CMutex>(); });
    return m_pSync.get();
}

Dictionary* StateGeom::GetCoreContext(bool bCreate)
{
    if (!m_spCoreContext && bCreate)
        m_spCoreContext = new Dictionary;
    return m_spCoreContext;
}

void StateGeom::Reset()
{
    m_pBase = nullptr;
    m_stack.clear();
    // The tolerance, dump flag, lock and core context survive a reset.
    m_nFoldedMark = 0;
    ClearMessages();
}

}  // namespace ZQ
