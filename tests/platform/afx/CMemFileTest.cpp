/*
 * Exercises an in-memory file over three kinds of storage: a buffer it allocates itself, a
 * caller's fixed buffer, and a caller's buffer it may outgrow. The tests follow length, position
 * and buffer ownership through writes, seeks and Detach.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/afx/CMemFile.h"

TEST(CMemFile, GrowsAndFillsGapsWithZeros)
{
    CMemFile f(4);
    f.Write("abcdefghij", 10);
    EXPECT_EQ(f.GetLength(), 10u);
    // Position 12 lies two past the end, so the one-byte write makes the length 13 and bytes 10
    // and 11 must read back as zeros.
    f.Seek(12, CFile::begin);
    f.Write("Z", 1);
    EXPECT_EQ(f.GetLength(), 13u);
    f.SeekToBegin();
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, sizeof buf), 13u);
    EXPECT_EQ(std::memcmp(buf, "abcdefghij\0\0Z", 13), 0);
    EXPECT_EQ(f.Read(buf, 1), 0u);

    f.SetLength(2);
    // Reading left the position at 13; shortening the file pulls it back to the new end.
    EXPECT_EQ(f.GetPosition(), 2u);
    try {
        f.Seek(-3, CFile::current);
        ADD_FAILURE() << "seeking before the start must fail";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
}

TEST(CMemFile, FixedBufferIsTheWholeFileAndCannotGrow)
{
    BYTE data[4] = {'w', 'x', 'y', 'z'};
    CMemFile f(data, sizeof data);
    EXPECT_EQ(f.GetLength(), 4u);
    f.Seek(2, CFile::begin);
    f.Write("Y", 1);
    EXPECT_EQ(data[2], 'Y');
    f.SeekToEnd();
    try {
        f.Write("!", 1);
        ADD_FAILURE() << "a fixed buffer must not grow";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    EXPECT_EQ(f.Detach(), data);
    EXPECT_EQ(f.GetLength(), 0u);
}

TEST(CMemFile, AttachedGrowableBufferMovesOutAndDetachHandsItOver)
{
    BYTE data[3] = {};
    CMemFile f;
    // With a growth step of 16 the attached bytes count as spare room, not as content, so the
    // length starts at 0.
    f.Attach(data, sizeof data, 16);
    EXPECT_EQ(f.GetLength(), 0u);
    f.Write("abc", 3);
    EXPECT_EQ(std::memcmp(data, "abc", 3), 0);
    f.Write("def", 3);  // outgrows the caller's buffer, which stays the caller's
    BYTE* own = f.Detach();
    ASSERT_NE(own, data);
    EXPECT_EQ(std::memcmp(own, "abcdef", 6), 0);
    std::free(own);
}
