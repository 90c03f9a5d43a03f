#pragma once
// How a container learns an object's property pages: the class identifiers of the pages, which it creates
// through their class factories and shows in its own property sheet.
#include "platform/com/IUnknown.h"

// A counted array of GUIDs handed out by an object; the caller frees pElems with CoTaskMemFree (TaskMemory.h).
struct CAUUID {
    ULONG cElems;
    GUID* pElems;
};

inline constexpr IID IID_ISpecifyPropertyPages = platform::MakeGUID("B196B28B-BAB4-101A-B69C-00AA00341D07");

struct ISpecifyPropertyPages : IUnknown {
    // The pages in the order the object lists them (pElems null when there are none); E_POINTER for a null
    // pPages, E_OUTOFMEMORY (with an empty array) when the array cannot be allocated.
    virtual HRESULT GetPages(CAUUID* pPages) = 0;

protected:
    ~ISpecifyPropertyPages() = default;
};
