#pragma once
// An array of 32-bit words.
#include "platform/afx/collections/CArray.h"

extern template class CArray<DWORD, DWORD>;

class AFX_EXT_CLASS CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_DYNAMIC(CDWordArray)
};
