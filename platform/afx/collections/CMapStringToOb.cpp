/*
 * Instantiates the map with CString keys stored but LPCTSTR keys passed in.
 */
#include "platform/afx/collections/CMapStringToOb.h"

template class CMap<CString, LPCTSTR, CObject*, CObject*>;

IMPLEMENT_DYNAMIC(CMapStringToOb, CObject)
