#pragma once
// The map from untyped pointers to 16-bit words. The map does not own its keys.
#include "platform/afx/collections/CMap.h"

extern template class CMap<void*, void*, WORD, WORD>;

class AFX_EXT_CLASS CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    using BASE_KEY = void*;
    using BASE_ARG_KEY = void*;
    using BASE_VALUE = WORD;
    using BASE_ARG_VALUE = WORD;

    explicit CMapPtrToWord(INT_PTR nBlockSize = CPlex::kDefaultBlockSize) : CMap(nBlockSize) {}
};
