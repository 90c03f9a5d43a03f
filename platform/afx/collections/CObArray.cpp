/*
 * Supplies the explicit CObject pointer array instantiation promised by the header's extern
 * template.
 */
#include "platform/afx/collections/CObArray.h"

template class CArray<CObject*, CObject*>;

IMPLEMENT_DYNAMIC(CObArray, CObject)
