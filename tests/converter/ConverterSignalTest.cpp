// A run ended by a signal in the middle of writing its result, through the built program: it leaves the old
// output as it was and no temporary file, and ends with the signal's status; what a killed run (SIGKILL, which
// cannot be caught) leaves, the next run writing the same output removes, but never the file of a run still going.
// The program stops itself at a known point of its write (the test variable ZQ_TEST_STOP_WRITING names the
// output), so that the signal comes there, whatever the machine's speed.
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/converter/ConverterTestSupport.h"

namespace {

using convtest::Machine;
using convtest::Model;
using convtest::References;
using convtest::RunResult;
using Entries = std::map<std::string, std::string>;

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

TEST(Converter_Signals, ASignalInTheWriteRemovesTheTemporaryFileAndEndsTheRun)
{
    struct Case {
        int nSignal;
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        {SIGINT, "g.mzq", "g.vkm"}, {SIGTERM, "g.mzq", "g.vkm"}, {SIGHUP, "g.mzq", "g.vkm"},
        {SIGPIPE, "g.mzq", "g.vkm"}, {SIGINT, "g.vkm", "g.mzq"}, {SIGTERM, "g.vkm", "g.mzq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.nSignal)) + ", " + c.input);
        Folder f(c.input, Model::kGasket, c.output);
        const pid_t pid = f.m.Start({c.input}, {std::string("ZQ_TEST_STOP_WRITING=") + c.output});
        ASSERT_TRUE(Machine::WaitUntilStopped(pid));
        // Stopped inside its write: the result is being written beside the output.
        const Entries writing = Added(ZQ::test::FolderEntries(f.m.Work()), f.before);
        ASSERT_EQ(writing.size(), 1u);
        EXPECT_TRUE(std::filesystem::is_regular_file(f.m.Work(writing.begin()->first)));
        EXPECT_FALSE(writing.begin()->second.empty());

        ::kill(pid, c.nSignal);
        ::kill(pid, SIGCONT);
        const int status = Machine::WaitForEnd(pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.nSignal) << status;
        EXPECT_EQ(ZQ::test::FolderEntries(f.m.Work()), f.before);
    }
}

// Two runs write g.vkm: one is killed inside its write, the other is stopped there and still going. The next run
// writes g.vkm, removes what the killed run left and keeps the file of the run still going, which removes it when
// a signal ends it.
TEST(Converter_Signals, TheNextRunRemovesWhatAKilledRunLeftAndNothingOfARunGoingOn)
{
    Folder f("g.mzq", Model::kGasket, "g.vkm");
    const std::string stop = "ZQ_TEST_STOP_WRITING=g.vkm";
    const pid_t killed = f.m.Start({"g.mzq"}, {stop});
    ASSERT_TRUE(Machine::WaitUntilStopped(killed));
    const Entries killedLeft = Added(ZQ::test::FolderEntries(f.m.Work()), f.before);
    ::kill(killed, SIGKILL);
    const int killedStatus = Machine::WaitForEnd(killed);
    EXPECT_TRUE(WIFSIGNALED(killedStatus) && WTERMSIG(killedStatus) == SIGKILL);
    ASSERT_EQ(killedLeft.size(), 1u);
    EXPECT_EQ(Added(ZQ::test::FolderEntries(f.m.Work()), f.before), killedLeft);

    const pid_t going = f.m.Start({"g.mzq"}, {stop});
    ASSERT_TRUE(Machine::WaitUntilStopped(going));
    Entries goingWrites = Added(ZQ::test::FolderEntries(f.m.Work()), f.before);
    for (const auto& [name, what] : killedLeft)
        goingWrites.erase(name);
    ASSERT_EQ(goingWrites.size(), 1u);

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
    const int goingStatus = Machine::WaitForEnd(going);
    EXPECT_TRUE(WIFSIGNALED(goingStatus) && WTERMSIG(goingStatus) == SIGTERM);
    EXPECT_EQ(ZQ::test::FolderEntries(f.m.Work()), expected);
}

}  // namespace
