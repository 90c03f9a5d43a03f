// What a pattern run lists, through the built program: a name holding a backslash is refused by its own name and
// never leads to another file; a folder the run may not list, or whose name it cannot spell, fails the run by
// name; folders deeper than the path calls' buffers are listed and converted; and a work folder outside every
// drive's folder converts by pattern as it does file by file. Every file of the work folder is checked by its bytes.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/converter/ConverterTestSupport.h"

namespace {

using convtest::ExpectEntries;
using convtest::Machine;
using convtest::Model;
using convtest::References;
using convtest::RunResult;
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// The program and the libraries beside it, linked (or copied, across file systems) into a folder of the machine
// that every user may reach: the checkout's own folder may be private (a home folder, or one mktemp -d made).
std::string ProgramForEveryone(const Machine& m)
{
    const fs::path program = ZQ_WQCONV;
    const fs::path folder = m.Root() + "/program";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    for (const fs::directory_entry& entry : fs::directory_iterator(program.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (entry.path() != program && !(name.starts_with("lib") && name.ends_with(".so")))
            continue;
        std::error_code ec;
        fs::create_hard_link(entry.path(), folder / name, ec);
        if (ec)
            fs::copy_file(entry.path(), folder / name);
    }
    return (folder / program.filename()).string();
}

// Why the user a run as root drops to cannot reach the machine, which the run opens to others, through the folders
// on its way (one closed to others, as a private TMPDIR is); empty when it can, or when the run is no root's.
std::string WhyAnotherUserCannotReach(const Machine& m)
{
    if (::geteuid() != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        const bool bReached = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
                              ::access(fs::path(m.Root()).parent_path().c_str(), X_OK) == 0;
        ::_exit(bReached ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    return "run as root, the test runs the converter as nobody, who cannot reach its folder " + m.Root() +
           " (a folder on the way is closed to others)";
}

// A folder its owner may list, the others not, is what a user meets below another user's folder; root lists every
// folder, so a run as root lists as nobody (a forked child drops to that user and runs the program, a copy that
// user can reach, with its libraries), in a machine that user may write. The child hands its result back through
// a pipe.
RunResult RunAsAnotherUser(const Machine& m, const std::vector<std::string>& args)
{
    if (::geteuid() != 0)
        return m.Run(args);
    // Every folder opened to that user, but those the row closed to others.
    for (auto entry = fs::recursive_directory_iterator(m.Root()); entry != fs::recursive_directory_iterator();
         ++entry) {
        if (entry->is_directory() && (entry->status().permissions() & fs::perms::others_exec) == fs::perms::none)
            entry.disable_recursion_pending();
        else
            fs::permissions(entry->path(), fs::perms::all, fs::perm_options::add);
    }
    fs::permissions(m.Root(), fs::perms::all, fs::perm_options::add);
    const std::string program = ProgramForEveryone(m);
    const std::string libraries = fs::path(program).parent_path().string();
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
            ::setenv("LD_LIBRARY_PATH", libraries.c_str(), 1) != 0)
            ::_exit(127);
        const RunResult r = m.Run(args, "", program);
        const std::string message = std::to_string(r.nExit) + "\n" + std::to_string(r.strOut.size()) + "\n" +
                                    r.strOut + r.strErr;
        for (std::size_t written = 0; written < message.size();) {
            const ssize_t n = ::write(fds[1], message.data() + written, message.size() - written);
            if (n <= 0)
                ::_exit(126);
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string message;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    RunResult r;
    const std::size_t exitEnd = message.find('\n');
    const std::size_t sizeEnd = message.find('\n', exitEnd + 1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || sizeEnd == std::string::npos)
        return r;
    r.nExit = std::stoi(message.substr(0, exitEnd));
    const std::size_t nOut = std::stoul(message.substr(exitEnd + 1, sizeEnd - exitEnd - 1));
    r.strOut = message.substr(sizeEnd + 1, nOut);
    r.strErr = message.substr(sizeEnd + 1 + nOut);
    return r;
}

// A row: the gasket's files it makes (current models), its files of other bytes, a folder made unreadable, the
// arguments, and what the run says and writes (legacy results of the gasket, with the folders they need); every
// other entry of the work folder keeps its bytes or its kind.
struct Case {
    const char* what;
    std::vector<std::string> models;
    std::vector<std::pair<std::string, std::string>> others;
    std::string locked;  // a folder no one but its owner may list
    std::vector<std::string> args;
    int nExit;
    std::string strOut;
    std::vector<std::string> errLines;  // standard error, line by line
    std::vector<std::string> results;
    std::string strLogged;  // a text the log holds; "" for no log
};

void Check(const Case& c, const Machine& m, const References& references,
           const std::function<RunResult(const std::vector<std::string>&)>& run)
{
    SCOPED_TRACE(c.what);
    for (const std::string& name : c.models)
        references.Write(m.Work(name), Model::kGasket);
    for (const auto& [name, bytes] : c.others)
        Machine::Write(m.Work(name), bytes);
    const std::map<std::string, std::string> before = ZQ::test::FolderEntries(m.Work());
    if (!c.locked.empty())
        fs::permissions(m.Work(c.locked), fs::perms::none);

    const RunResult r = run(c.args);
    if (!c.locked.empty())
        fs::permissions(m.Work(c.locked), fs::perms::owner_all);
    EXPECT_EQ(r.nExit, c.nExit);
    EXPECT_EQ(r.strOut, c.strOut);
    std::string errors;
    for (const std::string& line : c.errLines)
        errors += line + "\n";
    EXPECT_EQ(r.strErr, errors);
    if (c.strLogged.empty())
        EXPECT_FALSE(fs::exists(m.LogPath()));
    else
        EXPECT_NE(m.Log().find(c.strLogged), std::string::npos) << m.Log();

    std::map<std::string, std::string> expected = before;
    for (const std::string& name : c.results) {
        expected[name] = references.Bytes(Model::kGasket, true);
        for (fs::path folder = fs::path(name).parent_path(); !folder.empty(); folder = folder.parent_path())
            expected[folder.string()] = ZQ::test::kFolderMark;
    }
    ExpectEntries(ZQ::test::FolderEntries(m.Work()), expected);
}

// Folder names of at most 64 bytes below "in" that make the folder's host path nLength bytes long.
std::string DeepFolder(const Machine& m, std::size_t nLength)
{
    std::string folder = "in";
    for (char letter = 'a'; m.Work(folder).size() < nLength; ++letter) {
        const std::size_t nLeft = nLength - m.Work(folder).size() - 1;  // after the separator
        // Never leaves a single byte, which no name could take after its separator.
        const std::size_t nName = nLeft <= 64 ? nLeft : (nLeft == 65 ? 63 : 64);
        folder += "/" + std::string(nName, letter);
    }
    return folder;
}

}  // namespace

// The names a listing meets: one holding a backslash is that file, never the file its system form would spell
// (in/sub/g.mzq beside it, whose result would replace the user's g.vkm); a folder so named is not entered. Folders
// deeper than the path calls' 260 characters are listed, made and converted like any other.
TEST(Converter_Listing, NamesAndDepthsAreListedAsTheyAre)
{
    const std::string userFile = "the user's own file";
    const std::string backslash = "its name holds a backslash, which the system's paths read as a separator: it "
                                  "would name another file";
    const auto cases = [&](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        const std::string deep = DeepFolder(m, 410);
        // The folder's host path has 258 characters, its system form ("C:" in front) 260.
        const std::string longer = DeepFolder(m, 258);
        return std::vector<Case>{
            {"a backslash in a file's name", {"in/sub\\g.mzq", "in/sub/g.mzq"}, {{"in/sub/g.vkm", userFile}}, "",
             {"in/*.mzq"}, 1, "Converted 0 of 1 file into " + sys("in") + "\\\n",
             {"wqconv: Conversion of \"sub\\g.mzq\" in " + sys("in") + "\\ failed: " + backslash}, {},
             "wqconv error: Could not load \"sub\\g.mzq\" in " + sys("in") + "\\: " + backslash},
            {"a backslash in a file's name, with the sub-folders", {"in/sub\\g.mzq", "in/sub/g.mzq"}, {}, "",
             {"-r", "in/*.mzq", "out"}, 1, "Converted 1 of 2 files into " + sys("out") + "\\ and its sub-folders\n",
             {"wqconv: Conversion of \"sub\\g.mzq\" in " + sys("in") + "\\ failed: " + backslash}, {"out/sub/g.vkm"},
             "Could not load"},
            // Named by its own name in its folder, which tells it from the folder in/a/b that is converted.
            {"a backslash in a folder's name", {"in/a\\b/g.mzq", "in/a/b/g.mzq"}, {}, "", {"-r", "in/*.mzq"}, 1,
             "Converted 1 of 1 file into " + sys("in") + "\\ and its sub-folders\n",
             {"wqconv: Could not list the folder \"a\\b\" in " + sys("in") + "\\: " + backslash}, {"in/a/b/g.vkm"},
             "wqconv error: Could not list \"a\\b\" in " + sys("in") + "\\: " + backslash},
            {"a model 410 characters down", {deep + "/g.mzq", "in/top.mzq"}, {}, "", {"-r", "in/*.mzq", "out/"}, 0,
             "Converted 2 of 2 files into " + sys("out") + "\\ and its sub-folders\n", {},
             {"out" + deep.substr(2) + "/g.vkm", "out/top.vkm"}, ""},
            {"a folder of 258 characters", {longer + "/g.mzq"}, {}, "", {longer + "/*.mzq"}, 0,
             "Converted 1 of 1 file into " + sys(longer) + "\\\n", {}, {longer + "/g.vkm"}, ""},
        };
    };
    const std::size_t nCases = cases(Machine()).size();
    for (std::size_t i = 0; i < nCases; ++i) {
        Machine m;
        const References references(m);
        Check(cases(m)[i], m, references, [&](const std::vector<std::string>& args) { return m.Run(args); });
    }
}

// A folder the run may not list fails it by name and why, on standard error and in the log, whether it is below
// the pattern's folder or that folder itself; the files the run may list are converted all the same.
TEST(Converter_Listing, AFolderThatCannotBeListedFailsTheRun)
{
    if (const std::string why = WhyAnotherUserCannotReach(Machine()); !why.empty())
        GTEST_SKIP() << why;
    const auto cases = [&](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        return std::vector<Case>{
            {"a sub-folder", {"in/g.mzq", "in/locked/g.mzq"}, {}, "in/locked", {"-r", "in/*.mzq"}, 1,
             "Converted 1 of 1 file into " + sys("in") + "\\ and its sub-folders\n",
             {"wqconv: Could not list the folder " + sys("in/locked") + "\\: Permission denied"}, {"in/g.vkm"},
             "wqconv error: Could not list " + sys("in/locked") + "\\: Permission denied"},
            {"the pattern's own folder", {"in/g.mzq"}, {}, "in", {"in/*.mzq"}, 1,
             "Converted 0 of 0 files into " + sys("in") + "\\\n",
             {"wqconv: Could not list the folder " + sys("in") + "\\: Permission denied"}, {},
             "wqconv error: Could not list " + sys("in") + "\\: Permission denied"},
        };
    };
    const std::size_t nCases = cases(Machine()).size();
    for (std::size_t i = 0; i < nCases; ++i) {
        Machine m;
        const References references(m);
        Check(cases(m)[i], m, references,
              [&](const std::vector<std::string>& args) { return RunAsAnotherUser(m, args); });
    }
}

// A folder others may read but not search (mode 644) gives the names of its entries and nothing of what they are:
// each of its files fails by its name and why, and "." and ".." are none of its files.
TEST(Converter_Listing, AFolderThatMayBeReadButNotSearchedFailsItsFilesByName)
{
    Machine m;
    if (const std::string why = WhyAnotherUserCannotReach(m); !why.empty())
        GTEST_SKIP() << why;
    const References references(m);
    const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
    const auto failed = [&](const std::string& name) {
        return "wqconv: Conversion of \"" + name + "\" in " + sys("in/sealed") + "\\ failed: Permission denied";
    };
    const Case c{"a folder of mode 644", {"in/g.mzq", "in/sealed/g.mzq", "in/sealed/h.mzq"}, {}, "", {"-r", "in/*.*"},
                 1, "Converted 1 of 3 files into " + sys("in") + "\\ and its sub-folders\n",
                 {failed("g.mzq"), failed("h.mzq")}, {"in/g.vkm"},
                 "wqconv error: Could not load \"g.mzq\" in " + sys("in/sealed") + "\\: Permission denied"};
    Check(c, m, references, [&](const std::vector<std::string>& args) {
        fs::permissions(m.Work("in/sealed"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                 fs::perms::others_read);
        const RunResult r = RunAsAnotherUser(m, args);
        fs::permissions(m.Work("in/sealed"), fs::perms::owner_all);
        return r;
    });
}

// With drive C: moved to a folder that does not hold the work folder, its paths have no drive ("\tmp\...\in\"):
// a pattern run lists, names and writes them as a run of one file does, beside the inputs or in the output folder.
TEST(Converter_Listing, FilesOutsideEveryDriveConvertByPattern)
{
    const auto cases = [&](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)).substr(2); };
        return std::vector<Case>{
            {"beside the inputs", {"in/a.mzq", "in/b.mzq"}, {}, "", {"in/*.mzq"}, 0,
             "Converted 2 of 2 files into " + sys("in") + "\\\n", {}, {"in/a.vkm", "in/b.vkm"}, ""},
            {"into an output folder", {"in/a.mzq", "in/b.mzq"}, {}, "", {"in/*.mzq", "out/"}, 0,
             "Converted 2 of 2 files into " + sys("out") + "\\\n", {}, {"out/a.vkm", "out/b.vkm"}, ""},
            // The folder's name recurs below it: only the root is moved.
            {"with the sub-folders", {"in/a.mzq", "in/sub" + m.Work("in") + "/c.mzq"}, {}, "",
             {"-r", "in/*.mzq", "out"}, 0, "Converted 2 of 2 files into " + sys("out") + "\\ and its sub-folders\n",
             {}, {"out/a.vkm", "out/sub" + m.Work("in") + "/c.vkm"}, ""},
            {"one file", {"in/a.mzq"}, {}, "", {"in/a.mzq"}, 0, "", {}, {"in/a.vkm"}, ""},
        };
    };
    const std::size_t nCases = cases(Machine()).size();
    for (std::size_t i = 0; i < nCases; ++i) {
        Machine m;
        const References references(m);  // written through drive C: where it holds the machine
        fs::create_directories(m.Root() + "/drive-c");
        const wintest::ScopedEnv driveC("ZQ_DRIVE_C", (m.Root() + "/drive-c").c_str());
        Check(cases(m)[i], m, references, [&](const std::vector<std::string>& args) { return m.Run(args); });
    }
}
