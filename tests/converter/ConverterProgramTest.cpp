// The built wqconv run as a user runs it, in a fresh folder: names, directions, wildcard modes, messages, the
// log and exit codes; the converted models compared entity by entity and point by point with their sources.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/win/SystemInfo.h"
#include "tests/converter/ConverterTestSupport.h"
#include "samples/models/SampleModel.h"

namespace {

using convtest::Machine;
using convtest::RunResult;
using Files = std::vector<std::string>;

constexpr const char* kUsage =
    "USAGE: wqconv.exe input_file [output_file] [-v] [-r]\n-r: recursively convert directory\n-v: verbose output\n";

class Converter_Program : public ::testing::Test {
protected:
    void SetUp() override { m_sample = samplemodel::Describe(samplemodel::SampleModel()); }

    void WriteLegacy(const std::string& name) const
    {
        std::filesystem::create_directories(std::filesystem::path(m.Work(name)).parent_path());
        ASSERT_TRUE(samplemodel::WriteLegacy(samplemodel::SampleModel(), Machine::System(m.Work(name))));
    }
    void WriteCurrent(const std::string& name) const
    {
        std::filesystem::create_directories(std::filesystem::path(m.Work(name)).parent_path());
        ASSERT_TRUE(samplemodel::WriteCurrent(samplemodel::SampleModel(), Machine::System(m.Work(name))));
    }
    std::string Sys(const std::string& name) const { return Machine::System(m.Work(name)); }
    std::string Current(const std::string& name) const { return samplemodel::DescribeCurrent(Sys(name)); }
    std::string Legacy(const std::string& name) const { return samplemodel::DescribeLegacy(Sys(name)); }

    Machine m;
    std::string m_sample;
};

TEST_F(Converter_Program, SampleDescribesTheSameInBothGenerations)
{
    // The comparisons below rest on this: what the sample holds reads back the same from both files.
    WriteLegacy("a.vkm");
    WriteCurrent("b.mzq");
    EXPECT_EQ(Legacy("a.vkm"), m_sample);
    EXPECT_EQ(Current("b.mzq"), m_sample);
}

TEST_F(Converter_Program, SingleFileBothWaysBesideTheInput)
{
    WriteLegacy("a.vkm");
    WriteCurrent("b.mzq");

    RunResult r = m.Run({"a.vkm"});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(r.strOut, "");
    EXPECT_EQ(Current("a.mzq"), m_sample);

    r = m.Run({m.Work("b.mzq")});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(Legacy("b.vkm"), m_sample);
    EXPECT_EQ(Machine::Files(m.Work()), (Files{"a.mzq", "a.vkm", "b.mzq", "b.vkm"}));
}

TEST_F(Converter_Program, SingleFileWithAnOutputName)
{
    WriteLegacy("in/A.VKM");
    std::filesystem::create_directories(m.Work("out"));
    RunResult r = m.Run({"in/A.VKM", "out/x.mzq"});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(Current("out/x.mzq"), m_sample);

    r = m.Run({"out/x.mzq", m.Work("out/y.vkm")});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(Legacy("out/y.vkm"), m_sample);
}

TEST_F(Converter_Program, LegacyThroughCurrentAndBackIsLossless)
{
    WriteLegacy("a.vkm");
    ASSERT_EQ(m.Run({"a.vkm"}).nExit, 0);
    ASSERT_EQ(m.Run({"a.mzq", "back.vkm"}).nExit, 0);
    EXPECT_EQ(Legacy("back.vkm"), Legacy("a.vkm"));
    // Everything the legacy file holds comes back, byte for byte.
    EXPECT_EQ(Machine::Read(m.Work("back.vkm")), Machine::Read(m.Work("a.vkm")));
}

TEST_F(Converter_Program, VerboseSingleFileMessages)
{
    WriteLegacy("a.vkm");
    RunResult r = m.Run({"-v", "a.vkm", "/v", "out.mzq"});
    EXPECT_EQ(r.nExit, 0);
    EXPECT_EQ(r.strOut, "Started\nInitialized\nConverting from " + Sys("a.vkm") + "\nConversion of " + Sys("a.vkm") +
                            " completed");

    // A failure is reported once, on standard error, with its reason; verbose output names the log it went to.
    r = m.Run({"missing.vkm", "-v"});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(r.strOut, "Started\nInitialized\nConverting from " + Sys("missing.vkm") + "\nFailures logged in " +
                            Machine::System(m.LogPath()) + "\n");
    EXPECT_EQ(r.strErr, "wqconv: Conversion of " + Sys("missing.vkm") + " failed: the file does not exist\n");
}

TEST_F(Converter_Program, WildcardConvertsTheFolderOnlyWithoutRecursion)
{
    WriteLegacy("in/a.vkm");
    WriteLegacy("in/b.vkm");
    WriteLegacy("in/sub/c.vkm");
    const RunResult r = m.Run({"in/*.vkm", "-v"});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(Machine::Files(m.Work("in")), (Files{"a.mzq", "a.vkm", "b.mzq", "b.vkm", "sub/c.vkm"}));
    EXPECT_EQ(Current("in/b.mzq"), m_sample);
    EXPECT_NE(r.strOut.find("Conversion of " + Sys("in/a.vkm") + " completed\n"), std::string::npos) << r.strOut;
    EXPECT_NE(r.strOut.find("Conversion of " + Sys("in/b.vkm") + " completed\n"), std::string::npos) << r.strOut;
    EXPECT_TRUE(r.strOut.ends_with("Converted 2 of 2 files into " + Sys("in") + "\\\n")) << r.strOut;
}

// A pattern's run ends with the folder its results went to, verbose or not, and a result that replaced a file
// says so; the folder is the output path's, which a name without a separator leaves at the current folder.
TEST_F(Converter_Program, APatternSaysWhereItsResultsWentAndWhatTheyReplaced)
{
    WriteLegacy("in/a.vkm");
    WriteLegacy("in/sub/b.vkm");
    WriteCurrent("out/a.mzq");
    Machine::Write(m.Work("out/sub/b.mzq"), "an older file");
    RunResult r = m.Run({"-r", "in/*.vkm", "out/"});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    // Sub-folders first, as the pattern lists them.
    EXPECT_EQ(r.strOut, "Replaced the file " + Sys("out/sub/b.mzq") + "\nReplaced the file " + Sys("out/a.mzq") +
                            "\nConverted 2 of 2 files into " + Sys("out") + "\\ and its sub-folders\n");
    EXPECT_EQ(Current("out/sub/b.mzq"), m_sample);

    r = m.Run({"in/*.vkm", "v2.0"});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(r.strOut, "Converted 1 of 1 file into " + Sys("") + "\\\n");
    EXPECT_EQ(Current("a.mzq"), m_sample);
}

TEST_F(Converter_Program, RecursiveWildcardIntoARelativeOutputFolder)
{
    WriteLegacy("in/a.vkm");
    WriteLegacy("in/sub/deeper/c.vkm");
    // Outside the pattern's folder: a relative pattern must not make the walk start in the current folder.
    WriteLegacy("decoy/d.vkm");
    const RunResult r = m.Run({"-r", "in/*.vkm", "out/x.mzq"});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(Machine::Files(m.Work("out")), (Files{"a.mzq", "sub/deeper/c.mzq"}));
    EXPECT_EQ(Current("out/sub/deeper/c.mzq"), m_sample);
    EXPECT_EQ(Machine::Files(m.Work("decoy")), (Files{"d.vkm"}));
    EXPECT_EQ(Machine::Files(m.Work("in")), (Files{"a.vkm", "sub/deeper/c.vkm"}));
}

TEST_F(Converter_Program, WildcardOfAnyExtensionConvertsCurrentToLegacyAndGoesOnAfterAFailure)
{
    WriteCurrent("in/a.mzq");
    Machine::Write(m.Work("in/broken.mzq"), "<ZqModel>");
    const RunResult r = m.Run({m.Work("in/*.*"), m.Work("out/"), "-v"});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(r.strErr, "wqconv: Conversion of " + Sys("in/broken.mzq") +
                            " failed: line 1, column 9: the text ends before the document does\n");
    EXPECT_NE(r.strOut.find("Conversion of " + Sys("in/a.mzq") + " completed\n"), std::string::npos) << r.strOut;
    EXPECT_TRUE(r.strOut.ends_with("Converted 1 of 2 files into " + Sys("out") + "\\\nFailures logged in " +
                                   Machine::System(m.LogPath()) + "\n")) << r.strOut;
    EXPECT_EQ(Machine::Files(m.Work("out")), (Files{"a.vkm"}));
    EXPECT_EQ(Legacy("out/a.vkm"), m_sample);
}

// A pattern's run never writes over a file it matched: a folder holds the gasket (a current model) and another
// model saved as gasket.vkm, and "*.*" takes both for current models. The gasket's conversion fails naming the
// input it would replace, whether that input is converted before or after it; that input keeps its bytes, and
// the run goes on with the other files.
TEST(Converter_Pattern, NeverReplacesAFileItMatched)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string gasket;  // the current gasket
        std::string model;   // the legacy model under the name the gasket's result would take
        std::string other;   // a current model the run converts
        std::string result;  // what the run makes of it
    };
    const Case cases[] = {
        {"flat", {"in/*.*"}, "in/gasket.mzq", "in/gasket.vkm", "in/other.mzq", "in/other.vkm"},
        {"the gasket listed after the model", {"in/*.*"}, "in/gasket.xml", "in/gasket.vkm", "in/other.mzq",
         "in/other.vkm"},
        {"below a sub-folder", {"-r", "in/*.*"}, "in/sub/gasket.mzq", "in/sub/gasket.vkm", "in/other.mzq",
         "in/other.vkm"},
        // Sub-folders are listed first: the model is converted before the gasket's result would replace it.
        {"into a sub-folder the pattern takes", {"-r", "in/*.*", "in/sub/"}, "in/gasket.mzq", "in/sub/gasket.vkm",
         "in/a/other.mzq", "in/sub/a/other.vkm"},
    };
    const samplemodel::Description sample = samplemodel::SampleModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        for (const std::string& name : {c.gasket, c.model, c.other})
            std::filesystem::create_directories(std::filesystem::path(m.Work(name)).parent_path());
        ASSERT_TRUE(samplemodel::WriteCurrent(samplemodel::GasketModel(), sys(c.gasket)));
        ASSERT_TRUE(samplemodel::WriteLegacy(sample, sys(c.model)));
        ASSERT_TRUE(samplemodel::WriteCurrent(sample, sys(c.other)));
        const std::string model = Machine::Read(m.Work(c.model));

        const RunResult r = m.Run(c.args);
        EXPECT_EQ(r.nExit, 1);
        EXPECT_TRUE(Machine::Read(m.Work(c.model)) == model) << c.model << " lost its bytes";
        EXPECT_NE(r.strErr.find("wqconv: Conversion of " + sys(c.gasket) + " failed: the output would replace " +
                                sys(c.model) + ", an input of this run\n"),
                  std::string::npos) << r.strErr;
        EXPECT_EQ(r.strOut.find("Replaced the file"), std::string::npos) << r.strOut;
        EXPECT_NE(r.strOut.find("Converted 1 of 3 files"), std::string::npos) << r.strOut;
        EXPECT_EQ(samplemodel::DescribeLegacy(sys(c.result)), samplemodel::Describe(sample));
        EXPECT_NE(m.Log().find("wqconv error: Output would overwrite an input of the run " + sys(c.model)),
                  std::string::npos) << m.Log();
    }
}

TEST_F(Converter_Program, WildcardReportsAnOutputFolderThatCannotBeMadeAndGoesOn)
{
    WriteLegacy("in/a.vkm");
    WriteLegacy("in/sub/b.vkm");
    Machine::Write(m.Work("out/sub"), "a file where the folder should go");
    const RunResult r = m.Run({"in/*.vkm", "out/x.mzq", "-r", "-v"});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(r.strErr, "wqconv: Conversion of " + Sys("in/sub/b.vkm") + " failed: can't create the folder " +
                            Sys("out/sub") + ": File exists\n");
    EXPECT_NE(r.strOut.find("Conversion of " + Sys("in/a.vkm") + " completed\n"), std::string::npos) << r.strOut;
    EXPECT_EQ(Machine::Files(m.Work("out")), (Files{"a.mzq", "sub"}));
}

TEST_F(Converter_Program, VkmInAFolderNameDoesNotMakeTheInputLegacy)
{
    WriteCurrent("old.vkm.d/model.mzq");
    const RunResult r = m.Run({"old.vkm.d/model.mzq"});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(Legacy("old.vkm.d/model.vkm"), m_sample);
}

TEST_F(Converter_Program, InputWithoutExtensionIsRefusedAndKept)
{
    WriteLegacy("model");
    const std::string before = Machine::Read(m.Work("model"));
    const RunResult r = m.Run({"model"});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(Machine::Read(m.Work("model")), before);
    EXPECT_EQ(Machine::Files(m.Work()), (Files{"model"}));
    EXPECT_NE(m.Log().find("wqconv error: Output would overwrite its input"), std::string::npos) << m.Log();
}

TEST_F(Converter_Program, ArgumentsAndExitCodes)
{
    WriteLegacy("a.vkm");
    struct Case {
        std::vector<std::string> args;
        int nExit;
        std::string strOut;
    };
    const Case cases[] = {
        {{}, 2, ""},
        {{"-v"}, 2, ""},
        {{"a.vkm", "b.mzq", "c.mzq"}, 2, ""},
        {{"a.vkm", "/?", "b.mzq"}, 0, kUsage},
        {{"/?", "a.vkm", "b.mzq", "c.mzq"}, 0, kUsage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const RunResult r = m.Run(c.args);
        EXPECT_EQ(r.nExit, c.nExit);
        EXPECT_EQ(r.strOut, c.strOut);
        if (c.nExit == 2) {
            EXPECT_EQ(r.strErr, kUsage);
        }
    }
    // Nothing was converted by any of them.
    EXPECT_EQ(Machine::Files(m.Work()), (Files{"a.vkm"}));
}

// The command line as a user types it, through the built program. Each row starts from a fresh folder holding
// the legacy models a.vkm and b.vkm, the current models c.mzq and d.mzq, a current model "noext" without an
// extension, an empty folder "somefolder", and in "odd/" files that are not what their names say: a current
// model named .vkm, a legacy one named .mzq, another version, a truncated and an empty file of each kind. What
// a row must leave: the exit code, a text standard output holds ("" for nothing at all), the line standard error
// holds ("" for nothing at all), a text the log holds ("" for no log), and the files it writes, each the sample
// model converted; every other file stays as it was. A shell expands "in/*.vkm" into names before the program
// sees them; the harness passes every argument as it is.
TEST(Converter_CommandLine, EachTypedLineEndsWithItsExitCodeTextsAndFiles)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int nExit;
        std::string strOut;
        std::string strErr;
        std::string strLog;
        Files written;
    };
    const Files models{"a.vkm", "b.vkm", "c.mzq", "d.mzq", "noext"};
    // Every row's machine has its own folder: the texts are made for each.
    const auto cases = [](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        const auto failed = [&](const std::string& name, const std::string& why) {
            return "wqconv: Conversion of " + sys(name) + " failed: " + why + "\n";
        };
        const std::string other = "wqconv error: Output is named for the other generation ";
        const std::string load = "wqconv error: Could not load ";
        const std::string work = sys("") + "\\";
        return std::vector<Case>{
            {"a shell's expansion of *.vkm", {"a.vkm", "b.vkm"}, 1, "",
             failed("a.vkm", "the output " + sys("b.vkm") +
                                 " is named for legacy models (.vkm), but the conversion writes a current model"),
             other + sys("b.vkm"), {}},
            {"a shell's expansion of *.mzq", {"c.mzq", "d.mzq"}, 1, "",
             failed("c.mzq", "the output " + sys("d.mzq") +
                                 " is named for current models (.mzq), but the conversion writes a legacy model"),
             other + sys("d.mzq"), {}},
            {"the other generation's name in capitals", {"c.mzq", "C.MZQ"}, 1, "",
             failed("c.mzq", "the output " + sys("C.MZQ") +
                                 " is named for current models (.mzq), but the conversion writes a legacy model"),
             other + sys("C.MZQ"), {}},
            {"a name of no generation", {"a.vkm", "x.dat"}, 0, "", "", "", {"x.dat"}},
            {"a result that replaces a file", {"d.mzq", "b.vkm"}, 0, "Replaced the file " + sys("b.vkm") + "\n", "",
             "", {"b.vkm"}},
            {"the quoted pattern", {"*.vkm"}, 0, "Converted 2 of 2 files into " + work + "\n", "", "",
             {"a.mzq", "b.mzq"}},
            {"a pattern's output that names no folder", {"*.vkm", "v2.0"}, 0,
             "Converted 2 of 2 files into " + work + "\n", "", "", {"a.mzq", "b.mzq"}},
            {"a pattern that matches nothing", {"none/*.vkm"}, 1, "",
             "wqconv: No file matches " + sys("none/*.vkm") + "\n", "", {}},
            {"-h", {"-h"}, 0, kUsage, "", "", {}},
            {"--help after a file", {"a.vkm", "--help"}, 0, kUsage, "", "", {}},
            {"a bare input name", {"noext", "out.vkm"}, 0, "", "", "", {"out.vkm"}},
            {"a bare output name", {"a.vkm", "out"}, 0, "", "", "", {"out"}},
            {"an input that does not exist", {"missing.vkm"}, 1, "", failed("missing.vkm", "the file does not exist"),
             load + sys("missing.vkm"), {}},
            {"an input that does not exist, verbose", {"-v", "missing.vkm"}, 1,
             "Started\nInitialized\nConverting from " + sys("missing.vkm") + "\n",
             failed("missing.vkm", "the file does not exist"), load + sys("missing.vkm"), {}},
            {"an unknown option", {"-x"}, 1, "",
             failed("-x", "there is no file \"-x\" (every argument but -v, -r, /v, /r, /?, -h and --help names a "
                          "file)"),
             load + sys("-x"), {}},
            {"a folder", {"somefolder/"}, 1, "",
             failed("somefolder\\", "the input is a folder, not a model file (a quoted pattern such as "
                                    "\"somefolder/*.vkm\" converts the models in it)"),
             load + sys("somefolder\\"), {}},
            {"a folder named without a separator", {"somefolder"}, 1, "",
             failed("somefolder", "the input is a folder, not a model file (a quoted pattern such as "
                                  "\"somefolder/*.vkm\" converts the models in it)"),
             load + sys("somefolder"), {}},
            {"a single file into a folder", {"a.vkm", "somefolder/"}, 1, "",
             failed("a.vkm", "the output names a folder: a single file's output is a file name"),
             "wqconv error: Could not write " + sys("somefolder\\"), {}},
            {"an output that would replace its input", {"noext"}, 1, "",
             failed("noext", "the output would replace the input"),
             "wqconv error: Output would overwrite its input " + sys("noext"), {}},
            {"a current model named .vkm", {"odd/current.vkm", "odd/x.mzq"}, 1, "",
             failed("odd/current.vkm", "the file is a current model (.mzq), not a legacy one"),
             load + sys("odd/current.vkm"), {}},
            {"a legacy model named .mzq", {"odd/legacy.mzq", "odd/x.vkm"}, 1, "",
             failed("odd/legacy.mzq", "the file is a legacy model (.vkm), not a current one"),
             load + sys("odd/legacy.mzq"), {}},
            {"a current model of another version", {"odd/v2.mzq"}, 1, "",
             failed("odd/v2.mzq", "/ZqModel/Ver is 2: the version this program reads is 1"), load + sys("odd/v2.mzq"),
             {}},
            {"a legacy model of another version", {"odd/v6.vkm"}, 1, "",
             failed("odd/v6.vkm", "the file is of version 6: the version this program reads is 5"),
             load + sys("odd/v6.vkm"), {}},
            {"a truncated current model", {"odd/cut.mzq"}, 1, "",
             failed("odd/cut.mzq", "line 3, column 6: the text ends before the document does"),
             load + sys("odd/cut.mzq"), {}},
            {"a truncated legacy model", {"odd/cut.vkm"}, 1, "",
             failed("odd/cut.vkm", "the file ends early, in entity 1 of " +
                                       std::to_string(samplemodel::SampleModel().entities.size())),
             load + sys("odd/cut.vkm"), {}},
            {"an empty current model", {"odd/empty.mzq"}, 1, "",
             failed("odd/empty.mzq", "line 1, column 1: the text is empty"), load + sys("odd/empty.mzq"), {}},
            {"an empty legacy model", {"odd/empty.vkm"}, 1, "", failed("odd/empty.vkm", "the file is empty"),
             load + sys("odd/empty.vkm"), {}},
        };
    };
    const std::string sample = samplemodel::Describe(samplemodel::SampleModel());
    const std::size_t nCases = cases(Machine()).size();
    for (std::size_t i = 0; i < nCases; ++i) {
        Machine m;
        const Case c = cases(m)[i];
        SCOPED_TRACE(c.what);
        for (const std::string& name : models) {
            const std::string path = Machine::System(m.Work(name));
            ASSERT_TRUE(name.ends_with(".vkm") ? samplemodel::WriteLegacy(samplemodel::SampleModel(), path)
                                               : samplemodel::WriteCurrent(samplemodel::SampleModel(), path));
        }
        std::filesystem::create_directories(m.Work("somefolder"));
        const std::string legacy = Machine::Read(m.Work("a.vkm"));
        const std::string current = Machine::Read(m.Work("c.mzq"));
        const std::size_t nAfterVer = current.find("<Ver>1</Ver>");
        ASSERT_NE(nAfterVer, std::string::npos);
        Machine::Write(m.Work("odd/current.vkm"), current);
        Machine::Write(m.Work("odd/legacy.mzq"), legacy);
        Machine::Write(m.Work("odd/v2.mzq"), std::string(current).replace(nAfterVer, 12, "<Ver>2</Ver>"));
        Machine::Write(m.Work("odd/v6.vkm"), legacy.substr(0, 4) + std::string("\x06\x00", 2) + legacy.substr(6));
        Machine::Write(m.Work("odd/cut.mzq"), current.substr(0, nAfterVer + 4));
        Machine::Write(m.Work("odd/cut.vkm"), legacy.substr(0, 20));
        Machine::Write(m.Work("odd/empty.mzq"), "");
        Machine::Write(m.Work("odd/empty.vkm"), "");
        std::map<std::string, std::string> before;
        for (const std::string& name : Machine::Files(m.Work()))
            before[name] = Machine::Read(m.Work(name));

        const RunResult r = m.Run(c.args);
        EXPECT_EQ(r.nExit, c.nExit);
        if (c.strOut.empty())
            EXPECT_EQ(r.strOut, "");
        else
            EXPECT_NE(r.strOut.find(c.strOut), std::string::npos) << r.strOut;
        EXPECT_EQ(r.strErr, c.strErr);
        if (c.strLog.empty())
            EXPECT_FALSE(std::filesystem::exists(m.LogPath())) << m.Log();
        else
            EXPECT_NE(m.Log().find(c.strLog), std::string::npos) << m.Log();
        // The files the row writes, and no other file changed.
        Files expected;
        for (const auto& [name, bytes] : before)
            expected.push_back(name);
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(Machine::Files(m.Work()), expected);
        for (const auto& [name, bytes] : before) {
            if (std::find(c.written.begin(), c.written.end(), name) == c.written.end()) {
                EXPECT_EQ(Machine::Read(m.Work(name)), bytes) << name;
            }
        }
        for (const std::string& name : c.written) {
            const std::string path = Machine::System(m.Work(name));
            EXPECT_EQ(name.ends_with(".vkm") ? samplemodel::DescribeLegacy(path) : samplemodel::DescribeCurrent(path),
                      sample)
                << name;
        }
    }
}

// Legacy files, written by hand, whose models the current file cannot hold as they are: the conversion fails
// with its log line and a line on standard error, writes nothing and frees everything once (the program runs
// under the sanitizers too).
TEST(Converter_Models, WhatTheCurrentFileCannotHoldFailsTheConversion)
{
    struct Case {
        const char* fixture;
        bool bLoads;  // the legacy file itself loads; else the load refuses it
        const char* why;  // what the current file cannot hold, and in which entity
    };
    const Case cases[] = {
        // The second profile names the first profile's first point by reference: two strips would own it.
        {"shared_point.vkm", false, ""},
        // An open profile of three points whose elements run 0-2, 2-1.
        {"profile_skips_a_point.vkm", true,
         "/ZqModel/Ents/Ent: the profile's elements are not the chain of consecutive points the file rebuilds, in "
         "entity 1 of 1 named \"a\""},
        // A closed profile whose elements start at its second point, the arc first: 1-2, 2-0, 0-1.
        {"profile_starts_elsewhere.vkm", true,
         "/ZqModel/Ents/Ent: the profile's elements are not the chain of consecutive points the file rebuilds, in "
         "entity 1 of 1 named \"a\""},
        // The entity's name is "a", NUL, "b": shown with the NUL written out.
        {"nul_in_name.vkm", true,
         "/ZqModel/Ents/Ent: the name holds a character the file cannot hold, in entity 1 of 1 named \"a\\x00b\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Machine m;
        const std::string bytes = Machine::Fixture(std::string("converter/") + c.fixture);
        ASSERT_FALSE(bytes.empty());
        Machine::Write(m.Work("in.vkm"), bytes);
        EXPECT_EQ(samplemodel::DescribeLegacy(Machine::System(m.Work("in.vkm"))) != samplemodel::kLoadFailed,
                  c.bLoads);
        const RunResult r = m.Run({"in.vkm", "out.mzq"});
        EXPECT_EQ(r.nExit, 1);
        EXPECT_NE(r.strErr.find("Conversion of " + Machine::System(m.Work("in.vkm")) + " failed"),
                  std::string::npos) << r.strErr;
        const std::string line = c.bLoads ? "wqconv error: Could not write " + Machine::System(m.Work("out.mzq"))
                                          : "wqconv error: Could not load " + Machine::System(m.Work("in.vkm"));
        EXPECT_NE(m.Log().find(line), std::string::npos) << m.Log();
        if (c.bLoads) {
            // The reason, on standard error and in the log: what, where, and in which entity.
            EXPECT_TRUE(r.strErr.ends_with(": could not write " + Machine::System(m.Work("out.mzq")) + ": " + c.why +
                                           "\n")) << r.strErr;
            EXPECT_NE(m.Log().find(line + ": " + c.why + "  0 0\r\n"), std::string::npos) << m.Log();
        }
        EXPECT_EQ(Machine::Files(m.Work()), (Files{"in.vkm"}));
    }
}

// A legacy model holds any double; the current file only finite ones: a NaN fails the conversion at the value,
// told with the entity that holds it.
TEST(Converter_Models, ANonFiniteValueFailsTheConversionAtItsPlace)
{
    Machine m;
    std::string bytes = Machine::Fixture("converter/point_array.vkm");
    const double one = 1.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&one), sizeof one));  // x of the point
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, sizeof nan, reinterpret_cast<const char*>(&nan), sizeof nan);
    Machine::Write(m.Work("in.vkm"), bytes);
    const RunResult r = m.Run({"in.vkm"});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(r.strErr, "wqconv: Conversion of " + Machine::System(m.Work("in.vkm")) + " failed: could not write " +
                            Machine::System(m.Work("in.mzq")) +
                            ": /ZqModel/Ents/Ent/Pts: value 1, nan, is not a finite number: not stored, in entity 1 "
                            "of 1 named \"Pt\"\n");
    EXPECT_EQ(Machine::Files(m.Work()), (Files{"in.vkm"}));
}

// A current file of one entity whose closed profile holds n points on a circle, joined by lines, as the current
// generation writes it.
std::string CurrentFileWithProfileOf(int n)
{
    const std::string kElement = "<El><Dt>0</Dt><Sl>false</Sl></El>";
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZqModel>\n<Ver>1</Ver>\n<Ents>\n"
                       "<Ent Nm=\"Ring\" Tp=\"SOR\"><Vis>true</Vis><N>0</N><MLS><Cl>true</Cl>\n<LsP>\n";
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n;
        text += "<P2D>" + kElement + "<Cd>" + std::to_string(1000 * std::cos(t)) + " " +
                std::to_string(1000 * std::sin(t)) + "</Cd></P2D>\n";
    }
    text += "</LsP>\n<Lns><T>";
    for (int i = 0; i < n; ++i)
        text += i ? " 0" : "0";
    text += "</T>\n";
    for (int i = 0; i < n; ++i)
        text += kElement + "\n";
    return text + "</Lns></MLS></Ent>\n</Ents>\n<Vps/>\n</ZqModel>\n";
}

// A profile of the current file holds at most 65 536 points: one of that many converts both ways, one more is
// refused for that reason, whether a current file holds it or a legacy model is to be written into one.
TEST(Converter_Models, AProfileConvertsUpToThePointLimitOfTheCurrentFile)
{
    Machine m;
    Machine::Write(m.Work("limit.mzq"), CurrentFileWithProfileOf(65536));
    ASSERT_EQ(m.Run({"limit.mzq", "limit.vkm"}).nExit, 0);
    ASSERT_EQ(m.Run({"limit.vkm", "back.mzq"}).nExit, 0);
    EXPECT_EQ(samplemodel::DescribeCurrent(Machine::System(m.Work("back.mzq"))),
              samplemodel::DescribeCurrent(Machine::System(m.Work("limit.mzq"))));

    Machine::Write(m.Work("over.mzq"), CurrentFileWithProfileOf(65537));
    RunResult r = m.Run({"over.mzq"});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(r.strErr, "wqconv: Conversion of " + Machine::System(m.Work("over.mzq")) +
                            " failed: /ZqModel/Ents/Ent/MLS has 65537 points, more than the 65536 a profile of the "
                            "file may have\n");

    ASSERT_TRUE(samplemodel::WriteLegacy(samplemodel::LargeModel(1, 65537), Machine::System(m.Work("over.vkm"))));
    r = m.Run({"over.vkm", "out.mzq"});
    EXPECT_EQ(r.nExit, 1);
    const std::string why = "/ZqModel/Ents/Ent: the profile has 65537 points, more than the 65536 the file can read "
                            "back, in entity 1 of 1 named \"Part 0\"";
    EXPECT_EQ(r.strErr, "wqconv: Conversion of " + Machine::System(m.Work("over.vkm")) + " failed: could not write " +
                            Machine::System(m.Work("out.mzq")) + ": " + why + "\n");
    EXPECT_NE(m.Log().find("wqconv error: Could not write " + Machine::System(m.Work("out.mzq")) + ": " + why),
              std::string::npos) << m.Log();
    EXPECT_FALSE(std::filesystem::exists(m.Work("out.mzq")));
}

// A profile in the chain the current file stores, with an arc, converts and loads back the same, both ways.
TEST(Converter_Models, AChainProfileLoadsBackTheSame)
{
    Machine m;
    const std::string bytes = Machine::Fixture("converter/profile_chain_with_arc.vkm");
    ASSERT_FALSE(bytes.empty());
    Machine::Write(m.Work("in.vkm"), bytes);
    const std::string legacy = samplemodel::DescribeLegacy(Machine::System(m.Work("in.vkm")));
    ASSERT_NE(legacy, samplemodel::kLoadFailed);
    ASSERT_EQ(m.Run({"in.vkm"}).nExit, 0);
    EXPECT_EQ(samplemodel::DescribeCurrent(Machine::System(m.Work("in.mzq"))), legacy);
    ASSERT_EQ(m.Run({"in.mzq", "back.vkm"}).nExit, 0);
    EXPECT_EQ(Machine::Read(m.Work("back.vkm")), bytes);
}

// Each failure is written once, to the log, or where the log cannot take it to a file of its own beside the log
// ("Nor<hex>.log"): when the log's lock cannot be had (a lock folder the user may not write) or the log cannot be
// opened. When the machine's data folder cannot take the log at all, the log is the user's. -v names the files
// the failures went to.
TEST(Converter_Log, VerboseOutputNamesTheFilesTheFailuresWentTo)
{
    struct Case {
        const char* what;
        void (*block)(const Machine& m);
        bool bLocks;  // the lock folder can be made
        std::vector<std::string> args;
        const char* folder;   // where the failures' lines go, below the machine's root
        bool bLog;            // into the log there (else each into a file of its own beside it)
        std::size_t nLines;
    };
    const auto nothing = [](const Machine&) {};
    const auto oldLog = [](const Machine& m) { Machine::Write(m.LogPath(), "an old line\r\n"); };
    const auto badModels = [](const Machine& m) {
        Machine::Write(m.Work("in/a.vkm"), "not a model");
        Machine::Write(m.Work("in/b.vkm"), "not a model");
    };
    const Case cases[] = {
        {"no log folder", [](const Machine& m) { Machine::Write(m.Root() + "/common/Solvix", "a file"); }, true,
         {"missing.vkm"}, "appdata/Solvix", true, 1},
        {"the log held by a folder",
         [](const Machine& m) { std::filesystem::create_directories(m.LogPath() + "/held by a folder"); }, true,
         {"missing.vkm"}, "common/Solvix", false, 1},
        {"no lock, a log", oldLog, false, {"missing.vkm"}, "common/Solvix", false, 1},
        {"no lock, no log", nothing, false, {"missing.vkm"}, "common/Solvix", false, 1},
        {"no lock, two failures", badModels, false, {"in/*.vkm"}, "common/Solvix", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        c.block(m);
        std::map<std::string, std::string> before;
        for (const char* folder : {"/common", "/appdata"})
            if (std::filesystem::exists(m.Root() + folder))
                for (const std::string& name : Machine::Files(m.Root() + folder))
                    before[m.Root() + folder + "/" + name] = Machine::Read(m.Root() + folder + "/" + name);
        Machine::Write(m.Root() + "/no-locks", "a file where the lock folder should be");
        const wintest::ScopedEnv locks("ZQ_LOCK_DIR", c.bLocks ? (m.Root() + "/locks").c_str()
                                                               : (m.Root() + "/no-locks/locks").c_str());
        std::vector<std::string> args = c.args;
        args.push_back("-v");
        const RunResult r = m.Run(args);
        EXPECT_EQ(r.nExit, 1);

        // The files that took lines, and the lines.
        std::vector<std::string> written;
        std::size_t nLines = 0;
        for (const char* folder : {"/common", "/appdata"}) {
            if (!std::filesystem::exists(m.Root() + folder))
                continue;
            for (const std::string& name : Machine::Files(m.Root() + folder)) {
                const std::string path = m.Root() + folder + "/" + name;
                const std::string bytes = Machine::Read(path);
                if (before.count(path) && before[path] == bytes)
                    continue;
                const std::string added = bytes.substr(before.count(path) ? before[path].size() : 0);
                EXPECT_EQ(std::filesystem::path(path).parent_path(), m.Root() + "/" + c.folder) << path;
                const std::string file = std::filesystem::path(path).filename().string();
                if (c.bLog) {
                    EXPECT_EQ(file, "wqconv.log.txt");
                } else {
                    EXPECT_TRUE(file.starts_with("Nor") && file.ends_with(".log")) << file;
                    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
                }
                nLines += static_cast<std::size_t>(std::count(added.begin(), added.end(), '\n'));
                written.push_back(Machine::System(path));
            }
        }
        EXPECT_EQ(nLines, c.nLines);
        // Named in any order, each once.
        const std::string kNamed = "Failures logged in ";
        const std::size_t at = r.strOut.find(kNamed);
        ASSERT_NE(at, std::string::npos) << r.strOut;
        std::vector<std::string> named;
        std::istringstream list(r.strOut.substr(at + kNamed.size(), r.strOut.find('\n', at) - at - kNamed.size()));
        for (std::string name; std::getline(list >> std::ws, name, ',');)
            named.push_back(name);
        std::sort(named.begin(), named.end());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(named, written) << r.strOut;
    }
}

// Where no variable names a data folder (set but empty), the log goes to the original's folders on drive C:;
// where no folder can take it, standard error says that the failure could not be logged and where it was tried,
// with -v or without.
TEST(Converter_Log, AFailureThatNoFolderTakesIsSaidWithTheFoldersTried)
{
    char szUser[64] = {};
    DWORD nUser = sizeof szUser;
    ASSERT_TRUE(GetUserNameA(szUser, &nUser));
    const std::string user = szUser;
    struct Case {
        const char* what;
        const char* common;   // ZQ_COMMON_APPDATA below the machine's root; null for set but empty
        const char* appData;  // ZQ_APPDATA, the same
        const char* driveC;   // ZQ_DRIVE_C below the machine's root
        bool bVerbose;
        std::string log;  // the log below drive C: ("" for none)
        // The folders named on standard error, below drive C:, or with '@' below the machine's root.
        std::vector<std::string> tried;
    };
    const std::string kDocuments = "/Documents and Settings/";
    const std::string kData = "/Application Data/Norvane/Solvix/";
    const Case cases[] = {
        {"no folder can be made", "/blocker/common", "/blocker/appdata", "/drive-c", false, "",
         {"@/blocker/common/Norvane/Solvix/", "@/blocker/appdata/Norvane/Solvix/"}},
        {"no folder can be made, verbose", "/blocker/common", "/blocker/appdata", "/drive-c", true, "",
         {"@/blocker/common/Norvane/Solvix/", "@/blocker/appdata/Norvane/Solvix/"}},
        {"the user's folder named by no variable", "/blocker/common", nullptr, "/drive-c", true,
         kDocuments + user + kData + "wqconv.log.txt", {}},
        {"the machine's folder named by no variable", nullptr, "/blocker/appdata", "/drive-c", true,
         kDocuments + "All Users" + kData + "wqconv.log.txt", {}},
        {"neither named, drive C: cannot be written", nullptr, nullptr, "/blocker/c", true, "",
         {kDocuments + "All Users" + kData, kDocuments + user + kData}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        Machine::Write(m.Root() + "/blocker", "a file: nothing can be made below it");
        const std::string root = m.Root();
        const wintest::ScopedEnv common("ZQ_COMMON_APPDATA", c.common ? (root + c.common).c_str() : "");
        const wintest::ScopedEnv appData("ZQ_APPDATA", c.appData ? (root + c.appData).c_str() : "");
        const wintest::ScopedEnv driveC("ZQ_DRIVE_C", (root + c.driveC).c_str());
        // Below a drive C: of its own the root has no drive letter in the system's form.
        const auto sys = [&](const std::string& host) {
            std::string path = host[0] == '@' ? root + host.substr(1) : "C:" + host;
            std::replace(path.begin(), path.end(), '/', '\\');
            return path;
        };
        std::vector<std::string> args{"missing.vkm"};
        if (c.bVerbose)
            args.push_back("-v");
        const RunResult r = m.Run(args);
        EXPECT_EQ(r.nExit, 1);
        if (c.log.empty()) {
            EXPECT_FALSE(std::filesystem::exists(root + c.driveC)) << "something was made on drive C:";
        } else {
            EXPECT_NE(Machine::Read(root + c.driveC + c.log).find("wqconv error: Could not load "), std::string::npos);
            EXPECT_NE(r.strOut.find("Failures logged in " + sys(c.log) + "\n"), std::string::npos) << r.strOut;
        }
        const std::string kLost = "wqconv: A failure could not be logged: no log could be written in ";
        if (c.tried.empty()) {
            EXPECT_EQ(r.strErr.find(kLost), std::string::npos) << r.strErr;
        } else {
            std::string tried;
            for (const std::string& folder : c.tried)
                tried += (tried.empty() ? "" : ", ") + sys(folder);
            EXPECT_NE(r.strErr.find(kLost + tried + "\n"), std::string::npos) << r.strErr;
            EXPECT_EQ(r.strOut.find("Failures logged in"), std::string::npos) << r.strOut;
        }
    }
}

// The log follows a link only to a file of its own kind (or to nothing there): a link to a model, a folder or a
// fifo is not written through, standard error says why, and the run's exit status is what it would have been.
TEST(Converter_Log, ALinkedLogIsWrittenOnlyIntoAFileOfItsKind)
{
    struct Case {
        const char* what;
        const char* to;     // where the log's name leads, relative to the machine's root
        const char* why;    // after the path it leads to; null where the log is written there
    };
    const Case cases[] = {
        {"a model", "work/keep.mzq", ", a file named for another kind than wqconv.log.txt"},
        {"a folder", "work/folder", ", a folder"},
        {"a fifo", "work/pipe", ", a fifo, not a regular file"},
        {"a text file", "work/mine.txt", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        Machine::Write(m.Work("keep.mzq"), "a model");
        Machine::Write(m.Work("mine.txt"), "");
        std::filesystem::create_directories(m.Work("folder"));
        ASSERT_EQ(::mkfifo(m.Work("pipe").c_str(), 0600), 0);
        std::filesystem::create_directories(std::filesystem::path(m.LogPath()).parent_path());
        std::filesystem::create_symlink(m.Root() + "/" + c.to, m.LogPath());
        const auto before = ZQ::test::FolderEntries(m.Work());
        const RunResult r = m.Run({"missing.vkm"});
        EXPECT_EQ(r.nExit, 1);
        EXPECT_EQ(std::filesystem::read_symlink(m.LogPath()), m.Root() + "/" + c.to);
        if (!c.why) {
            EXPECT_NE(Machine::Read(m.Work("mine.txt")).find("wqconv error: Could not load "), std::string::npos);
            EXPECT_EQ(r.strErr.find("is not written"), std::string::npos) << r.strErr;
            continue;
        }
        EXPECT_EQ(ZQ::test::FolderEntries(m.Work()), before);
        EXPECT_NE(r.strErr.find("wqconv: the log " + Machine::System(m.LogPath()) + " is not written: it leads to " +
                                Machine::System(m.Root() + "/" + c.to) + c.why + "\n"),
                  std::string::npos)
            << r.strErr;
        // The line goes where a log that cannot be written sends it: the user's own.
        EXPECT_NE(Machine::Read(m.UserLogPath()).find("wqconv error: Could not load "), std::string::npos);
    }
}

TEST_F(Converter_Program, LoadFailuresOfBothDirectionsAreLogged)
{
    Machine::Write(m.Work("bad.vkm"), "not a model");
    Machine::Write(m.Work("bad.mzq"), "not a model");
    EXPECT_EQ(m.Run({"bad.vkm"}).nExit, 1);
    EXPECT_EQ(m.Run({"bad.mzq"}).nExit, 1);
    // The log's line: the stamp "hh:mm:ss dd.mm.yy  ", the message, then the empty log name and the two tags 0.
    const std::string kMessage = "wqconv error: Could not load ";
    const std::string kSuffix = "  0 0\r";
    std::vector<std::string> loaded;
    std::istringstream log(m.Log());
    for (std::string text; std::getline(log, text);) {
        SCOPED_TRACE(text);
        ASSERT_GT(text.size(), 19 + kMessage.size() + kSuffix.size());
        const std::string stamp = text.substr(0, 19);
        for (std::size_t i = 0; i < stamp.size(); ++i)
            EXPECT_TRUE(std::string("dd:dd:dd dd.dd.dd  ")[i] == 'd' ? std::isdigit(stamp[i]) != 0
                                                                     : stamp[i] == "dd:dd:dd dd.dd.dd  "[i]);
        ASSERT_EQ(text.substr(19, kMessage.size()), kMessage);
        ASSERT_EQ(text.substr(text.size() - kSuffix.size()), kSuffix);
        loaded.push_back(text.substr(19 + kMessage.size(), text.size() - 19 - kMessage.size() - kSuffix.size()));
    }
    EXPECT_EQ(loaded, (Files{Sys("bad.vkm"), Sys("bad.mzq")}));
    EXPECT_EQ(Machine::Files(m.Work()), (Files{"bad.mzq", "bad.vkm"}));
}

}  // namespace
