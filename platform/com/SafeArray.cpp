/*
 * A byte vector is two heap blocks, a descriptor from new and its data from calloc, which
 * SafeArrayDestroy releases together. Copies go through the same creation path, so they start
 * unlocked whatever the source's lock count. Access and unaccess move only that count, and
 * destruction is refused until it is back to zero.
 */
#include "platform/com/SafeArray.h"

#include <cstdlib>
#include <cstring>
#include <new>

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    if (vt != VT_UI1) return nullptr;
    auto* psa = new (std::nothrow) SAFEARRAY{1, 0, 1, 0, nullptr, {{cElements, lLbound}}};
    if (psa == nullptr) return nullptr;
    // calloc may return null for a size of 0, which would look like a lack of memory, so an empty
    // vector still gets one byte while its bound stays 0.
    psa->pvData = std::calloc(cElements == 0 ? 1 : cElements, 1);
    if (psa->pvData == nullptr) {
        delete psa;
        return nullptr;
    }
    return psa;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (psa == nullptr) return S_OK;
    if (psa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
    std::free(psa->pvData);
    delete psa;
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut)
{
    if (ppsaOut == nullptr) return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (psa == nullptr) return S_OK;
    SAFEARRAY* pCopy = SafeArrayCreateVector(VT_UI1, psa->rgsabound[0].lLbound, psa->rgsabound[0].cElements);
    if (pCopy == nullptr) return E_OUTOFMEMORY;
    if (psa->rgsabound[0].cElements > 0) std::memcpy(pCopy->pvData, psa->pvData, psa->rgsabound[0].cElements);
    *ppsaOut = pCopy;
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData)
{
    if (psa == nullptr || ppvData == nullptr) return E_INVALIDARG;
    ++psa->cLocks;
    *ppvData = psa->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa)
{
    if (psa == nullptr) return E_INVALIDARG;
    if (psa->cLocks == 0) return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}
