// wqmodel_samples as a user runs it: it writes the sample models into a folder it makes, byte for byte the files
// of samples/models/, and names a file it cannot describe on a line of its own.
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

TEST(ModelSamplesTool, NamesAModelItCannotDescribeOnALineOfItsOwn)
{
    gditest::TempFolder folder;
    const std::string missing = folder.Host("missing.vkm");
    const samplestest::ProgramRun run =
        samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, "describe " + Quoted(missing), folder.Host("tool.log"));
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_EQ(run.strOutput, "cannot load the model in " + missing + "\n");
}

}  // namespace
