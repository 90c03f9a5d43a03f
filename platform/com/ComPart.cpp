/*
 * Finds the part that answers an interface request in the list its owner passes.
 */
#include "platform/com/ComPart.h"

namespace platform {

HRESULT ComQueryInterface(REFIID riid, void** ppvObject, std::initializer_list<ComInterfaceEntry> entries)
{
    if (ppvObject == nullptr) return E_POINTER;
    *ppvObject = nullptr;
    // The IUnknown branch reads the first entry, which an empty list does not have.
    if (entries.size() == 0) return E_NOINTERFACE;
    IUnknown* pFound = nullptr;
    // Clients compare IUnknown pointers to tell objects apart, so an owner must keep the same part
    // first.
    if (riid == IID_IUnknown) {
        pFound = entries.begin()->pPart;
    } else {
        for (const ComInterfaceEntry& entry : entries) {
            if (entry.iid == riid) {
                pFound = entry.pPart;
                break;
            }
        }
    }
    if (pFound == nullptr) return E_NOINTERFACE;
    pFound->AddRef();
    *ppvObject = pFound;
    return S_OK;
}

}  // namespace platform
