#pragma once
// The array of CObject pointers. The array never owns its objects.
#include "platform/afx/collections/CArray.h"

extern template class CArray<CObject*, CObject*>;

class AFX_EXT_CLASS CObArray : public CArray<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObArray)
public:
    using BASE_TYPE = CObject*;
    using BASE_ARG_TYPE = CObject*;
};
