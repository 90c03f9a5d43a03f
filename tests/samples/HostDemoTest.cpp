// The host demo, run once as `make run` runs it: it must leave its three files in the folder it names, readable
// by standard tools, and leave nothing of its temporary machine behind; bad command lines are refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The size the demo exports its view at.
constexpr int kExportWidth = 800;
constexpr int kExportHeight = 600;

struct DemoRun {
    int nExitCode = -1;
    std::string strOutput;  // standard output and error together
};

DemoRun RunDemo(const std::string& arguments, const std::string& logPath)
{
    const std::string command = std::string("'") + ZQ_HOST_DEMO + "' " + arguments + " > '" + logPath + "' 2>&1";
    const int nStatus = std::system(command.c_str());
    DemoRun run;
    run.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    std::ifstream log(logPath);
    std::stringstream text;
    text << log.rdbuf();
    run.strOutput = text.str();
    return run;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

class HostDemo : public ::testing::Test {
protected:
    // One run for every check of the outputs: the demo registers, loads and prints, which takes seconds under the
    // sanitizer.
    static void SetUpTestSuite()
    {
        s_pFolder = new gditest::TempFolder;
        s_run = RunDemo(Quoted(Output("")) + " " + Quoted(std::string(ZQ_SAMPLE_MODELS) + "/gasket.mzq"),
                        s_pFolder->Host("demo.log"));
    }
    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }
    static std::string Output(const std::string& name) { return s_pFolder->Host("out") + (name.empty() ? "" : "/" + name); }

    static gditest::TempFolder* s_pFolder;
    static DemoRun s_run;
};

gditest::TempFolder* HostDemo::s_pFolder = nullptr;
DemoRun HostDemo::s_run;

TEST_F(HostDemo, RunsToTheEndAndNamesItsFolder)
{
    ASSERT_EQ(s_run.nExitCode, 0) << s_run.strOutput;
    EXPECT_NE(s_run.strOutput.find("the demo's files are in " + Output("")), std::string::npos) << s_run.strOutput;
    // The temporary machine (registry and data folders) is gone with the run.
    std::smatch match;
    ASSERT_TRUE(std::regex_search(s_run.strOutput, match, std::regex("Temporary machine [^:]*: (\\S+)")))
        << s_run.strOutput;
    EXPECT_FALSE(fs::exists(match[1].str()));
}

TEST_F(HostDemo, ItsPngShowsTheViewAtTheExportSize)
{
    ASSERT_EQ(s_run.nExitCode, 0) << s_run.strOutput;
    const std::optional<gditest::Image> image = gditest::LoadPng(Output("view.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->cx, kExportWidth);
    EXPECT_EQ(image->cy, kExportHeight);
    // Not blank: drawing covers much of the picture (rulers on all sides, the model, texts, dimensions).
    const COLORREF crBackground = image->At(0, 0);
    const CRect ink = gditest::InkBox(*image, crBackground);
    EXPECT_GT(ink.Width(), kExportWidth / 2);
    EXPECT_GT(ink.Height(), kExportHeight / 2);
}

// The longest run of dark pixels along each row (bRows) or column.
std::vector<int> DarkRuns(const gditest::Image& image, bool bRows)
{
    constexpr int kDark = 64;  // each channel below this: the model's black, not the rulers' blue or grey
    const auto isDark = [&](int x, int y) {
        const COLORREF cr = image.At(x, y);
        return GetRValue(cr) < kDark && GetGValue(cr) < kDark && GetBValue(cr) < kDark;
    };
    const int nLines = bRows ? image.cy : image.cx;
    const int nLength = bRows ? image.cx : image.cy;
    std::vector<int> longest(static_cast<std::size_t>(nLines), 0);
    for (int i = 0; i < nLines; ++i) {
        int nRun = 0;
        for (int k = 0; k < nLength; ++k) {
            nRun = (bRows ? isDark(k, i) : isDark(i, k)) ? nRun + 1 : 0;
            longest[static_cast<std::size_t>(i)] = std::max(longest[static_cast<std::size_t>(i)], nRun);
        }
    }
    return longest;
}

// The sides that join its rounded corners: straight dark runs in separate rows and columns. The gasket's long
// sides (8 of its 10 units) are longer than half the picture is wide, nothing else dark is, and its short sides (4
// of 6) show dark over more than a quarter of its height: the demo's 10-unit dimension draws its extension lines
// over their lower part.
int CountSides(const std::vector<int>& runs, int nMinLength)
{
    int nSides = 0;
    for (std::size_t i = 0; i < runs.size(); ++i)
        nSides += runs[i] > nMinLength && (i == 0 || runs[i - 1] <= nMinLength);
    return nSides;
}

TEST_F(HostDemo, ItsPngShowsTheOutlineTheControlProjected)
{
    ASSERT_EQ(s_run.nExitCode, 0) << s_run.strOutput;
    EXPECT_NE(s_run.strOutput.find("the control projected the model into 2 items"), std::string::npos)
        << s_run.strOutput;
    const std::optional<gditest::Image> image = gditest::LoadPng(Output("view.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(CountSides(DarkRuns(*image, true), kExportWidth / 2), 2);
    EXPECT_EQ(CountSides(DarkRuns(*image, false), kExportHeight / 4), 2);
}

TEST_F(HostDemo, ItsSvgIsAnSvgDocumentOfTheExportSize)
{
    ASSERT_EQ(s_run.nExitCode, 0) << s_run.strOutput;
    platform::XmlDocument svg;
    ASSERT_TRUE(svg.LoadFile(Output("view.svg")).IsOk());
    const platform::XmlElement root = svg.GetRoot();
    EXPECT_EQ(root.GetName(), "svg");
    EXPECT_EQ(root.GetAttribute("width"), std::to_string(kExportWidth) + "px");
    EXPECT_EQ(root.GetAttribute("height"), std::to_string(kExportHeight) + "px");
    EXPECT_NE(svg.GetXml().find("<path"), std::string::npos);
}

TEST_F(HostDemo, ItsPdfHoldsOnePage)
{
    ASSERT_EQ(s_run.nExitCode, 0) << s_run.strOutput;
    const std::string info = gditest::RunCommand("pdfinfo " + Quoted(Output("page.pdf")) + " 2>&1");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\n"))) << info;
}

// Command lines the demo refuses, with the exit code and a word of its message.
struct BadRun {
    const char* pszName;
    const char* pszArguments;  // "%out" stands for a fresh output folder
    int nExitCode;
    const char* pszMessage;
};

class HostDemoRefuses : public ::testing::TestWithParam<BadRun> {};

TEST_P(HostDemoRefuses, WithItsExitCodeAndWritesNothing)
{
    const BadRun& bad = GetParam();
    gditest::TempFolder folder;
    std::string arguments = bad.pszArguments;
    if (const std::size_t at = arguments.find("%out"); at != std::string::npos)
        arguments.replace(at, 4, Quoted(folder.Host("out")));
    const DemoRun run = RunDemo(arguments, folder.Host("demo.log"));
    EXPECT_EQ(run.nExitCode, bad.nExitCode) << run.strOutput;
    EXPECT_NE(run.strOutput.find(bad.pszMessage), std::string::npos) << run.strOutput;
    for (const char* pszName : {"view.png", "view.svg", "page.pdf"})
        EXPECT_FALSE(fs::exists(folder.Host("out") + "/" + pszName)) << pszName;
}

INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, HostDemoRefuses,
    ::testing::Values(BadRun{"NoArguments", "", 2, "usage:"},
                      BadRun{"OnlyTheFolder", "%out", 2, "usage:"},
                      BadRun{"MissingModel", "%out /nonexistent/none.mzq", 1, "reading the model file"}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return info.param.pszName; });

}  // namespace
