// Files that are not regular files, as inputs and outputs of the built program: a device, a fifo, a socket, or a
// link to one, is never opened for reading and never replaced; a dangling link as the output is. What the input
// is, is asked of the file opened, so a fifo put in its place after a look is never waited on.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <cstring>
#include <filesystem>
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

enum class Kind { kFifo, kSocket, kDevice };

// Makes the entry; false when this process may not (a device node needs root).
bool MakeEntry(const std::string& path, Kind kind)
{
    switch (kind) {
    case Kind::kFifo:
        return ::mkfifo(path.c_str(), 0644) == 0;
    case Kind::kDevice:
        return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    case Kind::kSocket: {
        // A socket bound to a name leaves that name in the folder once it is closed.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof(address.sun_path))
            return false;
        std::strcpy(address.sun_path, path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bBound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        if (fd >= 0)
            ::close(fd);
        return bBound;
    }
    }
    return false;
}

// Each row starts from a fresh folder holding the gasket as in/g.mzq and, where the row says, the entries that
// are no files and the links; it gives the exit code, standard output and standard error whole, and the entries
// the run makes or changes. Every other entry of the folder keeps its bytes or its kind. A run that opened a fifo
// for reading would wait for a writer: the harness's bound ends it, and the row fails.
TEST(Converter_FileKinds, WhatIsNoRegularFileIsNeitherReadNorReplaced)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Kind>> entries;
        std::vector<std::pair<std::string, std::string>> links;  // a link and what it leads to
        std::vector<std::string> args;
        int nExit;
        std::string strOut;
        std::string strErr;
        std::string strLog;                                       // a line the log holds; "" for no log
        std::vector<std::pair<std::string, Model>> results;       // legacy files the run writes
    };
    const auto cases = [](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        const auto failed = [&](const std::string& name, const std::string& why) {
            return "wqconv: Conversion of " + sys(name) + " failed: " + why + "\n";
        };
        const auto output = [&](const std::string& name, const std::string& kind) {
            return failed("in/g.mzq", "the output " + sys(name) + " is " + kind + ", not a regular file: it is kept");
        };
        const std::string write = "wqconv error: Could not write ";
        const std::string load = "wqconv error: Could not load ";
        return std::vector<Case>{
            {"a fifo as the output", {{"node.vkm", Kind::kFifo}}, {}, {"in/g.mzq", "node.vkm"}, 1, "",
             output("node.vkm", "a fifo"), write + sys("node.vkm") + ": a fifo, not a regular file", {}},
            {"a socket as the output", {{"node.vkm", Kind::kSocket}}, {}, {"in/g.mzq", "node.vkm"}, 1, "",
             output("node.vkm", "a socket"), write + sys("node.vkm"), {}},
            {"a device as the output", {{"node.vkm", Kind::kDevice}}, {}, {"in/g.mzq", "node.vkm"}, 1, "",
             output("node.vkm", "a character device"), write + sys("node.vkm"), {}},
            {"a link to a fifo as the output", {{"p", Kind::kFifo}}, {{"lnk.vkm", "p"}}, {"in/g.mzq", "lnk.vkm"}, 1,
             "", output("lnk.vkm", "a fifo"), write + sys("lnk.vkm"), {}},
            {"a fifo where a pattern's result goes", {{"in/g.vkm", Kind::kFifo}}, {}, {"in/*.mzq"}, 1,
             "Converted 0 of 1 file into " + sys("in") + "\\\n", output("in/g.vkm", "a fifo"),
             write + sys("in/g.vkm"), {}},
            {"a dangling link as the output leads to the file it names, and stays", {}, {{"dl.vkm", "nowhere.vkm"}},
             {"in/g.mzq", "dl.vkm"}, 0, "", "", "", {{"nowhere.vkm", Model::kGasket}}},
            {"a fifo as the input", {{"p.mzq", Kind::kFifo}}, {}, {"p.mzq"}, 1, "",
             failed("p.mzq", "the input is a fifo, not a model file"), load + sys("p.mzq"), {}},
            {"a socket as the input", {{"s.mzq", Kind::kSocket}}, {}, {"s.mzq"}, 1, "",
             failed("s.mzq", "the input is a socket, not a model file"), load + sys("s.mzq"), {}},
            {"a device as the input", {{"d.vkm", Kind::kDevice}}, {}, {"d.vkm"}, 1, "",
             failed("d.vkm", "the input is a character device, not a model file"), load + sys("d.vkm"), {}},
            {"a link to a fifo as the input", {{"p", Kind::kFifo}}, {{"lnk.mzq", "p"}}, {"lnk.mzq"}, 1, "",
             failed("lnk.mzq", "the input is a fifo, not a model file"), load + sys("lnk.mzq"), {}},
            {"a fifo among a pattern's inputs", {{"in/p.mzq", Kind::kFifo}}, {}, {"in/*.mzq"}, 1,
             "Converted 1 of 2 files into " + sys("in") + "\\\n", failed("in/p.mzq", "the input is a fifo, not a model file"),
             load + sys("in/p.mzq"), {{"in/g.vkm", Model::kGasket}}},
        };
    };
    const std::size_t nCases = cases(Machine()).size();
    // Rows that cannot run here are named once the others ran.
    std::string skipped;
    for (std::size_t i = 0; i < nCases; ++i) {
        Machine m;
        const Case c = cases(m)[i];
        SCOPED_TRACE(c.what);
        const References references(m);
        references.Write(m.Work("in/g.mzq"), Model::kGasket);
        bool bMade = true;
        for (const auto& [name, kind] : c.entries)
            bMade = bMade && MakeEntry(m.Work(name), kind);
        if (!bMade) {
            skipped += std::string(skipped.empty() ? "" : "; ") + c.what + ": the entry cannot be made here (a device "
                       "needs root)";
            continue;
        }
        for (const auto& [link, to] : c.links)
            std::filesystem::create_symlink(to, m.Work(link));
        std::map<std::string, std::string> expected = ZQ::test::FolderEntries(m.Work());

        const RunResult r = m.Run(c.args);
        EXPECT_EQ(r.nExit, c.nExit);
        EXPECT_EQ(r.strOut, c.strOut);
        EXPECT_EQ(r.strErr, c.strErr);
        if (c.strLog.empty())
            EXPECT_FALSE(std::filesystem::exists(m.LogPath())) << m.Log();
        else
            EXPECT_NE(m.Log().find(c.strLog), std::string::npos) << m.Log();
        for (const auto& [name, model] : c.results)
            expected[name] = references.Bytes(model, true);
        EXPECT_EQ(ZQ::test::FolderEntries(m.Work()), expected);
    }
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}

// A fifo is put in the place of the input at the first moment the run names it (the listing's look at a pattern's
// file, or whatever a single file's run does first with its name), with the run held there by a library preloaded
// for the test. The run reads the file it opened, or refuses what it opened by its kind; it never opens the fifo
// and waits for a writer (the harness's bound would end it, and the row fail).
TEST(Converter_FileKinds, AFifoPutInTheInputsPlaceWhileTheRunIsHeldIsNeverWaitedOn)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int nExitCode;
        std::string strOut;
        std::string strErr;
        bool bConverted;  // in/g.vkm holds the gasket's legacy bytes; else nothing is written
    };
    const auto cases = [](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        return std::vector<Case>{
            {"a single file", {"in/g.mzq"}, 0, "", "", true},
            {"a pattern's file", {"in/*.mzq"}, 1, "Converted 0 of 1 file into " + sys("in") + "\\\n",
             "wqconv: Conversion of " + sys("in/g.mzq") + " failed: the input is a fifo, not a model file\n", false},
        };
    };
    const std::size_t nCases = cases(Machine()).size();
    for (std::size_t i = 0; i < nCases; ++i) {
        Machine m;
        const Case c = cases(m)[i];
        SCOPED_TRACE(c.what);
        const References references(m);
        references.Write(m.Work("in/g.mzq"), Model::kGasket);
        ASSERT_TRUE(MakeEntry(m.Work("swap"), Kind::kFifo));
        std::map<std::string, std::string> expected = ZQ::test::FolderEntries(m.Work());
        expected.erase("swap");
        expected["in/g.mzq"] = "<fifo>";
        if (c.bConverted)
            expected["in/g.vkm"] = references.Bytes(Model::kGasket, true);

        const pid_t pid = m.Start(c.args, zqhold::PreloadVariables("look:" + m.Work("in/g.mzq")));
        ASSERT_TRUE(Machine::WaitUntilStopped(pid)) << "the run did not reach the input";
        ASSERT_EQ(std::rename(m.Work("swap").c_str(), m.Work("in/g.mzq").c_str()), 0);
        ::kill(pid, SIGCONT);
        const int nStatus = Machine::WaitForEnd(pid);
        ASSERT_TRUE(WIFEXITED(nStatus)) << "status " << nStatus;
        EXPECT_EQ(WEXITSTATUS(nStatus), c.nExitCode);
        EXPECT_EQ(Machine::Read(m.Root() + "/stdout.txt"), c.strOut);
        EXPECT_EQ(Machine::Read(m.Root() + "/stderr.txt"), c.strErr);
        EXPECT_EQ(ZQ::test::FolderEntries(m.Work()), expected);
    }
}

// Where there is no /proc (a bare chroot), a model cannot be read as the very file that was looked at: a model of
// either kind fails with that reason, named, and nothing is written. The run is given a mount namespace of its own
// with an empty folder over /proc; where that cannot be made, or the program cannot start without /proc, the test
// is skipped.
TEST(Converter_FileKinds, WithoutProcEveryModelFailsAsAFileThatCannotBeOpened)
{
    Machine m;
    const std::string withoutProc = m.Root() + "/without-proc.sh";
    Machine::Write(withoutProc, "#!/bin/sh\nexec unshare -rm sh -c 'mount -t tmpfs none /proc && exec \"$0\" \"$@\"' "
                                "'" ZQ_WQCONV "' \"$@\"\n");
    std::filesystem::permissions(withoutProc, std::filesystem::perms::owner_all);
    const RunResult usage = m.Run({"/?"}, "", withoutProc);
    if (usage.nExit != 0 || usage.strOut.rfind("USAGE:", 0) != 0)
        GTEST_SKIP() << "the converter cannot be run without /proc here: " << usage.strErr;
    const References references(m);
    for (const char* pszName : {"g.mzq", "g.vkm"}) {
        SCOPED_TRACE(pszName);
        std::filesystem::remove_all(m.Work());
        references.Write(m.Work(pszName), Model::kGasket);
        const std::map<std::string, std::string> before = ZQ::test::FolderEntries(m.Work());
        const RunResult r = m.Run({pszName}, "", withoutProc);
        EXPECT_EQ(r.nExit, 1);
        EXPECT_EQ(r.strErr, "wqconv: Conversion of " + Machine::System(m.Work(pszName)) +
                                " failed: the file cannot be opened: the file that was looked at is read through "
                                "/proc/self/fd, and /proc is not mounted\n");
        EXPECT_EQ(ZQ::test::FolderEntries(m.Work()), before);
    }
}

}  // namespace
