/*
 * Instantiates the string array's template and defines its run-time class record.
 */
#include "platform/afx/collections/CStringArray.h"

template class CArray<CString, const CString&>;

IMPLEMENT_DYNAMIC(CStringArray, CObject)
