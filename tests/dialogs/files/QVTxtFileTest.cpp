/*
 * Checks a text file that is read line by line, searched and edited in place. Reading keeps a
 * current line, its column, its start and a line count; the searches move this state forward, and
 * the replacing calls work from the file position it leaves behind. Positions are byte offsets in
 * which a line end takes two bytes, while the lines handed out have none. After an edit the tests
 * compare the bytes on disk, including the part behind the change that had to be shifted.
 */
#include "generation/Generation.h"

#include "dialogs/files/QVTxtFile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/win/WinTestSupport.h"
#include "tests/support/Fixtures.h"

namespace ZQ {
namespace {


class QVTxtFile_Disk : public testing::Test {
protected:
    // A copy of a fixture (or the given bytes) in the test's folder, opened for reading and writing.
    void OpenWith(const std::string& bytes)
    {
        m_folder.Write("f.txt", bytes);
        m_file.SetFileName(Sys("f.txt"));
        ASSERT_TRUE(m_file.Open());
    }
    void OpenFixture(const std::string& name)
    {
        OpenWith(ReadFixture(name));
    }
    static std::string ReadFixture(const std::string& name) { return ZQ::test::ReadFixture("dialogs/" + name); }
    std::string OnDisk()
    {
        // Written data may still sit in the file object's buffer, so it is flushed before the file
        // is read by another route.
        m_file.Flush();
        return m_folder.Read("f.txt");
    }
    CString Sys(const std::string& name) const { return m_folder.System(name).c_str(); }

    wintest::TempFolder m_folder;
    QVTxtFile m_file;
};

TEST_F(QVTxtFile_Disk, ReadingKeepsLineStartsCountAndColumn)
{
    OpenFixture("lines.txt");
    EXPECT_EQ(m_file.GetCurLineStart(), QVTxtFile::kNoPosition);
    ASSERT_EQ(m_file.ReadString(), 1);
    // The column only moves the start of what GetCurString returns, so "alpha" from column 2 is
    // "pha". Reading the next line sets it back to 0.
    m_file.SetCol(2);
    EXPECT_STREQ(m_file.GetCurString(), "pha");
    ASSERT_EQ(m_file.ReadString(), 1);
    EXPECT_STREQ(m_file.GetCurLine(), "beta gamma");
    EXPECT_EQ(m_file.GetCol(), 0);
    EXPECT_EQ(m_file.GetLineCount(), 2);
    EXPECT_EQ(m_file.GetPrevLineStart(), 0);
    // "alpha" takes 5 bytes and its line end 2, so the second line starts at 7.
    EXPECT_EQ(m_file.GetCurLineStart(), 7);
    ASSERT_EQ(m_file.ReadString(), 1);
    EXPECT_EQ(m_file.ReadString(), 0);
    EXPECT_STREQ(m_file.GetCurLine(), "gamma");  // the end of the file keeps the last line
    EXPECT_EQ(m_file.GetLineCount(), 3);

    m_file.ResetPosn();
    EXPECT_EQ(m_file.GetLineCount(), 0);
    ASSERT_EQ(m_file.ReadString(), 1);
    EXPECT_STREQ(m_file.GetCurLine(), "alpha");
    // ResetPosn goes back to the start for another reading; Reset also forgets the current line
    // and its start.
    m_file.Reset();
    EXPECT_STREQ(m_file.GetCurLine(), "");
    EXPECT_EQ(m_file.GetCurLineStart(), QVTxtFile::kNoPosition);
}

TEST_F(QVTxtFile_Disk, OpeningAndCountingLines)
{
    m_folder.Write("three.txt", ReadFixture("lines.txt"));
    CString strName = Sys("three.txt");
    EXPECT_EQ(QVTxtFile::GetLineCount(strName), 3);
    CString strMissing = Sys("missing.txt");
    // A missing file and an empty name give -1, which keeps them apart from a file with no lines.
    EXPECT_EQ(QVTxtFile::GetLineCount(strMissing), -1);
    CString strEmpty;
    EXPECT_EQ(QVTxtFile::GetLineCount(strEmpty), -1);

    QVTxtFile unnamed;
    EXPECT_FALSE(unnamed.Open());
    EXPECT_FALSE(unnamed.Open2(true));
    QVTxtFile missing(strMissing);
    EXPECT_FALSE(missing.Open2(true));
    EXPECT_FALSE(missing.Open());  // opening for writing does not create the file
    QVTxtFile reader(strName);
    EXPECT_TRUE(reader.Open2(true));
}

TEST_F(QVTxtFile_Disk, FindAnswersPositionAfterLinesPassedOver)
{
    OpenFixture("lines.txt");
    int nCol = -2;
    // The result is the number of bytes passed over since the call began, not a position in the
    // file. The first call skips "alpha" with its line end, 7 bytes. The second starts at the
    // third line, which matches at once, and gives 0 even though that line lies further on.
    EXPECT_EQ(m_file.Find("gamma", &nCol), 7);  // "alpha" passed over
    EXPECT_EQ(nCol, 5);
    EXPECT_EQ(m_file.Find("gamma", &nCol), 0);  // the first line read matches
    EXPECT_EQ(nCol, 0);
    EXPECT_EQ(m_file.Find("gamma", &nCol), -1);
}

TEST_F(QVTxtFile_Disk, Find2StopsAtFirstLineWithoutText)
{
    OpenFixture("lines.txt");
    int nCol = -2, nLine = -2;
    CString strText("a");
    EXPECT_EQ(m_file.Find2(strText, true, &nCol, &nLine), 0);
    EXPECT_EQ(nCol, 0);
    EXPECT_EQ(nLine, 0);
    CString strGamma("gamma");
    m_file.ResetPosn();
    // With false the search wants a line that lacks the text. "alpha" has no "gamma", so the first
    // line answers, and the column is -1 because there is no place to report.
    EXPECT_EQ(m_file.Find2(strGamma, false, &nCol, &nLine), 0);
    EXPECT_EQ(nCol, -1);
    EXPECT_EQ(nLine, 0);
    CString strNo("zzz");
    EXPECT_EQ(m_file.Find2(strNo, true, &nCol, &nLine), -1);
}

TEST_F(QVTxtFile_Disk, FindNextMovesOntoOrPastText)
{
    OpenFixture("lines.txt");
    ASSERT_EQ(m_file.ReadString(), 1);  // "alpha"
    int nCol = -2;
    // The last argument decides where the column ends up: false leaves it on the match, so the
    // next call finds the same "a" again, and true puts it behind the match.
    EXPECT_EQ(m_file.FindNext("a", &nCol, false), 0);
    EXPECT_EQ(nCol, 0);
    EXPECT_EQ(m_file.GetCol(), 0);
    EXPECT_EQ(m_file.FindNext("a", &nCol, true), 0);
    EXPECT_EQ(m_file.GetCol(), 1);
    // Past the text at the line's end: the next line is read.
    EXPECT_EQ(m_file.FindNext("a", &nCol, true), 0);
    EXPECT_EQ(nCol, 4);
    EXPECT_STREQ(m_file.GetCurLine(), "beta gamma");
    EXPECT_EQ(m_file.GetCol(), 0);
    // Into the following lines.
    EXPECT_EQ(m_file.FindNext("gamma", &nCol, false), 0);
    EXPECT_EQ(nCol, 5);
    m_file.SetCol(6);
    // From column 6 only "amma" is left of the second line, so the third is read. It starts at
    // byte 19: 7 for the first line, then 10 characters and 2 for the line end. A match within the
    // current line gives 0 instead.
    EXPECT_EQ(m_file.FindNext("gamma", &nCol, false), 19);
    EXPECT_EQ(nCol, 0);
    EXPECT_EQ(m_file.GetLineCount(), 3);
    EXPECT_EQ(m_file.FindNext("zzz", &nCol, false), -1);
}

TEST_F(QVTxtFile_Disk, ReplaceInPlaceKeepsTheRestByteForByte)
{
    OpenWith("one\r\ntwo\r\nthree\r\n");
    ASSERT_EQ(m_file.ReadString(), 1);
    CString strText("TWO-2");
    // The first argument is the number of bytes to replace at the current position. After one line
    // that position is 5, so the 3 bytes of "two" give way to 5 new ones and everything behind
    // moves by 2.
    EXPECT_TRUE(m_file.Replace(3, strText));
    EXPECT_EQ(OnDisk(), "one\r\nTWO-2\r\nthree\r\n");
    // The position is behind the new bytes: reading goes on with the rest of that line.
    ASSERT_EQ(m_file.ReadString(), 1);
    EXPECT_STREQ(m_file.GetCurLine(), "");

    unsigned char abHead[] = {'O', 'N', 'E', '!'};
    // This form takes a start and an end offset, the end not included: 0 to 3 covers "one".
    EXPECT_TRUE(m_file.Replace(0, 3, abHead, 4));
    EXPECT_EQ(OnDisk(), "ONE!\r\nTWO-2\r\nthree\r\n");
    // Up to the very end: the last line end can be replaced too.
    const int nLength = static_cast<int>(OnDisk().size());
    unsigned char abEnd[] = {'.'};
    // The file has 20 bytes here, so 18 to 20 is the last line end. One byte replaces two, and the
    // file must become shorter or an old byte would remain at its end.
    EXPECT_TRUE(m_file.Replace(nLength - 2, nLength, abEnd, 1));
    EXPECT_EQ(OnDisk(), "ONE!\r\nTWO-2\r\nthree.");
}

TEST_F(QVTxtFile_Disk, ReplaceLosesNothingAtTheEndOfTheFile)
{
    // A tail without a line end comes back whole.
    OpenWith("abc");
    unsigned char abX[] = {'X', 'Y'};
    // One byte makes room for two, so the tail "bc" has to be held back before it is overwritten.
    EXPECT_TRUE(m_file.Replace(1, abX, 2));
    EXPECT_EQ(OnDisk(), "XYbc");
}

TEST_F(QVTxtFile_Disk, ReplaceRefusesBytesOutsideTheFile)
{
    OpenWith("abc\r\n");
    unsigned char abX[] = {'X'};
    EXPECT_FALSE(m_file.Replace(-1, abX, 1));
    // The file has 5 bytes, so 6 reaches beyond its end. Negative offsets and an end before the
    // start are refused too, and nothing is written in these cases.
    EXPECT_FALSE(m_file.Replace(6, abX, 1));
    EXPECT_FALSE(m_file.Replace(-1, 2, abX, 1));
    EXPECT_FALSE(m_file.Replace(3, 2, abX, 1));
    EXPECT_FALSE(m_file.Replace(0, 6, abX, 1));
    EXPECT_EQ(OnDisk(), "abc\r\n");
    QVTxtFile closed;
    EXPECT_FALSE(closed.Replace(0, abX, 1));

    // A file opened read-only answers the failed write by result and stays as it was.
    m_file.Close();
    QVTxtFile reader(Sys("f.txt"));
    ASSERT_TRUE(reader.Open2(true));
    EXPECT_FALSE(reader.Replace(1, abX, 1));
    ASSERT_EQ(reader.ReadString(), 1);
    CString strLine("xyz");
    EXPECT_FALSE(reader.ReplaceCurrentLine(strLine));
    EXPECT_FALSE(reader.Empty());
    EXPECT_EQ(m_folder.Read("f.txt"), "abc\r\n");
}

TEST_F(QVTxtFile_Disk, ReplaceCurrentLineKeepsReadingTheNextLine)
{
    OpenWith("one\r\ntwo\r\nthree\r\n");
    ASSERT_EQ(m_file.ReadString(), 1);
    ASSERT_EQ(m_file.ReadString(), 1);
    CString strLonger("zwei und mehr");
    // Only the text of the line read last is exchanged and its line end stays. Unlike Replace,
    // this leaves the position behind the line end, so the next read gives "three" and not an
    // empty rest.
    EXPECT_TRUE(m_file.ReplaceCurrentLine(strLonger));
    EXPECT_EQ(OnDisk(), "one\r\nzwei und mehr\r\nthree\r\n");
    EXPECT_STREQ(m_file.GetCurLine(), "zwei und mehr");
    ASSERT_EQ(m_file.ReadString(), 1);
    EXPECT_STREQ(m_file.GetCurLine(), "three");
    CString strShorter("3");
    EXPECT_TRUE(m_file.ReplaceCurrentLine(strShorter));
    EXPECT_EQ(m_file.ReadString(), 0);
    EXPECT_EQ(OnDisk(), "one\r\nzwei und mehr\r\n3\r\n");

    QVTxtFile fresh;
    // With no file open and no line read there is nothing to replace.
    EXPECT_FALSE(fresh.ReplaceCurrentLine(strShorter));
}

TEST_F(QVTxtFile_Disk, WriteStringCountsLinesAndEmptyCuts)
{
    OpenWith("old content\r\n");
    EXPECT_TRUE(m_file.Empty());
    m_file.WriteString("first\n");
    m_file.WriteString("second\n");
    // The count covers written lines too, and emptying the file leaves it at zero. Each "\n"
    // reaches the disk as "\r\n".
    EXPECT_EQ(m_file.GetLineCount(), 2);
    EXPECT_EQ(OnDisk(), "first\r\nsecond\r\n");
}

struct LineEndCase {
    const char* before;
    bool bAppended;
    const char* after;
};

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test.
class QVTxtFile_LineEnd : public QVTxtFile_Disk, public testing::WithParamInterface<LineEndCase> {};

TEST_P(QVTxtFile_LineEnd, NamedAndOpenFile)
{
    const LineEndCase& c = GetParam();
    m_folder.Write("named.txt", c.before);
    EXPECT_EQ(m_file.CheckAddNewLineEndFile(Sys("named.txt")), c.bAppended);
    EXPECT_EQ(m_folder.Read("named.txt"), c.after);

    OpenWith(c.before);
    // A null name means the file that is currently open. The call reports whether it appended
    // something, not whether the file now ends properly.
    EXPECT_EQ(m_file.CheckAddNewLineEndFile(nullptr), c.bAppended);
    EXPECT_EQ(OnDisk(), c.after);
}

// Only the exact pair "\r\n" counts as a line end. A lone "\n" gets a full pair added behind it,
// and so does an empty file.
INSTANTIATE_TEST_SUITE_P(Cases, QVTxtFile_LineEnd, testing::Values(
    LineEndCase{"", true, "\r\n"},
    LineEndCase{"a", true, "a\r\n"},
    LineEndCase{"\n", true, "\n\r\n"},
    LineEndCase{"a\n", true, "a\n\r\n"},
    LineEndCase{"a\r\n", false, "a\r\n"},
    LineEndCase{"\r\n", false, "\r\n"}));

TEST_F(QVTxtFile_Disk, LineEndOfMissingOrClosedFileIsRefused)
{
    EXPECT_FALSE(m_file.CheckAddNewLineEndFile(Sys("missing.txt")));
    // Nothing is open here, so null names no file. The answer is the same false as for a file that
    // needed no line end.
    EXPECT_FALSE(m_file.CheckAddNewLineEndFile(nullptr));
}

}  // namespace
}  // namespace ZQ
