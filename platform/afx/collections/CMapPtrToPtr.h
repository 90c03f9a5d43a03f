#pragma once
// The map from untyped pointers to untyped pointers. The map owns neither keys nor values.
#include "platform/afx/collections/CMap.h"

extern template class CMap<void*, void*, void*, void*>;

class AFX_EXT_CLASS CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    using BASE_KEY = void*;
    using BASE_ARG_KEY = void*;
    using BASE_VALUE = void*;
    using BASE_ARG_VALUE = void*;

    explicit CMapPtrToPtr(INT_PTR nBlockSize = CPlex::kDefaultBlockSize) : CMap(nBlockSize) {}
};
