// The host demo's folders: its temporary machine lies in the platform's temporary folder (ZQ_TEMP before TMPDIR), a
// link that leads nowhere on the way to its output folder stays as it is, and the leftovers of demos that were
// killed (their stages in the output folder, their machines in the temporary folder, the output folders they made)
// go with the next run, even one that fails, while those of a demo still going stay; a picture's name that is a
// link leads the picture to the file the link leads to.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "samples/host/RunLock.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/Fixtures.h"
#include "tests/support/HoldCalls.h"
#include "tests/samples/RunProgram.h"
#include "tests/samples/SampleFiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using ZQ::test::FolderEntries;
using samplestest::Quoted;
using samplestest::SamplePath;
using Content = std::map<std::string, std::string>;

std::set<std::string> Names(const Content& content)
{
    std::set<std::string> names;
    for (const auto& [name, bytes] : content)
        names.insert(name);
    return names;
}

// The demo run on the gasket into the folder with the environment's variables replaced, killed by SIGKILL once it
// has saved its first picture, late in its run; the temporary machine it named. The kill waits on nothing but the
// demo's own output: a demo that ends before saying so ends the wait too.
std::string KillDemoLate(const std::string& out, const std::map<std::string, std::string>& environment)
{
    std::vector<std::string> variables;
    for (char** ppsz = environ; *ppsz; ++ppsz) {
        const std::string variable = *ppsz;
        if (!environment.contains(variable.substr(0, variable.find('='))))
            variables.push_back(variable);
    }
    for (const auto& [name, value] : environment)
        variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = ZQ_HOST_DEMO, folder = out, model = SamplePath("gasket.mzq");
    char* argv[] = {program.data(), folder.data(), model.data(), nullptr};

    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::FILE* output = ::fdopen(pipeFds[0], "r");
    std::string machine;
    char line[4096];
    while (output && std::fgets(line, sizeof line, output)) {
        const std::string text = line;
        if (text.starts_with("Temporary machine (registry, data folders, locks): "))
            machine = text.substr(text.find(": ") + 2, text.size() - text.find(": ") - 3);
        if (text.starts_with("Saved the view as view.png"))
            break;
    }
    ::kill(pid, SIGKILL);
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    if (output)
        std::fclose(output);
    return machine;
}

// Killed demos leave their stages and machines; a later demo takes them away and keeps those of a demo still
// going (here this test, which holds their locks as that demo would), and the user's file.
TEST(HostDemoAfterKilledRuns, LeavesNothingOfThemAndKeepsALiveRunsStageAndMachine)
{
    gditest::TempFolder folder;
    const std::string out = folder.Host("out"), temp = folder.Host("temp"), tmpdir = folder.Host("tmpdir");
    for (const std::string& path : {out, temp, tmpdir})
        fs::create_directory(path);
    std::ofstream(out + "/notes.txt") << "mine\n";
    for (int nRun = 0; nRun < 2; ++nRun) {
        SCOPED_TRACE(nRun);
        const std::string machine = KillDemoLate(out, {{"ZQ_TEMP", temp}, {"TMPDIR", tmpdir}});
        EXPECT_EQ(fs::path(machine).parent_path().string(), temp) << "the machine in ZQ_TEMP, not in TMPDIR";
    }
    const zqhost::RunLock liveStage = zqhost::RunLock::Make(out, ".zq_host_demo-");
    const zqhost::RunLock liveMachine = zqhost::RunLock::Make(temp, "zq-host-demo-");
    const std::string stageName = liveStage.GetFolder().filename().string();
    const std::string machineName = liveMachine.GetFolder().filename().string();
    const std::string lock = zqhost::RunLock::kLockSuffix;

    const samplestest::ProgramRun run =
        samplestest::RunProgram(ZQ_HOST_DEMO, Quoted(out) + " " + Quoted(SamplePath("gasket.mzq")),
                                folder.Host("demo.log"), "ZQ_TEMP=" + Quoted(temp) + " TMPDIR=" + Quoted(tmpdir));
    ASSERT_EQ(run.nExitCode, 0) << run.strOutput;
    const Content after = FolderEntries(out);
    const std::set<std::string> expected = {"notes.txt", "page.pdf", "view.png", "view.svg", stageName,
                                            stageName + lock};
    EXPECT_EQ(Names(after), expected);
    EXPECT_EQ(after.at("notes.txt"), "mine\n");
    EXPECT_EQ(Names(FolderEntries(temp)), (std::set<std::string>{machineName, machineName + lock}));
    EXPECT_EQ(FolderEntries(tmpdir), Content());
}

// A demo killed in its commit just after it moved the user's view.png aside: the next run puts it back first of
// all, also one that fails at once (its model is missing), and removes the dead run's stage.
TEST(HostDemoAfterKilledRuns, PutsBackTheUsersFileEvenWhenItFailsAtOnce)
{
    gditest::TempFolder folder;
    const std::string out = folder.Host("out"), temp = folder.Host("temp");
    fs::create_directory(out);
    fs::create_directory(temp);
    std::ofstream(out + "/view.png") << "my view\n";
    // Held as it moves the user's file aside, then as it puts its own in its place.
    std::vector<std::string> variables = zqhold::PreloadVariables("rename:previous/view.png;rename:view.png");
    variables.push_back("ZQ_TEMP=" + temp);
    const pid_t killed = samplestest::StartProgram(ZQ_HOST_DEMO, {out, SamplePath("gasket.mzq")}, variables,
                                                   folder.Host("killed.log"));
    ASSERT_TRUE(zqhold::WaitUntilHeld(killed));
    ::kill(killed, SIGCONT);
    ASSERT_TRUE(zqhold::WaitUntilHeld(killed));
    zqhold::KillHeld(killed);
    ASSERT_FALSE(fs::exists(out + "/view.png")) << "set aside in the killed run's stage";

    const samplestest::ProgramRun run = samplestest::RunProgram(
        ZQ_HOST_DEMO, Quoted(out) + " " + Quoted(folder.Host("missing.mzq")), folder.Host("demo.log"),
        "ZQ_TEMP=" + Quoted(temp));
    EXPECT_EQ(run.nExitCode, 1) << run.strOutput;
    EXPECT_NE(run.strOutput.find("cannot read the model file"), std::string::npos) << run.strOutput;
    EXPECT_EQ(FolderEntries(out), (Content{{"view.png", "my view\n"}}));
}

// A demo ended (SIGKILL, or SIGINT, which it does not catch) while it makes the missing folders of out/new/deep: the
// next run there, failing at once for a missing model, removes the folders the dead demo made for nothing, and its
// machine with its lock file.
TEST(HostDemoAfterKilledRuns, ARunThatFailsAtOnceRemovesTheFoldersAndTheMachineAKilledDemoLeft)
{
    struct Case {
        int nSignal;
        const char* pszHeldAt;  // the step: a folder being made, or a file being put into place
        const char* pszNext;    // the next run's output folder, below the base
    };
    // A folder is made under a name of the run's own, then renamed into its place.
    const Case cases[] = {{SIGKILL, "rename:out/new", "out/new/deep"},
                          {SIGKILL, "rename:new/deep", "out/new/deep"},
                          {SIGINT, "rename:new/deep", "out/new/deep"},
                          {SIGKILL, "mkdir:-folder-#2", "out/new/deep"},
                          // Killed as it puts its files into place: its stage and the file it put there go too,
                          // with the folders, even when the next run goes elsewhere.
                          {SIGKILL, "rename:view.svg", "elsewhere"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.nSignal)) + " at " + c.pszHeldAt + ", then a run into " + c.pszNext);
        gditest::TempFolder folder;
        const std::string base = folder.Host("base"), temp = folder.Host("temp");
        fs::create_directory(base);
        fs::create_directory(temp);
        std::vector<std::string> variables = zqhold::PreloadVariables(c.pszHeldAt);
        variables.push_back("ZQ_TEMP=" + temp);
        // Started with the signal let through and not ignored, whatever this program was started with.
        struct sigaction byDefault {}, old {};
        byDefault.sa_handler = SIG_DFL;
        sigset_t signal, oldMask;
        sigemptyset(&signal);
        sigaddset(&signal, c.nSignal);
        ::sigaction(c.nSignal, &byDefault, &old);
        ::sigprocmask(SIG_UNBLOCK, &signal, &oldMask);
        const pid_t killed = samplestest::StartProgram(ZQ_HOST_DEMO, {base + "/out/new/deep", SamplePath("gasket.mzq")},
                                                       variables, folder.Host("killed.log"));
        ::sigprocmask(SIG_SETMASK, &oldMask, nullptr);
        ::sigaction(c.nSignal, &old, nullptr);
        ASSERT_TRUE(zqhold::WaitUntilHeld(killed));
        ::kill(killed, c.nSignal);
        ::kill(killed, SIGCONT);
        zqhold::WaitForStopOrEnd(killed, 0);
        ASSERT_TRUE(fs::is_directory(base + "/out")) << "made before the kill";
        ASSERT_FALSE(FolderEntries(temp).empty()) << "the killed demo's machine";

        const samplestest::ProgramRun run = samplestest::RunProgram(
            ZQ_HOST_DEMO, Quoted(base + "/" + c.pszNext) + " " + Quoted(folder.Host("missing.mzq")),
            folder.Host("demo.log"), "ZQ_TEMP=" + Quoted(temp));
        EXPECT_EQ(run.nExitCode, 1) << run.strOutput;
        EXPECT_NE(run.strOutput.find("cannot read the model file"), std::string::npos) << run.strOutput;
        EXPECT_EQ(FolderEntries(base), Content());
        EXPECT_EQ(FolderEntries(temp), Content());
    }
}

// The working folder of the program for as long as the object lives, and of the programs it starts meanwhile.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : m_previous(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(m_previous); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path m_previous;
};

// The demo started with the arguments and held at the step, then killed.
void KillDemoAt(const char* pszHeldAt, const std::vector<std::string>& args, const std::string& temp,
                const std::string& log)
{
    std::vector<std::string> variables = zqhold::PreloadVariables(pszHeldAt);
    variables.push_back("ZQ_TEMP=" + temp);
    const pid_t killed = samplestest::StartProgram(ZQ_HOST_DEMO, args, variables, log);
    ASSERT_TRUE(zqhold::WaitUntilHeld(killed));
    ::kill(killed, SIGKILL);
    ::kill(killed, SIGCONT);
    zqhold::WaitForStopOrEnd(killed, 0);
}

// The demo's records hold every name whole. Its output folder named with a line feed: a demo killed as its commit
// puts its second or third file into place leaves a journal naming that folder's files; the next run there,
// failing for a missing model, puts back the files of the first run, and puts nothing beside the folder.
TEST(HostDemoRecords, HoldAFolderNamedWithALineFeedWhole)
{
    for (const char* pszHeldAt : {"rename:view.svg", "rename:page.pdf"}) {
        SCOPED_TRACE(pszHeldAt);
        gditest::TempFolder folder;
        const std::string base = folder.Host("base"), temp = folder.Host("temp"), out = base + "/o\nq";
        fs::create_directory(base);
        fs::create_directory(temp);
        const samplestest::ProgramRun first =
            samplestest::RunProgram(ZQ_HOST_DEMO, Quoted(out) + " " + Quoted(SamplePath("gasket.mzq")),
                                    folder.Host("first.log"), "ZQ_TEMP=" + Quoted(temp));
        ASSERT_EQ(first.nExitCode, 0) << first.strOutput;
        const Content written = FolderEntries(base);
        ASSERT_EQ(Names(written), (std::set<std::string>{"o\nq", "o\nq/page.pdf", "o\nq/view.png", "o\nq/view.svg"}));

        KillDemoAt(pszHeldAt, {out, SamplePath("assembly.vkm")}, temp, folder.Host("killed.log"));
        ASSERT_NE(FolderEntries(base).at("o\nq/view.png"), written.at("o\nq/view.png")) << "the commit had begun";

        const samplestest::ProgramRun next =
            samplestest::RunProgram(ZQ_HOST_DEMO, Quoted(out) + " " + Quoted(folder.Host("missing.mzq")),
                                    folder.Host("next.log"), "ZQ_TEMP=" + Quoted(temp));
        EXPECT_EQ(next.nExitCode, 1) << next.strOutput;
        EXPECT_EQ(FolderEntries(base), written);
        EXPECT_EQ(FolderEntries(temp), Content());
    }
}

// A demo killed as it makes its output folder n<line feed>x/deep, given from the folder it runs in: the next run,
// from another folder that holds the user's own empty folders n, x and x/deep, removes the folders the killed
// demo made, wherever they are, and keeps the user's; and a folder the user makes where the killed demo was about
// to make one is the user's too.
TEST(HostDemoRecords, ARunAfterAKilledOneRemovesOnlyTheFoldersThatRunMade)
{
    struct Case {
        const char* pszHeldAt;
        bool bUserMakesTheFolder;  // after the kill, the user makes the killed demo's outer folder
    };
    const Case cases[] = {{"mkdir:-folder-#1", false}, {"mkdir:-folder-#1", true}, {"mkdir:-folder-#2", false},
                          {"rename:deep", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszHeldAt) + (c.bUserMakesTheFolder ? ", the user makes the folder" : ""));
        gditest::TempFolder folder;
        const std::string there = folder.Host("there"), here = folder.Host("here"), temp = folder.Host("temp");
        for (const std::string& path : {there, here + "/n", here + "/x/deep", temp})
            fs::create_directories(path);
        {
            const InFolder in(there);
            KillDemoAt(c.pszHeldAt, {"n\nx/deep", SamplePath("gasket.mzq")}, temp, folder.Host("killed.log"));
        }
        if (c.bUserMakesTheFolder)
            fs::create_directory(there + "/n\nx");
        const Content usersHere = FolderEntries(here);
        const samplestest::ProgramRun next = [&] {
            const InFolder in(here);
            return samplestest::RunProgram(ZQ_HOST_DEMO, "out " + Quoted(folder.Host("missing.mzq")),
                                           folder.Host("next.log"), "ZQ_TEMP=" + Quoted(temp));
        }();
        EXPECT_EQ(next.nExitCode, 1) << next.strOutput;
        EXPECT_EQ(FolderEntries(here), usersHere);
        const Content users = c.bUserMakesTheFolder ? Content{{"n\nx", ZQ::test::kFolderMark}} : Content();
        EXPECT_EQ(FolderEntries(there), users);
        EXPECT_EQ(FolderEntries(temp), Content());
    }
}

// The demo's picture through a link: out/view.png a link to ../mine/pic.png leads the picture to mine/pic.png, and
// the link stays.
TEST(HostDemoThroughALink, WritesTheFileTheLinkLeadsToAndKeepsTheLink)
{
    gditest::TempFolder folder;
    const std::string out = folder.Host("out"), mine = folder.Host("mine"), temp = folder.Host("temp");
    for (const std::string& path : {out, mine, temp})
        fs::create_directory(path);
    std::ofstream(mine + "/pic.png") << "my old picture\n";
    fs::create_symlink("../mine/pic.png", out + "/view.png");
    const samplestest::ProgramRun run =
        samplestest::RunProgram(ZQ_HOST_DEMO, Quoted(out) + " " + Quoted(SamplePath("gasket.mzq")),
                                folder.Host("demo.log"), "ZQ_TEMP=" + Quoted(temp));
    ASSERT_EQ(run.nExitCode, 0) << run.strOutput;
    EXPECT_EQ(Names(FolderEntries(out)), (std::set<std::string>{"page.pdf", "view.png", "view.svg"}));
    EXPECT_EQ(fs::read_symlink(out + "/view.png"), "../mine/pic.png");
    const Content pictures = FolderEntries(mine);
    ASSERT_EQ(Names(pictures), std::set<std::string>{"pic.png"});
    EXPECT_TRUE(pictures.at("pic.png").starts_with("\x89PNG")) << "the demo's picture";
}

// Runs that cannot go where they are told fail before they write anything, say why, and leave the test's folder
// as it was: a link that leads nowhere stays a link; a missing ZQ_TEMP is not made up for by TMPDIR.
TEST(HostDemoOutOfItsWay, FailsAndLeavesLinksAndFoldersAsTheyWere)
{
    struct Case {
        const char* pszName;
        const char* pszOut;          // below the test's folder, which holds the link dl to nowhere and tmpdir/
        const char* pszTemp;         // ZQ_TEMP below the test's folder; TMPDIR is tmpdir/
        const char* pszMessage;      // %base for the test's folder
    };
    const Case cases[] = {
        {"DanglingLinkAsTheFolder", "dl", "tmpdir",
         "cannot make the output folder %base/dl: %base/dl is a link to nowhere, which cannot be reached"},
        {"DanglingLinkAsAParent", "dl/out", "tmpdir",
         "cannot make the output folder %base/dl/out: %base/dl is a link to nowhere, which cannot be reached"},
        {"MissingZqTemp", "out", "missing",
         "cannot make a temporary folder: the temporary files' folder %base/missing (ZQ_TEMP, else TMPDIR, else "
         "/tmp) is missing or no folder"},
    };
    gditest::TempFolder logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        gditest::TempFolder folder;
        const std::string base = folder.Host("");
        fs::create_symlink("nowhere", base + "dl");
        fs::create_directory(base + "tmpdir");
        const Content before = FolderEntries(base);
        const samplestest::ProgramRun run = samplestest::RunProgram(
            ZQ_HOST_DEMO, Quoted(base + c.pszOut) + " " + Quoted(SamplePath("gasket.mzq")), logs.Host("demo.log"),
            "ZQ_TEMP=" + Quoted(base + c.pszTemp) + " TMPDIR=" + Quoted(base + "tmpdir"));
        std::string message = c.pszMessage;
        for (std::size_t at; (at = message.find("%base/")) != std::string::npos;)
            message.replace(at, 6, base);
        EXPECT_EQ(run.nExitCode, 1) << run.strOutput;
        EXPECT_NE(run.strOutput.find(message), std::string::npos) << run.strOutput;
        EXPECT_EQ(FolderEntries(base), before);
    }
}

}  // namespace
