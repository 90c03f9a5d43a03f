// The converter's run in-process: the start of both generations' modules, the reading of the command line and
// the naming of paths. Built for the legacy generation, as the converter is.
#include "generation/Generation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "converter/ConverterApp.h"
#include "platform/win/Module.h"
#include "shared/PathFunctions.h"
#include "siblings/StartRecord.h"
#include "tests/converter/ConverterTestSupport.h"

namespace ZQ::test {
namespace {

using convtest::Machine;

std::string Calls()
{
    std::string text;
    for (const startrecord::StartCall& c : startrecord::Calls())
        text += (c.bLegacy ? "v5 " : "") + c.strModule + "." + c.strCall + "(" +
                (c.strArgument.empty() ? std::to_string(c.nConfiguration) : c.strArgument) + ")\n";
    return text;
}

TEST(Converter_Run, StartsTheLegacyModulesThenTheCurrentOnesEvenForAMissingInput)
{
    Machine m;
    char szProgram[MAX_PATH] = {};
    GetModuleFileName(nullptr, szProgram, MAX_PATH);
    const std::string folder = std::string(qvGetFolder(szProgram).GetString()) + "\\";
    const std::string missing = Machine::System(m.Work("missing.vkm"));

    startrecord::Calls().clear();
    char arg0[] = "wqconv";
    std::string arg1 = missing;
    char* argv[] = {arg0, arg1.data(), nullptr};
    EXPECT_EQ(run(2, argv), eConverterFailed);
    EXPECT_EQ(Calls(), "v5 dynaModuleGeomEx.StartGeomExDLL(3)\n"
                       "v5 dynaModuleVJApp.StartWQ_OCC_AppDll(0)\n"
                       "v5 dynaModuleGraphics.StartRenderDLL(3)\n"
                       "v5 COcafApp.SetOCCEnviromentVariables(" + folder + ")\n"
                       "dynaModuleGeomEx.StartGeomExDLL(3)\n"
                       "dynaModuleModeller.StartWQ_OCC_AppDll(0)\n"
                       "dynaModuleDataExc.StartDataExDLL(0)\n"
                       "dynaModuleGraphics.StartRenderDLL(3)\n");
    startrecord::Calls().clear();
}

TEST(Converter_Run, ReadsOptionsAnywhereAndFilesInOrder)
{
    struct Case {
        std::vector<const char*> args;
        bool bVerbose;
        bool bRecursive;
        bool bUsage;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {{"a.vkm"}, false, false, false, {"a.vkm"}},
        {{"-v", "a", "/r", "b", "/v"}, true, true, false, {"a", "b"}},
        // Other letters or cases, and doubled signs, are file arguments.
        {{"-V", "/R", "--v", "-x"}, false, false, false, {"-V", "/R", "--v", "-x"}},
        // "/?" ends the reading: what follows is not looked at.
        {{"a", "/?", "-v", "b"}, false, false, true, {"a"}},
        {{"a", "-h", "b"}, false, false, true, {"a"}},
        {{"--help", "a"}, false, false, true, {}},
        {{"-?", "-H", "-help"}, false, false, false, {"-?", "-H", "-help"}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"wqconv"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ConverterOptions options = ReadConverterOptions(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(testing::PrintToString(c.files));
        EXPECT_EQ(options.bVerbose, c.bVerbose);
        EXPECT_EQ(options.bRecursive, c.bRecursive);
        EXPECT_EQ(options.bUsage, c.bUsage);
        std::vector<std::string> files;
        for (const CString& f : options.files)
            files.emplace_back(f.GetString());
        EXPECT_EQ(files, c.files);
    }
}

TEST(Converter_Run, ReplacesOnlyTheExtensionOfTheFileName)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\in\\a.vkm", "C:\\in\\a.mzq"},
        {"C:\\in\\a.b.VKM", "C:\\in\\a.b.mzq"},
        {"C:\\in\\*.*", "C:\\in\\*.mzq"},
        // Without an extension of its own the name is kept, whatever dots its folders hold.
        {"C:\\in.d\\model", "C:\\in.d\\model"},
        {"C:\\in.d\\model\\", "C:\\in.d\\model\\"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ReplaceFileExtension(c.path, "mzq"), c.expected) << c.path;
}

TEST(Converter_Run, MakesPathsAbsoluteInTheSystemForm)
{
    Machine m;
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_STREQ(MakeAbsolutePath("D:\\x\\a.vkm"), "D:\\x\\a.vkm");
    EXPECT_STREQ(MakeAbsolutePath("\\\\server\\share\\a.vkm"), "\\\\server\\share\\a.vkm");
    EXPECT_EQ(std::string(MakeAbsolutePath("\\tmp\\a.vkm").GetString()), "C:\\tmp\\a.vkm");
    EXPECT_EQ(std::string(MakeAbsolutePath("in\\*.vkm").GetString()), Machine::System(cwd + "/in/*.vkm"));
    EXPECT_EQ(std::string(MakeAbsolutePath("..\\b.mzq").GetString()),
              Machine::System(std::filesystem::path(cwd).parent_path().string() + "/b.mzq"));
}

// A file argument without an extension names a file, relative or absolute; only a separator of its own makes
// it a folder.
TEST(Converter_Run, ABareNameIsAFile)
{
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        const char* argument;
        std::string expected;
    };
    const Case cases[] = {
        {"noext", Machine::System(cwd + "/noext")},
        {"in/out", Machine::System(cwd + "/in/out")},
        {"C:\\in\\out", "C:\\in\\out"},
        {"/in/out", "C:\\in\\out"},
        {"C:\\in\\out\\", "C:\\in\\out\\"},
        {"in/out/", Machine::System(cwd + "/in/out/")},
        {"C:\\in\\a.vkm", "C:\\in\\a.vkm"},
        {"C:\\in\\sub\\..", "C:\\in\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(MakeFilePath(c.argument).GetString()), c.expected) << c.argument;
}

}  // namespace
}  // namespace ZQ::test
