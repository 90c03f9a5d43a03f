#pragma once
// An array of strings; texts given as C strings are copied in.
#include "platform/afx/CString.h"
#include "platform/afx/collections/CArray.h"

extern template class CArray<CString, const CString&>;

class AFX_EXT_CLASS CStringArray : public CArray<CString, const CString&> {
    DECLARE_DYNAMIC(CStringArray)
};
