/*
 * Reads and sets single bits of a 32-bit word by mask.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/QVBitArray.h"

namespace ZQ {

namespace {
// Guards both shifts below, since a count outside 0 to 31 is undefined.
bool IsBit(int nBit) { return nBit >= 0 && nBit < QVBitArray::kBitCount; }
}  // namespace

bool QVBitArray::GetFlag2(DWORD dwWord, int nBit) { return IsBit(nBit) && (dwWord >> nBit) & 1u; }

void QVBitArray::SetFlag2(DWORD& dwWord, int nBit, bool bValue)
{
    if (!IsBit(nBit))
        return;
    const DWORD dwMask = DWORD{1} << nBit;
    dwWord = bValue ? (dwWord | dwMask) : (dwWord & ~dwMask);
}

}  // namespace ZQ
