// The names a user types and a listing meets, through the built program: each reaches the file the host reaches by
// it, or is refused by that name with the reason (exit code 1); none leads to another file. One table for a single
// file, one for a pattern and one for a pattern with its sub-folders, over names holding a double quote, blanks
// at their ends, a backslash, a colon, a parent step after a link, 255 bytes, a line end, and paths past the
// host's 4,096 bytes. Every entry of the work folder is checked by its bytes or its kind, and every line of the log
// is one message.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/converter/ConverterTestSupport.h"
#include "tests/converter/LogReadBack.h"

namespace {

using convtest::ExpectEntries;
using convtest::Machine;
using convtest::Model;
using convtest::References;
using convtest::RunResult;

constexpr const char* kQuote = "its name holds a double quote, which the system's paths drop: it would name another file";
constexpr const char* kWhiteSpace =
    "its name ends with white space, which the system's paths drop: it would name another file";
constexpr const char* kBackslash =
    "its name holds a backslash, which the system's paths read as a separator: it would name another file";
constexpr const char* kTooLong = "File name too long";

// A row: the entries made before the run (models of the generation their names say, other files, empty folders,
// links, fifos), the folder below the work folder the run starts in, its arguments, and what it says and writes
// (legacy results of the models named, with the folders they need); every other entry keeps its bytes or kind.
struct Case {
    const char* what;
    std::vector<std::pair<std::string, Model>> models;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> folders;
    std::vector<std::pair<std::string, std::string>> links;  // a link and where it points
    std::vector<std::string> fifos;
    std::string folder;
    std::vector<std::string> args;
    int nExit;
    std::string strOut;
    std::string strErr;
    std::vector<std::pair<std::string, Model>> results;
    std::string strLogged;  // a text the log holds, read back as written; "" for no log
};

// The folder of a path below the root, opened one name at a time (made when missing), so that a path past the
// host's limit is reached too; its last name in rName.
int OpenParent(const std::string& root, const std::string& path, std::string& rName)
{
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::size_t nStart = 0;
    for (std::size_t nSlash; fd >= 0 && (nSlash = path.find('/', nStart)) != std::string::npos; nStart = nSlash + 1) {
        const std::string name = path.substr(nStart, nSlash - nStart);
        ::mkdirat(fd, name.c_str(), 0777);
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    rName = path.substr(nStart);
    return fd;
}

void Make(const std::string& root, const std::string& path, const std::function<int(int, const char*)>& make)
{
    std::string name;
    const int fd = OpenParent(root, path, name);
    ASSERT_GE(fd, 0) << path;
    EXPECT_EQ(make(fd, name.c_str()), 0) << path;
    ::close(fd);
}

void WriteAt(const std::string& root, const std::string& path, const std::string& bytes)
{
    Make(root, path, [&](int fd, const char* pszName) {
        const int file = ::openat(fd, pszName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool bWritten = file >= 0 && ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        if (file >= 0)
            ::close(file);
        return bWritten ? 0 : -1;
    });
}

// A folder below the work folder whose host path is nLength bytes long, of names of at most 200 bytes.
std::string FolderOfLength(const Machine& m, const std::string& start, std::size_t nLength)
{
    std::string folder = start;
    for (char letter = 'a'; m.Work(folder).size() < nLength; ++letter) {
        const std::size_t nLeft = nLength - m.Work(folder).size() - 1;
        folder += "/" + std::string(nLeft <= 200 ? nLeft : (nLeft == 201 ? 199 : 200), letter);
    }
    return folder;
}

void Check(const Case& c, const Machine& m, const References& references)
{
    SCOPED_TRACE(c.what);
    for (const auto& [name, model] : c.models)
        WriteAt(m.Work(), name, references.Bytes(model, name.ends_with(".vkm")));
    for (const auto& [name, bytes] : c.files)
        WriteAt(m.Work(), name, bytes);
    for (const std::string& folder : c.folders)
        Make(m.Work(), folder, [](int fd, const char* pszName) { return ::mkdirat(fd, pszName, 0777); });
    for (const auto& [link, to] : c.links)
        Make(m.Work(), link, [&](int fd, const char* pszName) { return ::symlinkat(to.c_str(), fd, pszName); });
    for (const std::string& fifo : c.fifos)
        Make(m.Work(), fifo, [](int fd, const char* pszName) { return ::mkfifoat(fd, pszName, 0644); });
    std::map<std::string, std::string> expected = ZQ::test::FolderEntries(m.Work());

    const RunResult r = m.Run(c.args, c.folder);
    EXPECT_EQ(r.nExit, c.nExit);
    EXPECT_EQ(r.strOut, c.strOut);
    EXPECT_EQ(r.strErr, c.strErr);
    // Every line of the log is a message of its own, whatever the names it holds.
    const convtest::LogReadBack log = convtest::ReadLogBack(m.LogPath());
    EXPECT_TRUE(log.noMessages.empty()) << log.noMessages.front();
    if (c.strLogged.empty())
        EXPECT_EQ(log.strText, "");
    else
        EXPECT_NE(log.strText.find(c.strLogged), std::string::npos) << log.strText;
    for (const auto& [name, model] : c.results) {
        expected[name] = references.Bytes(model, true);
        for (std::size_t nSlash = name.find('/'); nSlash != std::string::npos; nSlash = name.find('/', nSlash + 1))
            expected[name.substr(0, nSlash)] = ZQ::test::kFolderMark;
    }
    ExpectEntries(ZQ::test::FolderEntries(m.Work()), expected);
    // No path reaches the deepest entries, so they go by the tool that walks a tree one folder at a time.
    EXPECT_EQ(std::system(("rm -rf '" + m.Work() + "'").c_str()), 0);
}

// Runs each row in a fresh machine.
void CheckAll(const std::function<std::vector<Case>(const Machine&)>& cases)
{
    const std::size_t nCases = cases(Machine()).size();
    for (std::size_t i = 0; i < nCases; ++i) {
        Machine m;
        const References references(m);
        Check(cases(m)[i], m, references);
    }
}

// Names at the host's limits: 255 bytes with ".mzq" or ".vkm", and 60 bytes that take a folder 4,040 bytes deep
// past the 4,095 bytes of a path.
const std::string kLongName = std::string(251, 'n');
const std::string kPastLimit = std::string(60, 'p');

}  // namespace

TEST(Converter_Names, ASingleFileIsTheFileTheHostReachesByItsName)
{
    CheckAll([](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        const auto failed = [&](const std::string& name, const std::string& why) {
            return "wqconv: Conversion of " + sys(name) + " failed: " + why + "\n";
        };
        const auto refused = [&](const std::string& typed, const std::string& why) {
            return "wqconv: Conversion of \"" + typed + "\" failed: " + why + "\n";
        };
        const auto outputRefused = [&](const std::string& typed, const std::string& why) {
            return failed("a.mzq", "the output \"" + typed + "\" is refused: " + why);
        };
        // The work folder as a network path: two backslashes, then its names.
        const auto net = [&](const std::string& name) {
            std::string path = "\\\\" + m.Work().substr(1) + "\\" + name;
            std::replace(path.begin(), path.end(), '/', '\\');
            return path;
        };
        const std::string mine = "the user's own file";
        const std::string deep = FolderOfLength(m, "deep", 4040);
        const std::string forged = "x\n12:00:00 01.01.26  wqconv error: Could not load forged";
        const std::vector<std::pair<std::string, Model>> gasket{{"a.mzq", Model::kGasket}};
        const std::vector<std::pair<std::string, std::string>> link{{"lnk", "elsewhere/deep"}};
        return std::vector<Case>{
            {"a double quote in the output's name", gasket, {{"ox.vkm", mine}}, {}, {}, {}, "", {"a.mzq", "o\"x\".vkm"},
             1, "", outputRefused("o\"x\".vkm", kQuote), {}, "Could not write \"o\"x\".vkm\": " + std::string(kQuote)},
            {"a double quote in the input's name", {{"q\"x\".mzq", Model::kGasket}, {"qx.mzq", Model::kSample}}, {}, {},
             {}, {}, "", {"q\"x\".mzq"}, 1, "", refused("q\"x\".mzq", kQuote), {}, "Could not load \"q\"x\".mzq\""},
            {"a blank in front of the output's name", gasket, {{"keep.vkm", mine}}, {}, {}, {}, "", {"a.mzq", " keep.vkm"},
             0, "", "", {{" keep.vkm", Model::kGasket}}, ""},
            {"a blank in front of the input's name", {{" b.mzq", Model::kGasket}, {"b.mzq", Model::kSample}}, {}, {}, {},
             {}, "", {" b.mzq"}, 0, "", "", {{" b.vkm", Model::kGasket}}, ""},
            {"a blank at the end of the input's name", {{"a.mzq ", Model::kSample}, {"a.mzq", Model::kGasket}}, {}, {},
             {}, {}, "", {"a.mzq "}, 1, "", refused("a.mzq ", kWhiteSpace), {}, "Could not load \"a.mzq \""},
            {"a blank at the end of the output's name", gasket, {{"keep.vkm", mine}}, {}, {}, {}, "",
             {"a.mzq", "keep.vkm "}, 1, "", outputRefused("keep.vkm ", kWhiteSpace), {}, "Could not write"},
            {"a backslash in the input's name", {{"in/a\\b.mzq", Model::kGasket}, {"in/a/b.mzq", Model::kSample}}, {},
             {}, {}, {}, "", {"in/a\\b.mzq"}, 1, "", refused("in/a\\b.mzq", kBackslash), {}, "Could not load"},
            // A folder on the way is named as what is wrong, the current folder too: the file's own name is fine.
            {"a double quote in a folder of the input's path", {{"q\"d/g.mzq", Model::kGasket}}, {}, {}, {}, {}, "",
             {"q\"d/g.mzq"}, 1, "", refused("q\"d/g.mzq", "the folder " + sys("q\"d") + " on its path: " + kQuote),
             {}, "Could not load"},
            {"a double quote in the current folder's name", {{"q\"d/g.mzq", Model::kGasket}}, {}, {}, {}, {}, "q\"d",
             {"g.mzq"}, 1, "", refused("g.mzq", "the folder " + sys("q\"d") + " on its path: " + kQuote), {},
             "Could not load"},
            {"a backslash no name holds separates", {{"in/g.mzq", Model::kGasket}}, {}, {}, {}, {}, "", {"in\\g.mzq"},
             0, "", "", {{"in/g.vkm", Model::kGasket}}, ""},
            {"a backslash in the output's name, which a file holds", gasket,
             {{"out\\x.vkm", mine}, {"out/x.vkm", mine}}, {}, {}, {}, "", {"a.mzq", "out\\x.vkm"}, 1, "",
             outputRefused("out\\x.vkm", kBackslash), {}, "Could not write"},
            // Two backslashes in front read as a network path only where no entry has the name the host reads.
            {"two backslashes in front of the input's name, which a file's name holds",
             {{"\\\\b.mzq", Model::kGasket}}, {}, {}, {}, {}, "", {"\\\\b.mzq"}, 1, "",
             refused("\\\\b.mzq", kBackslash), {}, "Could not load"},
            {"a colon in the input's name", {{"a:b.mzq", Model::kGasket}}, {}, {}, {}, {}, "", {"a:b.mzq"}, 0, "", "",
             {{"a:b.vkm", Model::kGasket}}, ""},
            {"a colon in the output's name", gasket, {}, {}, {}, {}, "", {"a.mzq", "c:d.vkm"}, 0, "", "",
             {{"c:d.vkm", Model::kGasket}}, ""},
            {"a parent step after a link in the input", {{"e.mzq", Model::kGasket}, {"elsewhere/e.mzq", Model::kSample}},
             {}, {"elsewhere/deep"}, link, {}, "", {"lnk/../e.mzq"}, 0, "", "", {{"elsewhere/e.vkm", Model::kSample}},
             ""},
            {"a parent step after a link in the output", gasket, {{"o.vkm", mine}}, {"elsewhere/deep"}, link, {}, "",
             {"a.mzq", "lnk/../o.vkm"}, 0, "", "", {{"elsewhere/o.vkm", Model::kGasket}}, ""},
            {"a parent step after a folder that is not there", gasket, {{"o.vkm", mine}}, {}, {}, {}, "",
             {"a.mzq", "missing/../o.vkm"}, 1, "",
             outputRefused("missing/../o.vkm", "the folder " + sys("missing") +
                                                   " before \"..\" cannot be reached: No such file or directory"),
             {}, "Could not write"},
            {"names of 255 bytes", {{kLongName + ".mzq", Model::kGasket}}, {}, {}, {}, {}, "", {kLongName + ".mzq"}, 0,
             "", "", {{kLongName + ".vkm", Model::kGasket}}, ""},
            // A network path names the host's folder of its names, and goes through the same steps as every
            // spelling: a parent step after a link, a double quote and white space at the end.
            {"a parent step after a link in a network path", {{"e.mzq", Model::kGasket}, {"elsewhere/e.mzq", Model::kSample}},
             {}, {"elsewhere/deep"}, link, {}, "", {net("lnk\\..\\e.mzq")}, 0, "", "",
             {{"elsewhere/e.vkm", Model::kSample}}, ""},
            {"a double quote in a network path's input", {{"e.mzq", Model::kGasket}}, {}, {}, {}, {}, "",
             {net("\"e\".mzq")}, 1, "", refused(net("\"e\".mzq"), kQuote), {}, "Could not load"},
            {"a blank at the end of a network path's input", {{"e.mzq", Model::kGasket}}, {}, {}, {}, {}, "",
             {net("e.mzq ")}, 1, "", refused(net("e.mzq "), kWhiteSpace), {}, "Could not load"},
            {"a double quote in a network path's output", gasket, {{"out.vkm", mine}}, {}, {}, {}, "",
             {"a.mzq", net("o\"u\"t.vkm")}, 1, "", outputRefused(net("o\"u\"t.vkm"), kQuote), {}, "Could not write"},
            {"a tab at the end of a network path's output", gasket, {{"out.vkm", mine}}, {}, {}, {}, "",
             {"a.mzq", net("out.vkm\t")}, 1, "", outputRefused(net("out.vkm^I"), kWhiteSpace), {}, "Could not write"},
            // The name is shown with its line end as "^J", and logged on one line.
            {"a line end in the input's name", {}, {{forged + ".mzq", "not a model"}}, {}, {}, {}, "", {forged + ".mzq"},
             1, "",
             "wqconv: Conversion of " + sys("x^J12:00:00 01.01.26  wqconv error: Could not load forged.mzq") +
                 " failed: line 1, column 12: No document element found\n",
             {}, "Could not load " + sys(forged + ".mzq") + "  0 0"},
            // Typed relative to a folder 4,040 bytes deep, the path passes the host's limit: the run refuses it with
            // the host's reason, whatever is there.
            {"an output past the host's limit that is a fifo", {{deep + "/a.mzq", Model::kGasket}}, {}, {}, {},
             {deep + "/" + kPastLimit + ".vkm"}, deep, {"a.mzq", kPastLimit + ".vkm"}, 1, "",
             failed(deep + "/a.mzq",
                    "the output " + sys(deep + "/" + kPastLimit + ".vkm") + " cannot be reached: " + kTooLong),
             {}, "Could not write"},
            {"an output past the host's limit that is a file", {{deep + "/a.mzq", Model::kGasket}},
             {{deep + "/" + kPastLimit + ".vkm", mine}}, {}, {}, {}, deep, {"a.mzq", kPastLimit + ".vkm"}, 1, "",
             failed(deep + "/a.mzq",
                    "the output " + sys(deep + "/" + kPastLimit + ".vkm") + " cannot be reached: " + kTooLong),
             {}, "Could not write"},
            {"an input past the host's limit", {{deep + "/" + kPastLimit + ".mzq", Model::kGasket}}, {}, {}, {}, {},
             deep, {kPastLimit + ".mzq"}, 1, "", failed(deep + "/" + kPastLimit + ".mzq", kTooLong), {},
             "Could not load"},
        };
    });
}

TEST(Converter_Names, APatternListsTheFilesTheHostReachesByTheirNames)
{
    CheckAll([](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        const auto converted = [&](const std::string& what, const std::string& folder) {
            return "Converted " + what + " into " + sys(folder) + "\\\n";
        };
        const auto leftOut = [&](const std::string& name, const std::string& folder, const std::string& why) {
            return "wqconv: Conversion of \"" + name + "\" in " + sys(folder) + "\\ failed: " + why + "\n";
        };
        const std::string deep = FolderOfLength(m, "deep", 4040);
        const std::vector<std::pair<std::string, std::string>> link{{"lnk", "elsewhere/deep"}};
        return std::vector<Case>{
            {"a double quote in a file's name", {{"in/q\"x\".mzq", Model::kGasket}, {"in/a.mzq", Model::kSample}}, {},
             {}, {}, {}, "", {"in/*.mzq"}, 1, converted("1 of 2 files", "in"), leftOut("q\"x\".mzq", "in", kQuote),
             {{"in/a.vkm", Model::kSample}}, "Could not load \"q\"x\".mzq\" in " + sys("in") + "\\: " + kQuote},
            {"a blank at the end of a file's name", {{"in/a.mzq ", Model::kGasket}, {"in/a.mzq", Model::kSample}}, {},
             {}, {}, {}, "", {"in/*.*"}, 1, converted("1 of 2 files", "in"), leftOut("a.mzq ", "in", kWhiteSpace),
             {{"in/a.vkm", Model::kSample}}, "Could not load"},
            {"a blank in front of a file's name", {{"in/ b.mzq", Model::kGasket}}, {}, {}, {}, {}, "", {"in/*.mzq"}, 0,
             converted("1 of 1 file", "in"), "", {{"in/ b.vkm", Model::kGasket}}, ""},
            {"a backslash in the pattern, which a folder's name holds",
             {{"dir\\x/d.mzq", Model::kGasket}, {"dir/x/e.mzq", Model::kSample}}, {}, {}, {}, {}, "",
             {"dir\\x/*.mzq", "res/"}, 1, "",
             "wqconv: Conversion of \"dir\\x/*.mzq\" failed: the folder " + sys("dir\\x") + " on its path: " +
                 kBackslash + "\n",
             {}, "Could not load"},
            {"a backslash no name holds separates", {{"in/g.mzq", Model::kGasket}}, {}, {}, {}, {}, "", {"in\\*.mzq"}, 0,
             converted("1 of 1 file", "in"), "", {{"in/g.vkm", Model::kGasket}}, ""},
            {"colons in a file's name and the output folder's", {{"in/a:b.mzq", Model::kGasket}}, {}, {}, {}, {}, "",
             {"in/*.mzq", "out:1/"}, 0, converted("1 of 1 file", "out:1"), "", {{"out:1/a:b.vkm", Model::kGasket}}, ""},
            {"a parent step after a link in the pattern", {{"e.mzq", Model::kGasket}, {"elsewhere/e.mzq", Model::kSample}},
             {}, {"elsewhere/deep"}, link, {}, "", {"lnk/../*.mzq"}, 0, converted("1 of 1 file", "elsewhere"), "",
             {{"elsewhere/e.vkm", Model::kSample}}, ""},
            {"a parent step after a link in the output", {{"in/a.mzq", Model::kGasket}}, {}, {"elsewhere/deep"}, link,
             {}, "", {"in/*.mzq", "lnk/../out/"}, 0, converted("1 of 1 file", "elsewhere/out"), "",
             {{"elsewhere/out/a.vkm", Model::kGasket}}, ""},
            {"names of 255 bytes", {{"in/" + kLongName + ".mzq", Model::kGasket}}, {}, {}, {}, {}, "",
             {"in/*.mzq", "out/"}, 0, converted("1 of 1 file", "out"), "", {{"out/" + kLongName + ".vkm", Model::kGasket}},
             ""},
            {"a matched file past the host's limit",
             {{deep + "/" + kPastLimit + ".mzq", Model::kGasket}, {deep + "/a.mzq", Model::kSample}}, {}, {}, {}, {},
             deep, {"*.mzq"}, 1, converted("1 of 2 files", deep), leftOut(kPastLimit + ".mzq", deep, kTooLong),
             {{deep + "/a.vkm", Model::kSample}}, "Could not load"},
            {"an output folder past the host's limit", {{deep + "/a.mzq", Model::kGasket}}, {}, {}, {}, {}, deep,
             {"*.mzq", kPastLimit + "/"}, 1, converted("0 of 1 file", deep + "/" + kPastLimit),
             "wqconv: Conversion of " + sys(deep + "/a.mzq") + " failed: can't create the folder " +
                 sys(deep + "/" + kPastLimit) + ": " + kTooLong + "\n",
             {}, "Could not write"},
        };
    });
}

TEST(Converter_Names, WithItsSubFoldersAPatternEntersTheFoldersTheHostReachesByTheirNames)
{
    CheckAll([](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        const auto converted = [&](const std::string& what, const std::string& folder) {
            return "Converted " + what + " into " + sys(folder) + "\\ and its sub-folders\n";
        };
        // A folder two bytes short of the host's limit: its own path fits, those of its entries, "." and ".."
        // included, do not.
        const std::string edge = FolderOfLength(m, "in/edge", 4094);
        const std::string drive = "in/sub/C:" + m.Work("in");
        return std::vector<Case>{
            {"a double quote in a folder's name", {{"in/say \"hi\"/s.mzq", Model::kGasket}, {"in/a.mzq", Model::kSample}},
             {}, {}, {}, {}, "", {"-r", "in/*.mzq", "out/"}, 1, converted("1 of 1 file", "out"),
             "wqconv: Could not list the folder \"say \"hi\"\" in " + sys("in") + "\\: " + kQuote + "\n",
             {{"out/a.vkm", Model::kSample}}, "Could not list \"say \"hi\"\" in " + sys("in") + "\\: " + kQuote},
            {"blanks at the ends of a folder's name", {{"in/ gap /g.mzq", Model::kGasket}}, {}, {}, {}, {}, "",
             {"-r", "in/*.mzq", "out/"}, 0, converted("1 of 1 file", "out"), "", {{"out/ gap /g.vkm", Model::kGasket}},
             ""},
            {"a colon in a folder's name", {{"in/c:d/g.mzq", Model::kGasket}}, {}, {}, {}, {}, "",
             {"-r", "in/*.mzq", "out/"}, 0, converted("1 of 1 file", "out"), "", {{"out/c:d/g.vkm", Model::kGasket}},
             ""},
            // Only the front of a result's path is the input folder's: the folders named as its path stay.
            {"folders named as the input folder's path with its drive", {{drive + "/c.mzq", Model::kGasket}}, {}, {},
             {}, {}, "", {"-r", "in/*.mzq", "out"}, 0, converted("1 of 1 file", "out"), "",
             {{"out" + drive.substr(2) + "/c.vkm", Model::kGasket}}, ""},
            {"a parent step after a link in the pattern", {{"elsewhere/e.mzq", Model::kGasket}}, {}, {"elsewhere/deep"},
             {{"lnk", "elsewhere/deep"}}, {}, "", {"-r", "lnk/../*.mzq", "out/"}, 0, converted("1 of 1 file", "out"), "",
             {{"out/e.vkm", Model::kGasket}}, ""},
            {"a folder's name of 255 bytes", {{"in/" + std::string(255, 'f') + "/g.mzq", Model::kGasket}}, {}, {}, {},
             {}, "", {"-r", "in/*.mzq", "out/"}, 0, converted("1 of 1 file", "out"), "",
             {{"out/" + std::string(255, 'f') + "/g.vkm", Model::kGasket}}, ""},
            {"a folder whose entries lie past the host's limit",
             {{edge + "/f.mzq", Model::kGasket}, {"in/a.mzq", Model::kSample}}, {}, {}, {}, {}, "", {"-r", "in/*.*"}, 1,
             converted("1 of 2 files", "in"),
             "wqconv: Conversion of \"f.mzq\" in " + sys(edge) + "\\ failed: " + kTooLong + "\n",
             {{"in/a.vkm", Model::kSample}}, "Could not load"},
        };
    });
}
