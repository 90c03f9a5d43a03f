#pragma once
// The map from texts to untyped pointers. Keys are copied in and compared by their characters; the map does
// not own its values.
#include "platform/afx/CString.h"
#include "platform/afx/collections/CMap.h"

extern template class CMap<CString, LPCTSTR, void*, void*>;

class AFX_EXT_CLASS CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    using BASE_KEY = CString;
    using BASE_ARG_KEY = LPCTSTR;
    using BASE_VALUE = void*;
    using BASE_ARG_VALUE = void*;

    explicit CMapStringToPtr(INT_PTR nBlockSize = CPlex::kDefaultBlockSize) : CMap(nBlockSize) {}
};
