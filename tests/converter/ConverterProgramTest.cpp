// The built wqconv run as a user runs it, in a fresh folder: names, directions, wildcard modes, messages, the
// log and exit codes; the converted models compared entity by entity and point by point with their sources.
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
