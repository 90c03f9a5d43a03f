#pragma once
// The list of untyped pointers. The list never owns what its pointers point to.
#include "platform/afx/collections/CList.h"

extern template class CList<void*, void*>;

class AFX_EXT_CLASS CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    using BASE_TYPE = void*;
    using BASE_ARG_TYPE = void*;

    explicit CPtrList(INT_PTR nBlockSize = CPlex::kDefaultBlockSize) : CList(nBlockSize) {}
};
