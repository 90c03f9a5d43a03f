// The host demo, run as `make run` runs it on every sample model (the current generation's gasket, the legacy
// flange and assembly). It must leave its three files in the folder it names, readable by standard tools, and
// nothing of its temporary machine; what it adds (the title, the width and height distances) lies inside the
// picture, clear of each other, of the view's caption and of the drawing; the drawing's arcs are curves at the
// picture's scale. Bad command lines and inputs are refused with a message that names what is wrong; a run that
// fails leaves its output folder as it found it, and one that succeeds replaces an earlier run's files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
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

// Nothing of what the demo draws reaches the picture's edges: the background's colour is the corner's.
void ExpectNoInkOnItsEdges(const std::string& pngPath)
{
    const std::optional<gditest::Image> png = gditest::LoadPng(pngPath);
    ASSERT_TRUE(png);
    const CRect ink = gditest::InkBox(*png, png->At(0, 0));
    EXPECT_TRUE(ink.left > 0 && ink.top > 0 && ink.right < png->cx && ink.bottom < png->cy)
        << "ink on the edge: " << ink.left << "," << ink.top << " - " << ink.right << "," << ink.bottom;
}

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

// The rulers' labels in the picture, as the demo sets them: no two overlap, no ruler line (tick or dimension line)
// runs through one, and a label of the right ruler that stands between two of its ticks stands in the middle of
// them (its glyphs, digits without descenders, within a few pixels of it).
void ExpectRulerLabelsApartAndClear(const svgtest::Drawing& svg)
{
    // The rulers draw after the caption and the axes symbol and before the model's items, in their own colour.
    const std::string kRulerColor = "rgb(0%,0%,78.431373%)";
    std::vector<svgtest::Box> labels;
    std::vector<std::pair<svgtest::Point, svgtest::Point>> lines;
    for (const svgtest::Shape& shape : svg.shapes) {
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
    ASSERT_FALSE(labels.empty());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].Overlaps(labels[j])) << "labels " << i << " and " << j << " overlap";
        for (const auto& [a, b] : lines)
            EXPECT_FALSE(svgtest::Crosses(a, b, labels[i]))
                << "label " << i << " lies across the ruler line " << a.x << "," << a.y << " - " << b.x << "," << b.y;
        // The ticks of the row the label stands beside: lines across it, centred on the row, which runs a text
        // offset (6 pixels) and a glyph's bearing left of the label.
        const double dRow = labels[i].x0 - 7;
        double dAbove = -1e9, dBelow = 1e9;
        const double dMiddle = (labels[i].y0 + labels[i].y1) / 2;
        for (const auto& [a, b] : lines) {
            if (a.y != b.y || std::fabs((a.x + b.x) / 2 - dRow) > 3)
                continue;
            if (a.y < dMiddle)
                dAbove = std::max(dAbove, a.y);
            else
                dBelow = std::min(dBelow, a.y);
        }
        if (dAbove > -1e9 && dBelow < 1e9) {
            EXPECT_NEAR(dMiddle, (dAbove + dBelow) / 2, 3.0) << "label " << i << " between the ticks at " << dAbove
                                                              << " and " << dBelow;
        }
    }
}

// The flange's rulers at the demo's settings: its outline is a polygon with short intervals at its ends (3 units
// of 200), whose labels ran into each other ("310") and across the ticks. The demo keeps ticks apart by distances
// at which the labels can be read.
TEST(HostDemoOnTheFlange, KeepsItsRulerLabelsApartAndClearOfTheTicks)
{
    const DemoRuns& runs = DemoRuns::Get();
    const ProgramRun& run = runs.Run("flange.vkm");
    ASSERT_EQ(run.nExitCode, 0) << run.strOutput;
    EXPECT_NE(run.strOutput.find("ruler ticks at least "), std::string::npos) << run.strOutput;
    const std::optional<svgtest::Drawing> svg = svgtest::ReadSvg(runs.Output("flange.vkm", "view.svg"));
    ASSERT_TRUE(svg);
    ExpectRulerLabelsApartAndClear(*svg);
}

// A model of one entity: a closed profile through the points, each element a segment (curvature 0) or an arc of
// its curvature from its point to the next.
std::string ProfileModel(const std::vector<std::pair<double, double>>& points, const std::vector<double>& curvatures)
{
    const std::string element = "<El><Dt>0</Dt><Sl>false</Sl></El>";
    std::string xmlPoints, elements, kinds;
    for (std::size_t k = 0; k < points.size(); ++k) {
        char coordinates[64];
        std::snprintf(coordinates, sizeof coordinates, "%.17g %.17g", points[k].first, points[k].second);
        xmlPoints += "<P2D>" + element + "<Cd>" + coordinates + "</Cd></P2D>";
        char curvature[32];
        std::snprintf(curvature, sizeof curvature, "%.17g", curvatures[k]);
        elements += curvatures[k] == 0 ? element : "<MAr>" + element + "<Cvr>" + curvature + "</Cvr></MAr>";
        kinds += std::string(k ? " " : "") + (curvatures[k] == 0 ? "0" : "1");
    }
    return "<ZqModel><Ver>1</Ver><Ents><Ent Nm=\"Part\" Tp=\"Extrusion\"><Vis>true</Vis><N>0</N><MLS><Cl>true</Cl>"
           "<LsP>" + xmlPoints + "</LsP><Lns><T>" + kinds + "</T>" + elements +
           "</Lns></MLS></Ent></Ents><Vps/></ZqModel>\n";
}

// The shapes that drawings have, each with its extent (width, height).
struct Shape {
    std::string model;
    double dWidth;
    double dHeight;
};

// A ring of 16 points of the radius about (cx, 0), one closed profile of lines: the kind of part a user draws.
Shape Ring(double dRadius, double cx = 0)
{
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 16; ++k) {
        const double a = 2 * M_PI * k / 16;
        points.emplace_back(cx + dRadius * std::cos(a), dRadius * std::sin(a));
    }
    return {ProfileModel(points, std::vector<double>(16, 0.0)), 2 * dRadius, 2 * dRadius};
}

Shape Plate(double dWidth, double dHeight)
{
    return {ProfileModel({{0, 0}, {dWidth, 0}, {dWidth, dHeight}, {0, dHeight}}, {0, 0, 0, 0}), dWidth, dHeight};
}

// A circle of two half arcs about (cx, 0), as the gasket's holes are built.
Shape Circle(double r, double cx = 0)
{
    return {ProfileModel({{cx - r, 0}, {cx + r, 0}}, {1 / r, 1 / r}), 2 * r, 2 * r};
}

// A half circle below its diameter.
Shape HalfCircle(double r) { return {ProfileModel({{-r, 0}, {r, 0}}, {1 / r, 0}), 2 * r, r}; }

// A slot: a stretch of the length between two half circles of the radius.
Shape Slot(double dLength, double r)
{
    return {ProfileModel({{0, -r}, {dLength, -r}, {dLength, r}, {0, r}}, {0, 1 / r, 0, 1 / r}), dLength + 2 * r,
            2 * r};
}

// A circle of four quarter arcs, each ending where the circle reaches furthest.
Shape Quarters(double r)
{
    return {ProfileModel({{r, 0}, {0, r}, {-r, 0}, {0, -r}}, {1 / r, 1 / r, 1 / r, 1 / r}), 2 * r, 2 * r};
}

struct ShapeRun {
    const char* pszName;  // the model file's stem, the demo's title
    Shape shape;
    // A label of the rulers the page holds, and how often.
    const char* pszRulerLabel = nullptr;
    int nRulerLabels = 0;
};

std::ostream& operator<<(std::ostream& out, const ShapeRun& run) { return out << run.pszName; }

// The words of the page, as pdftotext -bbox gives them: their text and their box in points; the page's size.
struct PageWords {
    double dWidth = 0;
    double dHeight = 0;
    std::vector<std::pair<std::string, svgtest::Box>> words;
};

PageWords ReadPage(const std::string& pdf)
{
    const std::string page = gditest::RunCommand("pdftotext -bbox " + Quoted(pdf) + " - 2>&1");
    PageWords out;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        svgtest::Box box;
        char text[256] = {};
        if (std::sscanf(line.c_str(), " <page width=\"%lf\" height=\"%lf\"", &out.dWidth, &out.dHeight) == 2)
            continue;
        if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]", &box.x0,
                        &box.y0, &box.x1, &box.y1, text) == 5)
            out.words.emplace_back(text, box);
    }
    return out;
}

// The host demo on the shapes drawings have, from a ring a few millionths across to one of 1e300, long and tall
// plates, lone circles and half circles of every radius, a slot, rings far from the origin. Each is one run,
// checked in its three files: the SVG holds everything inside the picture, the drawing in the shape's proportions,
// centred across and filling, with the title and the distance of the width the run printed on it, the axes symbol
// with its arms and the rulers' labels readable; the PNG has no ink on its edges; the page holds every word inside
// its margins, the title and the printed width among them.
class HostDemoOnAShape : public ::testing::TestWithParam<ShapeRun> {};

TEST_P(HostDemoOnAShape, DrawsItWholeInItsProportionsWithItsTitleAndWidth)
{
    const ShapeRun& c = GetParam();
    gditest::TempFolder folder;
    const std::string model = folder.Host((std::string(c.pszName) + ".mzq").c_str());
    std::ofstream(model) << c.shape.model;
    const std::string out = folder.Host("out");
    const ProgramRun run = RunDemo(Quoted(out) + " " + Quoted(model), folder.Host("demo.log"));
    ASSERT_EQ(run.nExitCode, 0) << run.strOutput;
    const std::optional<std::string> width = ValueAfter(run.strOutput, "Added the title", '(');
    ASSERT_TRUE(width) << run.strOutput;
    const std::string printed = width->substr(0, width->find(')'));
    ASSERT_FALSE(printed.empty()) << run.strOutput;
    EXPECT_FALSE(PrintsANonNumber(run.strOutput)) << run.strOutput;

    const std::optional<svgtest::Drawing> svg = svgtest::ReadSvg(out + "/view.svg");
    ASSERT_TRUE(svg);
    std::optional<svgtest::Box> drawing;
    double dArms[2] = {0, 0};  // the axes symbol's X and Y arms
    for (const svgtest::Shape& shape : svg->shapes) {
        EXPECT_TRUE(shape.box.Inside(svg->cx, svg->cy))
            << (shape.bText ? "a text" : "a line") << " reaches out of the picture at " << shape.box.x0 << ","
            << shape.box.y0 << " - " << shape.box.x1 << "," << shape.box.y1;
        for (const auto& [nArm, color] : {std::pair{0, "rgb(100%,0%,0%)"}, std::pair{1, "rgb(0%,100%,0%)"}})
            if (!shape.bText && shape.color == color)
                dArms[nArm] = std::max({dArms[nArm], shape.box.x1 - shape.box.x0, shape.box.y1 - shape.box.y0});
        if (shape.bText || shape.color != kModelColor)
            continue;
        if (!drawing)
            drawing = shape.box;
        drawing->x0 = std::min(drawing->x0, shape.box.x0);
        drawing->y0 = std::min(drawing->y0, shape.box.y0);
        drawing->x1 = std::max(drawing->x1, shape.box.x1);
        drawing->y1 = std::max(drawing->y1, shape.box.y1);
    }
    ASSERT_TRUE(drawing) << "no drawing of the model";
    const double w = drawing->x1 - drawing->x0, h = drawing->y1 - drawing->y0;
    EXPECT_NEAR((drawing->x0 + drawing->x1) / 2, svg->cx / 2, 2.0) << "centred across";
    EXPECT_NEAR((drawing->y0 + drawing->y1) / 2, svg->cy / 2, svg->cy / 10) << "near the middle up and down";
    EXPECT_GT(std::max(w, h), svg->cy / 2) << "as large as half the picture's height";
    // The shape's proportions, the lines' rounding to pixels aside.
    if (c.shape.dWidth >= c.shape.dHeight)
        EXPECT_NEAR(h, w * (c.shape.dHeight / c.shape.dWidth), 2.0) << "the drawing " << w << " x " << h;
    else
        EXPECT_NEAR(w, h * (c.shape.dWidth / c.shape.dHeight), 2.0) << "the drawing " << w << " x " << h;
    for (const double dArm : dArms)
        EXPECT_GT(dArm, 10.0) << "the axes symbol's arms";
    ExpectRulerLabelsApartAndClear(*svg);

    // The host's texts follow the model's drawing: the distances' values, then the title, whose characters are
    // the model's name; one of the distances reads the printed width.
    const auto lastModelShape = std::find_if(svg->shapes.rbegin(), svg->shapes.rend(), [](const svgtest::Shape& s) {
        return !s.bText && s.color == kModelColor;
    });
    std::vector<int> glyphs;
    for (auto it = lastModelShape.base(); it != svg->shapes.end(); ++it)
        if (it->bText)
            glyphs.push_back(it->nGlyphs);
    ASSERT_GE(glyphs.size(), 2u);
    EXPECT_EQ(glyphs.back(), static_cast<int>(std::strlen(c.pszName))) << "the title";
    EXPECT_NE(std::find(glyphs.begin(), glyphs.end() - 1, static_cast<int>(printed.size())), glyphs.end() - 1)
        << "the width " << printed;

    ExpectNoInkOnItsEdges(out + "/view.png");

    const PageWords page = ReadPage(out + "/page.pdf");
    ASSERT_GT(page.dWidth, 0);
    std::map<std::string, int> counts;
    for (const auto& [text, box] : page.words) {
        ++counts[text];
        // The page's margins (10 mm, 28 points) stay clear, as the picture's edges do.
        EXPECT_TRUE(box.x0 > 28 && box.y0 > 28 && box.x1 < page.dWidth - 28 && box.y1 < page.dHeight - 28)
            << "the word " << text << " at " << box.x0 << "," << box.y0 << " - " << box.x1 << "," << box.y1;
    }
    EXPECT_EQ(counts[c.pszName], 1) << "the title";
    EXPECT_GE(counts[printed], 1) << "the width " << printed;
    if (c.pszRulerLabel) {
        EXPECT_EQ(counts[c.pszRulerLabel], c.nRulerLabels) << c.pszRulerLabel;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HostDemoOnAShape,
    ::testing::Values(
        // Rings of every size, the page's labels past 2^63 in powers of ten.
        ShapeRun{"ring_2e_6", Ring(1e-6)}, ShapeRun{"ring_0_002", Ring(1e-3)}, ShapeRun{"ring_0_2", Ring(0.1)},
        ShapeRun{"ring_20", Ring(10)}, ShapeRun{"ring_2e15", Ring(1e15)}, ShapeRun{"ring_1e18", Ring(5e17)},
        ShapeRun{"ring_1_5e20", Ring(7.5e19)}, ShapeRun{"ring_2e40", Ring(1e40)}, ShapeRun{"ring_2e300", Ring(1e300)},
        // A unit ring far from the origin, where coordinates step by an eighth at 1e15.
        ShapeRun{"ring_at_4e6", Ring(1, 4e6)}, ShapeRun{"ring_at_1e14", Ring(1, 1e14)},
        ShapeRun{"ring_at_1e15", Ring(1, 1e15)},
        // Long plates, which the view would break, and tall ones; widths under a pixel.
        ShapeRun{"plate_4_1", Plate(4, 1)}, ShapeRun{"plate_500_100", Plate(500, 100)},
        ShapeRun{"plate_850_16", Plate(850.25, 15.75)}, ShapeRun{"plate_1e6_1", Plate(1e6, 1)},
        ShapeRun{"plate_1_1e6", Plate(1, 1e6)}, ShapeRun{"plate_0_001_1000", Plate(1e-3, 1e3)},
        // Lone circles of two half arcs, and half circles where 1 / (1 / r) rounds below r.
        ShapeRun{"circle_0_5", Circle(0.5)}, ShapeRun{"circle_50", Circle(50)},
        ShapeRun{"circle_1e6", Circle(1e6)}, ShapeRun{"circle_1e8", Circle(1e8)},
        ShapeRun{"circle_1e9", Circle(1e9)}, ShapeRun{"circle_2e9", Circle(2e9)},
        ShapeRun{"circle_2_5e9", Circle(2.5e9)}, ShapeRun{"circle_1e10", Circle(1e10)},
        ShapeRun{"circle_1e_4", Circle(1e-4)},
        // Far from the origin the ends' rounding makes the chord a little longer than the diameter.
        ShapeRun{"circle_0_35_at_1234567_89", Circle(0.35, 1234567.89)}, ShapeRun{"half_50", HalfCircle(50)},
        ShapeRun{"half_1000001", HalfCircle(1000001)},
        ShapeRun{"half_1000009", HalfCircle(1000009)}, ShapeRun{"half_5e8", HalfCircle(5e8)},
        ShapeRun{"half_1e9", HalfCircle(1e9)}, ShapeRun{"half_2e9", HalfCircle(2e9)},
        // A slot's round ends reach past its points; a circle of quarter arcs ends where it reaches furthest,
        // and its halves read the same on both rulers.
        ShapeRun{"slot", Slot(100, 10)}, ShapeRun{"quarters_5e9", Quarters(5e9), "5000000000", 4}),
    [](const ::testing::TestParamInfo<ShapeRun>& info) { return std::string(info.param.pszName); });

// The title the run printed: the model's name as the demo shows it.
std::optional<std::string> PrintedTitle(const std::string& output)
{
    const std::string kBefore = "Added the title \"", kAfter = "\", the overall width";
    const std::size_t at = output.find(kBefore);
    const std::size_t end = at == std::string::npos ? at : output.find(kAfter, at);
    if (end == std::string::npos)
        return std::nullopt;
    return output.substr(at + kBefore.size(), end - at - kBefore.size());
}

// A name of the length, words of a part's description up to its sheet number.
std::string LongName(std::size_t nLength)
{
    const std::string kEnd = "_sheet_2";
    std::string name;
    while (name.size() < nLength - kEnd.size())
        name += "gearbox_housing_cover_";
    name.resize(nLength - kEnd.size());
    return name + kEnd;
}

std::string Repeated(const std::string& text, int nTimes)
{
    std::string out;
    for (int k = 0; k < nTimes; ++k)
        out += text;
    return out;
}

struct TitleRun {
    const char* pszWhat;
    std::string name;  // the model file's stem
    bool bShortened;   // wider than the picture: its start and end around an ellipsis
};

std::ostream& operator<<(std::ostream& out, const TitleRun& run) { return out << run.pszWhat; }

// The title over a ring, a drawing symmetric about its middle, in names of any length and script: a long one is
// shortened in its middle, and whatever the script the title lies inside the picture, its middle over the
// drawing's within the rounding of its place to a pixel and its glyphs' side bearings; the PNG has no ink on its
// edges, and the page no word in its margins and the title, in its letters, among its words.
class HostDemoTitle : public ::testing::TestWithParam<TitleRun> {};

TEST_P(HostDemoTitle, FitsThePictureAndThePageCentredOverTheDrawing)
{
    const TitleRun& c = GetParam();
    gditest::TempFolder folder;
    const std::string model = folder.Host((c.name + ".mzq").c_str());
    std::ofstream(model) << Ring(10).model;
    const std::string out = folder.Host("out");
    const ProgramRun run = RunDemo(Quoted(out) + " " + Quoted(model), folder.Host("demo.log"));
    ASSERT_EQ(run.nExitCode, 0) << run.strOutput;
    const std::optional<std::string> title = PrintedTitle(run.strOutput);
    ASSERT_TRUE(title) << run.strOutput;
    if (c.bShortened) {
        const std::size_t at = title->find("\u2026");
        EXPECT_NE(at, std::string::npos) << *title;
        const std::string start = title->substr(0, at), end = at < title->size() ? title->substr(at + 3) : "";
        EXPECT_TRUE(c.name.starts_with(start) && c.name.ends_with(end) && !start.empty() && !end.empty()) << *title;
    } else {
        EXPECT_EQ(*title, c.name);
    }

    const std::optional<svgtest::Drawing> svg = svgtest::ReadSvg(out + "/view.svg");
    ASSERT_TRUE(svg);
    std::optional<svgtest::Box> drawing;
    for (const svgtest::Shape& shape : svg->shapes) {
        if (shape.bText || shape.color != kModelColor)
            continue;
        if (!drawing)
            drawing = shape.box;
        drawing->x0 = std::min(drawing->x0, shape.box.x0);
        drawing->x1 = std::max(drawing->x1, shape.box.x1);
    }
    ASSERT_TRUE(drawing) << "no drawing of the model";
    // The title comes last, in runs of one font each: its letters from the fonts that have them.
    auto part = svg->shapes.rbegin();
    ASSERT_TRUE(part->bText) << "the title comes last";
    svgtest::Box box = part->box;
    int nGlyphs = 0;
    for (; part != svg->shapes.rend() && part->bText; ++part) {
        box = {std::min(box.x0, part->box.x0), std::min(box.y0, part->box.y0), std::max(box.x1, part->box.x1),
               std::max(box.y1, part->box.y1)};
        nGlyphs += part->nGlyphs;
    }
    EXPECT_EQ(nGlyphs, static_cast<int>(g_utf8_strlen(title->c_str(), -1)));
    EXPECT_TRUE(box.Inside(svg->cx, svg->cy)) << "the title at " << box.x0 << " - " << box.x1;
    EXPECT_NEAR((box.x0 + box.x1) / 2, (drawing->x0 + drawing->x1) / 2, 2.0)
        << "the title at " << box.x0 << " - " << box.x1 << ", the drawing at " << drawing->x0 << " - "
        << drawing->x1;

    ExpectNoInkOnItsEdges(out + "/view.png");

    // The page's words by their boxes; its text in reading order, where a right-to-left title is one word (by the
    // boxes each of its letters is one).
    const PageWords page = ReadPage(out + "/page.pdf");
    ASSERT_GT(page.dWidth, 0);
    for (const auto& [text, word] : page.words) {
        EXPECT_TRUE(word.x0 > 28 && word.y0 > 28 && word.x1 < page.dWidth - 28 && word.y1 < page.dHeight - 28)
            << "the word " << text << " at " << word.x0 << "," << word.y0 << " - " << word.x1 << "," << word.y1;
    }
    const std::string text = gditest::RunCommand("pdftotext " + Quoted(out + "/page.pdf") + " - 2>&1");
    EXPECT_NE(text.find(*title), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostDemoTitle,
    ::testing::Values(
        // Long names: a file name as long as they come, the widest letter; 60 wide Cyrillic capitals, which fit.
        TitleRun{"LongLatin", LongName(198), true}, TitleRun{"CapitalMs", std::string(120, 'M'), true},
        TitleRun{"LongCyrillic", Repeated("\u0429\u0416\u042e\u0424\u0428", 12), false},
        // Short ones in scripts whose letters take two bytes each, one of them written right to left.
        TitleRun{"Greek", "\u03a6\u03bb\u03ac\u03bd\u03c4\u03b6\u03b1_\u03ba\u03b1\u03c0\u03b1\u03ba\u03b9\u03bf\u03cd", false},
        TitleRun{"Cyrillic", "\u0424\u043b\u0430\u043d\u0435\u0446_\u043a\u0440\u044b\u0448\u043a\u0438", false},
        TitleRun{"Hebrew", "\u05d0\u05d5\u05d2\u05df_\u05de\u05db\u05e1\u05d4", false},
        // Letters the default face lacks, from the font that has them.
        TitleRun{"Chinese", "\u6cd5\u5170\u76d8_\u56fe\u7eb8", false}),
    [](const ::testing::TestParamInfo<TitleRun>& info) { return std::string(info.param.pszWhat); });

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
                      // A name's control characters would act on the terminal: shown as `cat -v` shows them.
                      BadRun{"ControlCharactersInTheModelsName", "%out '/nonexistent/x\x1b]0;owned\x07y.mzq'", 1,
                             "cannot read the model file /nonexistent/x^[]0;owned^Gy.mzq: No such file or directory"},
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
    const char* pszLinkToTheModel = nullptr;  // an output's name taken by a link to the model file
    // An output's name taken by a link to an entry of the test's folder: "pictures" a folder, "pipe" a fifo, or
    // a name of nothing there.
    const char* pszLinked = nullptr;
    const char* pszLinkedTo = nullptr;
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
    const std::string model = folder.Host((std::string(failing.pszModel) + ".mzq").c_str());
    if (failing.pszLinkToTheModel) {
        fs::remove(out + "/" + failing.pszLinkToTheModel);
        fs::create_symlink(model, out + "/" + failing.pszLinkToTheModel);
    }
    if (failing.pszLinked) {
        fs::create_directories(folder.Host("pictures"));
        ASSERT_EQ(::mkfifo(folder.Host("pipe").c_str(), 0600), 0);
        fs::remove(out + "/" + failing.pszLinked);
        fs::create_symlink(folder.Host(failing.pszLinkedTo), out + "/" + failing.pszLinked);
    }
    const auto before = FolderEntries(out);

    const std::string environment = failing.pszTempFolder ? "TMPDIR=" + Quoted(folder.Host(failing.pszTempFolder)) : "";
    const ProgramRun run = RunDemo(Quoted(out) + " " + Quoted(model), folder.Host("demo.log"), environment);
    EXPECT_EQ(run.nExitCode, 1) << run.strOutput;
    EXPECT_NE(run.strOutput.find(failing.pszMessage), std::string::npos) << run.strOutput;
    EXPECT_FALSE(PrintsANonNumber(run.strOutput)) << run.strOutput;
    EXPECT_EQ(FolderEntries(out), before);
    for (const auto& [key, text] : models)
        EXPECT_EQ(ReadFileBytes(folder.Host((key + ".mzq").c_str())), text) << key << ".mzq";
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
        FailingRun{"AnOutputsNameTakenByAFolder", "gasket", "in the way of the files to write", "view.svg"},
        // Written through the link, the picture would replace the model the run reads.
        FailingRun{"AnOutputLinkedToTheModel", "gasket", "a file named for another kind than view.svg: it is kept",
                   nullptr, nullptr, "view.svg"},
        // A link is written through only to a file of its name's kind, or to nothing; the link stays.
        FailingRun{"AnOutputLinkedToAFolder", "gasket", "pictures, a folder: it is kept", nullptr, nullptr, nullptr,
                   "view.png", "pictures"},
        FailingRun{"AnOutputLinkedToAFifo", "gasket", "pipe, a fifo, not a regular file: it is kept", nullptr,
                   nullptr, nullptr, "view.svg", "pipe"},
        FailingRun{"ADanglingOutputLinkToAModelsName", "gasket",
                   "gone.mzq, a file named for another kind than page.pdf: it is kept", nullptr, nullptr, nullptr,
                   "page.pdf", "gone.mzq"}),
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
