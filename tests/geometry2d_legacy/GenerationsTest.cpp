// Both generations of the 2D library in one program: objects converted from the current generation to the
// legacy one and back, and the two libraries' run-time classes and archives side by side. Built for the legacy
// generation; the current objects are made and read through CurrentObjects.h.
#include "generation/Generation.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/Ellipse.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/StyleBase.h"
#include "geometry2d/scene/Mesh2Df.h"
#include "geometry2d/strips/MLineStrip.h"
#include "tests/geometry2d/primitives/FixtureBytes.h"
#include "tests/geometry2d_legacy/CurrentObjects.h"

namespace ZQ::test {
namespace {

// Takes records, not objects, so one comparison serves whichever generation's object the values
// were read from.
void ExpectSameElemt(const twin::ElemtRecord& a, const twin::ElemtRecord& b)
{
    EXPECT_EQ(a.bPrimary, b.bPrimary);
    EXPECT_EQ(a.bSelected, b.bSelected);
    EXPECT_EQ(a.nData, b.nData);
}

void ExpectSamePoint(const twin::PointRecord& a, const twin::PointRecord& b)
{
    ExpectSameElemt(a.elemt, b.elemt);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.bKind, b.bKind);
    EXPECT_EQ(a.cMark, b.cMark);
    EXPECT_EQ(a.bCartesian, b.bCartesian);
}

// Both size checks are assertions: on a mismatch they leave this function, so the loops never
// index past the shorter view. The calling test still runs on. Values are compared exactly,
// because a round trip should not change even the last bit of a coordinate or angle.
void ExpectSameStrip(const gen::StripView& a, const gen::StripView& b)
{
    ASSERT_EQ(a.points.size(), b.points.size());
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        ExpectSamePoint(a.points[i], b.points[i]);
    }
    ASSERT_EQ(a.elements.size(), b.elements.size());
    for (std::size_t i = 0; i < a.elements.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        const gen::ElementView& x = a.elements[i];
        const gen::ElementView& y = b.elements[i];
        // Ends are compared by their place among the points, since the two strips have different
        // point objects and addresses could never match.
        EXPECT_EQ(x.p, y.p);
        EXPECT_EQ(x.q, y.q);
        EXPECT_EQ(x.bArc, y.bArc);
        ExpectSameElemt(x.elemt, y.elemt);
        // The arc fields are compared for segments too; there both sides hold the default record.
        EXPECT_EQ(x.arc.dCurv, y.arc.dCurv);
        EXPECT_EQ(x.arc.dBetta, y.arc.dBetta);
        EXPECT_EQ(x.arc.dAlpha, y.arc.dAlpha);
    }
    EXPECT_EQ(a.bClosed, b.bClosed);
}

// Current objects freed when the test ends.
struct CurrentStrip {
    ZqMLineStrip* p;
    // Takes over the strip, so a test must not delete it itself. The destructor also runs when an
    // assertion ends the test early.
    explicit CurrentStrip(ZqMLineStrip* strip) : p(strip) {}
    ~CurrentStrip() { gen::DeleteCurrentStrip(p); }
    // A copy would free the same strip a second time.
    CurrentStrip(const CurrentStrip&) = delete;
    CurrentStrip& operator=(const CurrentStrip&) = delete;
};

// A legacy strip that clears itself at the end of a test. The constructors and assignments of the
// base are brought in because the tests build it from a current strip and assign one to it; the
// assignment declared implicitly here would hide the inherited ones.
struct LegacyStrip : MLineStrip {
    using MLineStrip::MLineStrip;
    using MLineStrip::operator=;
    ~LegacyStrip() override { ClearAll(); }
};

// The place of each element end among the strip's points, as "pq pq ...".
std::string Ends(MLineStrip& strip)
{
    // A triangle 0-1-2 reads "01 12 20". Each end is looked up by address, so a copy with equal
    // coordinates would show as "-". Places are written as one character, which limits the
    // notation to strips of at most ten points.
    std::string s;
    for (POSITION pos = strip.GetHeadPosition(); pos;) {
        MLine* e = strip.GetNext(pos);
        for (Point2D* end : {e->GetP(), e->GetQ()}) {
            int k = 0;
            POSITION found = strip.GetConnectors().GetHeadPosition();
            while (found && strip.GetConnectors().GetAt(found) != end) {
                strip.GetConnectors().GetNext(found);
                ++k;
            }
            s += found ? static_cast<char>('0' + k) : '-';
        }
        // GetNext has already moved on, so the position is null after the last element and no
        // trailing space is written.
        s += pos ? " " : "";
    }
    return s;
}

// Points come first, then each element as start place, end place and curvature, then the closed
// flag. The last element returns to point 0, which makes the outline close on a shared point.
const gen::StripShape kTriangle = {{{0, 0}, {4, 0}, {0, 3}}, {{0, 1, 0}, {1, 2, 0}, {2, 0, 0}}, true};
// An open strip of a segment, an arc and a segment.
const gen::StripShape kWithArc = {{{0, 0}, {2, 0}, {4, 0}, {4, 3}}, {{0, 1, 0}, {1, 2, -0.4}, {2, 3, 0}}, false};

TEST(Generations_Point, ConvertsEveryValueBothWays)
{
    // One point and no elements: the strip serves only as the point's holder and frees it.
    CurrentStrip source(gen::NewCurrentStrip({{{1.5, -2.25}}, {}, false}));
    gen::MarkCurrentPoint(*source.p, 0, 'Q');
    ZqPoint2D* current = twin::Connectors(*source.p).front();
    // Sets the two flags that marking the point left alone, and replaces its data word 1000 with
    // 4242, so that each converted field has a value worth checking.
    twin::WriteElemt(*twin::Up(current), {true, true, 4242});

    Point2D legacy(*current);
    EXPECT_EQ(legacy.m_x, 1.5);
    EXPECT_EQ(legacy.m_y, -2.25);
    EXPECT_TRUE(legacy.m_bInfinite);
    EXPECT_EQ(legacy.m_cMark, 'Q');
    EXPECT_FALSE(legacy.m_bCartesian);
    EXPECT_TRUE(legacy.IsPrimary());
    EXPECT_TRUE(legacy.IsSelected());
    EXPECT_EQ(legacy.GetData(), 4242u);
    // A converted point starts without a history.
    EXPECT_FALSE(legacy.IsModified());
    EXPECT_EQ(legacy.GetStackCount(), 0);

    ZqPoint2D* back = twin::NewPoint();
    // Read before copying: CopyTo must bring the values across without touching the target's
    // modification time.
    const unsigned long nStamp = gen::CurrentStamp(*twin::Up(back));
    legacy.CopyTo(twin::Up(back));
    ExpectSamePoint(twin::ReadPoint(*back), twin::ReadPoint(*current));
    EXPECT_EQ(gen::CurrentStamp(*twin::Up(back)), nStamp);
    twin::DeletePoint(back);
}

TEST(Generations_Segment, LegacyLineOwnsTheEndsItWasGiven)
{
    CurrentStrip source(gen::NewCurrentStrip({{{0, 0}, {3, 4}}, {{0, 1, 0}}, false}));
    ZqMLine* current = twin::Elements(*source.p).front();
    twin::WriteElemt(*twin::Up(current), {true, false, 77});

    // The current segment does not own its ends; the legacy one made its own and frees them (a leak otherwise).
    auto legacy = std::make_unique<MLine>(*current);
    // Later lines read through both ends, so a missing one has to stop the test here.
    ASSERT_NE(legacy->GetP(), nullptr);
    ASSERT_NE(legacy->GetQ(), nullptr);
    EXPECT_TRUE(legacy->m_bOwnsEnds);
    EXPECT_EQ(legacy->GetQ()->m_x, 3.0);
    EXPECT_EQ(legacy->GetQ()->m_y, 4.0);
    EXPECT_TRUE(legacy->IsPrimary());
    EXPECT_EQ(legacy->GetData(), 77u);
    legacy->m_bOwnsEnds = false;  // now as a strip's element would be: the new current line must still own
    // The guards now free the legacy line's ends. The line must therefore say it does not own them
    // whenever the test can end, or they would be freed twice.
    std::unique_ptr<Point2D> p(legacy->GetP());
    std::unique_ptr<Point2D> q(legacy->GetQ());

    // Into a current line without ends: new ends, owned by that line whatever the legacy line says.
    ZqMLine* empty = gen::NewCurrentLine(nullptr, nullptr);
    legacy->CopyTo(twin::Up(empty));
    ASSERT_NE(twin::GetP(*empty), nullptr);
    EXPECT_TRUE(gen::CurrentOwnsEnds(*empty));
    EXPECT_EQ(twin::ReadPoint(*twin::GetQ(*empty)).x, 3.0);
    EXPECT_EQ(twin::ReadElemt(*twin::Up(empty)).nData, 77u);
    // No ends are asked for, because this line owns its new ones and frees them itself.
    gen::DeleteCurrentElement(twin::Up(empty), false);

    // Into a current line with ends: they stay, and so does its answer about owning them.
    ZqPoint2D* a = twin::NewPoint();
    ZqPoint2D* b = twin::NewPoint();
    ZqMLine* held = gen::NewCurrentLine(a, b);
    // Set to the opposite of what the current line says, so an ownership flag carried over by the
    // copy would be noticed.
    legacy->m_bOwnsEnds = true;
    legacy->CopyTo(twin::Up(held));
    EXPECT_EQ(twin::GetP(*held), a);
    EXPECT_EQ(twin::GetQ(*held), b);
    EXPECT_EQ(twin::ReadPoint(*a).x, 0.0);
    EXPECT_FALSE(gen::CurrentOwnsEnds(*held));
    // Back to false before the guards above free the same two points.
    legacy->m_bOwnsEnds = false;
    // This line does not own a and b, so they have to be deleted along with it.
    gen::DeleteCurrentElement(twin::Up(held), true);
}

TEST(Generations_Arc, CarriesCurvatureAnglesAndCentre)
{
    ZqMArc* current = gen::NewCurrentArc(0, 0, 2, 0, 0.5);
    // The angles and centre are taken from the current arc as the reference, so the test depends
    // on no formula for them: it asks only that they arrive unchanged.
    const twin::ArcRecord arc = twin::ReadArc(*current);
    MArc legacy(*current);
    EXPECT_EQ(legacy.m_dCurv, 0.5);
    EXPECT_EQ(legacy.m_dBetta, arc.dBetta);
    EXPECT_EQ(legacy.m_dAlpha, arc.dAlpha);
    EXPECT_EQ(legacy.m_centre.m_x, arc.centre.x);
    EXPECT_EQ(legacy.m_centre.m_y, arc.centre.y);
    EXPECT_TRUE(legacy.m_bOwnsEnds);
    EXPECT_EQ(legacy.GetQ()->m_x, 2.0);

    ZqPoint2D* p = twin::NewPoint();
    ZqPoint2D* q = twin::NewPoint();
    // The clone ends on the points passed in and makes none of its own, as the address checks
    // below confirm.
    ZqMLine* back = legacy.CloneZQ(p, q);
    ZqMArc* backArc = twin::AsArc(twin::Up(back));
    // The clone comes back typed as a line; a null here would mean that it had been made as a
    // plain segment.
    ASSERT_NE(backArc, nullptr);
    EXPECT_EQ(twin::GetP(*back), p);
    EXPECT_EQ(twin::GetQ(*back), q);
    const twin::ArcRecord again = twin::ReadArc(*backArc);
    EXPECT_EQ(again.dCurv, 0.5);
    EXPECT_EQ(again.dBetta, arc.dBetta);
    EXPECT_EQ(again.dAlpha, arc.dAlpha);
    // The ends were made by this test, while the source arc below owns its own, hence the
    // different second arguments.
    gen::DeleteCurrentElement(twin::Up(back), true);
    gen::DeleteCurrentElement(twin::Up(current), false);
}

TEST(Generations_Strip, ClosedTriangleKeepsItsSharedPointsBothWays)
{
    CurrentStrip source(gen::NewCurrentStrip(kTriangle));
    LegacyStrip legacy(*source.p);
    EXPECT_EQ(legacy.GetCount(), 3);
    EXPECT_EQ(legacy.GetConnectors().GetCount(), 3);
    EXPECT_TRUE(legacy.IsClosed());
    // Every end is one of the strip's own points: neighbours share them.
    EXPECT_EQ(Ends(legacy), "01 12 20");
    for (POSITION pos = legacy.GetHeadPosition(); pos;)
        EXPECT_FALSE(legacy.GetNext(pos)->m_bOwnsEnds);

    CurrentStrip back(gen::NewCurrentStrip());
    legacy.CopyToZq(*back.p);
    ExpectSameStrip(gen::ViewCurrent(*back.p), gen::ViewCurrent(*source.p));
    const std::vector<ZqMLine*> elements = twin::Elements(*back.p);
    // Tests identity between neighbours, including the closing pair, where equal coordinates alone
    // would not show that the points are shared.
    EXPECT_EQ(twin::GetQ(*elements[0]), twin::GetP(*elements[1]));
    EXPECT_EQ(twin::GetQ(*elements[2]), twin::GetP(*elements[0]));
}

TEST(Generations_Strip, ArcAndMarksComeBackAsTheyWere)
{
    CurrentStrip source(gen::NewCurrentStrip(kWithArc));
    // The arc and the following segment get different data words, so marks that landed on the
    // wrong element would be seen. Element 0 and the other points stay unmarked for contrast.
    gen::MarkCurrentElement(*source.p, 1, 0xBEEF);
    gen::MarkCurrentElement(*source.p, 2, 3);
    gen::MarkCurrentPoint(*source.p, 2, 'Z');
    LegacyStrip legacy(*source.p);
    EXPECT_FALSE(legacy.IsClosed());
    EXPECT_EQ(Ends(legacy), "01 12 23");
    POSITION pos = legacy.FindIndex(1);
    // The cast tells whether the conversion made a real arc: element 1 is the only curved one in
    // this shape.
    auto* arc = dynamic_cast<MArc*>(legacy.GetAt(pos));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->m_dCurv, -0.4);
    EXPECT_EQ(arc->GetData(), 0xBEEFu);

    CurrentStrip back(gen::NewCurrentStrip());
    legacy.CopyToZq(*back.p);
    ExpectSameStrip(gen::ViewCurrent(*back.p), gen::ViewCurrent(*source.p));
}

TEST(Generations_Strip, AssigningAddsAfterWhatTheStripHolds)
{
    CurrentStrip first(gen::NewCurrentStrip(kWithArc));
    CurrentStrip second(gen::NewCurrentStrip(kTriangle));
    LegacyStrip legacy(*first.p);
    // The first strip gives 3 elements on 4 points, the second 3 on 3, so the totals are 6 and 7.
    // The places of the second are shifted by the 4 points already there: "01 12 20" becomes "45
    // 56 64". The closed flag follows the strip assigned last, since the first was open.
    legacy = *second.p;
    EXPECT_EQ(legacy.GetCount(), 6);
    EXPECT_EQ(legacy.GetConnectors().GetCount(), 7);
    EXPECT_EQ(Ends(legacy), "01 12 23 45 56 64");
    EXPECT_TRUE(legacy.IsClosed());
}

// Elements that do not run through the points in list order: every end still lands on the point at its place,
// whichever order the elements ask for them in.
TEST(Generations_Strip, EndsKeepTheirPlacesWhateverOrderTheElementsRunIn)
{
    const std::vector<std::pair<double, double>> five = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 2}};
    // Each case pairs a shape with the ends expected after conversion, written from the element
    // list: {4, 3} gives "43". They cover going backwards, jumping about, wrapping from the last
    // point to the first, asking for one point repeatedly, leaving points unused, and an element
    // whose two ends are the same point.
    const struct {
        const char* name;
        gen::StripShape shape;
        const char* ends;
    } cases[] = {
        {"reversed", {five, {{4, 3, 0}, {3, 2, 0.3}, {2, 1, 0}, {1, 0, 0}}, false}, "43 32 21 10"},
        {"shuffled", {five, {{1, 2, 0}, {3, 4, -0.2}, {0, 1, 0}, {2, 3, 0}}, false}, "12 34 01 23"},
        {"closed from the middle", {five, {{2, 3, 0}, {3, 4, 0}, {4, 0, 0.5}, {0, 1, 0}, {1, 2, 0}}, true},
         "23 34 40 01 12"},
        {"one end shared by many", {five, {{0, 1, 0}, {0, 2, 0}, {4, 0, 0.1}, {0, 3, 0}}, false}, "01 02 40 03"},
        {"a point skipped", {five, {{0, 2, 0}, {2, 4, 0}}, false}, "02 24"},
        {"both ends on one point", {five, {{1, 1, 0}, {1, 2, 0}, {2, 2, 0}}, false}, "11 12 22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentStrip source(gen::NewCurrentStrip(c.shape));
        LegacyStrip legacy(*source.p);
        EXPECT_EQ(Ends(legacy), c.ends);
        // The way back is checked for each order too, as it has to find the places again from the
        // legacy strip.
        CurrentStrip back(gen::NewCurrentStrip());
        legacy.CopyToZq(*back.p);
        ExpectSameStrip(gen::ViewCurrent(*back.p), gen::ViewCurrent(*source.p));
    }
}

TEST(Generations_Color, ConstructorKeepsComponentsCopyingClampsThem)
{
    // Red lies above 1 on purpose: it is the component that tells keeping from clamping.
    // Construction leaves it at 1.5, while Copy and CopyTo both bring it down to 1. The values
    // within range pass through all three unchanged.
    ZqColor* current = gen::NewCurrentColor(1.5f, 0.25f, -0.0f, 0.5f);
    const Color legacy(*current);
    EXPECT_EQ(legacy[0], 1.5f);
    EXPECT_EQ(legacy[1], 0.25f);
    EXPECT_EQ(legacy[3], 0.5f);
    Color copied;
    copied.Copy(*current);
    EXPECT_EQ(copied[0], 1.0f);
    EXPECT_EQ(copied[1], 0.25f);

    ZqColor* back = gen::NewCurrentColor(0, 0, 0, 1);
    legacy.CopyTo(*back);
    const twin::ColorRecord r = twin::ReadColor(*back);
    EXPECT_EQ(r.rgba[0], 1.0f);
    EXPECT_EQ(r.rgba[1], 0.25f);
    // Negative zero equals zero in this comparison, so either sign passes.
    EXPECT_EQ(r.rgba[2], 0.0f);
    EXPECT_EQ(r.rgba[3], 0.5f);
    gen::DeleteCurrentColor(back);
    gen::DeleteCurrentColor(current);
}

TEST(Generations_Color, PalettesDifferInTheThirdColourOnly)
{
    // Must list the colours in the same order as the current palette, since the loop pairs them by
    // index.
    const Color* const legacy[] = {&colorBlack, &colorBlue,   &colorLightCyan, &colorGreen,
                                   &colorOrange, &colorRed,  &colorLilac,     &colorYellow};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const twin::ColorRecord current = twin::ReadColor(gen::CurrentPalette(i));
        EXPECT_EQ((*legacy[i])[3], 1.0f);
        // Index 2 is light cyan, which has different values in the two libraries; both are checked
        // after the loop.
        if (i == 2)
            continue;
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ((*legacy[i])[c], current.rgba[c]);
    }
    EXPECT_EQ(colorLightCyan, Color(0.8f, 1.0f, 0.8f));
    const twin::ColorRecord third = twin::ReadColor(gen::CurrentPalette(2));
    EXPECT_EQ(third.rgba[0], 0.78f);
    EXPECT_EQ(third.rgba[1], 0.98f);
    EXPECT_EQ(third.rgba[2], 1.0f);
}

TEST(Generations_Style, TakesColourAndWidth)
{
    ZqStyleBase* current = gen::NewCurrentStyle(0.25f, 0.5f, 0.75f, 3.5f);
    const StyleBase legacy(*current);
    // The expected colour is given without an alpha, and the current style was made with alpha 1.
    EXPECT_EQ(legacy.m_color, Color(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(legacy.GetWidth(), 3.5f);
    gen::ReleaseCurrentStyle(current);
}

TEST(Generations_Ellipse, TakesEveryValue)
{
    ZqEllipse* current = gen::NewCurrentEllipse(3, 2, 1.25, -0.75);
    Ellipse legacy(*current);
    EXPECT_EQ(legacy.m_dA, 3.0);
    EXPECT_EQ(legacy.m_dB, 2.0);
    EXPECT_EQ(legacy.m_dX45, 1.25);
    EXPECT_EQ(legacy.m_dY45, -0.75);
    // Assignment is tried on an ellipse that did not come from the source, so its values can only
    // have arrived through the operator.
    Ellipse assigned;
    assigned = *current;
    EXPECT_EQ(assigned.m_dX45, 1.25);
    gen::DeleteCurrentEllipse(current);
}

// The bytes of a legacy mesh's buffers, as the records carry them.
std::string Bytes(const BYTE* p, std::size_t n) { return p ? std::string(reinterpret_cast<const char*>(p), n) : ""; }
std::string Bytes(const std::vector<unsigned char>& v) { return std::string(v.begin(), v.end()); }

TEST(Generations_Mesh, BuffersGoBothWaysTheFlagByteOnlyToTheLegacyMesh)
{
    // Flag byte 1 and following word 7 are both non-zero, so the checks can tell a value that was
    // carried over from one that was cleared: the legacy mesh takes the 1 but reports 0 for the 7.
    ZqMesh2Df* current = gen::NewCurrentMesh(true, 1, 7);
    const twin::MeshRecord source = twin::ReadMesh(twin::Up(*current));
    // The square is four vertices and two triangles; these counts set the lengths of the byte
    // comparisons below.
    ASSERT_EQ(source.vertices.nCount, 4u);
    ASSERT_EQ(source.simplexes.nCount, 2u);

    Mesh2Df legacy(*current);
    EXPECT_EQ(legacy.GetVertexCount(), 4u);
    EXPECT_EQ(legacy.GetSimplexCount(), 2u);
    EXPECT_EQ(Bytes(legacy.GetVertexDataByte(0), 4 * source.vertices.nRowSize), Bytes(source.vertices.bytes));
    EXPECT_EQ(Bytes(legacy.GetSimplexIndexData(), 2 * source.simplexes.nRowSize), Bytes(source.simplexes.bytes));
    // The index width must follow the source's row size, or the copied index bytes would be read
    // with the wrong stride.
    EXPECT_EQ(legacy.IsShortIndex(), source.simplexes.nRowSize == MeshBufferedBase::kShortRowSize);
    EXPECT_EQ(legacy.IsExpanded(), 1);
    EXPECT_EQ(legacy.GetFree(), 0u);
    EXPECT_EQ(legacy.GetMapVtxToTexelInd(false), nullptr);

    // Starts empty but with both values non-zero, so the zeros found after CopyTo show that it
    // resets them.
    ZqMesh2Df* back = gen::NewCurrentMesh(false, 1, 7);
    legacy.CopyTo(twin::Up(*back));
    const twin::MeshRecord result = twin::ReadMesh(twin::Up(*back));
    EXPECT_EQ(result.vertices.nRowSize, source.vertices.nRowSize);
    EXPECT_EQ(result.simplexes.nRowSize, source.simplexes.nRowSize);
    EXPECT_EQ(Bytes(result.vertices.bytes), Bytes(source.vertices.bytes));
    EXPECT_EQ(Bytes(result.simplexes.bytes), Bytes(source.simplexes.bytes));
    EXPECT_EQ(result.nExpanded, 0);
    EXPECT_EQ(gen::CurrentMeshFree(*back), 0u);
    gen::DeleteCurrentMesh(back);
    gen::DeleteCurrentMesh(current);
}

// Both libraries in the chain: each archive names its own generation's classes and loads into them.
class Generations_Archive : public ::testing::Test {
protected:
    // Both libraries have to be registered before anything is loaded, because an archive finds a
    // class by its stored name. It runs before each test of the fixture.
    void SetUp() override
    {
        gen::InitCurrentLibrary();
        InitPleximDll();
    }
};

TEST_F(Generations_Archive, EachGenerationNamesAndLoadsItsOwnPoint)
{
    Point2D legacy(1.5, -2);
    legacy.m_cMark = 'A';
    const Point2D* pLegacy = &legacy;
    const std::string legacyBytes = StoreBytes([&](CArchive& ar) { ar << pLegacy; });
    ZqPoint2D* current = twin::NewPoint();
    // Same coordinates, mark and flags as the legacy point, so the two archives should differ only
    // in the class name.
    twin::WritePoint(*current, {{}, 1.5, -2, false, 'A', true});
    const std::string currentBytes = gen::StoreCurrentPoint(*current);
    twin::DeletePoint(current);

    // The same payload after the class record: "C2DPoint" against "Point2D".
    EXPECT_EQ(legacyBytes.substr(6, 8), "C2DPoint");
    // A new class record starts with three 16-bit words (tag, schema, name length), so the name
    // begins at byte 6. The names have 8 and 7 characters, which puts the payloads at 14 and 13.
    EXPECT_EQ(currentBytes.substr(6, 7), "Point2D");
    EXPECT_EQ(legacyBytes.substr(14), currentBytes.substr(13));

    Point2D* pLoaded = nullptr;
    // The result -1 means that no archive exception was thrown.
    EXPECT_EQ(LoadBytes(legacyBytes, [&](CArchive& ar) { ar >> pLoaded; }), -1);
    ASSERT_NE(pLoaded, nullptr);
    // Point2D here is the legacy class, even though the archive calls it by another name; the
    // comparison is of class records, not of strings.
    EXPECT_EQ(pLoaded->GetRuntimeClass(), RUNTIME_CLASS(Point2D));
    EXPECT_EQ(pLoaded->m_x, 1.5);
    delete pLoaded;
    EXPECT_EQ(gen::LoadCurrentElementClass(currentBytes), "Point2D");
    // Neither generation takes the other's point for its own.
    EXPECT_EQ(gen::LoadCurrentElementClass(legacyBytes), "");
    EXPECT_EQ(LoadBytes(currentBytes, [&](CArchive& ar) { ar >> pLoaded; }), CArchiveException::badClass);
}

TEST_F(Generations_Archive, ClassesOfTheSameNameLoadIntoTheirOwnGeneration)
{
    // "Elemt" is the name of a class in both libraries.
    Elemt legacy;
    const Elemt* pLegacy = &legacy;
    const std::string bytes = StoreBytes([&](CArchive& ar) { ar << pLegacy; });
    Elemt* pLoaded = nullptr;
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { ar >> pLoaded; }), -1);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->GetRuntimeClass(), RUNTIME_CLASS(Elemt));
    delete pLoaded;
    // The very same bytes are accepted by the current library as well, because the stored name
    // exists there too. Each side looks it up among its own classes, so sharing a name causes no
    // mix-up.
    EXPECT_EQ(gen::LoadCurrentElementClass(bytes), "Elemt");
}

}  // namespace
}  // namespace ZQ::test
