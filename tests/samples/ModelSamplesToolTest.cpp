// wqmodel_samples as a user runs it: it writes the sample models into a folder it makes, byte for byte the files
// of samples/models/, names a file it cannot describe with the reason on a line of its own, and gives its usage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/samples/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using samplestest::Quoted;

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ModelSamplesTool, WritesTheSamplesIntoAFolderItMakes)
{
    gditest::TempFolder folder;
    const std::string target = folder.Host("new") + "/samples";
    const samplestest::ProgramRun run =
        samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, "write " + Quoted(target), folder.Host("tool.log"));
    ASSERT_EQ(run.nExitCode, 0) << run.strOutput;
    for (const char* pszName : {"gasket.mzq", "flange.vkm", "assembly.vkm"}) {
        SCOPED_TRACE(pszName);
        ASSERT_TRUE(fs::exists(target + "/" + pszName));
        EXPECT_EQ(Bytes(target + "/" + pszName), Bytes(std::string(ZQ_SAMPLE_MODELS) + "/" + pszName));
    }
}

// A file it cannot describe is named with the model library's reason, on a line of its own.
TEST(ModelSamplesTool, NamesAModelItCannotDescribeAndWhy)
{
    gditest::TempFolder folder;
    std::ofstream(folder.Host("cut.mzq"), std::ios::binary) << "<ZqModel>\n  <V>1</V>\n";
    std::ofstream(folder.Host("text.vkm"), std::ios::binary) << "not a model\n";
    // Models of the other generation than their names say: the reason the converter gives too.
    fs::copy_file(std::string(ZQ_SAMPLE_MODELS) + "/gasket.mzq", folder.Host("gasket.vkm"));
    fs::copy_file(std::string(ZQ_SAMPLE_MODELS) + "/flange.vkm", folder.Host("flange.mzq"));
    struct Case {
        std::string file;
        std::string why;
    };
    const Case cases[] = {
        {folder.Host("missing.vkm"), "the file cannot be opened"},
        {folder.Host("text.vkm"), "the file does not begin with the mark of a model file"},
        {folder.Host("cut.mzq"), "line 2, column 11: the text ends before the document does"},
        {folder.Host("gasket.vkm"), "the file is a current model (.mzq), not a legacy one"},
        {folder.Host("flange.mzq"), "the file is a legacy model (.vkm), not a current one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const samplestest::ProgramRun run =
            samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, "describe " + Quoted(c.file), folder.Host("tool.log"));
        EXPECT_EQ(run.nExitCode, 1);
        EXPECT_EQ(run.strOutput, "cannot load the model in " + c.file + ": " + c.why + "\n");
    }
}

// Asked for its usage it gives it and succeeds; a wrong command line gets the usage as the reason it fails.
TEST(ModelSamplesTool, GivesItsUsageWhenAskedAndOnAWrongCommandLine)
{
    gditest::TempFolder folder;
    const std::string usage = "usage: wqmodel_samples write <folder> | describe <file> | -h\n";
    struct Case {
        const char* arguments;
        int nExitCode;
    };
    for (const Case& c : {Case{"-h", 0}, Case{"--help", 0}, Case{"", 2}, Case{"describe", 2}, Case{"-x", 2}}) {
        SCOPED_TRACE(c.arguments);
        const samplestest::ProgramRun run =
            samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, c.arguments, folder.Host("tool.log"));
        EXPECT_EQ(run.nExitCode, c.nExitCode);
        EXPECT_EQ(run.strOutput, usage);
    }
}

}  // namespace
