#pragma once
// A list of strings; texts given as C strings are copied in, and Find compares the texts.
#include "platform/afx/CString.h"
#include "platform/afx/collections/CList.h"

extern template class CList<CString, const CString&>;

class AFX_EXT_CLASS CStringList : public CList<CString, const CString&> {
    DECLARE_DYNAMIC(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = CPlex::kDefaultBlockSize) : CList(nBlockSize) {}
};
