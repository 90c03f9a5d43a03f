/*
 * Checks line-based file access in text and binary mode against the exact bytes on disk.
 * TempFolder supplies the files: the tests either write through CStdioFile and compare raw bytes,
 * or prepare raw bytes and read them as lines. They also cover how the reported position and later
 * writes behave once reading has run ahead.
 */
#include <gtest/gtest.h>

#include "platform/afx/CStdioFile.h"
#include "tests/platform/afx/TempFolder.h"

TEST(CStdioFile_Text, WritesLineFeedsAsCrLfAndReadsThemBack)
{
    TempFolder dir;
    {
        // The inner block destroys the writer before ReadBytes opens the same file, so the
        // complete output is there to compare.
        CStdioFile f(dir.System("t.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        f.WriteString("first\n");
        f.WriteString("second\nthird");
        f.Write("\n", 1);
    }
    EXPECT_EQ(dir.ReadBytes("t.txt"), "first\r\nsecond\r\nthird\r\n");

    CStdioFile f(dir.System("t.txt"), CFile::modeRead);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(line, "first");
    // Five letters plus CR and LF make 7, although the returned line has five characters.
    EXPECT_EQ(f.GetPosition(), 7u);  // positions count the bytes on disk
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(line, "second");
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(line, "third");
    EXPECT_FALSE(f.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
}

TEST(CStdioFile_Text, BufferFormKeepsLineFeedAndSplitsLongLines)
{
    TempFolder dir;
    dir.WriteBytes("t.txt", "abcdef\r\n\r\nx\ry\n");
    CStdioFile f(dir.System("t.txt"), CFile::modeRead | CFile::typeText);
    char buf[5];
    // A buffer of 5 holds four characters and the terminator, so "abcdef" is split after "abcd"
    // and the next call continues with "ef".
    const char* expected[] = {"abcd", "ef\n", "\n", "x\ry\n"};  // a lone CR stays a character
    for (const char* e : expected) {
        ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
        EXPECT_STREQ(buf, e);
    }
    EXPECT_EQ(f.ReadString(buf, sizeof buf), nullptr);
}

TEST(CStdioFile_Text, EmptyLinesAndLastLineWithoutLineEnd)
{
    TempFolder dir;
    dir.WriteBytes("t.txt", "\n\r\nlast");
    CStdioFile f(dir.System("t.txt"), CFile::modeRead);
    // Starts non-empty, so reading an empty line must overwrite it.
    CString line("x");
    EXPECT_TRUE(f.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_TRUE(f.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_TRUE(f.ReadString(line));
    EXPECT_STREQ(line, "last");
    EXPECT_FALSE(f.ReadString(line));
}

TEST(CStdioFile_Binary, LeavesBytesAlone)
{
    TempFolder dir;
    {
        CStdioFile f(dir.System("b.bin"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.WriteString("a\nb\r\n");
    }
    EXPECT_EQ(dir.ReadBytes("b.bin"), "a\nb\r\n");
    CStdioFile f(dir.System("b.bin"), CFile::modeRead | CFile::typeBinary);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(line, "a");
    ASSERT_TRUE(f.ReadString(line));
    // Binary mode still ends a line at LF and drops it, but the CR before it remains part of the
    // text.
    EXPECT_STREQ(line, "b\r");
}

TEST(CStdioFile_Text, WritingAfterReadingContinuesAtTheReadPosition)
{
    TempFolder dir;
    dir.WriteBytes("t.txt", "one\r\ntwo\r\n");
    CStdioFile f(dir.System("t.txt"), CFile::modeReadWrite);
    CString line;
    ASSERT_TRUE(f.ReadString(line));  // reads ahead the whole file
    // This must land at offset 5, just after "one\r\n", and not where the read-ahead stopped.
    // "TWO\r\n" then replaces the five bytes of "two\r\n" exactly.
    f.WriteString("TWO\n");
    f.SeekToEnd();
    f.WriteString("three\n");
    f.Close();
    EXPECT_EQ(dir.ReadBytes("t.txt"), "one\r\nTWO\r\nthree\r\n");
}
