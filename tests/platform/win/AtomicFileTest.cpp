// Replacing a file whole, on a file system that offers unnamed temporary files and, the library held to none
// (HoldCalls.h), on one that does not: a file written on the way has a name the host takes whenever the target's
// is one, what a killed writer leaves goes with the next writer of the target, no save lists its folder, and a
// writer's file is its own until it has its final name, also for a writer whose process id means nothing here.
#include "platform/win/AtomicFile.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/win/WinTestSupport.h"
#include "tests/support/HoldCalls.h"
#include "tests/support/Permissions.h"

namespace {

using Contents = std::map<std::string, std::string>;

// The names in the folder and the bytes of each.
Contents ContentsOf(const wintest::TempFolder& folder)
{
    Contents contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Host()))
        contents[entry.path().filename().string()] = folder.Read(entry.path().filename().string());
    return contents;
}

// The two kinds of file system a writer meets: with unnamed temporary files and without.
struct FileSystem {
    const char* pszName;
    bool bNoTmpfile;
};
constexpr FileSystem kFileSystems[] = {{"UnnamedFiles", false}, {"NamedFilesOnly", true}};

// Holds the library to the file system's kind for a scope of this process.
class AsOn {
public:
    explicit AsOn(const FileSystem& fs) { zqhold_Arm(nullptr, fs.bNoTmpfile); }
    ~AsOn() { zqhold_Arm(nullptr, 0); }
    AsOn(const AsOn&) = delete;
    AsOn& operator=(const AsOn&) = delete;
};

// Whether the file system of the folder offers unnamed temporary files: where it does not, the writer makes named
// ones whatever it is held to.
bool OffersUnnamedFiles(const wintest::TempFolder& folder)
{
    const int fd = ::open(folder.Host().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A writer in a child process that writes the target whole, held at the steps (HoldCalls.h): 0 when it wrote, 1
// when it failed.
pid_t StartWriter(const std::string& target, const std::string& bytes, const char* pszSteps, bool bNoTmpfile)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        zqhold_Arm(pszSteps, bNoTmpfile);
        ::_exit(platform::ReplaceFileAtomically(target, bytes) == 0 ? 0 : 1);
    }
    return pid;
}

// The longest names the host takes (255 bytes), of one-byte and of two-byte characters, replaced by a writer
// that keeps the file's permissions, also in a folder that may be written but not listed.
TEST(AtomicFile, TargetsOfTheLongestNamesAreReplaced)
{
    std::string wide;
    while (wide.size() + 2 <= 255)
        wide += "\xC3\xA9";  // é
    wide += "n";
    for (const FileSystem& fs : kFileSystems) {
        const AsOn asOn(fs);
        for (const std::string& name : {std::string(255, 'n'), wide}) {
            SCOPED_TRACE(std::string(fs.pszName) + ", " + std::to_string(name.size()) + " bytes");
            wintest::TempFolder folder;
            folder.Write(name, "old");
            std::filesystem::permissions(folder.Host(name), std::filesystem::perms::owner_read);
            std::filesystem::permissions(folder.Host(), std::filesystem::perms::owner_write |
                                                            std::filesystem::perms::owner_exec);
            EXPECT_EQ(platform::ReplaceFileAtomically(folder.Host(name), "new"), 0);
            std::filesystem::permissions(folder.Host(), std::filesystem::perms::owner_all);
            EXPECT_EQ(ContentsOf(folder), (Contents{{name, "new"}}));
            EXPECT_EQ(std::filesystem::status(folder.Host(name)).permissions(), std::filesystem::perms::owner_read);
        }
    }
}

// A name that is a link, or a chain of links, to a file leads the save to that file, in its own folder: the links
// stay, and the file keeps its permissions. A dangling link leads the save to the name it gives, and stays.
TEST(AtomicFile, ASaveThroughALinkReplacesTheFileItLeadsTo)
{
    namespace fs = std::filesystem;
    for (const FileSystem& fsKind : kFileSystems) {
        SCOPED_TRACE(fsKind.pszName);
        const AsOn asOn(fsKind);
        wintest::TempFolder folder;
        fs::create_directory(folder.Host("sub"));
        folder.Write("sub/real", "old");
        fs::permissions(folder.Host("sub/real"), fs::perms::owner_read | fs::perms::owner_write);
        fs::create_symlink("sub/real", folder.Host("near"));
        fs::create_symlink(folder.Host("near"), folder.Host("far"));
        fs::create_symlink("nowhere", folder.Host("dangling"));

        EXPECT_EQ(platform::ReplaceFileAtomically(folder.Host("far"), "new"), 0);
        EXPECT_EQ(folder.Read("sub/real"), "new");
        EXPECT_EQ(fs::read_symlink(folder.Host("far")), folder.Host("near"));
        EXPECT_EQ(fs::read_symlink(folder.Host("near")), "sub/real");
        EXPECT_EQ(fs::status(folder.Host("sub/real")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        // sub, near, far and dangling: nothing left beside them
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Host()), fs::directory_iterator()), 4);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Host("sub")), fs::directory_iterator()), 1);

        EXPECT_EQ(platform::ReplaceFileAtomically(folder.Host("dangling"), "made"), 0);
        EXPECT_EQ(fs::read_symlink(folder.Host("dangling")), "nowhere");
        EXPECT_EQ(folder.Read("nowhere"), "made");
    }
}

// Where the name leads is found once: a writer held at each step between finding it and renaming its file over it
// while the link is retargeted (to another file, to nothing, to a folder) refuses and writes nothing, neither the
// file it found nor the link's new target; held at the rename itself, after its last look, it writes the file it
// found. A link to a folder or a fifo is refused from the start, and the link stays.
TEST(AtomicFile, AWriterWritesOnlyTheFileItsNameLedToWhenItStarted)
{
    namespace fs = std::filesystem;
    struct Step {
        const char* pszSteps;
        bool bNoTmpfile;
        bool bWrites;  // held past the last look
    };
    const Step steps[] = {
        {"look:.", false, false},              // its unnamed file made
        {"link:.safe", false, false},          // its file given a temporary name
        {"look:out#3", false, false},          // the last look itself
        {"flock:.safe", true, false},          // a named file, made
        {"rename:safe", false, true},
        {"rename:safe", true, true},
    };
    const char* retargets[] = {"keep", "gone", "folder"};
    for (const Step& step : steps) {
        for (const char* pszRetarget : retargets) {
            SCOPED_TRACE(std::string(step.pszSteps) + (step.bNoTmpfile ? " (named files)" : "") + ", retargeted to " +
                         pszRetarget);
            wintest::TempFolder folder;
            folder.Write("safe", "old");
            folder.Write("keep", "mine");
            fs::create_directory(folder.Host("folder"));
            fs::create_symlink("safe", folder.Host("out"));
            const pid_t pid = StartWriter(folder.Host("out"), "new", step.pszSteps, step.bNoTmpfile);
            ASSERT_TRUE(zqhold::WaitUntilHeld(pid));
            fs::remove(folder.Host("out"));
            fs::create_symlink(pszRetarget, folder.Host("out"));
            ::kill(pid, SIGCONT);
            const int nStatus = zqhold::WaitForStopOrEnd(pid, 0);
            ASSERT_TRUE(WIFEXITED(nStatus)) << nStatus;
            EXPECT_EQ(WEXITSTATUS(nStatus), step.bWrites ? 0 : 1);
            fs::remove(folder.Host("folder"));
            EXPECT_EQ(ContentsOf(folder), (Contents{{"safe", step.bWrites ? "new" : "old"},
                                                    {"keep", "mine"},
                                                    {"out", pszRetarget == std::string("keep") ? "mine" : ""}}));
            EXPECT_EQ(fs::read_symlink(folder.Host("out")), pszRetarget);
        }
    }
    wintest::TempFolder folder;
    fs::create_directory(folder.Host("folder"));
    ASSERT_EQ(::mkfifo(folder.Host("fifo").c_str(), 0600), 0);
    fs::create_symlink("folder", folder.Host("to-folder"));
    fs::create_symlink("fifo", folder.Host("to-fifo"));
    EXPECT_EQ(platform::ReplaceFileAtomically(folder.Host("to-folder"), "new"), EISDIR);
    EXPECT_EQ(platform::ReplaceFileAtomically(folder.Host("to-fifo"), "new"), EEXIST);
    EXPECT_EQ(fs::read_symlink(folder.Host("to-folder")), "folder");
    EXPECT_EQ(fs::read_symlink(folder.Host("to-fifo")), "fifo");
    EXPECT_TRUE(fs::is_empty(folder.Host("folder")));
}

// While writers write, the folder holds a file of each only where the file system offers no unnamed ones; what a
// signal handler calls removes those, the targets stay as they were and the writes fail. Writers made afterwards
// work as before.
TEST(AtomicFile, RemovingTheLiveTemporaryFilesEndsTheWritesUnderWay)
{
    for (const FileSystem& fs : kFileSystems) {
        SCOPED_TRACE(fs.pszName);
        const AsOn asOn(fs);
        wintest::TempFolder folder;
        folder.Write("a", "old a");
        const bool bNamed = fs.bNoTmpfile || !OffersUnnamedFiles(folder);
        for (int nRound = 0; nRound < 100; ++nRound) {
            platform::AtomicFileWriter a(folder.Host("a"));
            platform::AtomicFileWriter b(folder.Host("b"));
            ASSERT_EQ(a.Write("new a"), 0);
            ASSERT_EQ(b.Write("new b"), 0);
            ASSERT_EQ(ContentsOf(folder).size(), bNamed ? 3u : 1u);
            platform::RemoveLiveTemporaryFiles();
            EXPECT_EQ(ContentsOf(folder), (Contents{{"a", "old a"}}));
            if (bNamed) {
                EXPECT_NE(a.Commit(), 0);
                EXPECT_NE(b.Commit(), 0);
                EXPECT_EQ(ContentsOf(folder), (Contents{{"a", "old a"}}));
            }
        }
        EXPECT_EQ(platform::ReplaceFileAtomically(folder.Host("b"), "b"), 0);
        EXPECT_EQ(ContentsOf(folder).at("b"), "b");
    }
}

// A writer killed between giving its file a temporary name and renaming it over the target (or, on a file
// system without unnamed files, as it writes, or between making its file and locking it) leaves that file; the
// next writer of the target removes it, asking for the target's temporary names alone, and a writer of another
// target leaves it be.
TEST(AtomicFile, TheNextWriterOfTheTargetRemovesWhatAKilledWriterLeft)
{
    struct Case {
        const char* pszName;
        const char* pszSteps;  // where the killed writer is held
        bool bNoTmpfile;
    };
    const Case cases[] = {
        {"UnnamedFileKilledBeforeItsRename", "rename:t", false},
        {"NamedFileKilledBeforeItsRename", "rename:t", true},
        {"NamedFileKilledBeforeItsLock", "flock:.t.", true},
        // A second killed writer took the next temporary name, the first one's being held.
        {"TwoKilledOnTheirWay", "rename:t", true},
    };
    for (const Case& c : cases) {
        for (const FileSystem& fs : kFileSystems) {
            SCOPED_TRACE(std::string(c.pszName) + ", the next writer on " + fs.pszName);
            wintest::TempFolder folder;
            folder.Write("t", "old");
            const int nKilled = std::string(c.pszName) == "TwoKilledOnTheirWay" ? 2 : 1;
            pid_t killed[2] = {};
            for (int i = 0; i < nKilled; ++i) {
                killed[i] = StartWriter(folder.Host("t"), "killed", c.pszSteps, c.bNoTmpfile);
                const int nStatus = zqhold::WaitForStopOrEnd(killed[i]);
                ASSERT_TRUE(WIFSTOPPED(nStatus)) << nStatus;
            }
            for (int i = 0; i < nKilled; ++i)
                zqhold::KillHeld(killed[i]);
            ASSERT_EQ(ContentsOf(folder).size(), 1u + nKilled) << "what the killed writers left";
            const AsOn asOn(fs);
            ASSERT_EQ(platform::ReplaceFileAtomically(folder.Host("u"), "another target"), 0);
            ASSERT_EQ(ContentsOf(folder).size(), 2u + nKilled);
            ASSERT_EQ(platform::ReplaceFileAtomically(folder.Host("t"), "new"), 0);
            EXPECT_EQ(ContentsOf(folder), (Contents{{"t", "new"}, {"u", "another target"}}));
        }
    }
}

// A save looks for its target's temporary names one by one: it lists no folder, however many files the folder
// holds and whatever killed writers left there (a writer that lists one is held, and caught so).
TEST(AtomicFile, ASaveListsNoFolder)
{
    for (const FileSystem& fs : kFileSystems) {
        SCOPED_TRACE(fs.pszName);
        wintest::TempFolder folder;
        folder.Write("t", "old");
        folder.Write("other", "other");
        const pid_t killed = StartWriter(folder.Host("t"), "killed", "rename:t", true);
        ASSERT_TRUE(zqhold::WaitUntilHeld(killed));
        zqhold::KillHeld(killed);
        for (const char* pszTarget : {"t", "new"}) {
            const pid_t writer = StartWriter(folder.Host(pszTarget), "saved", "list", fs.bNoTmpfile);
            const int nStatus = zqhold::WaitForStopOrEnd(writer);
            if (nStatus != -1 && WIFSTOPPED(nStatus))
                zqhold::KillHeld(writer);
            EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << pszTarget << ": " << nStatus;
        }
        EXPECT_EQ(ContentsOf(folder), (Contents{{"t", "saved"}, {"new", "saved"}, {"other", "other"}}));
    }
}

using zqtest::HeldToPermissions;

// A target its owner may write but not read (mode 0200): its writers' files have that mode too, and what a
// killed writer left is removed all the same by the next writer, which may open it for writing only.
TEST(AtomicFile, WhatAKilledWriterOfAWriteOnlyTargetLeftGoesWithTheNextWriter)
{
    for (const FileSystem& fs : kFileSystems) {
        SCOPED_TRACE(fs.pszName);
        wintest::TempFolder folder;
        folder.Write("t", "old");
        std::filesystem::permissions(folder.Host("t"), std::filesystem::perms::owner_write);
        int nStatus[2] = {};
        for (int i = 0; i < 2; ++i) {
            const pid_t writer = ::fork();
            if (writer == 0) {
                if (!HeldToPermissions())
                    ::_exit(2);
                zqhold_Arm(i == 0 ? "rename:t" : nullptr, fs.bNoTmpfile);
                ::_exit(platform::ReplaceFileAtomically(folder.Host("t"), i == 0 ? "killed" : "new") == 0 ? 0 : 1);
            }
            nStatus[i] = zqhold::WaitForStopOrEnd(writer);
            if (nStatus[i] != -1 && WIFSTOPPED(nStatus[i]))
                zqhold::KillHeld(writer);
        }
        EXPECT_TRUE(WIFSTOPPED(nStatus[0])) << nStatus[0];
        EXPECT_TRUE(WIFEXITED(nStatus[1]) && WEXITSTATUS(nStatus[1]) == 0) << nStatus[1];
        std::filesystem::permissions(folder.Host("t"), std::filesystem::perms::owner_all);
        EXPECT_EQ(ContentsOf(folder), (Contents{{"t", "new"}}));
    }
}

// On a file system that takes no locks (flock fails, as on a network mount without its lock service) a save
// works as elsewhere and leaves nothing, one after another and beside a writer still under way; a live writer's
// file, which nobody can lock, is never taken for a killed writer's.
TEST(AtomicFile, SavesWorkWhereTheFileSystemTakesNoLocks)
{
    for (const FileSystem& fs : kFileSystems) {
        SCOPED_TRACE(fs.pszName);
        wintest::TempFolder folder;
        folder.Write("t", "old");
        zqhold_Arm(nullptr, (fs.bNoTmpfile ? zqhold::kRefuseTmpfile : 0) | zqhold::kRefuseLocks);
        int nErrors[3] = {};
        {
            platform::AtomicFileWriter underWay(folder.Host("t"));
            nErrors[0] = underWay.Write("under way");
            nErrors[1] = platform::ReplaceFileAtomically(folder.Host("t"), "first");
            nErrors[2] = platform::ReplaceFileAtomically(folder.Host("t"), "second");
            if (nErrors[0] == 0)
                nErrors[0] = underWay.Commit();
        }
        zqhold_Arm(nullptr, 0);
        EXPECT_EQ(nErrors[0], 0);
        EXPECT_EQ(nErrors[1], 0);
        EXPECT_EQ(nErrors[2], 0);
        EXPECT_EQ(ContentsOf(folder), (Contents{{"t", "under way"}}));
    }
}

// Where the next writer cannot prove a killed writer gone, leftovers never block a save: nine writers of one
// target are killed with their files under temporary names, more than the target's fixed names, and a save of it
// then succeeds. The proof fails where the file system takes no locks, and where the target's owner (not root: a
// root writer here gives up reading and writing past permissions) may neither read nor write it, so that the
// owner's next save cannot open what a killed writer left.
TEST(AtomicFile, LeftoversThatCannotBeProvenDeadNeverStopASave)
{
    struct Case {
        const char* pszName;
        int nRefused;    // what the library refuses (HoldCalls.h)
        bool bNoAccess;  // the target of mode 000, written as its owner
    };
    const Case cases[] = {
        {"NoLocksWithUnnamedFiles", zqhold::kRefuseLocks, false},
        {"NoLocksNamedFilesOnly", zqhold::kRefuseLocks | zqhold::kRefuseTmpfile, false},
        {"Mode000WithUnnamedFiles", 0, true},
        {"Mode000NamedFilesOnly", zqhold::kRefuseTmpfile, true},
    };
    constexpr int kKilled = platform::AtomicFileWriter::kTemporaryNames + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        wintest::TempFolder folder;
        folder.Write("t", "old");
        if (c.bNoAccess)
            std::filesystem::permissions(folder.Host("t"), std::filesystem::perms::none);
        // A writer in a child, held at its rename (and killed there) or not: its wait status.
        const auto write = [&](const char* pszSteps, const char* pszBytes) {
            const pid_t writer = ::fork();
            if (writer == 0) {
                if (c.bNoAccess && !HeldToPermissions())
                    ::_exit(2);
                zqhold_Arm(pszSteps, c.nRefused);
                ::_exit(platform::ReplaceFileAtomically(folder.Host("t"), pszBytes) == 0 ? 0 : 1);
            }
            const int nStatus = zqhold::WaitForStopOrEnd(writer);
            if (nStatus != -1 && WIFSTOPPED(nStatus))
                zqhold::KillHeld(writer);
            return nStatus;
        };
        for (int i = 0; i < kKilled; ++i) {
            const int nStatus = write("rename:t", "killed");
            ASSERT_TRUE(WIFSTOPPED(nStatus)) << i << ": " << nStatus;
        }
        const int nStatus = write(nullptr, "new");
        EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << nStatus;
        std::filesystem::permissions(folder.Host("t"), std::filesystem::perms::owner_all);
        const Contents after = ContentsOf(folder);
        EXPECT_EQ(after.at("t"), "new");
        // What stays: the killed writers' files, which nobody could prove theirs.
        EXPECT_LE(after.size(), 1u + kKilled);
    }
}

// A file system that reports a write error only as the file is closed (as some network ones do): the save
// fails with that error, and the target is as it was (or still missing), with nothing beside it.
TEST(AtomicFile, AnErrorTheCloseReportsFailsTheSaveBeforeTheTargetIsTouched)
{
    for (const FileSystem& fs : kFileSystems) {
        for (const bool bExisting : {true, false}) {
            SCOPED_TRACE(std::string(fs.pszName) + (bExisting ? ", a target there" : ", no target yet"));
            wintest::TempFolder folder;
            if (bExisting)
                folder.Write("t", "old");
            const Contents before = ContentsOf(folder);
            zqhold_Arm(nullptr, (fs.bNoTmpfile ? zqhold::kRefuseTmpfile : 0) | zqhold::kFailCloses);
            const int nError = platform::ReplaceFileAtomically(folder.Host("t"), "new");
            zqhold_Arm(nullptr, 0);
            EXPECT_EQ(nError, EIO);
            EXPECT_EQ(ContentsOf(folder), before);
        }
    }
}

// The smallest process id that no process here has: a writer of another process namespace that has it there
// would be taken for a dead one by a clean-up that asked for its process.
pid_t UnusedProcessId()
{
    pid_t pid = 2;
    while (::kill(pid, 0) == 0 || errno != ESRCH)
        ++pid;
    return pid;
}

// A writer in another process namespace (a container sharing the folder), its process id one that no process
// here has, is held at its commit, its file under a temporary name. A writer here saves the same target meanwhile
// and leaves that file alone: the held writer, let go, puts its file in place. Only root may make a process
// namespace.
TEST(AtomicFile, AWriterOfAnotherProcessNamespaceKeepsItsFileUntilItsCommitIsDone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a process namespace (unshare(CLONE_NEWPID)) takes root";
    for (const FileSystem& fs : kFileSystems) {
        SCOPED_TRACE(fs.pszName);
        wintest::TempFolder folder;
        folder.Write("t", "old");
        const pid_t nThere = UnusedProcessId();
        int toAgent[2], fromAgent[2];
        ASSERT_EQ(::pipe(toAgent), 0);
        ASSERT_EQ(::pipe(fromAgent), 0);
        // The child enters a namespace of its own, whose first process (the agent) starts writers until one has
        // the process id wanted; it tells when that writer is held, lets it go when told, and tells how it ended.
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(toAgent[1]);
            ::close(fromAgent[0]);
            if (::unshare(CLONE_NEWPID) != 0)
                ::_exit(2);
            const pid_t agent = ::fork();
            if (agent == 0) {
                pid_t writer = 0;
                while (writer >= 0 && writer != nThere) {
                    writer = ::fork();
                    if (writer == 0) {
                        if (::getpid() != nThere)
                            ::_exit(0);
                        zqhold_Arm("rename:t", fs.bNoTmpfile);
                        ::_exit(platform::ReplaceFileAtomically(folder.Host("t"), "from there") == 0 ? 0 : 1);
                    }
                    if (writer != nThere)
                        ::waitpid(writer, nullptr, 0);
                }
                const char held = zqhold::WaitUntilHeld(writer) ? 'H' : 'N';
                char go = 0;
                if (::write(fromAgent[1], &held, 1) != 1 || ::read(toAgent[0], &go, 1) != 1)
                    ::_exit(3);
                ::kill(writer, SIGCONT);
                const int nStatus = zqhold::WaitForStopOrEnd(writer, 0);
                const char ended = nStatus != -1 && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0 ? 'W' : 'F';
                ::_exit(::write(fromAgent[1], &ended, 1) == 1 ? 0 : 3);
            }
            int nStatus = 0;
            ::waitpid(agent, &nStatus, 0);
            ::_exit(WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 4);
        }
        ::close(toAgent[0]);
        ::close(fromAgent[1]);
        char held = 0;
        if (::read(fromAgent[0], &held, 1) != 1) {
            int nStatus = 0;
            ::waitpid(child, &nStatus, 0);
            ::close(toAgent[1]);
            ::close(fromAgent[0]);
            if (WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 2)
                GTEST_SKIP() << "this machine makes no process namespace (unshare(CLONE_NEWPID)): " << nStatus;
            FAIL() << "the writer there did not start: " << nStatus;
        }
        EXPECT_EQ(held, 'H') << "the writer there was not held at its commit";
        const Contents whileHeld = ContentsOf(folder);
        EXPECT_EQ(whileHeld.size(), 2u) << "the target and the held writer's file";
        EXPECT_EQ(platform::ReplaceFileAtomically(folder.Host("t"), "from here"), 0);
        Contents expected = whileHeld;
        expected["t"] = "from here";
        EXPECT_EQ(ContentsOf(folder), expected);
        const char go = 'G';
        char ended = 0;
        EXPECT_EQ(::write(toAgent[1], &go, 1), 1);
        EXPECT_EQ(::read(fromAgent[0], &ended, 1), 1);
        EXPECT_EQ(ended, 'W') << "the writer there failed its commit";
        EXPECT_EQ(ContentsOf(folder), (Contents{{"t", "from there"}}));
        ::waitpid(child, nullptr, 0);
        ::close(toAgent[1]);
        ::close(fromAgent[0]);
    }
}

}  // namespace
