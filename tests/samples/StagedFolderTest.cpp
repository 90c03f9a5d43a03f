// Files put into a folder together or not at all: what a commit that breaks off half way and a stage dropped
// without a commit leave behind, links that lead nowhere on the way to the folder, what a later run does with the
// stages of killed runs, and with the stage of a run caught before it holds its lock. Runs are held at known calls
// (tests/support/HoldCalls.h). The programs' own tests show the rest (HostDemoTest, ModelSamplesToolTest,
// HostDemoFoldersTest).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "samples/host/StagedFolder.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/Fixtures.h"
#include "tests/samples/KilledRun.h"

namespace {

namespace fs = std::filesystem;
using ZQ::test::FolderEntries;
using ZQ::test::kFolderMark;
using ZQ::test::kLinkMark;
using Content = std::map<std::string, std::string>;

// The entries of a folder's content that are the named stage's: the stage with what it holds, and its lock file.
Content Within(const Content& content, const std::string& name)
{
    Content within;
    for (const auto& [path, bytes] : content)
        if (path == name || path.starts_with(name + "/") || path == name + zqhost::RunLock::kLockSuffix)
            within.emplace(path, bytes);
    return within;
}

// The one stage of the folder, by its name; empty when there is none.
std::string StageIn(const std::string& folder)
{
    std::string stage;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".test-") && entry.is_directory())
            stage = entry.path().filename().string();
    return stage;
}

// The third file cannot go into place (a folder took its name after the stage was made): the two before it, which
// had replaced files of the folder or were new, are moved back.
TEST(StagedFolder, CommitThatBreaksOffPutsBackWhatItReplaced)
{
    gditest::TempFolder temp;
    const std::string folder = temp.Host("out");
    fs::create_directories(folder);
    std::ofstream(folder + "/a.txt") << "old a\n";
    {
        zqhost::StagedFolder staged(folder, {"a.txt", "b.txt", "c.txt"}, "test");
        for (const char* pszName : {"a.txt", "b.txt", "c.txt"})
            std::ofstream(staged.Stage(pszName)) << "new " << pszName << "\n";
        fs::create_directories(folder + "/c.txt/kept");
        EXPECT_THROW(staged.Commit(), std::runtime_error);
    }
    const std::map<std::string, std::string> expected = {
        {"a.txt", "old a\n"}, {"c.txt", ZQ::test::kFolderMark}, {"c.txt/kept", ZQ::test::kFolderMark}};
    EXPECT_EQ(FolderEntries(folder), expected);
}

// Dropped without a commit, it removes the stage and every folder it made for it, the target's parents included.
TEST(StagedFolder, DroppedWithoutCommitRemovesTheFoldersItMade)
{
    gditest::TempFolder temp;
    {
        zqhost::StagedFolder staged(temp.Host("new/deeper/out"), {"a.txt"}, "test");
        std::ofstream(staged.Stage("a.txt")) << "new a\n";
        ASSERT_TRUE(fs::is_directory(temp.Host("new/deeper/out")));
    }
    EXPECT_FALSE(fs::exists(temp.Host("new")));
}

// A link that leads nowhere, named as the folder or standing for one of its missing parents, is not made and
// stays as it is: the run fails naming it. A link to a folder is written through.
TEST(StagedFolder, KeepsALinkThatLeadsNowhereOnTheWayToTheFolder)
{
    struct Case {
        const char* pszName;
        const char* pszLinkTarget;  // of the link "dl"
        const char* pszFolder;      // the target folder, below the test's folder
        const char* pszError;       // null when the run succeeds
        Content expected;           // the test's folder afterwards
    };
    const std::string kLink = std::string(kLinkMark) + "nowhere";
    const Case cases[] = {
        {"AsTheFolder", "nowhere", "dl", "dl is a link to nowhere, which cannot be reached", {{"dl", kLink}}},
        {"AsAParent", "nowhere", "dl/out/deeper", "dl is a link to nowhere, which cannot be reached",
         {{"dl", kLink}}},
        {"InALoop", "dl", "dl/out", "dl is a link to dl, which cannot be reached",
         {{"dl", std::string(kLinkMark) + "dl"}}},
        {"ToAFolder", "real", "dl/out", nullptr,
         {{"dl", std::string(kLinkMark) + "real"}, {"real", kFolderMark}, {"real/out", kFolderMark},
          {"real/out/a.txt", "new a\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        gditest::TempFolder temp;
        const std::string base = temp.Host("");
        fs::create_symlink(c.pszLinkTarget, base + "dl");
        if (!c.pszError)
            fs::create_directory(base + c.pszLinkTarget);
        std::string error;
        try {
            zqhost::StagedFolder staged(base + c.pszFolder, {"a.txt"}, "test");
            std::ofstream(staged.Stage("a.txt")) << "new a\n";
            staged.Commit();
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        if (c.pszError)
            EXPECT_NE(error.find(c.pszError), std::string::npos) << error;
        else
            EXPECT_EQ(error, "");
        EXPECT_EQ(FolderEntries(base), c.expected);
    }
}

// A run killed at any step of its commit leaves its stage; a later run puts back the folder's files that the dead
// run replaced, takes away those it added, and removes its stage, while the stage of a run still going stays. A
// file put under a name since the dead run (the user's own) is never replaced: the stage that holds the file
// this name had before stays then, so that neither is lost.
TEST(StagedFolder, ALaterRunUndoesWhatAKilledRunLeftAndKeepsALiveRunsStage)
{
    struct Case {
        const char* pszName;
        int nRenames;  // of the dead run's commit before it was killed (0: before its commit)
        std::optional<std::pair<std::string, std::string>> usersFile;  // written after the dead run, by name
        Content expected;                                              // the folder afterwards, stages aside
        bool bDeadStageStays;
    };
    const Content kAsBefore = {{"a.txt", "old a\n"}, {"notes.txt", "mine\n"}, {"c.txt", "new c\n"}};
    const Case cases[] = {
        {"BeforeItsCommit", 0, std::nullopt, kAsBefore, false},
        // The dead run's commit moves a.txt aside, puts its own a.txt in place, then its new b.txt.
        {"WithAFileMovedAside", 1, std::nullopt, kAsBefore, false},
        {"WithAFileReplaced", 2, std::nullopt, kAsBefore, false},
        {"WithAFileAdded", 3, std::nullopt, kAsBefore, false},
        {"WithTheUsersFileUnderANameItAdded", 3, std::pair<std::string, std::string>{"b.txt", "users b\n"},
         {{"a.txt", "old a\n"}, {"b.txt", "users b\n"}, {"notes.txt", "mine\n"}, {"c.txt", "new c\n"}}, false},
        {"WithTheUsersFileUnderANameItReplaced", 2, std::pair<std::string, std::string>{"a.txt", "users a\n"},
         {{"a.txt", "users a\n"}, {"notes.txt", "mine\n"}, {"c.txt", "new c\n"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        gditest::TempFolder temp;
        const std::string folder = temp.Host("out");
        fs::create_directories(folder);
        std::ofstream(folder + "/a.txt") << "old a\n";
        std::ofstream(folder + "/notes.txt") << "mine\n";
        ASSERT_TRUE(samplestest::KillStagedRun(folder, "test", {{"a.txt", "dead a\n"}, {"b.txt", "dead b\n"}},
                                               c.nRenames));
        const std::string deadStage = StageIn(folder);
        ASSERT_NE(deadStage, "");
        if (c.usersFile) {
            fs::remove(folder + "/" + c.usersFile->first);
            std::ofstream(folder + "/" + c.usersFile->first) << c.usersFile->second;
        }
        const Content deadBefore = Within(FolderEntries(folder), deadStage);

        zqhost::StagedFolder live(folder, {"a.txt"}, "test");
        std::ofstream(live.Stage("a.txt")) << "live a\n";
        const std::string liveStage = live.Stage("a.txt").parent_path().filename().string();
        const Content liveBefore = Within(FolderEntries(folder), liveStage);
        {
            zqhost::StagedFolder later(folder, {"c.txt"}, "test");
            std::ofstream(later.Stage("c.txt")) << "new c\n";
            later.Commit();
        }
        Content expected = c.expected;
        expected.insert(liveBefore.begin(), liveBefore.end());
        if (c.bDeadStageStays)
            expected.insert(deadBefore.begin(), deadBefore.end());
        EXPECT_EQ(FolderEntries(folder), expected);
    }
}

// A name of the folder that is a link to a file, or a chain of links, leads the file staged under it to that file:
// the commit replaces it where it lies and the links stay, as every save does. A commit that breaks off puts back
// what it replaced there, and so does the next run after a run killed once its file was in place there.
TEST(StagedFolder, ANameThatIsALinkToAFileLeadsTheCommitToThatFile)
{
    struct Case {
        const char* pszName;
        const char* pszLink;     // where out/a.txt leads, through out/near.txt when it is "near"
        bool bBreaksOff;         // a folder takes the name c.txt, so that the commit breaks off after a.txt
        bool bKilled;            // the run is killed once a.txt is in place, and a later run follows
        const char* pszExpected;  // mine/pic.txt afterwards
    };
    const Case cases[] = {
        {"Committed", "../mine/pic.txt", false, false, "new a\n"},
        {"CommittedThroughAChain", "near", false, false, "new a\n"},
        {"BrokenOff", "../mine/pic.txt", true, false, "old pic\n"},
        {"KilledThenUndone", "../mine/pic.txt", false, true, "old pic\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        gditest::TempFolder temp;
        const std::string folder = temp.Host("out");
        fs::create_directories(folder);
        fs::create_directories(temp.Host("mine"));
        std::ofstream(temp.Host("mine/pic.txt")) << "old pic\n";
        if (std::string(c.pszLink) == "near")
            fs::create_symlink("../mine/pic.txt", folder + "/near.txt");
        fs::create_symlink(std::string(c.pszLink) == "near" ? "near.txt" : c.pszLink, folder + "/a.txt");
        const Content before = FolderEntries(folder);
        if (c.bKilled) {
            // Its commit's renames: the old file aside, then its own in place.
            ASSERT_TRUE(samplestest::KillStagedRun(folder, "test", {{"a.txt", "new a\n"}}, 2));
            ASSERT_EQ(ZQ::test::FolderEntries(temp.Host("mine")), (Content{{"pic.txt", "new a\n"}}));
            zqhost::StagedFolder later(folder, {"a.txt"}, "test");
        } else {
            zqhost::StagedFolder staged(folder, {"a.txt", "b.txt", "c.txt"}, "test");
            for (const char* pszName : {"a.txt", "b.txt", "c.txt"})
                std::ofstream(staged.Stage(pszName)) << "new " << pszName[0] << "\n";
            if (c.bBreaksOff)
                fs::create_directories(folder + "/c.txt");
            try {
                staged.Commit();
            } catch (const std::runtime_error&) {
                EXPECT_TRUE(c.bBreaksOff);
            }
        }
        EXPECT_EQ(ZQ::test::FolderEntries(temp.Host("mine")), (Content{{"pic.txt", c.pszExpected}}));
        Content expected = before;
        if (!c.bKilled && !c.bBreaksOff) {
            expected["b.txt"] = "new b\n";
            expected["c.txt"] = "new c\n";
        }
        if (c.bBreaksOff)
            expected["c.txt"] = kFolderMark;
        EXPECT_EQ(FolderEntries(folder), expected) << "the links as they were";
    }
}

// Where each name leads is found as the run begins and looked at again just before its file is renamed there: a
// link retargeted to a model of the user's while the run is held (as it makes its stage, or at the first rename of
// its commit, for the name not yet put in place) makes the commit break off, put back what it replaced and name
// the output; the model keeps its bytes. A name whose last look is past keeps the file it led to.
TEST(StagedFolder, ANameRetargetedBeforeItsFileGoesIntoPlaceIsRefusedByName)
{
    struct Case {
        const char* pszName;
        const char* pszSteps;    // where the run is held
        const char* pszRetarget;  // the name made a link to the model there
        bool bCommitted;
        const char* pszPicture;  // mine/pic.png afterwards
    };
    const Case cases[] = {
        {"AsItMakesItsStage", "mkdir:previous", "a.png", false, "old pic"},
        {"PastTheLastLookOfTheFirst", "rename:a.png", "a.png", true, "new a"},
        {"BeforeTheLastLookOfTheSecond", "rename:a.png", "b.png", false, "old pic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        gditest::TempFolder temp;
        const std::string folder = temp.Host("out");
        fs::create_directories(folder);
        fs::create_directories(temp.Host("mine"));
        std::ofstream(temp.Host("mine/pic.png")) << "old pic";
        std::ofstream(temp.Host("mine/keep.mzq")) << "a model";
        fs::create_symlink("../mine/pic.png", folder + "/a.png");
        const pid_t pid = ::fork();
        if (pid == 0) {
            int nExit = 1;
            try {
                zqhost::StagedFolder staged(folder, {"a.png", "b.png"}, "test");
                zqhold_Arm(c.pszSteps, 0);
                for (const char* pszName : {"a.png", "b.png"})
                    std::ofstream(staged.Stage(pszName)) << "new " << pszName[0];
                staged.Commit();
                nExit = 0;
            } catch (const std::runtime_error& e) {
                const std::string why = e.what();
                nExit = why.find(folder + "/" + c.pszRetarget + " is refused: it leads to " +
                                 temp.Host("mine/keep.mzq") + " now") != std::string::npos ? 2 : 3;
            }
            ::_exit(nExit);
        }
        ASSERT_TRUE(zqhold::WaitUntilHeld(pid));
        fs::remove(folder + "/" + c.pszRetarget);
        fs::create_symlink("../mine/keep.mzq", folder + "/" + c.pszRetarget);
        ::kill(pid, SIGCONT);
        const int nStatus = zqhold::WaitForStopOrEnd(pid, 0);
        ASSERT_TRUE(WIFEXITED(nStatus)) << nStatus;
        EXPECT_EQ(WEXITSTATUS(nStatus), c.bCommitted ? 0 : 2) << "2: refused by the retargeted name";
        EXPECT_EQ(FolderEntries(temp.Host("mine")), (Content{{"pic.png", c.pszPicture}, {"keep.mzq", "a model"}}));
        Content expected = {{"a.png", std::string(kLinkMark) + "../mine/pic.png"}};
        expected[c.pszRetarget] = std::string(kLinkMark) + "../mine/keep.mzq";
        if (c.bCommitted)
            expected["b.png"] = "new b";
        EXPECT_EQ(FolderEntries(folder), expected);
    }
}

// A run caught between making its stage's lock file and locking it: a later run takes the lock file for a dead
// run's and removes it, and puts its own files into place; the first run, let go, finds its lock file gone, makes
// another and puts its files into place too. Neither fails, and no stage stays.
TEST(StagedFolder, ARunSlowToLockItsStageLosesNothingToALaterRun)
{
    gditest::TempFolder temp;
    const std::string folder = temp.Host("out");
    fs::create_directories(folder);
    const pid_t slow = ::fork();
    if (slow == 0) {
        try {
            zqhost::StagedFolder staged(folder, {"a.txt"}, "test");
            zqhold_Arm("flock:.test-", 0);
            std::ofstream(staged.Stage("a.txt")) << "slow a\n";
            staged.Commit();
            ::_exit(0);
        } catch (...) {
        }
        ::_exit(1);
    }
    ASSERT_TRUE(zqhold::WaitUntilHeld(slow));
    EXPECT_EQ(FolderEntries(folder).size(), 1u) << "the slow run's lock file";
    {
        zqhost::StagedFolder later(folder, {"b.txt"}, "test");
        std::ofstream(later.Stage("b.txt")) << "later b\n";
        later.Commit();
    }
    ::kill(slow, SIGCONT);
    const int nStatus = zqhold::WaitForStopOrEnd(slow, 0);
    EXPECT_TRUE(nStatus != -1 && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << nStatus;
    EXPECT_EQ(FolderEntries(folder), (Content{{"a.txt", "slow a\n"}, {"b.txt", "later b\n"}}));
}

// A run killed at each step of removing its own stage, after its commit or when it drops the stage without one:
// whatever is left, a later run finishes. The folder holds what the commit put there, unless the run was killed
// before its journal went: its commit counts as broken off then, and is undone.
TEST(StagedFolder, ALaterRunFinishesTheRemovalOfAStageAKillBrokeOff)
{
    // Each removal, in the order the run makes them: its journal (after a commit), the file in the stage (the
    // replaced one after a commit, its own staged one without), the stage's "previous" folder, the stage, and
    // last its lock file.
    constexpr int kRemovals[] = {5, 4};
    for (const bool bCommit : {true, false}) {
        for (int nStep = 1; nStep <= kRemovals[bCommit ? 0 : 1]; ++nStep) {
            SCOPED_TRACE(std::string(bCommit ? "after its commit" : "without a commit") + ", removal " +
                         std::to_string(nStep));
            gditest::TempFolder temp;
            const std::string folder = temp.Host("out");
            fs::create_directories(folder);
            std::ofstream(folder + "/a.txt") << "old a\n";
            const pid_t killed = ::fork();
            if (killed == 0) {
                try {
                    zqhost::StagedFolder staged(folder, {"a.txt"}, "test");
                    std::ofstream(staged.Stage("a.txt")) << "new a\n";
                    zqhold_Arm(("unlink|rmdir#" + std::to_string(nStep)).c_str(), 0);
                    if (bCommit)
                        staged.Commit();
                } catch (...) {
                }
                ::_exit(1);
            }
            ASSERT_TRUE(zqhold::WaitUntilHeld(killed));
            zqhold::KillHeld(killed);
            ASSERT_NE(FolderEntries(folder).size(), 1u) << "something of the stage is left";
            {
                zqhost::StagedFolder later(folder, {"c.txt"}, "test");
                std::ofstream(later.Stage("c.txt")) << "new c\n";
                later.Commit();
            }
            const bool bUndone = !bCommit || nStep == 1;
            EXPECT_EQ(FolderEntries(folder),
                      (Content{{"a.txt", bUndone ? "old a\n" : "new a\n"}, {"c.txt", "new c\n"}}));
        }
    }
}

// Where the file system takes no locks (a network mount without its lock service), a run writes as saves do there:
// its files go into place and nothing of its stage stays. A later run cannot prove the stage of a run still going
// a dead run's, and keeps it.
TEST(StagedFolder, ARunWritesWhereTheFileSystemTakesNoLocksAndKeepsALiveRunsStage)
{
    gditest::TempFolder temp;
    const std::string folder = temp.Host("out");
    fs::create_directories(folder);
    std::ofstream(folder + "/a.txt") << "old a\n";
    std::string error;
    Content whileGoing, after;
    zqhold_Arm(nullptr, zqhold::kRefuseLocks);
    try {
        zqhost::RunLock going = zqhost::RunLock::Make(folder, ".test-");
        whileGoing = FolderEntries(folder);
        {
            zqhost::StagedFolder staged(folder, {"a.txt"}, "test");
            std::ofstream(staged.Stage("a.txt")) << "new a\n";
            staged.Commit();
        }
        after = FolderEntries(folder);
        going.Remove();
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    zqhold_Arm(nullptr, 0);
    EXPECT_EQ(error, "");
    Content expected = whileGoing;
    expected["a.txt"] = "new a\n";
    EXPECT_EQ(after, expected);
    EXPECT_EQ(FolderEntries(folder), (Content{{"a.txt", "new a\n"}}));
}

}  // namespace
