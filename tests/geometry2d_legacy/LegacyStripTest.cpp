// The legacy strip's XML form where it differs from the current one, and loading that refuses a short list of
// element kinds.
#include "generation/Generation.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/support/Fixtures.h"

namespace ZQ::test {
namespace {

struct OwnedStrip : MLineStrip {
    ~OwnedStrip() override { ClearAll(); }
};

class Legacy_StripXml : public ::testing::Test {
protected:
    void SetUp() override { InitPleximDll(); }

    static bool Load(const std::string& xml, MLineStrip& s)
    {
        platform::XmlDocument doc;
        EXPECT_TRUE(doc.LoadXml(xml));
        PCExBase context(doc.GetRoot(), false);
        const bool bLoaded = s.PersistXML(context);
        EXPECT_EQ(context.GetDepth(), 0);
        return bLoaded;
    }
};

TEST_F(Legacy_StripXml, StripWithElementsTellsClosingFromItsGeometry)
{
    OwnedStrip strip;
    ASSERT_TRUE(Load(ReadFixture("geometry2d/MLS.xml"), strip));
    EXPECT_EQ(strip.GetCount(), 2);
    // The stored flag says closed; the legacy generation leaves the answer to the geometry, which agrees.
    EXPECT_EQ(strip.GetClosedState(), eTriUndef);
    EXPECT_TRUE(strip.IsClosed());
    EXPECT_EQ(strip.GetTail()->GetQ(), strip.GetHead()->GetP());
    EXPECT_NE(dynamic_cast<MArc*>(strip.GetTail()), nullptr);
}

TEST_F(Legacy_StripXml, PointStripKeepsTheStoredFlag)
{
    OwnedStrip strip;
    ASSERT_TRUE(Load(ReadFixture("geometry2d/MLS_point_strip.xml"), strip));
    EXPECT_EQ(strip.GetCount(), 0);
    EXPECT_EQ(strip.GetConnectors().GetCount(), 3);
    EXPECT_EQ(strip.GetClosedState(), eTriFalse);
}

TEST_F(Legacy_StripXml, ShortKindListIsRefusedAndTheStripStaysWhole)
{
    OwnedStrip strip;
    ASSERT_TRUE(Load(ReadFixture("geometry2d/MLS_point_strip.xml"), strip));
    Point2D* const pHead = strip.GetConnectors().GetHead();
    // One kind for the two elements of a closed strip of two points: no element is built without its end.
    EXPECT_FALSE(Load(ReadFixture("geometry2d/MLS_short_types.xml"), strip));
    EXPECT_EQ(strip.GetCount(), 0);
    EXPECT_EQ(strip.GetConnectors().GetCount(), 3);
    EXPECT_EQ(strip.GetConnectors().GetHead(), pHead);
}

}  // namespace
}  // namespace ZQ::test
