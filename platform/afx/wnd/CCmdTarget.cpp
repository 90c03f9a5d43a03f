/*
 * Finds the handler for a command in a chain of message maps and calls it, and keeps the reference
 * count behind an object's COM interfaces. OnCmdMsg splits its code into message and notification
 * code, has FindMessageEntry search from the object's own map towards the root, and runs the thunk
 * found.
 */
#include "platform/afx/wnd/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    // The null base function ends the walk up the chain.
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID)
{
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfn; ++pEntry)
            if (pEntry->nMessage == nMessage && pEntry->nCode == nCode && pEntry->nID <= nID &&
                nID <= pEntry->nLastID)
                return pEntry;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // nCode carries the message in its high word (0 for WM_COMMAND), except for the update code, which fills
    // all 32 bits.
    UINT nMessage = WM_COMMAND;
    UINT nEntryCode = static_cast<UINT>(nCode);
    if (nEntryCode != CN_UPDATE_COMMAND_UI) {
        nMessage = HIWORD(static_cast<UINT>(nCode));
        // An nCode of 0 splits into 0 and 0 and is searched as WM_COMMAND with code 0.
        nEntryCode = LOWORD(static_cast<UINT>(nCode));
        if (nMessage == 0)
            nMessage = WM_COMMAND;
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), nMessage, nEntryCode, nID);
    if (!pEntry)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    LRESULT lIgnored = 0;
    const bool bNotify = nMessage == WM_NOTIFY || nMessage == WM_REFLECT_BASE + WM_NOTIFY;
    // Thunks write through pResult unchecked (ZQ_SET_RESULT), so commands and notifications
    // without a result get lIgnored.
    LRESULT* pResult = bNotify && pExtra ? static_cast<AFX_NOTIFY*>(pExtra)->pResult : &lIgnored;
    AfxCall call{nMessage, 0, 0, nID, nEntryCode, pExtra, pResult ? pResult : &lIgnored};
    return pEntry->pfn(this, call);
}

HRESULT CCmdTarget::ExternalQueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    return InternalQueryInterface(riid, ppvObject);
}

HRESULT CCmdTarget::InternalQueryInterface(REFIID /*riid*/, void** ppvObject)
{
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG CCmdTarget::InternalRelease()
{
    if (m_dwRef == 0)
        return 0;
    if (--m_dwRef == 0) {
        OnFinalRelease();
        // OnFinalRelease may have deleted the object, so no member is read after it.
        return 0;
    }
    return m_dwRef;
}

IUnknown* CCmdTarget::GetControllingUnknown()
{
    void* pv = nullptr;
    if (FAILED(InternalQueryInterface(IID_IUnknown, &pv)) || !pv)
        return nullptr;
    auto* pUnk = static_cast<IUnknown*>(pv);
    --m_dwRef;  // the table's reference is not the caller's; never the last one, as the object answered
    return pUnk;
}
