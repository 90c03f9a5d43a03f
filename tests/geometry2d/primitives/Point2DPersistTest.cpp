/*
 * Checks that a point survives storage as a binary archive and as an XML element, by comparing it
 * with fixture data. The archive tests share one fixture: the values that the first one stores are
 * those that the second expects back, so a change to the format or to those values concerns both.
 * The XML tests call the same PersistXML to store and to load, the direction coming from the flag
 * given to the context.
 */
#include "generation/Generation.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/Point2D.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/geometry2d/primitives/FixtureBytes.h"

namespace ZQ::test {
namespace {

class Point2D_Archive : public ::testing::Test {
protected:
    // The library's classes are found by name once the program has it in its chain.
    void SetUp() override { InitPleximDll(); }
};

TEST_F(Point2D_Archive, StoresXYAndTheMarkOnly)
{
    const std::string expected = FixtureText("Point2D.bin");
    ASSERT_FALSE(expected.empty());
    Point2D p(1.5, -2, true);
    p.m_cMark = 'A';
    p.m_bCartesian = false;
    // The form, the infinity flag and the data word are set to other values than the load test
    // expects, so together the two tests show that none of them is carried over.
    p.SetData(99);
    // Storing through a pointer makes the archive write the class too, which lets operator>>
    // create the object from a null pointer in the tests below.
    const Point2D* pStored = &p;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << pStored; }), expected);
}

TEST_F(Point2D_Archive, LoadsCartesianAndFiniteWhateverWasStored)
{
    Point2D* pPoint = nullptr;
    EXPECT_EQ(LoadBytes(FixtureText("Point2D.bin"), [&](CArchive& ar) { ar >> pPoint; }), -1);
    ASSERT_NE(pPoint, nullptr);
    EXPECT_EQ(pPoint->m_x, 1.5);
    EXPECT_EQ(pPoint->m_y, -2.0);
    EXPECT_EQ(pPoint->m_cMark, 'A');
    EXPECT_TRUE(pPoint->IsCartesian());
    EXPECT_FALSE(pPoint->m_bInfinite);
    EXPECT_EQ(pPoint->GetData(), 0u);
    delete pPoint;
}

TEST_F(Point2D_Archive, ShortDataFailsWithoutLeaking)
{
    std::string truncated = FixtureText("Point2D.bin");
    truncated.pop_back();
    Point2D* pPoint = nullptr;
    EXPECT_EQ(LoadBytes(truncated, [&](CArchive& ar) { ar >> pPoint; }), CArchiveException::endOfFile);
    EXPECT_EQ(pPoint, nullptr);
}

TEST(Point2D_Xml, StoresTheElementPartAndTheCoordinates)
{
    Point2D p(1.5, -2);
    p.SetData(7);
    p.SetSelected(true);
    platform::XmlDocument doc;
    PCExBase context(doc.CreateRoot("Doc"), true);
    p.PersistXML(context);
    // A depth of 0 means that PersistXML has closed each level it opened.
    EXPECT_EQ(context.GetDepth(), 0);
    EXPECT_EQ(doc.GetXml(), FixtureText("P2D.xml"));
    p.ClearSelected();
}

TEST(Point2D_Xml, LoadsWhatTheFileHoldsAndKeepsTheRest)
{
    struct Case {
        const char* fixture;
        double x, y;
        // The expected word after loading: 7 and 3 come from the files, while 1 is the value set
        // beforehand.
        uintptr_t nData;
        bool bSelected;
    };
    // Each point starts at (4, 5) with the data word 1: what the file lacks or spoils stays.
    const Case cases[] = {
        {"P2D.xml", 1.5, -2, 7, true},
        {"P2D_without_coords.xml", 4, 5, 3, false},
        {"P2D_bad_coords.xml", 4, 5, 1, false},
        {"El_minus_one.xml", 4, 5, 1, false},
    };
    for (const Case& c : cases) {
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.LoadXml(FixtureText(c.fixture))) << c.fixture;
        PCExBase context(doc.GetRoot(), false);
        Point2D p(4, 5);
        p.SetData(1);
        p.PersistXML(context);
        EXPECT_EQ(context.GetDepth(), 0) << c.fixture;
        EXPECT_TRUE(p.Is(c.x, c.y, 0)) << c.fixture;
        EXPECT_EQ(p.GetData(), c.nData) << c.fixture;
        EXPECT_EQ(p.IsSelected(), c.bSelected) << c.fixture;
        p.ClearSelected();
    }
}

}  // namespace
}  // namespace ZQ::test
