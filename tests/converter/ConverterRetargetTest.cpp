// An output link retargeted while the program runs, held at each step between the checks on the file the link led
// to and the rename of the result over it (HoldCalls.h): the run refuses by the output's name and writes nothing,
// the link's new target keeps its bytes; held past the last look, the result goes to the file that was checked.
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/converter/ConverterTestSupport.h"
#include "tests/support/HoldCalls.h"

namespace {

using convtest::ExpectEntries;
using convtest::Machine;
using convtest::Model;
using convtest::References;

struct Held {
    const char* what;
    std::vector<std::string> args;
    std::string steps;  // the last is where the link is retargeted
    int nHolds;
    bool bWritten;      // held past the last look: the checked file gets the result
};

TEST(Converter_Retarget, AnOutputLinkRetargetedBeforeTheRenameIsRefusedByName)
{
    const Held cases[] = {
        {"while the input is read", {"in.mzq", "out.vkm"}, "look:self/fd/#2", 1, false},
        {"as the writer starts", {"in.mzq", "out.vkm"}, "look:safe.vkm#3", 1, false},
        {"as the written file gets its temporary name", {"in.mzq", "out.vkm"}, "link:.safe", 1, false},
        {"at the last look", {"in.mzq", "out.vkm"}, "link:.safe;look:out.vkm", 2, false},
        {"at the rename, past the last look", {"in.mzq", "out.vkm"}, "rename:safe.vkm", 1, true},
    };
    for (const Held& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        const References references(m);
        references.Write(m.Work("in.mzq"), Model::kGasket);
        references.Write(m.Work("keep.mzq"), Model::kSample);
        references.Write(m.Work("safe.vkm"), Model::kSample);
        std::filesystem::create_symlink("safe.vkm", m.Work("out.vkm"));
        std::map<std::string, std::string> expected = ZQ::test::FolderEntries(m.Work());

        const pid_t pid = m.Start(c.args, zqhold::PreloadVariables(c.steps));
        for (int i = 0; i < c.nHolds; ++i) {
            ASSERT_TRUE(Machine::WaitUntilStopped(pid)) << "hold " << i;
            if (i + 1 == c.nHolds) {
                std::filesystem::remove(m.Work("out.vkm"));
                std::filesystem::create_symlink("keep.mzq", m.Work("out.vkm"));
            }
            ::kill(pid, SIGCONT);
        }
        const int nStatus = Machine::WaitForEnd(pid);
        ASSERT_TRUE(WIFEXITED(nStatus)) << nStatus;
        const std::string err = Machine::Read(m.Root() + "/stderr.txt");
        expected["out.vkm"] = std::string(ZQ::test::kLinkMark) + "keep.mzq";
        if (c.bWritten) {
            EXPECT_EQ(WEXITSTATUS(nStatus), 0);
            expected["safe.vkm"] = references.Bytes(Model::kGasket, true);
        } else {
            EXPECT_EQ(WEXITSTATUS(nStatus), 1);
            const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
            EXPECT_EQ(err, "wqconv: Conversion of " + sys("in.mzq") + " failed: the output " + sys("out.vkm") +
                               " changed while it was converted: it leads to " + sys("keep.mzq") + " now, not to " +
                               sys("safe.vkm") + "; nothing was written\n");
        }
        ExpectEntries(ZQ::test::FolderEntries(m.Work()), expected);
    }
}

// A pattern's result linked to a file of the user's, retargeted to the run's first result while the second input
// is read: the first result keeps its model, the user's file too.
TEST(Converter_Retarget, APatternsResultRetargetedToAnEarlierResultIsRefused)
{
    Machine m;
    const References references(m);
    references.Write(m.Work("in/a.mzq"), Model::kGasket);
    references.Write(m.Work("in/b.mzq"), Model::kSample);
    references.Write(m.Work("mine/b.vkm"), Model::kGasket);
    std::filesystem::create_directories(m.Work("out"));
    std::filesystem::create_symlink("../mine/b.vkm", m.Work("out/b.vkm"));
    std::map<std::string, std::string> expected = ZQ::test::FolderEntries(m.Work());

    // The files opened through /proc: a's, a's read, b's, b's read.
    const pid_t pid = m.Start({"in/*.mzq", "out/"}, zqhold::PreloadVariables("look:self/fd/#4"));
    ASSERT_TRUE(Machine::WaitUntilStopped(pid));
    ASSERT_TRUE(std::filesystem::exists(m.Work("out/a.vkm")));
    std::filesystem::remove(m.Work("out/b.vkm"));
    std::filesystem::create_symlink("a.vkm", m.Work("out/b.vkm"));
    ::kill(pid, SIGCONT);
    const int nStatus = Machine::WaitForEnd(pid);
    ASSERT_TRUE(WIFEXITED(nStatus)) << nStatus;
    EXPECT_EQ(WEXITSTATUS(nStatus), 1);
    const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
    EXPECT_EQ(Machine::Read(m.Root() + "/stdout.txt"), "Converted 1 of 2 files into " + sys("out") + "\\\n");
    EXPECT_EQ(Machine::Read(m.Root() + "/stderr.txt"),
              "wqconv: Conversion of " + sys("in/b.mzq") + " failed: the output " + sys("out/b.vkm") +
                  " changed while it was converted: it leads to " + sys("out/a.vkm") + " now, not to " +
                  sys("mine/b.vkm") + "; nothing was written\n");
    expected["out/a.vkm"] = references.Bytes(Model::kGasket, true);
    expected["out/b.vkm"] = std::string(ZQ::test::kLinkMark) + "a.vkm";
    ExpectEntries(ZQ::test::FolderEntries(m.Work()), expected);
}

}  // namespace
