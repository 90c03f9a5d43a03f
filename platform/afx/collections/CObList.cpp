#include "platform/afx/collections/CObList.h"

template class CList<CObject*, CObject*>;

IMPLEMENT_DYNAMIC(CObList, CObject)
