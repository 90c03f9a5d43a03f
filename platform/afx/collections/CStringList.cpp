/*
 * Instantiates the string list's template and defines its run-time class record.
 */
#include "platform/afx/collections/CStringList.h"

template class CList<CString, const CString&>;

IMPLEMENT_DYNAMIC(CStringList, CObject)
