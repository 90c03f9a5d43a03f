/*
 * Pins down how ObjectData packs nibbles, flags and half words into one 32-bit word with a type
 * beside it, and which setters change that type. A last test checks what a copied RefObjGeom takes
 * along.
 */
#include <gtest/gtest.h>

#include "geometry2d/base/ObjectData.h"
#include "geometry2d/base/RefObjGeom.h"

namespace {

using namespace ZQ;

TEST(ObjectData, HalfBytesAndFlagsMarkTheWordAsFlags)
{
    ObjectData data;
    EXPECT_EQ(data.GetData(), 0u);
    EXPECT_EQ(data.GetType(), eObjDataNone);
    // The nibble lands at bits 4 to 7: 0xA is binary 1010, so bits 5 and 7 are set.
    data.SetHalfByte(4, 0xA);
    EXPECT_EQ(data.GetData(), (1u << 5) | (1u << 7));
    EXPECT_EQ(data.GetType(), eObjDataFlags);
    EXPECT_EQ(data.GetHalfByte(4), 0xA);
    EXPECT_TRUE(data.GetFlagRelaxed(5));
    data.SetType(eObjData1);
    EXPECT_FALSE(data.GetFlagRelaxed(5)) << "flags are read only from a word of flags";
    EXPECT_TRUE(data.GetFlag(5));
    // SetFlags leaves the type at eObjData1, whereas the single SetFlag below turns it back into
    // eObjDataFlags.
    data.SetFlags(0x3, true);
    EXPECT_EQ(data.GetType(), eObjData1);
    EXPECT_EQ(data.GetHalfByte(0), 0x3);
    data.SetFlag(0, false);
    EXPECT_EQ(data.GetType(), eObjDataFlags);
    EXPECT_FALSE(data.GetFlag(0));
    EXPECT_FALSE(data.GetFlag(40)) << "a bit beyond the word";
}

TEST(ObjectData, WordsTypesAndCopies)
{
    ObjectData data;
    data.Set(0x12345678u, eObjData2);
    data.SetWord(0xBEEF, true);
    EXPECT_EQ(data.GetWord(true), 0xBEEF);
    EXPECT_EQ(data.GetWord(false), 0x5678);
    data.SetWord(0x0001, false);
    EXPECT_EQ(data.GetData(), 0xBEEF0001u);
    EXPECT_EQ(data.GetType(), eObjData2);
    // The copy takes both word and type; ResetMin then clears just the word.
    ObjectData copy(data);
    EXPECT_EQ(copy.Get(eObjDataNone), 0xBEEF0001u);
    EXPECT_EQ(copy.GetType(), eObjData2);
    copy.ResetMin();
    EXPECT_EQ(copy.GetData(), 0u);
    EXPECT_EQ(copy.GetType(), eObjData2);
    for (int n : {0, 5, -1, 255})
        EXPECT_EQ(ObjectData::IntToObjDataType(n), eObjDataNone) << n;
    for (int n : {1, 2, 3, 4})
        EXPECT_EQ(ObjectData::IntToObjDataType(n), static_cast<EObjDataType>(n));
    data.SetData(7, 9);
    EXPECT_EQ(data.GetType2(), eObjDataNone);
    EXPECT_EQ(ObjInterface().m_nData, 0u);
}

TEST(RefObjGeom, CopiesItsWordAndIsNeverModified)
{
    RefObjGeom geom;
    geom.m_nData = 42;
    geom.AddRef();
    RefObjGeom copy(geom);
    EXPECT_EQ(copy.m_nData, 42u);
    // The count belongs to the object, not its value: geom was referenced once, yet its copy
    // starts at 0.
    EXPECT_EQ(copy.GetRefCount(), 0u);
    EXPECT_FALSE(copy.IsModified());
    copy.PushState();
}

}  // namespace
