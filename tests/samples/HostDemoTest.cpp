// The host demo, run as `make run` runs it on every sample model (the current generation's gasket, the legacy
// flange and assembly). It must leave its three files in the folder it names, readable by standard tools, and
// nothing of its temporary machine; what it adds (the title, the width and height distances) lies inside the
// picture, clear of each other, of the view's caption and of the drawing; the drawing's arcs are curves at the
// picture's scale. Bad command lines and inputs are refused with a message that names what is wrong; a run that
// fails leaves its output folder as it found it, and one that succeeds replaces an earlier run's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/Fixtures.h"
#include "tests/samples/RunProgram.h"
#include "tests/samples/SampleFiles.h"
#include "tests/samples/SvgDrawing.h"

namespace {

namespace fs = std::filesystem;
using ZQ::test::FolderEntries;
using samplestest::kSampleNames;
using samplestest::ProgramRun;
using samplestest::Quoted;
using samplestest::SamplePath;
using ZQ::test::ReadFileBytes;

// The size the demo exports its view at.
constexpr int kExportWidth = 840;
constexpr int kExportHeight = 576;
// The model's items are drawn in the view's default item colour, black.
const std::string kModelColor = "rgb(0%,0%,0%)";

// The first word after the separator on the first line of the text that starts with the key ("Pages:  1").
std::optional<std::string> ValueAfter(const std::string& text, const std::string& key, char separator)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(separator);
        if (line.rfind(key, 0) != 0 || at == std::string::npos)
            continue;
        std::istringstream rest(line.substr(at + 1));
        std::string word;
        if (rest >> word)
            return word;
    }
    return std::nullopt;
}

ProgramRun RunDemo(const std::string& arguments, const std::string& logPath, const std::string& environment = {})
{
    return samplestest::RunProgram(ZQ_HOST_DEMO, arguments, logPath, environment);
}

// A current model of one entity, a polyline through the points (x y z each).
std::string ModelThrough(const std::string& points, int nPoints, bool bVisible = true)
{
    return "<ZqModel><Ver>1</Ver><Ents><Ent Nm=\"Dots\" Tp=\"PointArray\"><Vis>" +
           std::string(bVisible ? "true" : "false") + "</Vis><N>" + std::to_string(nPoints) + "</N><Pts>" + points +
           "</Pts></Ent></Ents><Vps/></ZqModel>\n";
}

// A model reaching from the origin to a point far down left: the doubles hold the drawing's extent, but not the
// view's picture around it.
const std::string kFarModel = ModelThrough("0 0 0 -1.7e308 -1.7e308 0", 2);

// A word of the output where a number is printed that is none ("nan", "-nan", "inf", as printf writes them), with
// the brackets and punctuation around it. Only whole words count: the temporary folders' random names may hold
// the letters.
bool PrintsANonNumber(const std::string& output)
{
    std::istringstream words(output);
    for (std::string word; words >> word;) {
        const std::size_t first = word.find_first_not_of("(=:,+-");
        const std::size_t last = word.find_last_not_of("),.;:");
        if (first == std::string::npos || last < first)
            continue;
        std::string core = word.substr(first, last - first + 1);
        std::transform(core.begin(), core.end(), core.begin(), [](unsigned char c) { return std::tolower(c); });
        if (core == "nan" || core == "inf" || core == "infinity")
            return true;
    }
    return false;
}

// One run of the demo on every sample model, shared by the tests: each run registers, loads, exports and prints,
// which takes seconds under the sanitizer.
class DemoRuns {
public:
    static const DemoRuns& Get()
    {
        static const DemoRuns runs;
        return runs;
    }
    std::string Output(const std::string& sample, const char* pszName = nullptr) const
    {
        const std::string folder = m_folder.Host(fs::path(sample).stem().c_str());
        return pszName ? folder + "/" + pszName : folder;
    }
    const ProgramRun& Run(const std::string& sample) const { return m_runs.at(sample); }

private:
    DemoRuns()
    {
        for (const char* pszSample : kSampleNames)
            m_runs[pszSample] = RunDemo(Quoted(Output(pszSample)) + " " + Quoted(SamplePath(pszSample)),
                                        m_folder.Host((std::string(pszSample) + ".log").c_str()));
    }

    gditest::TempFolder m_folder;
    std::map<std::string, ProgramRun> m_runs;
};

class HostDemo : public ::testing::TestWithParam<const char*> {
protected:
    const ProgramRun& Run() const { return DemoRuns::Get().Run(GetParam()); }
    std::string Output(const char* pszName = nullptr) const { return DemoRuns::Get().Output(GetParam(), pszName); }
};

TEST_P(HostDemo, RunsToTheEndAndLeavesNothingOfItsMachine)
{
    ASSERT_EQ(Run().nExitCode, 0) << Run().strOutput;
    EXPECT_NE(Run().strOutput.find("The demo's files are in " + Output() + "\n"), std::string::npos)
        << Run().strOutput;
    EXPECT_EQ(FolderEntries(Output()).size(), 3u) << "the three files and nothing else";
    const std::optional<std::string> machine = ValueAfter(Run().strOutput, "Temporary machine", ':');
    ASSERT_TRUE(machine) << Run().strOutput;
    EXPECT_FALSE(fs::exists(*machine));
}

TEST_P(HostDemo, WritesPicturesOfTheExportSizeAndOnePage)
{
    ASSERT_EQ(Run().nExitCode, 0) << Run().strOutput;
    EXPECT_TRUE(gditest::IsFilledPicture(Output("view.png"), kExportWidth, kExportHeight));
    const std::optional<svgtest::Drawing> svg = svgtest::ReadSvg(Output("view.svg"));
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->cx, kExportWidth);
    EXPECT_EQ(svg->cy, kExportHeight);
    const std::string info = gditest::RunCommand("pdfinfo " + Quoted(Output("page.pdf")) + " 2>&1");
    EXPECT_EQ(ValueAfter(info, "Pages", ':'), "1") << info;
}

// The view draws its caption first, then its rulers and the items in their order: the model's (in black), then
// the host's (two distances, each a text in a frame between its lines, and the title).
TEST_P(HostDemo, ItsTitleAndDistancesLieInsideThePictureClearOfEachOtherAndOfTheDrawing)
{
    ASSERT_EQ(Run().nExitCode, 0) << Run().strOutput;
    const std::optional<svgtest::Drawing> svg = svgtest::ReadSvg(Output("view.svg"));
    ASSERT_TRUE(svg);
    const std::vector<svgtest::Shape>& shapes = svg->shapes;
    const auto lastModelShape = std::find_if(shapes.rbegin(), shapes.rend(), [](const svgtest::Shape& s) {
        return !s.bText && s.color == kModelColor;
    });
    ASSERT_NE(lastModelShape, shapes.rend()) << "no drawing of the model";
    const auto hostBegin = lastModelShape.base();

    std::vector<svgtest::Box> boxes;  // the caption, the distances' frames, the title
    ASSERT_TRUE(shapes.front().bText) << "the caption comes first";
    boxes.push_back(shapes.front().box);
    int nTexts = 0;
    for (auto it = hostBegin; it != shapes.end(); ++it) {
        EXPECT_TRUE(it->box.Inside(svg->cx, svg->cy))
            << (it->bText ? "a text" : "a line") << " reaches out of the picture";
        nTexts += it->bText;
        if (it->IsFrame())
            boxes.push_back(it->box);
    }
    EXPECT_EQ(nTexts, 3) << "two distances' values and the title";
    ASSERT_EQ(boxes.size(), 3u) << "the distances' frames";
    ASSERT_TRUE(shapes.back().bText) << "the title comes last";
    boxes.push_back(shapes.back().box);

    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << "boxes " << i << " and " << j << " overlap";
    for (auto it = shapes.begin(); it != hostBegin; ++it) {
        if (it->bText || it->color != kModelColor)
            continue;
        for (std::size_t k = 1; k < it->points.size(); ++k)
            for (std::size_t b = 1; b < boxes.size(); ++b)
                EXPECT_FALSE(svgtest::Crosses(it->points[k - 1], it->points[k], boxes[b]))
                    << "the drawing runs through box " << b;
    }

    // The PNG shows the title where the SVG has it.
    const std::optional<gditest::Image> image = gditest::LoadPng(Output("view.png"));
    ASSERT_TRUE(image);
    const svgtest::Box& title = boxes.back();
    int nInk = 0;
    for (int y = static_cast<int>(title.y0); y < static_cast<int>(title.y1); ++y)
        for (int x = static_cast<int>(title.x0); x < static_cast<int>(title.x1); ++x)
            nInk += image->At(x, y) != image->At(0, 0);
    EXPECT_GT(nInk, 0);
}

INSTANTIATE_TEST_SUITE_P(SampleModels, HostDemo, ::testing::ValuesIn(kSampleNames),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return fs::path(info.param).stem().string();
                         });

// The gasket (10 by 6, corners of radius 1) at the picture's scale: each rounded corner is drawn in more than four
// segments, its vertices inside the corner's square the samples between the arc's ends.
TEST(HostDemoOnTheGasket, DrawsItsRoundedCornersInMoreThanFourSegments)
{
    const DemoRuns& runs = DemoRuns::Get();
    ASSERT_EQ(runs.Run("gasket.mzq").nExitCode, 0) << runs.Run("gasket.mzq").strOutput;
    const std::optional<svgtest::Drawing> svg = svgtest::ReadSvg(runs.Output("gasket.mzq", "view.svg"));
    ASSERT_TRUE(svg);
    const svgtest::Shape* pOutline = nullptr;
    for (const svgtest::Shape& shape : svg->shapes)
        if (!shape.bText && shape.color == kModelColor &&
            (!pOutline || shape.box.x1 - shape.box.x0 > pOutline->box.x1 - pOutline->box.x0))
            pOutline = &shape;
    ASSERT_NE(pOutline, nullptr);
    const svgtest::Box& box = pOutline->box;
    const double r = (box.x1 - box.x0) / 10;
    const svgtest::Box corners[] = {{box.x0, box.y0, box.x0 + r, box.y0 + r},
                                    {box.x1 - r, box.y0, box.x1, box.y0 + r},
                                    {box.x0, box.y1 - r, box.x0 + r, box.y1},
                                    {box.x1 - r, box.y1 - r, box.x1, box.y1}};
    for (const svgtest::Box& corner : corners) {
        const auto nInside = std::count_if(pOutline->points.begin(), pOutline->points.end(),
                                           [&](const svgtest::Point& p) { return corner.Holds(p.x, p.y); });
        EXPECT_GT(nInside + 1, 4) << "segments of the corner at " << corner.x0 << ", " << corner.y0;
    }
}

// The flange's rulers at the demo's settings: its outline is a polygon with short intervals at its ends (3 units
// of 200), whose labels ran into each other ("310") and across the ticks. The demo keeps ticks apart by distances
// at which the labels can be read: no two labels overlap and no ruler line (tick or dimension line) runs through a
// label.
TEST(HostDemoOnTheFlange, KeepsItsRulerLabelsApartAndClearOfTheTicks)
{
    const DemoRuns& runs = DemoRuns::Get();
    const ProgramRun& run = runs.Run("flange.vkm");
    ASSERT_EQ(run.nExitCode, 0) << run.strOutput;
    EXPECT_NE(run.strOutput.find("ruler ticks at least "), std::string::npos) << run.strOutput;
    const std::optional<svgtest::Drawing> svg = svgtest::ReadSvg(runs.Output("flange.vkm", "view.svg"));
    ASSERT_TRUE(svg);
    // The rulers draw after the caption and the axes symbol and before the model's items, in their own colour.
    const std::string kRulerColor = "rgb(0%,0%,78.431373%)";
    std::vector<svgtest::Box> labels;
    std::vector<std::pair<svgtest::Point, svgtest::Point>> lines;
    for (const svgtest::Shape& shape : svg->shapes) {
        if (!shape.bText && shape.color == kModelColor)
            break;
        if (shape.color != kRulerColor)
            continue;
        if (shape.bText)
            labels.push_back(shape.box);
        else
            for (std::size_t k = 1; k < shape.points.size(); ++k)
                lines.emplace_back(shape.points[k - 1], shape.points[k]);
    }
    ASSERT_GT(labels.size(), 4u);
    ASSERT_GT(lines.size(), 8u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].Overlaps(labels[j])) << "labels " << i << " and " << j << " overlap";
        for (const auto& [a, b] : lines)
            EXPECT_FALSE(svgtest::Crosses(a, b, labels[i]))
                << "label " << i << " lies across the ruler line " << a.x << "," << a.y << " - " << b.x << "," << b.y;
    }
}

// A ring of 16 points of the radius about the origin, one closed profile of lines: the kind of part a user draws.
std::string RingModel(double dRadius)
{
    const std::string element = "<El><Dt>0</Dt><Sl>false</Sl></El>";
    std::string points, elements, kinds;
    for (int k = 0; k < 16; ++k) {
        const double a = 2 * M_PI * k / 16;
        char coordinates[64];
        std::snprintf(coordinates, sizeof coordinates, "%.17g %.17g", dRadius * std::cos(a), dRadius * std::sin(a));
        points += "<P2D>" + element + "<Cd>" + coordinates + "</Cd></P2D>";
        elements += element;
        kinds += k ? " 0" : "0";
    }
    return "<ZqModel><Ver>1</Ver><Ents><Ent Nm=\"Ring\" Tp=\"Extrusion\"><Vis>true</Vis><N>0</N><MLS><Cl>true</Cl>"
           "<LsP>" + points + "</LsP><Lns><T>" + kinds + "</T>" + elements +
           "</Lns></MLS></Ent></Ents><Vps/></ZqModel>\n";
}

// The host demo on a ring of every size from a few millionths to 1e300 across: the picture is the one the ring of
// 20 across gets. Each run is checked in its three files: the drawing centred across the SVG and as wide as the
// room around it allows, nothing of the SVG outside it and no ink on the PNG's edges, every text of the page
// inside the page's picture, and on the page the two distances reading the widths the run printed.
class HostDemoOnARing : public ::testing::TestWithParam<double> {};

TEST_P(HostDemoOnARing, DrawsItCentredWithEveryTextInsideAndTheWidthsItPrints)
{
    const double dAcross = GetParam();
    gditest::TempFolder folder;
    std::ofstream(folder.Host("ring.mzq")) << RingModel(dAcross / 2);
    const std::string out = folder.Host("out");
    const ProgramRun run = RunDemo(Quoted(out) + " " + Quoted(folder.Host("ring.mzq")), folder.Host("demo.log"));
    ASSERT_EQ(run.nExitCode, 0) << run.strOutput;
    const std::optional<std::string> width = ValueAfter(run.strOutput, "Added the title", '(');
    ASSERT_TRUE(width) << run.strOutput;
    const std::string printed = width->substr(0, width->find(')'));
    EXPECT_FALSE(printed.empty()) << run.strOutput;
    EXPECT_NE(run.strOutput.find("the overall height (" + printed + ")"), std::string::npos) << run.strOutput;

    const std::optional<svgtest::Drawing> svg = svgtest::ReadSvg(out + "/view.svg");
    ASSERT_TRUE(svg);
    std::optional<svgtest::Box> ring;
    for (const svgtest::Shape& shape : svg->shapes) {
        EXPECT_TRUE(shape.box.Inside(svg->cx, svg->cy))
            << (shape.bText ? "a text" : "a line") << " reaches out of the picture at " << shape.box.x0 << ","
            << shape.box.y0 << " - " << shape.box.x1 << "," << shape.box.y1;
        if (shape.bText || shape.color != kModelColor)
            continue;
        if (!ring)
            ring = shape.box;
        ring->x0 = std::min(ring->x0, shape.box.x0);
        ring->y0 = std::min(ring->y0, shape.box.y0);
        ring->x1 = std::max(ring->x1, shape.box.x1);
        ring->y1 = std::max(ring->y1, shape.box.y1);
    }
    ASSERT_TRUE(ring) << "no drawing of the model";
    EXPECT_NEAR((ring->x0 + ring->x1) / 2, svg->cx / 2, 2.0) << "centred across";
    EXPECT_NEAR((ring->y0 + ring->y1) / 2, svg->cy / 2, svg->cy / 10) << "near the middle up and down";
    // Half the picture's height and more, but where the right ruler's labels are written in full to 16 digits and
    // more (from 1e15 to 2^63) their room, kept on the left as well, leaves the drawing less.
    EXPECT_GT(ring->y1 - ring->y0, svg->cy / 4) << "as high as a quarter of the picture";
    EXPECT_NEAR(ring->x1 - ring->x0, ring->y1 - ring->y0, 2.0) << "a ring, not a sliver";

    const std::optional<gditest::Image> png = gditest::LoadPng(out + "/view.png");
    ASSERT_TRUE(png);
    const CRect ink = gditest::InkBox(*png, png->At(0, 0));
    EXPECT_TRUE(ink.left > 0 && ink.top > 0 && ink.right < png->cx && ink.bottom < png->cy)
        << "ink on the edge: " << ink.left << "," << ink.top << " - " << ink.right << "," << ink.bottom;

    // pdftotext -bbox: each word with its box on the page, in points.
    const std::string page = gditest::RunCommand("pdftotext -bbox " + Quoted(out + "/page.pdf") + " - 2>&1");
    std::vector<std::string> words;
    double dPageWidth = 0, dPageHeight = 0, dLeft = 1e9, dRight = -1e9;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        char text[256] = {};
        if (std::sscanf(line.c_str(), " <page width=\"%lf\" height=\"%lf\"", &dPageWidth, &dPageHeight) == 2)
            continue;
        if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]", &x0, &y0,
                        &x1, &y1, text) != 5)
            continue;
        words.emplace_back(text);
        EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= dPageWidth && y1 <= dPageHeight) << "the word " << text << " is cut";
        dLeft = std::min(dLeft, x0);
        dRight = std::max(dRight, x1);
    }
    ASSERT_GT(dPageWidth, 0) << page;
    EXPECT_EQ(std::count(words.begin(), words.end(), printed), 2) << "the two distances: " << printed << "\n" << page;
    // The page's margins (10 mm, 28 points) stay clear, as the picture's edges do.
    EXPECT_GT(dLeft, 28) << page;
    EXPECT_LT(dRight, dPageWidth - 28) << page;
}

INSTANTIATE_TEST_SUITE_P(SizesAcross, HostDemoOnARing,
                         ::testing::Values(2e-6, 2e-3, 0.2, 20.0, 2e15, 2e20, 2e40, 2e300),
                         [](const ::testing::TestParamInfo<double>& info) {
                             std::string name = std::to_string(info.index) + "_";
                             char text[32];
                             std::snprintf(text, sizeof text, "%g", info.param);
                             for (const char* p = text; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Command lines and inputs the demo refuses, with the exit code and the message; it writes no file and makes no
// output folder. %out stands for a fresh output folder, %empty for an empty model file, %file for a file that is
// no folder, %gasket for the gasket sample, %txt for the gasket under a ".txt" name, %vkm for the gasket under a
// ".vkm" name, %mzq for the (legacy) flange under a ".mzq" name, %none for a model without entities, %cut for the
// flange cut short, %far for a model too large for the view's picture (kFarModel).
struct BadRun {
    const char* pszName;
    const char* pszArguments;
    int nExitCode;
    const char* pszMessage;  // %out and %file as above
};

class HostDemoRefuses : public ::testing::TestWithParam<BadRun> {};

TEST_P(HostDemoRefuses, WithItsExitCodeAndAMessageThatNamesWhatIsWrong)
{
    const BadRun& bad = GetParam();
    gditest::TempFolder folder;
    std::ofstream(folder.Host("empty.mzq")).flush();
    std::ofstream(folder.Host("file")) << "not a folder";
    fs::copy_file(SamplePath("gasket.mzq"), folder.Host("gasket.txt"));
    fs::copy_file(SamplePath("gasket.mzq"), folder.Host("gasket.vkm"));
    fs::copy_file(SamplePath("flange.vkm"), folder.Host("flange.mzq"));
    std::ofstream(folder.Host("none.mzq")) << "<ZqModel><Ver>1</Ver><Ents/><Vps/></ZqModel>\n";
    std::ofstream(folder.Host("cut.vkm"), std::ios::binary) << ReadFileBytes(SamplePath("flange.vkm")).substr(0, 100);
    std::ofstream(folder.Host("far.mzq")) << kFarModel;
    const std::map<std::string, std::string> places = {{"%out", folder.Host("out")},
                                                       {"%empty", folder.Host("empty.mzq")},
                                                       {"%file", folder.Host("file")},
                                                       {"%gasket", SamplePath("gasket.mzq")},
                                                       {"%txt", folder.Host("gasket.txt")},
                                                       {"%vkm", folder.Host("gasket.vkm")},
                                                       {"%mzq", folder.Host("flange.mzq")},
                                                       {"%none", folder.Host("none.mzq")},
                                                       {"%cut", folder.Host("cut.vkm")},
                                                       {"%far", folder.Host("far.mzq")}};
    const auto expand = [&](std::string text) {
        for (const auto& [key, value] : places)
            for (std::size_t at; (at = text.find(key)) != std::string::npos;)
                text.replace(at, key.size(), value);
        return text;
    };
    const ProgramRun run = RunDemo(expand(bad.pszArguments), folder.Host("demo.log"));
    EXPECT_EQ(run.nExitCode, bad.nExitCode) << run.strOutput;
    EXPECT_NE(run.strOutput.find(expand(bad.pszMessage)), std::string::npos) << run.strOutput;
    EXPECT_FALSE(PrintsANonNumber(run.strOutput)) << run.strOutput;
    EXPECT_FALSE(fs::exists(folder.Host("out")));
}

INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, HostDemoRefuses,
    ::testing::Values(BadRun{"NoArguments", "", 2, "usage: zq_host_demo <output folder> <model file>"},
                      BadRun{"OnlyTheFolder", "%out", 2, "usage:"},
                      BadRun{"HelpIsNoError", "--help", 0, "usage:"},
                      BadRun{"ShortHelp", "-h", 0, "usage:"},
                      BadRun{"MissingModel", "%out /nonexistent/none.mzq", 1,
                             "cannot read the model file /nonexistent/none.mzq: No such file or directory"},
                      // The loader's own reason, whatever the model's generation.
                      BadRun{"EmptyModelFile", "%out %empty", 1,
                             "the model could not be loaded from %empty: line 1, column 1: the text is empty\n"},
                      BadRun{"CutLegacyModel", "%out %cut", 1,
                             "the model could not be loaded from %cut: the file ends early, in "},
                      BadRun{"ModelUnderAnotherExtension", "%out %txt", 1,
                             "the model could not be loaded from %txt: the file's extension names no model file: a "
                             "model file is named .mzq or .vkm\n"},
                      // A model of the other generation than its name says: the reason the converter gives too.
                      BadRun{"CurrentModelNamedLegacy", "%out %vkm", 1,
                             "the model could not be loaded from %vkm: the file is a current model (.mzq), not a "
                             "legacy one\n"},
                      BadRun{"LegacyModelNamedCurrent", "%out %mzq", 1,
                             "the model could not be loaded from %mzq: the file is a legacy model (.vkm), not a "
                             "current one\n"},
                      BadRun{"ModelWithoutEntities", "%out %none", 1,
                             "the model in %none holds no entity: there is nothing to show\n"},
                      BadRun{"OutputFolderInAFile", "%file/out %gasket", 1,
                             "cannot make the output folder %file/out: Not a directory"},
                      // It fails once it has drawn a first picture: the folders it made for it go again.
                      BadRun{"ModelTooLargeForThePicture", "%out/deeper/still %far", 1,
                             "zq_host_demo: the 2D view fitted no picture to the drawing"}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return info.param.pszName; });

// Runs that fail, each into an output folder that holds an earlier run's files and a file of the user's: the demo
// says why, prints no number that is none, and leaves the folder byte for byte as it found it, without a temporary
// file or folder of its own.
struct FailingRun {
    const char* pszName;
    const char* pszModel;  // a key of the models the fixture writes
    const char* pszMessage;
    const char* pszFolderInTheWay = nullptr;  // an output's name taken by a folder of the user's
    const char* pszTempFolder = nullptr;      // TMPDIR, a name in the test's folder
};

class HostDemoFails : public ::testing::TestWithParam<FailingRun> {};

TEST_P(HostDemoFails, AndLeavesTheOutputFolderAsItFoundIt)
{
    const FailingRun& failing = GetParam();
    gditest::TempFolder folder;
    const std::map<std::string, std::string> models = {
        {"far", kFarModel},
        {"beyond", ModelThrough("1.7e308 1.7e308 0 -1.7e308 -1.7e308 0", 2)},
        {"hidden", ModelThrough("0 0 0 1 1 0", 2, false)},
        {"empty", "<ZqModel><Ver>1</Ver><Ents/><Vps/></ZqModel>\n"},
        {"gasket", ReadFileBytes(SamplePath("gasket.mzq"))}};
    for (const auto& [key, text] : models)
        std::ofstream(folder.Host((key + ".mzq").c_str()), std::ios::binary) << text;
    const std::string out = folder.Host("out");
    fs::create_directories(out);
    for (const char* pszName : {"view.png", "view.svg", "page.pdf", "notes.txt"})
        std::ofstream(out + "/" + pszName, std::ios::binary) << "an earlier " << pszName << "\n";
    if (failing.pszFolderInTheWay) {
        fs::remove(out + "/" + failing.pszFolderInTheWay);
        fs::create_directories(out + "/" + failing.pszFolderInTheWay + "/kept");
    }
    const auto before = FolderEntries(out);

    const std::string model = folder.Host((std::string(failing.pszModel) + ".mzq").c_str());
    const std::string environment = failing.pszTempFolder ? "TMPDIR=" + Quoted(folder.Host(failing.pszTempFolder)) : "";
    const ProgramRun run = RunDemo(Quoted(out) + " " + Quoted(model), folder.Host("demo.log"), environment);
    EXPECT_EQ(run.nExitCode, 1) << run.strOutput;
    EXPECT_NE(run.strOutput.find(failing.pszMessage), std::string::npos) << run.strOutput;
    EXPECT_FALSE(PrintsANonNumber(run.strOutput)) << run.strOutput;
    EXPECT_EQ(FolderEntries(out), before);
}

INSTANTIATE_TEST_SUITE_P(
    FailingRuns, HostDemoFails,
    ::testing::Values(
        // The view fits no picture around it: the demo used to go on with a layout of no numbers.
        FailingRun{"ModelTooLargeForThePicture", "far", "the 2D view fitted no picture to the drawing"},
        FailingRun{"DrawingWiderThanADoubleHolds", "beyond", "the drawing is too large to measure"},
        FailingRun{"MissingModel", "missing", "cannot read the model file"},
        FailingRun{"ModelWithoutEntities", "empty", "holds no entity"},
        FailingRun{"NothingVisible", "hidden", "the control projected no item"},
        FailingRun{"NoTemporaryMachine", "gasket", "cannot make a temporary folder", nullptr, "missing"},
        FailingRun{"AnOutputsNameTakenByAFolder", "gasket", "in the way of the files to write", "view.svg"}),
    [](const ::testing::TestParamInfo<FailingRun>& info) { return info.param.pszName; });

// A run into the folder of an earlier one replaces that run's files whole and keeps the user's.
TEST(HostDemoOverAnEarlierRun, ReplacesItsFilesAndKeepsTheUsers)
{
    gditest::TempFolder folder;
    const std::string out = folder.Host("out");
    fs::create_directories(out);
    for (const char* pszName : {"view.png", "view.svg", "page.pdf", "notes.txt"})
        std::ofstream(out + "/" + pszName, std::ios::binary) << "an earlier " << pszName << "\n";
    const ProgramRun run = RunDemo(Quoted(out) + " " + Quoted(SamplePath("gasket.mzq")), folder.Host("demo.log"));
    ASSERT_EQ(run.nExitCode, 0) << run.strOutput;
    const auto after = FolderEntries(out);
    ASSERT_EQ(after.size(), 4u) << "the demo's three files and the user's, nothing of the demo's own besides";
    EXPECT_EQ(after.at("notes.txt"), "an earlier notes.txt\n");
    EXPECT_TRUE(gditest::IsFilledPicture(out + "/view.png", kExportWidth, kExportHeight));
    EXPECT_TRUE(svgtest::ReadSvg(out + "/view.svg"));
    EXPECT_EQ(after.at("page.pdf").rfind("%PDF", 0), 0u);
}

// A drawing far out, whose picture the view still fits: the layout around it used to overflow on the way to a
// picture it could show.
TEST(HostDemoOnAFarDrawing, PlacesItsTitleAndDistances)
{
    gditest::TempFolder folder;
    std::ofstream(folder.Host("far.mzq")) << ModelThrough("0 0 0 -1e306 -1e306 0", 2);
    const ProgramRun run =
        RunDemo(Quoted(folder.Host("out")) + " " + Quoted(folder.Host("far.mzq")), folder.Host("demo.log"));
    ASSERT_EQ(run.nExitCode, 0) << run.strOutput;
    EXPECT_FALSE(PrintsANonNumber(run.strOutput)) << run.strOutput;
    EXPECT_EQ(FolderEntries(folder.Host("out")).size(), 3u);
}

}  // namespace
