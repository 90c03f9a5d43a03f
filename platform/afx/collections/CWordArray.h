#pragma once
// An array of 16-bit words.
#include "platform/afx/collections/CArray.h"

extern template class CArray<WORD, WORD>;

class AFX_EXT_CLASS CWordArray : public CArray<WORD, WORD> {
    DECLARE_DYNAMIC(CWordArray)
};
