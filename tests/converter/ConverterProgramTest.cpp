// The built wqconv run as a user runs it, in a fresh folder: names, directions, wildcard modes, messages, the
// log and exit codes; the converted models compared entity by entity and point by point with their sources.
#include <algorithm>
#include <filesystem>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

    r = m.Run({"missing.vkm", "-v"});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(r.strOut, "Started\nInitialized\nConverting from " + Sys("missing.vkm") + "\nConversion of " +
                            Sys("missing.vkm") + " failed. See wqconv.log.txt");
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
    EXPECT_NE(r.strOut.find("Conversion of " + Sys("in/broken.mzq") + " failed\n"), std::string::npos) << r.strOut;
    EXPECT_NE(r.strOut.find("Conversion of " + Sys("in/a.mzq") + " completed\n"), std::string::npos) << r.strOut;
    EXPECT_EQ(Machine::Files(m.Work("out")), (Files{"a.vkm"}));
    EXPECT_EQ(Legacy("out/a.vkm"), m_sample);
}

TEST_F(Converter_Program, WildcardReportsAnOutputFolderThatCannotBeMadeAndGoesOn)
{
    WriteLegacy("in/a.vkm");
    WriteLegacy("in/sub/b.vkm");
    Machine::Write(m.Work("out/sub"), "a file where the folder should go");
    const RunResult r = m.Run({"in/*.vkm", "out/x.mzq", "-r", "-v"});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_NE(r.strOut.find("Can't create path " + Sys("out/sub") + "\n"), std::string::npos) << r.strOut;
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
// the legacy models a.vkm and b.vkm, the current models c.mzq and d.mzq, and a current model "noext" without
// an extension. What a row must leave: the exit code, the start of standard output, a text standard error holds,
// a text the log holds, and the files it adds, each the sample model converted. A shell expands "in/*.vkm"
// into names before the program sees them; the harness passes every argument as it is.
TEST(Converter_CommandLine, EachTypedLineEndsWithItsExitCodeTextsAndFiles)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int nExit;
        std::string strOut;
        std::string strErr;  // held by standard error ("" for nothing at all)
        std::string strLog;  // held by the log ("" for no log)
        Files added;
    };
    const Files start{"a.vkm", "b.vkm", "c.mzq", "d.mzq", "noext"};
    // Every row's machine has its own folder: the texts are made for each.
    const auto cases = [](const Machine& m) {
        const auto sys = [&](const std::string& name) { return Machine::System(m.Work(name)); };
        const auto failed = [&](const std::string& name) {
            return "wqconv: Conversion of " + sys(name) + " failed. See " + m.LogPath() + "\n";
        };
        const std::string other = "wqconv error: Output is named for the other generation ";
        return std::vector<Case>{
            {"a shell's expansion of *.vkm", {"a.vkm", "b.vkm"}, 1, "", failed("a.vkm"), other + sys("b.vkm"), {}},
            {"a shell's expansion of *.mzq", {"c.mzq", "d.mzq"}, 1, "", failed("c.mzq"), other + sys("d.mzq"), {}},
            {"the other generation's name in capitals", {"a.vkm", "x.VKM"}, 1, "", failed("a.vkm"),
             other + sys("x.VKM"), {}},
            {"a name of no generation", {"a.vkm", "x.dat"}, 0, "", "", "", {"x.dat"}},
            {"the quoted pattern", {"*.vkm"}, 0, "", "", "", {"a.mzq", "b.mzq"}},
            {"a pattern that matches nothing", {"none/*.vkm"}, 1, "",
             "wqconv: No file matches " + sys("none/*.vkm") + "\n", "", {}},
            {"-h", {"-h"}, 0, kUsage, "", "", {}},
            {"--help after a file", {"a.vkm", "--help"}, 0, kUsage, "", "", {}},
            {"a bare input name", {"noext", "out.vkm"}, 0, "", "", "", {"out.vkm"}},
            {"a bare output name", {"a.vkm", "out"}, 0, "", "", "", {"out"}},
            {"a missing input", {"missing.vkm"}, 1, "", failed("missing.vkm"),
             "wqconv error: Could not load " + sys("missing.vkm"), {}},
            {"a missing input, verbose", {"-v", "missing.vkm"}, 1, "Started\n", failed("missing.vkm"),
             "wqconv error: Could not load " + sys("missing.vkm"), {}},
            {"an output that would replace its input", {"noext"}, 1, "", failed("noext"),
             "wqconv error: Output would overwrite its input " + sys("noext"), {}},
        };
    };
    const std::string sample = samplemodel::Describe(samplemodel::SampleModel());
    const std::size_t nCases = cases(Machine()).size();
    for (std::size_t i = 0; i < nCases; ++i) {
        Machine m;
        const Case c = cases(m)[i];
        SCOPED_TRACE(c.what);
        for (const std::string& name : start) {
            const std::string path = Machine::System(m.Work(name));
            ASSERT_TRUE(name.ends_with(".vkm") ? samplemodel::WriteLegacy(samplemodel::SampleModel(), path)
                                               : samplemodel::WriteCurrent(samplemodel::SampleModel(), path));
        }
        const std::string before = Machine::Read(m.Work("b.vkm")) + Machine::Read(m.Work("d.mzq"));

        const RunResult r = m.Run(c.args);
        EXPECT_EQ(r.nExit, c.nExit);
        EXPECT_EQ(r.strOut.substr(0, c.strOut.size()), c.strOut) << r.strOut;
        if (c.strErr.empty())
            EXPECT_EQ(r.strErr, "");
        else
            EXPECT_NE(r.strErr.find(c.strErr), std::string::npos) << r.strErr;
        if (c.strLog.empty())
            EXPECT_FALSE(std::filesystem::exists(m.LogPath())) << m.Log();
        else
            EXPECT_NE(m.Log().find(c.strLog), std::string::npos) << m.Log();
        Files expected = start;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Machine::Files(m.Work()), expected);
        EXPECT_EQ(Machine::Read(m.Work("b.vkm")) + Machine::Read(m.Work("d.mzq")), before);
        for (const std::string& name : c.added) {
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
    };
    const Case cases[] = {
        // The second profile names the first profile's first point by reference: two strips would own it.
        {"shared_point.vkm", false},
        // An open profile of three points whose elements run 0-2, 2-1.
        {"profile_skips_a_point.vkm", true},
        // A closed profile whose elements start at its second point, the arc first: 1-2, 2-0, 0-1.
        {"profile_starts_elsewhere.vkm", true},
        // The entity's name is "a", NUL, "b".
        {"nul_in_name.vkm", true},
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
        EXPECT_EQ(Machine::Files(m.Work()), (Files{"in.vkm"}));
    }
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

// When the machine's data folder cannot take the log, the log goes to the user's own data folder, and the line
// on standard error names the log that was written.
TEST(Converter_Models, TheLogFallsBackToTheUsersFolder)
{
    struct Case {
        const char* what;
        void (*block)(const Machine& m);
    };
    const Case cases[] = {
        {"no log folder", [](const Machine& m) { Machine::Write(m.Root() + "/common/Solvix", "a file"); }},
        {"no log file",
         [](const Machine& m) { std::filesystem::create_directories(m.LogPath() + "/held by a folder"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        c.block(m);
        const RunResult r = m.Run({"missing.vkm"});
        EXPECT_EQ(r.nExit, 1);
        EXPECT_EQ(r.strErr, "wqconv: Conversion of " + Machine::System(m.Work("missing.vkm")) + " failed. See " +
                                m.UserLogPath() + "\n");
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
