/*
 * Pins how an arc is stored and loaded, both through a binary archive and as XML, against fixture
 * data. One binary fixture serves both directions: the bytes written must equal it, and loading it
 * must give back two arcs joined at a common end point. Loading allocates the arcs and their end
 * points, and the tests take ownership of them. Values derived from the ends and the curvature are
 * not archived, so the load tests check them separately.
 */
#include "generation/Generation.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/MArc.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/geometry2d/primitives/ArcCases.h"
#include "tests/geometry2d/primitives/FixtureBytes.h"

namespace ZQ::test {
namespace {

// The XML tests below use plain TEST and so run without this set-up.
class MArc_Archive : public ::testing::Test {
protected:
    void SetUp() override { InitPleximDll(); }
};

TEST_F(MArc_Archive, LinePartThenCurvatureWithTheConnectorStoredOnce)
{
    const std::string expected = FixtureText("MArc_shared_connector.bin");
    ASSERT_FALSE(expected.empty());
    Point2D a(0, 0);
    Point2D b(2, 0);
    Point2D c(2, 2);
    MArc first(&a, &b);
    MArc second(&b, &c);
    first.m_dCurv = -0.5;
    second.m_dCurv = 1;
    // Centre, angles and the data word are not archived.
    first.Init(false);
    first.SetData(5);
    const MArc* pFirst = &first;
    const MArc* pSecond = &second;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << pFirst << pSecond; }), expected);
}

TEST_F(MArc_Archive, LoadedArcsShareTheConnectorAndTakeTheDefaultSide)
{
    MArc* pFirst = nullptr;
    MArc* pSecond = nullptr;
    // LoadBytes gives -1 when the load runs through, and the archive exception's cause otherwise.
    ASSERT_EQ(LoadBytes(FixtureText("MArc_shared_connector.bin"), [&](CArchive& ar) { ar >> pFirst >> pSecond; }),
              -1);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    const std::unique_ptr<MArc> first(pFirst);
    const std::unique_ptr<MArc> second(pSecond);
    const std::unique_ptr<Point2D> a(first->P);
    const std::unique_ptr<Point2D> b(first->Q);
    // Arcs do not delete their ends, so each point needs its own owner. second->P is the same
    // object as b and must not get another, or it would be deleted twice.
    const std::unique_ptr<Point2D> c(second->Q);
    EXPECT_EQ(second->P, b.get());
    EXPECT_TRUE(c->Is(2, 2, 0));
    EXPECT_EQ(first->m_dCurv, -0.5);
    EXPECT_EQ(second->m_dCurv, 1.0);
    // The first was stored as the longer arc of its circle; it comes back as the shorter one, centre right of
    // its chord.
    EXPECT_TRUE(first->IsInitOK());
    // The chord is 2 long and the radius 1 / 0.5 = 2, so the centre lies sqrt(4 - 1) from the
    // chord's midpoint (1, 0). The angle is 2 * asin(1 / 2) = pi / 3, negative for clockwise
    // travel.
    EXPECT_POINT_NEAR(first->m_centre, 1, -std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(first->GetCentralAngle(), -kPi / 3, 1e-12);
    // Radius 1 over a chord of 2 is a half circle, so the centre is the chord's midpoint.
    EXPECT_POINT_NEAR(second->m_centre, 2, 1, 1e-12);
}

TEST_F(MArc_Archive, ShortDataFailsWithoutLeaking)
{
    // Cut inside the second arc's new end point: the point and the arc that would hold it go.
    std::string truncated = FixtureText("MArc_shared_connector.bin");
    // Drops the closing curvature and the last 3 bytes of the coordinate before it.
    truncated.resize(truncated.size() - sizeof(double) - 3);
    MArc* pFirst = nullptr;
    MArc* pSecond = nullptr;
    EXPECT_EQ(LoadBytes(truncated, [&](CArchive& ar) { ar >> pFirst >> pSecond; }), CArchiveException::endOfFile);
    // The first arc was complete before the data ran out, so it still reaches the caller, who must
    // free it and its ends.
    const std::unique_ptr<MArc> first(pFirst);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pSecond, nullptr);
    delete first->P;
    delete first->Q;
}

TEST_F(MArc_Archive, ArcWithoutEndsLoadsBackWithoutEnds)
{
    MArc empty;
    empty.m_dCurv = 0.25;
    const MArc* pStored = &empty;
    const std::string bytes = StoreBytes([&](CArchive& ar) { ar << pStored; });
    MArc* pLoaded = nullptr;
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { ar >> pLoaded; }), -1);
    const std::unique_ptr<MArc> loaded(pLoaded);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->P, nullptr);
    EXPECT_EQ(pLoaded->Q, nullptr);
    EXPECT_EQ(pLoaded->m_dCurv, 0.25);
    // Without ends there is no chord to derive a centre from.
    EXPECT_FALSE(pLoaded->IsInitOK());
}

TEST(MArc_Xml, StoresTheElementPartAndTheCurvature)
{
    Arc a(0, 0, 2, 0, -0.5);
    a.arc.SetData(7);
    platform::XmlDocument doc;
    PCExBase context(doc.CreateRoot("Doc"), true);
    a.arc.PersistXML(context);
    // A depth of 0 afterwards shows that every element entered was left again.
    EXPECT_EQ(context.GetDepth(), 0);
    EXPECT_EQ(doc.GetXml(), FixtureText("MAr.xml"));
}

TEST(MArc_Xml, LoadsWhatTheFileHoldsAndKeepsTheRest)
{
    struct Case {
        const char* fixture;
        double k;
        uintptr_t nData;
        bool bInit;  // a curvature read in makes the derived geometry stale
    };
    const Case cases[] = {
        {"MAr.xml", -0.5, 7, false},
        {"MAr_without_curvature.xml", 1, 3, true},
        {"MLine_El.xml", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.LoadXml(FixtureText(c.fixture)));
        PCExBase context(doc.GetRoot(), false);
        Arc a(0, 0, 2, 0, 1);
        a.arc.SetData(1);
        // Initialised before loading, so that a stale state afterwards can only come from the
        // load.
        ASSERT_TRUE(a.arc.Init());
        a.arc.PersistXML(context);
        EXPECT_EQ(context.GetDepth(), 0);
        EXPECT_EQ(a.arc.m_dCurv, c.k);
        EXPECT_EQ(a.arc.GetData(), c.nData);
        EXPECT_EQ(a.arc.IsInitOK(), c.bInit);
        EXPECT_POINT_NEAR(a.q, 2, 0, 0);
    }
}

}  // namespace
}  // namespace ZQ::test
