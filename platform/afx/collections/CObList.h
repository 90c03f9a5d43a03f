#pragma once
// The list of CObject pointers. The list never owns its objects.
#include "platform/afx/collections/CList.h"

extern template class CList<CObject*, CObject*>;

class AFX_EXT_CLASS CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    using BASE_TYPE = CObject*;
    using BASE_ARG_TYPE = CObject*;

    explicit CObList(INT_PTR nBlockSize = CPlex::kDefaultBlockSize) : CList(nBlockSize) {}

    // The count, then every item as an object reference, so an object listed twice is stored once. Loading
    // appends the objects read to the list; when it fails, what was read so far stays listed for the caller.
    void Serialize(CArchive& ar) override;
};
