#pragma once
// The internal interface identifier: how one of the system's objects recognises another behind an interface
// pointer. An object that answers it hands out itself (its implementing object), and, unless its class says
// otherwise, without adding a reference; an object that does not answer it is not one of the system's. Every
// object that answers it is a CObject at the address it hands out, so a receiver can test its run-time class.
#include "generation/Generation.h"

#include "platform/com/IUnknown.h"

namespace ZQ {

inline constexpr IID IID_ObjectIntern = platform::MakeGUID("6A7F5542-C2BD-480D-97B1-B90F2129774F");
// The control names the same identifier after what it hands out: a plain pointer to the object.
inline constexpr const IID& IID_ObjectPtr = IID_ObjectIntern;

// What a query for IID_ObjectIntern gives back, as T; null when the interface is null or does not answer it.
template <class T>
T* GetObjectIntern(IUnknown* pInterface)
{
    void* pObject = nullptr;
    if (!pInterface || FAILED(pInterface->QueryInterface(IID_ObjectIntern, &pObject)))
        return nullptr;
    return static_cast<T*>(pObject);
}

}  // namespace ZQ
