#pragma once
// The list of CObject pointers. The list never owns its objects.
#include "platform/afx/collections/CList.h"

extern template class CList<CObject*, CObject*>;

class AFX_EXT_CLASS CObList : public CList<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObList)
public:
    using BASE_TYPE = CObject*;
    using BASE_ARG_TYPE = CObject*;

    explicit CObList(INT_PTR nBlockSize = CPlex::kDefaultBlockSize) : CList(nBlockSize) {}
};
