#pragma once
// The array of untyped pointers. The array never owns what its pointers point to.
#include "platform/afx/collections/CArray.h"

extern template class CArray<void*, void*>;

class AFX_EXT_CLASS CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
public:
    using BASE_TYPE = void*;
    using BASE_ARG_TYPE = void*;
};
