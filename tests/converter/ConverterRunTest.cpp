// The converter's run in-process: the start of both generations' modules, the reading of the command line and
// the naming of paths. Built for the legacy generation, as the converter is.
#include "generation/Generation.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "converter/ConverterApp.h"
#include "converter/FileArgument.h"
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

// A file argument names what the host reaches by it, in the system's absolute form: a relative path below the
// current folder, a path of the system's form (a backslash, a drive) where no entry has the name the host reads
// there, a parent step after the link it follows. A name without an extension names a file, relative or absolute;
// only a separator of its own makes it a folder, or the argument's standing for a pattern's output folder.
TEST(Converter_Run, AFileArgumentNamesWhatTheHostReaches)
{
    Machine m;
    std::filesystem::create_directories(m.Work("elsewhere/deep"));
    std::filesystem::create_directory_symlink("elsewhere/deep", m.Work("lnk"));
    std::filesystem::create_directory(m.Work("in\\a"));
    const std::string cwd = std::filesystem::current_path().string();
    const auto work = [&](const std::string& name) { return Machine::System(m.Work(name)); };
    struct Case {
        std::string argument;
        bool bFile;
        std::string expected;
    };
    const Case cases[] = {
        {"D:\\x\\a.vkm", true, "D:\\x\\a.vkm"},
        // A network path is the host's folder of its names, as the host path reaches it.
        {"\\\\server\\share\\a.vkm", true, "C:\\server\\share\\a.vkm"},
        {"\\tmp\\a.vkm", true, "C:\\tmp\\a.vkm"},
        {"C:/tmp/a.vkm", true, "C:\\tmp\\a.vkm"},
        {"in\\*.vkm", true, Machine::System(cwd + "/in/*.vkm")},
        {"..\\b.mzq", true, Machine::System((std::filesystem::path(cwd).parent_path() / "b.mzq").string())},
        {"noext", true, Machine::System(cwd + "/noext")},
        {"in/out", true, Machine::System(cwd + "/in/out")},
        {"in/out", false, Machine::System(cwd + "/in/out/")},
        {"C:\\in\\out", true, "C:\\in\\out"},
        {"/in/out", true, "C:\\in\\out"},
        {"C:\\in\\out\\", true, "C:\\in\\out\\"},
        {"in/out/", true, Machine::System(cwd + "/in/out/")},
        {"C:\\in\\a.vkm", true, "C:\\in\\a.vkm"},
        {work("lnk") + "\\..", true, work("elsewhere") + "\\"},
        {m.Work("lnk/../e.mzq"), true, work("elsewhere/e.mzq")},
        {m.Work(" a.mzq"), true, work(" a.mzq")},
        {m.Work("a:b.mzq"), true, work("a:b.mzq")},
        // A name the host reads holding a backslash is that entry's, whose name the system cannot spell.
        {m.Work("in\\a/x.mzq"), true, ""},
        {m.Work("in\\b/x.mzq"), true, work("in/b/x.mzq")},
        {m.Work("o\"x\".vkm"), true, ""},
        {m.Work("a.mzq "), true, ""},
        {m.Work("out /"), false, work("out /")},
        {m.Work("missing/../a.mzq"), true, ""},
    };
    for (const Case& c : cases) {
        const FileArgument argument = ReadFileArgument(c.argument.c_str(), c.bFile);
        EXPECT_EQ(std::string(argument.path.GetString()), c.expected) << c.argument;
        EXPECT_EQ(argument.why.IsEmpty(), !c.expected.empty()) << c.argument << ": " << argument.why;
    }
}

}  // namespace
}  // namespace ZQ::test
