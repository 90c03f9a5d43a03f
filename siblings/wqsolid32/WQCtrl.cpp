/*
 * Records the modeller calls made on the control and keeps a list of interfaces keyed by
 * identifier. SetVJInterface replaces or removes an entry, and GetVJInterface searches the list in
 * order.
 */
#include "generation/Generation.h"

#include "siblings/wqsolid32/WQCtrl.h"

#include <algorithm>

#include "siblings/CallRecord.h"
#include "siblings/wqcore32/PC.h"
#include "siblings/wqsolid32/DataExchManagerVJ.h"

namespace ZQ {

WQCtrl::WQCtrl() = default;

WQCtrl::~WQCtrl() = default;

void WQCtrl::InitOCC(CDC* pdc) { callrecord::Record("WQCtrl", "InitOCC", pdc ? "dc" : "null"); }

bool WQCtrl::Persist(PC* pPC)
{
    if (!pPC) {
        callrecord::Record("WQCtrl", "Persist", "null");
        return false;
    }
    callrecord::Record("WQCtrl", "Persist", pPC->nDirection, pPC->nType);
    return !DataExchManagerVJ::IsOCC_CADFormat(pPC->nType);
}

IUnknown* WQCtrl::GetVJInterface(REFIID riid)
{
    const auto it = std::find_if(m_vjInterfaces.begin(), m_vjInterfaces.end(),
                                 [&](const auto& entry) { return entry.first == riid; });
    // The pointer is handed out without AddRef, so it relies on the list's own reference until
    // that entry is replaced or removed.
    return it == m_vjInterfaces.end() ? nullptr : it->second.p;
}

void WQCtrl::SetVJInterface(REFIID riid, IUnknown* pInterface)
{
    // Erasing first keeps at most one entry per identifier; a null interface therefore just
    // removes the old one.
    std::erase_if(m_vjInterfaces, [&](const auto& entry) { return entry.first == riid; });
    if (pInterface)
        m_vjInterfaces.emplace_back(riid, CComPtr<IUnknown>(pInterface));
}

}  // namespace ZQ
