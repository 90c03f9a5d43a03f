// Which files a run writes, through the built program: a pattern's results go to the folder its output argument
// names, and no run writes over a file it matched or wrote already, however the output is spelled (a link, a
// parent step, a second name of a file, a folder that links back); every input and result checked by its bytes.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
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
using Files = std::vector<std::string>;

// The work folder's files, and the bytes of each.
std::map<std::string, std::string> Contents(const Machine& m)
{
    std::map<std::string, std::string> contents;
    for (const std::string& name : Machine::Files(m.Work()))
        contents[name] = Machine::Read(m.Work(name));
    return contents;
}

// A run writes over none of its inputs, and never twice into one output, whatever spelling of a file the output
// argument, the links or the names lead to: the file system says which file a target is. Each row
// starts from a fresh folder with the models it names (an ".mzq" or ".xml" current, a ".vkm" legacy), its links
// and its extra names of files; it gives standard output whole (no -v) and a line standard error holds, and the
// results the run writes (legacy files of the models named); every other file keeps its bytes.
TEST(Converter_Targets, ARunWritesOverNoInputAndNoResultOfItsOwn)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Model>> models;
        std::vector<std::pair<std::string, std::string>> links;      // a link and what it leads to
        std::vector<std::pair<std::string, std::string>> hardLinks;  // a second name of a file
        std::vector<std::string> folders;
        std::vector<std::string> args;
        int nExit;
        std::string strOut;
        std::string strErr;  // a line standard error holds; "" for nothing
        std::vector<std::pair<std::string, Model>> results;
    };
    // A folder holding the gasket, another model saved under the name the gasket's result takes, and a third.
    const std::vector<std::pair<std::string, Model>> gaskets{
        {"in/gasket.mzq", Model::kGasket}, {"in/gasket.vkm", Model::kSample}, {"in/other.mzq", Model::kSample}};
    const auto cases = [&](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        const auto failed = [&](const std::string& name, const std::string& why) {
            return "wqconv: Conversion of " + sys(name) + " failed: " + why + "\n";
        };
        const auto anInput = [&](const std::string& name) {
            return "the output would replace " + sys(name) + ", an input of this run";
        };
        const auto converted = [&](const std::string& what, const std::string& folder) {
            return "Converted " + what + " into " + sys(folder) + "\\\n";
        };
        return std::vector<Case>{
            {"a single file's output through a link to its folder", {{"in/noext", Model::kSample}}, {{"lnk", "in"}},
             {}, {}, {"in/noext", "lnk/noext"}, 1, "", failed("in/noext", "the output would replace the input"), {}},
            {"the output a link to the pattern's folder", gaskets, {{"lnk", "in"}}, {}, {}, {"in/*.*", "lnk/"}, 1,
             converted("1 of 3 files", "lnk"), failed("in/gasket.mzq", anInput("in/gasket.vkm")),
             {{"in/other.vkm", Model::kSample}}},
            {"the pattern through a link, the output its folder", gaskets, {{"lnk", "in"}}, {}, {},
             {"lnk/*.*", "in/"}, 1, converted("1 of 3 files", "in"),
             failed("lnk/gasket.mzq", anInput("lnk/gasket.vkm")), {{"in/other.vkm", Model::kSample}}},
            {"the output through a parent step", gaskets, {}, {}, {"in/sub"}, {"in/*.*", "in/sub/../"}, 1,
             converted("1 of 3 files", "in"), failed("in/gasket.mzq", anInput("in/gasket.vkm")),
             {{"in/other.vkm", Model::kSample}}},
            {"a second name of an input in the output folder", gaskets, {}, {{"out/gasket.vkm", "in/gasket.vkm"}},
             {}, {"in/*.*", "out/"}, 1, converted("1 of 3 files", "out"),
             failed("in/gasket.mzq", anInput("in/gasket.vkm")), {{"out/other.vkm", Model::kSample}}},
            // Another folder on a file system that tells case apart: nothing in it is an input. The gasket's
            // result is written first; the model listed after it would go to the same file.
            {"an output folder whose name differs in case", gaskets, {}, {}, {"IN"}, {"in/*.*", "IN/"}, 1,
             converted("2 of 3 files", "IN"),
             failed("in/gasket.vkm", "the output would replace " + sys("IN/gasket.vkm") +
                                         ", which this run wrote from " + sys("in/gasket.mzq")),
             {{"IN/gasket.vkm", Model::kGasket}, {"IN/other.vkm", Model::kSample}}},
            {"two inputs with one output", {{"in/x.mzq", Model::kGasket}, {"in/x.xml", Model::kSample}}, {}, {}, {},
             {"in/*.*"}, 1, converted("1 of 2 files", "in"),
             failed("in/x.xml", "the output would replace " + sys("in/x.vkm") + ", which this run wrote from " +
                                    sys("in/x.mzq")),
             {{"in/x.vkm", Model::kGasket}}},
            // A file that was there before the run is replaced once, and said so.
            {"two inputs with one output that was there",
             {{"in/x.mzq", Model::kGasket}, {"in/x.xml", Model::kSample}, {"out/x.vkm", Model::kSample}}, {}, {}, {},
             {"in/*.*", "out/"}, 1, "Replaced the file " + sys("out/x.vkm") + "\n" + converted("1 of 2 files", "out"),
             failed("in/x.xml", "the output would replace " + sys("out/x.vkm") + ", which this run wrote from " +
                                    sys("in/x.mzq")),
             {{"out/x.vkm", Model::kGasket}}},
            {"a folder that links back to itself", {{"r/a.mzq", Model::kSample}}, {{"r/loop", "."}}, {}, {},
             {"r/*.mzq", "-r"}, 0, "Converted 1 of 1 file into " + sys("r") + "\\ and its sub-folders\n", "",
             {{"r/a.vkm", Model::kSample}}},
            {"a folder that links to its parent",
             {{"r/a.mzq", Model::kSample}, {"r/sub/b.mzq", Model::kGasket}}, {{"r/sub/up", ".."}}, {}, {},
             {"-r", "r/*.mzq", "out/"}, 0, "Converted 2 of 2 files into " + sys("out") + "\\ and its sub-folders\n",
             "", {{"out/a.vkm", Model::kSample}, {"out/sub/b.vkm", Model::kGasket}}},
        };
    };
    const std::size_t nCases = cases(Machine()).size();
    for (std::size_t i = 0; i < nCases; ++i) {
        Machine m;
        const Case c = cases(m)[i];
        SCOPED_TRACE(c.what);
        const References references(m);
        for (const auto& [name, model] : c.models)
            references.Write(m.Work(name), model);
        for (const std::string& folder : c.folders)
            std::filesystem::create_directories(m.Work(folder));
        for (const auto& [link, to] : c.links)
            std::filesystem::create_directory_symlink(to, m.Work(link));
        for (const auto& [name, of] : c.hardLinks) {
            std::filesystem::create_directories(std::filesystem::path(m.Work(name)).parent_path());
            std::filesystem::create_hard_link(m.Work(of), m.Work(name));
        }
        const std::map<std::string, std::string> before = Contents(m);

        const RunResult r = m.Run(c.args);
        EXPECT_EQ(r.nExit, c.nExit);
        EXPECT_EQ(r.strOut, c.strOut);
        if (c.strErr.empty())
            EXPECT_EQ(r.strErr, "");
        else
            EXPECT_NE(r.strErr.find(c.strErr), std::string::npos) << r.strErr;

        std::map<std::string, std::string> expected = before;
        for (const auto& [name, model] : c.results)
            expected[name] = references.Bytes(model, true);
        ExpectEntries(Contents(m), expected);
    }
}

// An output that is a link is written through, so every rule an output is checked by holds for the file it leads
// to: no model goes under the other generation's extension there, and no input of the run is replaced through it.
// Such an output is refused by the name typed, with the reason and the file it leads to (exit code 1), and the
// linked file keeps its bytes; a link to a file of the right name is written through, and stays a link. Each row
// starts from a fresh folder with the models it names (a ".vkm" legacy, else current) and its links; every entry
// is checked by its bytes or its kind.
TEST(Converter_Targets, AnOutputLinkIsCheckedForTheFileItLeadsTo)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Model>> models;
        std::vector<std::pair<std::string, std::string>> links;  // a link and what it leads to
        std::vector<std::string> args;
        int nExit;
        std::string strOut;
        std::string strErr;
        std::vector<std::pair<std::string, std::string>> results;  // a file written, and the model file it holds
    };
    const auto cases = [&](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        const auto refused = [&](const std::string& input, const std::string& output, const std::string& to,
                                 const std::string& why) {
            return "wqconv: Conversion of " + sys(input) + " failed: the output " + sys(output) + " (it leads to " +
                   sys(to) + ") " + why + "\n";
        };
        // Refused by the output's name, the file it leads to named: it is kept.
        const auto refusedAsKept = [&](const std::string& input, const std::string& output, const std::string& to,
                                       const std::string& why) {
            return "wqconv: Conversion of " + sys(input) + " failed: the output " + sys(output) +
                   " is refused: it leads to " + sys(to) + why + "; it is kept\n";
        };
        const std::string whiteSpace = ", which a typed name could not name: its name ends with white space, which "
                                       "the system's paths drop: it would name another file";
        const std::string legacyName = "is named for legacy models (.vkm), but the conversion writes a current model";
        const std::string currentName = "is named for current models (.mzq), but the conversion writes a legacy model";
        const auto converted = [&](const std::string& what, const std::string& folder) {
            return "Converted " + what + " into " + sys(folder) + "\\\n";
        };
        return std::vector<Case>{
            {"a current model's output linked to a legacy model",
             {{"a.vkm", Model::kSample}, {"keep.vkm", Model::kGasket}}, {{"out.mzq", "keep.vkm"}},
             {"a.vkm", "out.mzq"}, 1, "", refused("a.vkm", "out.mzq", "keep.vkm", legacyName), {}},
            {"a legacy model's output linked to a current model",
             {{"a.mzq", Model::kSample}, {"keep.mzq", Model::kGasket}}, {{"out.vkm", "keep.mzq"}},
             {"a.mzq", "out.vkm"}, 1, "", refused("a.mzq", "out.vkm", "keep.mzq", currentName), {}},
            {"a chain of links that ends at a legacy model",
             {{"a.vkm", Model::kSample}, {"keep.vkm", Model::kGasket}}, {{"out.mzq", "mid.mzq"}, {"mid.mzq", "keep.vkm"}},
             {"a.vkm", "out.mzq"}, 1, "", refused("a.vkm", "out.mzq", "keep.vkm", legacyName), {}},
            {"a dangling link to a legacy model's name", {{"a.vkm", Model::kSample}}, {{"out.mzq", "gone.vkm"}},
             {"a.vkm", "out.mzq"}, 1, "", refused("a.vkm", "out.mzq", "gone.vkm", legacyName), {}},
            {"a pattern's result linked to a current model",
             {{"in/g.mzq", Model::kGasket}, {"kept/g.mzq", Model::kSample}}, {{"out/g.vkm", "../kept/g.mzq"}},
             {"in/*.mzq", "out/"}, 1, converted("0 of 1 file", "out"),
             refused("in/g.mzq", "out/g.vkm", "kept/g.mzq", currentName), {}},
            {"a single file's output linked to its input", {{"in.xml", Model::kGasket}}, {{"out.vkm", "in.xml"}},
             {"in.xml", "out.vkm"}, 1, "", refused("in.xml", "out.vkm", "in.xml", "would replace the input"), {}},
            {"a pattern's result linked to its own input", {{"in/x.xml", Model::kGasket}}, {{"in/x.vkm", "x.xml"}},
             {"in/*.xml"}, 1, converted("0 of 1 file", "in"), refused("in/x.xml", "in/x.vkm", "in/x.xml",
             "would replace the input"), {}},
            {"a pattern's result linked to another input",
             {{"in/x.mzq", Model::kGasket}, {"in/y.xml", Model::kSample}}, {{"out/x.vkm", "../in/y.xml"}},
             {"in/*.*", "out/"}, 1, converted("1 of 2 files", "out"),
             refused("in/x.mzq", "out/x.vkm", "in/y.xml", "would replace " + sys("in/y.xml") + ", an input of this run"),
             {{"out/y.vkm", "sample.vkm"}}},
            // What the link leads to is judged as a typed name is: a name that ends with white space is refused.
            {"a link to a name that ends with a blank", {{"a.vkm", Model::kSample}, {"keep.vkm ", Model::kGasket}},
             {{"oA.mzq", "keep.vkm "}}, {"a.vkm", "oA.mzq"}, 1, "",
             refusedAsKept("a.vkm", "oA.mzq", "keep.vkm ", whiteSpace), {}},
            {"a link to a name that ends with a tab", {{"a.vkm", Model::kSample}, {"keep.vkm\t", Model::kGasket}},
             {{"oA.mzq", "keep.vkm\t"}}, {"a.vkm", "oA.mzq"}, 1, "",
             refusedAsKept("a.vkm", "oA.mzq", "keep.vkm^I", whiteSpace), {}},
            {"a pattern's result linked to a folder", {{"in/g.mzq", Model::kGasket}, {"kept/x", Model::kSample}},
             {{"out/g.vkm", "../kept"}}, {"in/*.mzq", "out/"}, 1, converted("0 of 1 file", "out"),
             refusedAsKept("in/g.mzq", "out/g.vkm", "kept", ", a folder"), {}},
            {"a link to a file of the right name", {{"a.vkm", Model::kSample}, {"mine.mzq", Model::kGasket}},
             {{"out.mzq", "mine.mzq"}}, {"a.vkm", "out.mzq"}, 0, "Replaced the file " + sys("out.mzq") + "\n", "",
             {{"mine.mzq", "sample.mzq"}}},
        };
    };
    const std::size_t nCases = cases(Machine()).size();
    for (std::size_t i = 0; i < nCases; ++i) {
        Machine m;
        const Case c = cases(m)[i];
        SCOPED_TRACE(c.what);
        const References references(m);
        for (const auto& [name, model] : c.models)
            references.Write(m.Work(name), model);
        for (const auto& [link, to] : c.links) {
            std::filesystem::create_directories(std::filesystem::path(m.Work(link)).parent_path());
            std::filesystem::create_symlink(to, m.Work(link));
        }
        std::map<std::string, std::string> expected = ZQ::test::FolderEntries(m.Work());

        const RunResult r = m.Run(c.args);
        EXPECT_EQ(r.nExit, c.nExit);
        EXPECT_EQ(r.strOut, c.strOut);
        EXPECT_EQ(r.strErr, c.strErr);
        for (const auto& [name, model] : c.results)
            expected[name] = references.Bytes(model.starts_with("gasket") ? Model::kGasket : Model::kSample,
                                              model.ends_with(".vkm"));
        ExpectEntries(ZQ::test::FolderEntries(m.Work()), expected);
    }
}

// A pattern's output names its results' folder: a name that ends with a separator, or whose last name has no
// extension, is the folder itself; a name with an extension is a file's, and the results go to its folder.
TEST(Converter_Targets, APatternsOutputNamesTheFolderOfItsResults)
{
    struct Case {
        const char* output;
        std::string folder;  // where the results go, below the work folder ("" for the work folder itself)
    };
    const Case cases[] = {
        {"out", "out"}, {"out/", "out"}, {"v2.0", ""}, {"v2.0/", "v2.0"}, {"x.mzq", ""}, {"out/x.mzq", "out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        Machine m;
        const References references(m);
        references.Write(m.Work("in/a.vkm"), Model::kSample);
        const RunResult r = m.Run({"in/*.vkm", c.output});
        EXPECT_EQ(r.nExit, 0) << r.strErr;
        const std::string folder = c.folder.empty() ? "" : c.folder + "/";
        EXPECT_EQ(r.strOut, "Converted 1 of 1 file into " + Machine::System(m.Work(c.folder)) + "\\\n");
        Files expected{folder + "a.mzq", "in/a.vkm"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Machine::Files(m.Work()), expected);
        EXPECT_TRUE(Machine::Read(m.Work(folder + "a.mzq")) == references.Bytes(Model::kSample, false));
    }
}

// Any name the host takes converts: the file written beside the output while it is made has a name no longer
// than the host allows, however long the output's name (255 bytes, also of characters of several bytes) and
// however many digits the process id has. One file, and a pattern.
TEST(Converter_Targets, TheLongestNamesTheHostTakesConvert)
{
    const std::string ascii = std::string(251, 'n');
    std::string wide;
    while (wide.size() + 2 <= 251)
        wide += "\xC3\xA9";  // é
    wide += std::string(251 - wide.size(), 'n');
    for (const std::string& stem : {ascii, wide}) {
        for (const bool bPattern : {false, true}) {
            SCOPED_TRACE(bPattern ? "a pattern" : "one file");
            Machine m;
            const References references(m);
            references.Write(m.Work("in/" + stem + ".vkm"), Model::kSample);
            const RunResult r = bPattern ? m.Run({"in/*.vkm"}) : m.Run({"in/" + stem + ".vkm"});
            EXPECT_EQ(r.nExit, 0) << r.strErr;
            EXPECT_EQ(r.strErr, "");
            EXPECT_EQ(ZQ::test::FolderEntries(m.Work()),
                      (std::map<std::string, std::string>{{"in", ZQ::test::kFolderMark},
                                                          {"in/" + stem + ".vkm", references.Bytes(Model::kSample, true)},
                                                          {"in/" + stem + ".mzq", references.Bytes(Model::kSample, false)}}));
        }
    }
}

// The folders a pattern's run makes for its results: a run leaves none that holds no result, and a folder that
// cannot be made is a failure like the others, logged and named with the log by -v. Each row starts from a
// fresh folder with the models it names (damaged ones where it says) and the plain files it names, and gives
// the exit code, a line standard output and standard error hold, a line of the log, and every entry of the
// folder afterwards (folders and the results by their models).
TEST(Converter_Targets, ARunLeavesNoFolderItMadeForNothingAndLogsOneItCouldNotMake)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Model>> models;
        std::vector<std::pair<std::string, std::string>> files;  // plain files and their bytes
        const char* readOnly;                                    // a folder no one but root may write, or null
        std::vector<std::string> args;
        int nExit;
        std::string strOut;
        std::string strErr;
        std::string strLog;
        std::vector<std::string> folders;                    // every folder afterwards
        std::vector<std::pair<std::string, Model>> results;  // legacy files the run writes
    };
    const auto cases = [](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        const std::string damaged = "line 1, column 1: the text is empty";
        return std::vector<Case>{
            {"every conversion fails", {}, {{"in/a.mzq", ""}, {"in/sub/b.mzq", ""}}, nullptr, {"-r", "in/*.mzq", "newout/a/"},
             1, "Converted 0 of 2 files into " + sys("newout/a") + "\\ and its sub-folders\n",
             "wqconv: Conversion of " + sys("in/sub/b.mzq") + " failed: " + damaged + "\n",
             "wqconv error: Could not load " + sys("in/sub/b.mzq"), {"in", "in/sub"}, {}},
            {"one conversion of two fails", {{"in/a.mzq", Model::kSample}}, {{"in/sub/b.mzq", ""}}, nullptr,
             {"-r", "in/*.mzq", "newout/a/"}, 1, "Converted 1 of 2 files into " + sys("newout/a") + "\\ and its sub-folders\n",
             "wqconv: Conversion of " + sys("in/sub/b.mzq") + " failed: " + damaged + "\n",
             "wqconv error: Could not load " + sys("in/sub/b.mzq"), {"in", "in/sub", "newout", "newout/a"},
             {{"newout/a/a.vkm", Model::kSample}}},
            {"a file where a folder goes", {{"in/a.mzq", Model::kSample}}, {{"ro/sub", "a file"}}, nullptr,
             {"-v", "in/*.mzq", "ro/sub/x/"}, 1,
             "Failures logged in " + Machine::System(m.LogPath()) + "\n",
             "wqconv: Conversion of " + sys("in/a.mzq") + " failed: can't create the folder " + sys("ro/sub/x") +
                 ": Not a directory\n",
             "wqconv error: Could not write " + sys("ro/sub/x/a.vkm") + ": can't create the folder " + sys("ro/sub/x"),
             {"in", "ro"}, {}},
            {"a read-only parent", {{"in/a.mzq", Model::kSample}}, {}, "ro", {"-v", "in/*.mzq", "ro/sub/"}, 1,
             "Failures logged in " + Machine::System(m.LogPath()) + "\n",
             "wqconv: Conversion of " + sys("in/a.mzq") + " failed: can't create the folder " + sys("ro/sub") +
                 ": Permission denied\n",
             "wqconv error: Could not write " + sys("ro/sub/a.vkm") + ": can't create the folder " + sys("ro/sub"),
             {"in", "ro"}, {}},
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
        std::map<std::string, std::string> expected;
        for (const auto& [name, model] : c.models) {
            references.Write(m.Work(name), model);
            expected[name] = references.Bytes(model, name.ends_with(".vkm"));
        }
        for (const auto& [name, bytes] : c.files) {
            Machine::Write(m.Work(name), bytes);
            expected[name] = bytes;
        }
        for (const std::string& folder : c.folders)
            expected[folder] = ZQ::test::kFolderMark;
        for (const auto& [name, model] : c.results)
            expected[name] = references.Bytes(model, true);
        if (c.readOnly) {
            if (::geteuid() == 0) {
                skipped += std::string(skipped.empty() ? "" : "; ") + c.what + ": root may write into any folder";
                continue;
            }
            std::filesystem::create_directories(m.Work(c.readOnly));
            std::filesystem::permissions(m.Work(c.readOnly), std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::owner_exec);
        }

        const RunResult r = m.Run(c.args);
        if (c.readOnly)
            std::filesystem::permissions(m.Work(c.readOnly), std::filesystem::perms::owner_all);
        EXPECT_EQ(r.nExit, c.nExit);
        EXPECT_NE(r.strOut.find(c.strOut), std::string::npos) << r.strOut;
        EXPECT_NE(r.strErr.find(c.strErr), std::string::npos) << r.strErr;
        EXPECT_NE(m.Log().find(c.strLog), std::string::npos) << m.Log();
        EXPECT_EQ(ZQ::test::FolderEntries(m.Work()), expected);
    }
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}

}  // namespace
