#pragma once
// A packed data word of an object, exported for the sibling libraries: a 32-bit word and a type byte that
// says how the word is used (eObjDataFlags: as bit flags and half-bytes, bits numbered 0, the lowest, to 31).
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

enum EObjDataType : unsigned char {
    eObjDataNone = 0,
    eObjData1 = 1,
    eObjData2 = 2,
    eObjDataFlags = 3,
    eObjData4 = 4,
};

class AFX_EXT_CLASS ObjectData {
public:
    ObjectData() = default;
    ObjectData(const ObjectData&) = default;
    ObjectData& operator=(const ObjectData&) = default;
    virtual ~ObjectData() = default;

    void Copy(const ObjectData& other) { *this = other; }

    // The word; the type argument is not used.
    DWORD Get(EObjDataType) const { return m_nData; }
    DWORD GetData() const { return m_nData; }
    void Set(unsigned nData, EObjDataType eType);
    void SetData(unsigned nData, unsigned char nType);
    EObjDataType GetType() const { return m_eType; }
    void SetType(EObjDataType eType) { m_eType = eType; }
    EObjDataType GetType2() const { return IntToObjDataType(m_eType); }
    // 1 to 4 map to themselves, anything else to eObjDataNone.
    static EObjDataType IntToObjDataType(int n);

    bool GetFlag(unsigned char n) const;
    // Bit n when the word holds flags, else false.
    bool GetFlagRelaxed(unsigned char n) const;
    // Marks the word as flags, then sets bit n.
    void SetFlag(unsigned char n, bool bValue);
    // Sets or clears the bits of the mask; the type stays.
    void SetFlags(unsigned long nMask, bool bValue);
    // The four bits n .. n + 3 as a value (bit i of it is bit n + i of the word).
    unsigned char GetHalfByte(unsigned char n) const;
    // Marks the word as flags, then bits n .. n + 3 from bits 0 .. 3 of v.
    void SetHalfByte(unsigned char n, unsigned char v);
    // The upper 16 bits when bHigh, else the lower 16.
    WORD GetWord(bool bHigh) const;
    // Replaces the upper or the lower 16 bits; the type stays.
    void SetWord(WORD v, bool bHigh);
    // The word to 0; the type stays.
    void ResetMin() { m_nData = 0; }

private:
    DWORD m_nData = 0;
    EObjDataType m_eType = eObjDataNone;
};

// An object's interface slot: one word, 0 at construction; nothing else uses it.
class AFX_EXT_CLASS ObjInterface {
public:
    ObjInterface() = default;
    virtual ~ObjInterface() = default;

    DWORD m_nData = 0;
};

}  // namespace ZQ
