/*
 * A 32-bit word is read and written as single bits, half-bytes or 16-bit halves, next to a type
 * that says how it is used. Writing a flag or half-byte also changes the type; mask and half-word
 * writes leave it alone.
 */
#include "generation/Generation.h"

#include "geometry2d/base/ObjectData.h"

#include "siblings/wqcore32/QVBitArray.h"

namespace ZQ {

void ObjectData::Set(unsigned nData, EObjDataType eType)
{
    m_nData = nData;
    m_eType = eType;
}

// The type is stored unchecked; GetType2 maps a value outside 1 to 4 to eObjDataNone.
void ObjectData::SetData(unsigned nData, unsigned char nType)
{
    m_nData = nData;
    m_eType = static_cast<EObjDataType>(nType);
}

EObjDataType ObjectData::IntToObjDataType(int n)
{
    return n >= eObjData1 && n <= eObjData4 ? static_cast<EObjDataType>(n) : eObjDataNone;
}

bool ObjectData::GetFlag(unsigned char n) const { return QVBitArray::GetFlag2(m_nData, n); }

// Bits set through SetFlags alone on a new object read false here, since its type is still
// eObjDataNone.
bool ObjectData::GetFlagRelaxed(unsigned char n) const { return m_eType == eObjDataFlags && GetFlag(n); }

void ObjectData::SetFlag(unsigned char n, bool bValue)
{
    m_eType = eObjDataFlags;
    QVBitArray::SetFlag2(m_nData, n, bValue);
}

void ObjectData::SetFlags(unsigned long nMask, bool bValue)
{
    const DWORD nBits = static_cast<DWORD>(nMask);
    m_nData = bValue ? (m_nData | nBits) : (m_nData & ~nBits);
}

unsigned char ObjectData::GetHalfByte(unsigned char n) const
{
    unsigned char v = 0;
    // With n = 4, the word 0xA0 gives 10.
    for (int i = 0; i < 4; ++i)
        if (QVBitArray::GetFlag2(m_nData, n + i))
            v |= static_cast<unsigned char>(1u << i);
    return v;
}

void ObjectData::SetHalfByte(unsigned char n, unsigned char v)
{
    m_eType = eObjDataFlags;
    for (int i = 0; i < 4; ++i)
        QVBitArray::SetFlag2(m_nData, n + i, (v >> i) & 1u);
}

WORD ObjectData::GetWord(bool bHigh) const { return static_cast<WORD>(bHigh ? m_nData >> 16 : m_nData & 0xFFFFu); }

void ObjectData::SetWord(WORD v, bool bHigh)
{
    // Widened before the shift, as a WORD would promote to signed int. Writing 0xABCD high into
    // 0x12345678 gives 0xABCD5678.
    m_nData = bHigh ? ((m_nData & 0x0000FFFFu) | (static_cast<DWORD>(v) << 16)) : ((m_nData & 0xFFFF0000u) | v);
}

}  // namespace ZQ
