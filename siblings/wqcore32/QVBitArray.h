#pragma once
// Single bits of a 32-bit word, numbered 0 (the lowest) to 31.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS QVBitArray {
public:
    static constexpr int kBitCount = 32;

    // A bit number outside 0 .. 31 reads false and writes nothing.
    static bool GetFlag2(DWORD dwWord, int nBit);
    static void SetFlag2(DWORD& dwWord, int nBit, bool bValue);
};

}  // namespace ZQ
