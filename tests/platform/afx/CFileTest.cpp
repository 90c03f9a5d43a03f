/*
 * Runs CFile against real files in a temporary folder: reading and seeking, open failures, share
 * modes between two opens, renaming and removing, and status queries. Most failures come as a
 * thrown CFileException, which CatchFileException turns into plain values; Open with an error
 * argument fills that instead and returns FALSE. Several tests pin down rules that POSIX does not
 * enforce by itself, such as share modes, and no removal of open or read-only files. Tests that
 * open one file twice depend on when the first CFile closes.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/afx/CFile.h"
#include "platform/win/WinError.h"
#include "tests/platform/afx/TempFolder.h"

namespace {
// The CFileException* thrown by f (its cause and OS error), or none.
struct Thrown {
    bool thrown = false;
    int cause = -1;
    LONG osError = 0;
    CString fileName;
};

// Copies the fields before Delete, which may free the exception. If f throws nothing, the result
// keeps its defaults, with thrown false and a cause of -1. Other exception types pass through to
// the caller.
Thrown CatchFileException(const std::function<void()>& f)
{
    Thrown t;
    try {
        f();
    } catch (CFileException* e) {
        t = {true, e->m_cause, e->m_lOsError, e->m_strFileName};
        e->Delete();
    }
    return t;
}

constexpr UINT kCreateRw = CFile::modeCreate | CFile::modeReadWrite;
}  // namespace

TEST(CFile_Io, ReadsWritesSeeksAndNamesTheFile)
{
    TempFolder dir;
    const CString path = dir.System("data.bin");
    CFile f;
    ASSERT_TRUE(f.Open(path, kCreateRw));
    f.Write("0123456789", 10);
    EXPECT_EQ(f.GetLength(), 10u);
    EXPECT_EQ(f.GetPosition(), 10u);
    // Four back from the end of ten bytes is offset 6. The read asks for eight bytes and gets the
    // four that are left; the buffer was zeroed, so the text is still terminated.
    EXPECT_EQ(f.Seek(-4, CFile::end), 6u);
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 8), 4u);  // short only at the end
    EXPECT_STREQ(buf, "6789");
    f.SeekToBegin();
    EXPECT_EQ(f.Read(buf, 2), 2u);
    // The two bytes just read put the position at 2, and three more make 5. SetLength(3) then cuts
    // the file below that position, and the file keeps "012".
    EXPECT_EQ(f.Seek(3, CFile::current), 5u);
    f.SetLength(3);
    EXPECT_EQ(f.SeekToEnd(), 3u);

    EXPECT_EQ(f.GetFilePath(), path);
    EXPECT_STREQ(f.GetFileName(), "data.bin");
    EXPECT_STREQ(f.GetFileTitle(), "data");
    // A position before the start of the file is refused with an exception.
    EXPECT_EQ(CatchFileException([&] { f.Seek(-1, CFile::begin); }).cause, CFileException::badSeek);
    f.Close();
    EXPECT_EQ(dir.ReadBytes("data.bin"), "012");
    // After Close the object has no file, so a read fails as invalidFile.
    EXPECT_EQ(CatchFileException([&] { f.Read(buf, 1); }).cause, CFileException::invalidFile);
}

TEST(CFile_Io, CreateTruncatesUnlessNoTruncate)
{
    TempFolder dir;
    dir.WriteBytes("f.txt", "old content");
    {
        // modeCreate opens an existing file as well; modeNoTruncate is what keeps its 11 bytes.
        // The inner scope closes this file before the next open, which would otherwise meet a
        // sharing conflict.
        CFile keep(dir.System("f.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(keep.GetLength(), 11u);
    }
    {
        CFile fresh(dir.System("f.txt"), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(fresh.GetLength(), 0u);
    }
}

TEST(CFile_Io, OpenFailuresNameCauseAndFile)
{
    TempFolder dir;
    CFileException error;
    CFile f;
    // Cleared first, so the value checked below must come from this Open.
    SetLastError(0);
    EXPECT_FALSE(f.Open(dir.System("missing.txt"), CFile::modeRead, &error));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, ENOENT);
    EXPECT_EQ(error.m_strFileName, dir.System("missing.txt"));

    // A failed Open leaves f without a file, so the same object can be used for the next attempt.
    EXPECT_FALSE(f.Open(dir.System(), CFile::modeRead, &error));  // a folder is no file
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);

    dir.WriteBytes("ro.txt", "x");
    ::chmod((dir.Host() + "/ro.txt").c_str(), 0444);
    EXPECT_FALSE(f.Open(dir.System("ro.txt"), CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    // Reading is still allowed by the file's mode. The write fails because of how the file was
    // opened.
    EXPECT_TRUE(f.Open(dir.System("ro.txt"), CFile::modeRead));
    EXPECT_EQ(CatchFileException([&] { f.Write("y", 1); }).cause, CFileException::accessDenied);

    // A constructor cannot return FALSE, so it throws. A missing folder in the path is reported as
    // fileNotFound, just like a missing file.
    const Thrown t = CatchFileException([&] { CFile g(dir.System("none\\x.txt"), CFile::modeRead); });
    EXPECT_TRUE(t.thrown);
    EXPECT_EQ(t.cause, CFileException::fileNotFound);
    EXPECT_EQ(t.fileName, dir.System("none/x.txt"));
}

namespace {
// The first open is kept while the second is tried; secondOpens tells whether the second must
// succeed.
struct ShareCase {
    const char* name;
    UINT first;
    UINT second;
    bool secondOpens;
};

// Both opens have a say: the access of each must be allowed by the share mode of the other. A
// deny-write writer therefore lets in a reader that denies nothing, but blocks one that denies
// writing, because a writer is already there. An open without a share flag is exclusive, even
// between two readers.
const ShareCase kShareCases[] = {
    {"ExclusiveWriterBlocksReader", CFile::modeWrite | CFile::shareExclusive, CFile::modeRead | CFile::shareDenyNone,
     false},
    {"CompatReaderIsExclusive", CFile::modeRead, CFile::modeRead, false},
    {"DenyWriteWriterLetsOpenReaderIn", CFile::modeWrite | CFile::shareDenyWrite,
     CFile::modeRead | CFile::shareDenyNone, true},
    {"DenyWriteWriterBlocksDenyWriteReader", CFile::modeWrite | CFile::shareDenyWrite,
     CFile::modeRead | CFile::shareDenyWrite, false},
    {"DenyWriteReadersShare", CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyWrite, true},
    {"DenyWriteReaderBlocksWriter", CFile::modeRead | CFile::shareDenyWrite, CFile::modeWrite | CFile::shareDenyNone,
     false},
    {"OpenWriterBlocksDenyWriteReader", CFile::modeWrite | CFile::shareDenyNone,
     CFile::modeRead | CFile::shareDenyWrite, false},
    {"OpenReaderAndWriterShare", CFile::modeRead | CFile::shareDenyNone, CFile::modeReadWrite | CFile::shareDenyNone,
     true},
    {"DenyReadBlocksReader", CFile::modeWrite | CFile::shareDenyRead, CFile::modeRead | CFile::shareDenyNone, false},
    {"DenyReadLetsWriterIn", CFile::modeWrite | CFile::shareDenyRead, CFile::modeWrite | CFile::shareDenyNone, true},
};

class CFile_Share : public testing::TestWithParam<ShareCase> {};
// Lets GoogleTest print the case's name instead of the bytes of the struct.
void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

TEST_P(CFile_Share, SecondOpenFollowsShareModes)
{
    const ShareCase& c = GetParam();
    TempFolder dir;
    dir.WriteBytes("shared.txt", "keep me");
    const CString path = dir.System("shared.txt");
    CFile first;
    ASSERT_TRUE(first.Open(path, c.first));
    CFile second;
    CFileException error;
    // modeCreate must not truncate a file it may not open.
    EXPECT_EQ(second.Open(path, c.second | CFile::modeCreate | CFile::modeNoTruncate, &error), c.secondOpens);
    // The refusal must come before the file is touched: the second attempt asks for truncation,
    // and the content must still be there afterwards.
    if (!c.secondOpens) {
        EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
        EXPECT_FALSE(second.Open(path, (c.second & ~CFile::modeNoTruncate) | CFile::modeCreate));
        EXPECT_EQ(dir.ReadBytes("shared.txt"), "keep me");
        first.Close();
        EXPECT_TRUE(second.Open(path, c.second));  // free again once the holder closed
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CFile_Share, testing::ValuesIn(kShareCases),
                         [](const testing::TestParamInfo<ShareCase>& info) { return info.param.name; });

// Shows that share modes hold between processes and not just within one. The child opens the file
// exclusively and reports through one pipe, then waits on the other until the parent has tried its
// own open.
TEST(CFile_Share, HolderInAnotherProcessIsSeen)
{
    TempFolder dir;
    const CString path = dir.System("log.txt");
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        CFile held;
        const char ok = held.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive) ? 'y' : 'n';
        (void)!::write(toParent[1], &ok, 1);
        char done;
        (void)!::read(toChild[0], &done, 1);
        // The child closes its file and leaves through _exit, which runs no destructors. Its copy
        // of dir therefore does not clean up the folder that the parent is still using, and the
        // test framework does not finish a second time.
        held.Abort();
        ::_exit(0);
    }
    char ok = 0;
    // Blocks until the child has tried its open, so the parent's attempt cannot come too early.
    ASSERT_EQ(::read(toParent[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    CFile f;
    CFileException error;
    EXPECT_FALSE(f.Open(path, CFile::modeWrite | CFile::shareExclusive, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    (void)!::write(toChild[1], "x", 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Must come after waitpid, when the child has surely ended and its hold on the file is gone.
    EXPECT_TRUE(f.Open(path, CFile::modeWrite | CFile::shareExclusive));  // the holder's exit released it
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        ::close(fd);
}

TEST(CFile_Names, RemoveAndRenameReportOsErrors)
{
    TempFolder dir;
    dir.WriteBytes("a.txt", "A");
    dir.WriteBytes("b.txt", "B");
    ::mkdir((dir.Host() + "/sub").c_str(), 0755);

    // Renaming onto an existing file has to fail with EEXIST, although the POSIX rename call would
    // silently replace the target. The operations are stored as lambdas and run only in the loop
    // below.
    const struct {
        const char* name;
        std::function<void()> op;
        int cause;
        LONG osError;
    } cases[] = {
        {"remove missing", [&] { CFile::Remove(dir.System("nope.txt")); }, CFileException::fileNotFound, ENOENT},
        {"remove folder", [&] { CFile::Remove(dir.System("sub")); }, CFileException::accessDenied, EISDIR},
        {"rename missing", [&] { CFile::Rename(dir.System("nope.txt"), dir.System("c.txt")); },
         CFileException::fileNotFound, ENOENT},
        {"rename onto existing", [&] { CFile::Rename(dir.System("a.txt"), dir.System("b.txt")); },
         CFileException::accessDenied, EEXIST},
        {"rename into missing folder", [&] { CFile::Rename(dir.System("a.txt"), dir.System("no\\a.txt")); },
         CFileException::fileNotFound, ENOENT},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so an error left by the case before cannot satisfy the check.
        SetLastError(0);
        const Thrown t = CatchFileException(c.op);
        EXPECT_EQ(GetLastError(), platform::ErrorFromErrno(c.osError)) << c.name;  // the reporters' text source
        EXPECT_TRUE(t.thrown) << c.name;
        EXPECT_EQ(t.cause, c.cause) << c.name;
        EXPECT_EQ(t.osError, c.osError) << c.name;
        EXPECT_FALSE(t.fileName.IsEmpty()) << c.name;
    }
    EXPECT_EQ(dir.ReadBytes("b.txt"), "B");  // never replaced

    CFile::Rename(dir.System("a.txt"), dir.System("c.txt"));
    EXPECT_EQ(dir.ReadBytes("c.txt"), "A");
    CFile::Remove(dir.System("c.txt"));
    CFileStatus st;
    SetLastError(0);
    // A missing file makes GetStatus return FALSE and set the last error; it does not throw.
    EXPECT_FALSE(CFile::GetStatus(dir.System("c.txt"), st));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(CFile_Names, OpenOrReadOnlyFileCannotBeRemoved)
{
    TempFolder dir;
    dir.WriteBytes("open.txt", "x");
    {
        // The holder denies nothing to other opens, yet the file can be neither removed nor
        // renamed while it is open. POSIX alone would allow both. Once the scope has closed the
        // file, the same rename works.
        CFile holder(dir.System("open.txt"), CFile::modeRead | CFile::shareDenyNone);
        EXPECT_EQ(CatchFileException([&] { CFile::Remove(dir.System("open.txt")); }).cause,
                  CFileException::sharingViolation);
        EXPECT_EQ(CatchFileException([&] { CFile::Rename(dir.System("open.txt"), dir.System("moved.txt")); }).cause,
                  CFileException::sharingViolation);
    }
    CFile::Rename(dir.System("open.txt"), dir.System("moved.txt"));
    ::chmod((dir.Host() + "/moved.txt").c_str(), 0444);
    // POSIX looks at the folder's permissions when a file is unlinked, not at the file's own. The
    // refusal therefore has to come from a check of the read-only state.
    EXPECT_EQ(CatchFileException([&] { CFile::Remove(dir.System("moved.txt")); }).cause,
              CFileException::accessDenied);
}

TEST(CFile_Status, ReportsTimesSizeAttributesAndFullName)
{
    TempFolder dir;
    dir.WriteBytes("s.dat", "12345");
    const std::string host = dir.Host() + "/s.dat";
    const timespec times[2] = {{1500000000, 0}, {1600000000, 0}};  // access, modification
    ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    ::chmod(host.c_str(), 0444);

    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(dir.System("s.dat"), st));
    EXPECT_EQ(st.m_mtime.GetTime(), 1600000000);
    EXPECT_EQ(st.m_atime.GetTime(), 1500000000);
    // The change time is set, and not later than now: file times come from a finer clock than the wall clock's
    // seconds, so they may lead it by up to a second.
    EXPECT_GT(st.m_ctime.GetTime(), 1600000000);
    EXPECT_LE(st.m_ctime.GetTime(), CTime::GetCurrentTime().GetTime() + 1);
    EXPECT_EQ(st.m_size, 5u);
    // Compared for equality, so no attribute besides readOnly may be set.
    EXPECT_EQ(st.m_attribute, CFile::readOnly);
    EXPECT_STREQ(st.m_szFullName, dir.System("s.dat"));

    // The member GetStatus asks about the open file, where the static one takes a path; both must
    // agree.
    CFile f(dir.System("s.dat"), CFile::modeRead | CFile::shareDenyNone);
    CFileStatus open;
    ASSERT_TRUE(f.GetStatus(open));
    EXPECT_EQ(open.m_mtime, st.m_mtime);
    EXPECT_EQ(open.m_size, 5u);

    ASSERT_TRUE(CFile::GetStatus(dir.System(), st));
    // Masked, because a folder may carry other attributes as well.
    EXPECT_EQ(st.m_attribute & CFile::directory, CFile::directory);
    EXPECT_FALSE(CFile::GetStatus(dir.System("none"), st));
    // The struct is reused from the folder query, and after the failed call its size must read 0.
    EXPECT_EQ(st.m_size, 0u);
}
