/*
 * Lists a fixed set of property names over COM but hands out no objects for them. GetCount and
 * GetName both read kNames, so a name added there is counted and listed with no change here.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/GatewayPropertyArray.h"

#include <iterator>

#include "platform/com/BSTR.h"
#include "siblings/CallRecord.h"

namespace ZQ {

HRESULT GatewayPropertyArray::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IPropertyArray, &m_xPropertyArray}});
}

HRESULT GatewayPropertyArray::XPropertyArray::GetCount(int* pnCount)
{
    if (!pnCount)
        return DISP_E_PARAMNOTOPTIONAL;
    *pnCount = static_cast<int>(std::size(kNames));
    return S_OK;
}

HRESULT GatewayPropertyArray::XPropertyArray::GetProperty(LPSTR szPropertyName, IUnknown** ppIUnkn)
{
    if (!szPropertyName || !ppIUnkn)
        return DISP_E_PARAMNOTOPTIONAL;
    // Recorded after the null check, so a refused call leaves no entry. The output is then
    // cleared, so the caller is not left with a stale pointer.
    callrecord::Record("GatewayPropertyArray", "GetProperty", szPropertyName);
    *ppIUnkn = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT GatewayPropertyArray::XPropertyArray::GetName(int Index, BSTR* pbstrName)
{
    if (!pbstrName)
        return DISP_E_PARAMNOTOPTIONAL;
    // With the two names in the list, 0 and 1 are valid, while -1 and 2 give DISP_E_BADINDEX.
    if (Index < 0 || Index >= static_cast<int>(std::size(kNames)))
        return DISP_E_BADINDEX;
    *pbstrName = platform::SysAllocStringUtf8(kNames[Index]);
    // A null string here means the allocation failed; otherwise the caller owns the string and
    // frees it.
    return *pbstrName ? S_OK : E_OUTOFMEMORY;
}

HRESULT GatewayPropertyArray::XPropertyArray::SetProperty(LPSTR, IUnknown*) { return E_NOTIMPL; }

HRESULT GatewayPropertyArray::XPropertyArray::GetPropertyEx(LPSTR, int, int, IUnknown**) { return E_NOTIMPL; }

}  // namespace ZQ
