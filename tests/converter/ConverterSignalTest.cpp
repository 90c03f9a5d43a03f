// A run ended by a signal, through the built program: it leaves the old output as it was, no temporary file and
// no folder it made that holds none of its results, and ends with the signal's status, also when the signal comes
// twice; what a killed run (SIGKILL, which cannot be caught) leaves, the next run writing the same output removes,
// but never the file of a run still going. The program is held at a known call (tests/support/HoldCalls.h, a
// library the test preloads into it), so that each signal comes there, whatever the machine's speed.
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/converter/ConverterTestSupport.h"
#include "tests/support/HoldCalls.h"

namespace {

using convtest::Machine;
using convtest::Model;
using convtest::References;
using convtest::RunResult;
using Entries = std::map<std::string, std::string>;

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The entries of the folder that the other one does not hold.
Entries Added(const Entries& after, const Entries& before)
{
    Entries added;
    for (const auto& [name, what] : after)
        if (!before.count(name))
            added.emplace(name, what);
    return added;
}

// The folder before a run: a model and the old output the run replaces.
struct Folder {
    Machine m;
    References references{m};
    Entries before;

    Folder(const std::string& input, Model model, const std::string& output)
    {
        references.Write(m.Work(input), model);
        Machine::Write(m.Work(output), "the old output");
        before = ZQ::test::FolderEntries(m.Work());
    }
};

// Started with the library that holds it at the steps. The signals a test sends reach its handler whatever the
// test program was started with: the program starts with them let through and not ignored (a program keeps a
// signal ignored that it was started ignoring).
pid_t StartHeld(const Machine& m, const std::vector<std::string>& args, const std::string& steps)
{
    sigset_t none, oldMask;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, &oldMask);
    struct sigaction byDefault {}, old[std::size(kCleanedSignals)];
    byDefault.sa_handler = SIG_DFL;
    for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i)
        ::sigaction(kCleanedSignals[i], &byDefault, &old[i]);
    const pid_t pid = m.Start(args, zqhold::PreloadVariables(steps));
    for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i)
        ::sigaction(kCleanedSignals[i], &old[i], nullptr);
    ::sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    return pid;
}

bool EndedBy(int nStatus, int nSignal) { return WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == nSignal; }

// Held where its result has a temporary name beside the output, just before the rename over it; the signal comes
// there and, sent again, while the handler removes that file: the second signal waits for the clean-up.
TEST(Converter_Signals, ASignalSentTwiceRemovesTheTemporaryFileAndEndsTheRun)
{
    struct Case {
        int nSignal;
        const char* input;
        const char* output;
    };
    std::vector<Case> cases;
    for (const int nSignal : kCleanedSignals)
        cases.push_back({nSignal, "g.mzq", "g.vkm"});
    cases.push_back({SIGINT, "g.vkm", "g.mzq"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.nSignal)) + ", " + c.input);
        Folder f(c.input, Model::kGasket, c.output);
        const pid_t pid = StartHeld(f.m, {c.input}, std::string("rename:") + c.output + ";unlink:.tmp");
        ASSERT_TRUE(Machine::WaitUntilStopped(pid));
        // The result is under its temporary name beside the output.
        const Entries writing = Added(ZQ::test::FolderEntries(f.m.Work()), f.before);
        ASSERT_EQ(writing.size(), 1u);
        EXPECT_TRUE(writing.begin()->first.ends_with(".tmp")) << writing.begin()->first;
        EXPECT_FALSE(writing.begin()->second.empty());

        ::kill(pid, c.nSignal);
        ::kill(pid, SIGCONT);
        ASSERT_TRUE(Machine::WaitUntilStopped(pid)) << "not held in the handler's clean-up";
        ::kill(pid, c.nSignal);
        ::kill(pid, SIGCONT);
        const int nStatus = Machine::WaitForEnd(pid);
        EXPECT_TRUE(EndedBy(nStatus, c.nSignal)) << nStatus;
        EXPECT_EQ(ZQ::test::FolderEntries(f.m.Work()), f.before);
    }
}

// A pattern run into folders it makes, held as its first or its second result takes its name, ended by each of
// the signals: the folders it made go, unless they hold a result it completed.
TEST(Converter_Signals, APatternRunEndedByASignalLeavesNoFolderItMadeForNothing)
{
    struct Case {
        int nSignal;
        const char* heldAt;  // the result about to take its name
        Entries added;       // the run's results and folders that stay
    };
    std::vector<Case> cases;
    for (const int nSignal : kCleanedSignals)
        cases.push_back({nSignal, "a.vkm", {}});
    cases.push_back({SIGTERM, "b.vkm", {{"out/new", ZQ::test::kFolderMark}, {"out/new/deep", ZQ::test::kFolderMark}}});
    for (Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.nSignal)) + ", held at " + c.heldAt);
        Machine m;
        const References references(m);
        references.Write(m.Work("in/a.mzq"), Model::kGasket);
        references.Write(m.Work("in/b.mzq"), Model::kSample);
        std::filesystem::create_directory(m.Work("out"));
        const Entries before = ZQ::test::FolderEntries(m.Work());
        if (std::string(c.heldAt) == "b.vkm")
            c.added["out/new/deep/a.vkm"] = references.Bytes(Model::kGasket, true);
        // Linked to its name from an unnamed file, or renamed to it where the file system offers none.
        const pid_t pid = StartHeld(m, {"in/*.mzq", "out/new/deep/"}, std::string("link|rename:") + c.heldAt);
        ASSERT_TRUE(Machine::WaitUntilStopped(pid));
        ASSERT_TRUE(std::filesystem::is_directory(m.Work("out/new/deep")));
        ::kill(pid, c.nSignal);
        ::kill(pid, SIGCONT);
        EXPECT_TRUE(EndedBy(Machine::WaitForEnd(pid), c.nSignal));
        Entries expected = before;
        expected.insert(c.added.begin(), c.added.end());
        convtest::ExpectEntries(ZQ::test::FolderEntries(m.Work()), expected);
    }
}

// A pattern run into out/new/deep/, none of which is there, held as it makes one of those folders and ended by a
// signal there (and, sent again, as its handler removes what it made): it leaves none of them.
TEST(Converter_Signals, ASignalWhileThePatternRunMakesItsFoldersLeavesNoneOfThem)
{
    struct Case {
        int nSignal;
        const char* steps;  // where the run is held; a second step holds the handler for the second signal
    };
    std::vector<Case> cases;
    for (const int nSignal : kCleanedSignals)
        cases.push_back({nSignal, "mkdir:deep"});
    cases.push_back({SIGINT, "mkdir:new"});
    cases.push_back({SIGTERM, "mkdir:deep;rmdir:new"});
    cases.push_back({SIGHUP, "mkdir:new;rmdir:out"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.nSignal)) + ", held at " + c.steps);
        Machine m;
        const References references(m);
        references.Write(m.Work("in/a.mzq"), Model::kGasket);
        const Entries before = ZQ::test::FolderEntries(m.Work());
        const pid_t pid = StartHeld(m, {"in/*.mzq", "out/new/deep/"}, c.steps);
        ASSERT_TRUE(Machine::WaitUntilStopped(pid));
        ::kill(pid, c.nSignal);
        ::kill(pid, SIGCONT);
        if (std::string(c.steps).find(';') != std::string::npos) {
            ASSERT_TRUE(Machine::WaitUntilStopped(pid)) << "not held in the handler's clean-up";
            ::kill(pid, c.nSignal);
            ::kill(pid, SIGCONT);
        }
        EXPECT_TRUE(EndedBy(Machine::WaitForEnd(pid), c.nSignal));
        convtest::ExpectEntries(ZQ::test::FolderEntries(m.Work()), before);
    }
}

// A failure logged while the log is past its size limit trims the log to its newest part through a copy; SIGINT
// or SIGTERM before the copy is renamed over the log leaves the log as it was and no copy beside it.
TEST(Converter_Signals, ASignalWhileTheLogIsTrimmedLeavesNoCopy)
{
    for (const int nSignal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(nSignal));
        Machine m;
        std::string log;
        // Past the log's default size limit of 2 000 000 bytes (LogFile::kDefaultLimit).
        while (log.size() <= 2'000'000)
            log += "10:00:00 01.01.26  an old line of the log\n";
        Machine::Write(m.LogPath(), log);
        Machine::Write(m.Work("bad.mzq"), "not a model");
        const pid_t pid = StartHeld(m, {"bad.mzq"}, "rename:wqconv.log.txt");
        ASSERT_TRUE(Machine::WaitUntilStopped(pid));
        ::kill(pid, nSignal);
        ::kill(pid, SIGCONT);
        EXPECT_TRUE(EndedBy(Machine::WaitForEnd(pid), nSignal));
        // The names alone, and whether the log kept its bytes: a difference of two logs this long is no message.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m.Root() + "/common/Solvix"))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"wqconv.log.txt"});
        EXPECT_TRUE(m.Log() == log) << "the log changed";
    }
}

// A run is killed before it renames its result over the output: its file stays. The next run writing the output
// (held here before its own rename) removes it, and a run that writes the output meanwhile keeps the file of that
// run, which is still going, until a signal ends it.
TEST(Converter_Signals, TheNextRunRemovesWhatAKilledRunLeftAndNothingOfARunGoingOn)
{
    Folder f("g.mzq", Model::kGasket, "g.vkm");
    const pid_t killed = StartHeld(f.m, {"g.mzq"}, "rename:g.vkm");
    ASSERT_TRUE(Machine::WaitUntilStopped(killed));
    ::kill(killed, SIGKILL);
    EXPECT_TRUE(EndedBy(Machine::WaitForEnd(killed), SIGKILL));
    const Entries killedLeft = Added(ZQ::test::FolderEntries(f.m.Work()), f.before);
    ASSERT_EQ(killedLeft.size(), 1u);

    const pid_t going = StartHeld(f.m, {"g.mzq"}, "rename:g.vkm");
    ASSERT_TRUE(Machine::WaitUntilStopped(going));
    const Entries goingWrites = Added(ZQ::test::FolderEntries(f.m.Work()), f.before);
    ASSERT_EQ(goingWrites.size(), 1u) << "the killed run's file went, the going run's is there";

    const RunResult r = f.m.Run({"g.mzq"});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(r.strOut, "Replaced the file " + Machine::System(f.m.Work("g.vkm")) + "\n");
    Entries expected = f.before;
    expected["g.vkm"] = f.references.Bytes(Model::kGasket, true);
    Entries withGoing = expected;
    withGoing.insert(goingWrites.begin(), goingWrites.end());
    EXPECT_EQ(ZQ::test::FolderEntries(f.m.Work()), withGoing);

    ::kill(going, SIGTERM);
    ::kill(going, SIGCONT);
    EXPECT_TRUE(EndedBy(Machine::WaitForEnd(going), SIGTERM));
    EXPECT_EQ(ZQ::test::FolderEntries(f.m.Work()), expected);
}

}  // namespace
