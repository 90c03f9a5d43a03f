#pragma once
// The map from texts to CObject pointers. Keys are copied in and compared by their characters; the map does
// not own its objects.
#include "platform/afx/CString.h"
#include "platform/afx/collections/CMap.h"

extern template class CMap<CString, LPCTSTR, CObject*, CObject*>;

class AFX_EXT_CLASS CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
    DECLARE_DYNAMIC(CMapStringToOb)
public:
    using BASE_KEY = CString;
    using BASE_ARG_KEY = LPCTSTR;
    using BASE_VALUE = CObject*;
    using BASE_ARG_VALUE = CObject*;

    explicit CMapStringToOb(INT_PTR nBlockSize = CPlex::kDefaultBlockSize) : CMap(nBlockSize) {}
};
