// The legacy archive forms against hand-written fixtures: the payload of every object is that of the current
// generation, the class records name the legacy classes.
#include "generation/Generation.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "tests/geometry2d/primitives/FixtureBytes.h"
#include "tests/geometry2d_legacy/OwnedStrip.h"

namespace ZQ::test {
namespace {

std::string Legacy(const std::string& name) { return ReadFixture("geometry2d_legacy/" + name); }

class Legacy_Archive : public ::testing::Test {
protected:
    // Loading looks classes up by the name in the stream, and the tests ask for names directly, so
    // the library's classes have to be registered before each test body runs.
    void SetUp() override { InitPleximDll(); }
};

TEST_F(Legacy_Archive, PointIsStoredAsC2DPoint)
{
    const std::string expected = Legacy("C2DPoint.bin");
    ASSERT_FALSE(expected.empty());
    Point2D p(1.5, -2);
    p.m_cMark = 'A';
    // Written through a pointer so that the archive puts a class record, with the class name, in
    // front of the object's data. Calling Serialize on the point would store the data alone.
    const Point2D* pStored = &p;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << pStored; }), expected);

    Point2D* pLoaded = nullptr;
    // LoadBytes answers the cause of the archive exception, or -1 when everything was read without
    // one.
    ASSERT_EQ(LoadBytes(expected, [&](CArchive& ar) { ar >> pLoaded; }), -1);
    // The archive makes a new object that belongs to the caller; it is taken over before the
    // checks so that a failing one does not leak it.
    const std::unique_ptr<Point2D> loaded(pLoaded);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_STREQ(pLoaded->GetRuntimeClass()->m_lpszClassName, "C2DPoint");
    EXPECT_EQ(pLoaded->m_x, 1.5);
    EXPECT_EQ(pLoaded->m_y, -2.0);
    EXPECT_EQ(pLoaded->m_cMark, 'A');
}

TEST_F(Legacy_Archive, LegacyClassesAreKnownByTheirLegacyNamesOnly)
{
    for (const char* name : {"C2DPoint", "Elemt", "CLineElem", "CMArc", "CMLine", "RecordSet"}) {
        const CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        ASSERT_NE(pClass, nullptr) << name;
        EXPECT_EQ(pClass->m_wSchema, Elemt::kSchema) << name;
    }
    // The C++ class is still MLine; only the name it is registered under differs. Lookup by that
    // name has to give the very same class object.
    EXPECT_EQ(CRuntimeClass::FromName("CMLine"), RUNTIME_CLASS(MLine));
    for (const char* name : {"Point2D", "LineElem", "MLine", "MArc"})
        EXPECT_EQ(CRuntimeClass::FromName(name), nullptr) << name;
}

TEST_F(Legacy_Archive, SegmentsAndArcsShareTheirConnector)
{
    // Both lines end on b. The archive writes an object in full the first time it meets it and a
    // reference after that, so the order first, second decides where b's data stands in the
    // fixture.
    Point2D a(0, 0);
    Point2D b(1, 0);
    Point2D c(1, 2);
    MLine first(&a, &b);
    MLine second(&b, &c);
    const MLine* pFirst = &first;
    const MLine* pSecond = &second;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << pFirst << pSecond; }), Legacy("CMLine_shared_connector.bin"));

    Point2D d(2, 0);
    Point2D e(2, 2);
    MArc arc1(&a, &d);
    MArc arc2(&d, &e);
    arc1.m_dCurv = -0.5;
    arc2.m_dCurv = 1;
    const MArc* pArc1 = &arc1;
    const MArc* pArc2 = &arc2;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << pArc1 << pArc2; }), Legacy("CMArc_shared_connector.bin"));

    MArc* pLoaded1 = nullptr;
    MArc* pLoaded2 = nullptr;
    ASSERT_EQ(LoadBytes(Legacy("CMArc_shared_connector.bin"), [&](CArchive& ar) { ar >> pLoaded1 >> pLoaded2; }),
              -1);
    const std::unique_ptr<MArc> loaded1(pLoaded1);
    const std::unique_ptr<MArc> loaded2(pLoaded2);
    // Four ends but three points: the arcs meet in one object, which must be freed once. The
    // loaded arcs leave their ends to the test.
    const std::unique_ptr<Point2D> p(pLoaded1->P);
    const std::unique_ptr<Point2D> shared(pLoaded1->Q);
    const std::unique_ptr<Point2D> q(pLoaded2->Q);
    EXPECT_EQ(pLoaded2->P, shared.get());
    EXPECT_EQ(pLoaded1->m_dCurv, -0.5);
    EXPECT_EQ(pLoaded2->m_dCurv, 1.0);
    EXPECT_EQ(q->m_y, 2.0);
}

// Corrupt and foreign streams are refused with the archive's exception and leave nothing behind.
TEST_F(Legacy_Archive, CorruptStreamsAreRefused)
{
    struct Case {
        const char* name;
        std::string bytes;
        int nCause;
    };
    // Three bytes off the end fall inside the second line, so the first line and its two ends are
    // still read whole.
    std::string truncated = Legacy("CMLine_shared_connector.bin");
    truncated.resize(truncated.size() - 3);
    std::string renamed = Legacy("C2DPoint.bin");
    // The name starts at byte 6, after the new-class tag, the schema and the name length of two
    // bytes each. The replacement has the same eight characters, so the length stays right and
    // only the lookup of the name fails.
    renamed.replace(6, 8, "C2DPoinT");
    const Case cases[] = {
        {"cut inside the second line", truncated, CArchiveException::endOfFile},
        {"a class nobody knows", renamed, CArchiveException::badClass},
        {"the current generation's point", ReadFixture("geometry2d/Point2D.bin"), CArchiveException::badClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        // Null beforehand, so that a pointer still null after the exception shows that no object
        // was handed out.
        MLine* pFirst = nullptr;
        MLine* pSecond = nullptr;
        const int nCause = LoadBytes(c.bytes, [&](CArchive& ar) { ar >> pFirst >> pSecond; });
        EXPECT_EQ(nCause, c.nCause);
        // Reached by the cut stream: its first line came through complete and belongs to the test
        // together with its ends.
        if (pFirst) {
            delete pFirst->P;
            delete pFirst->Q;
            delete pFirst;
        }
        EXPECT_EQ(pSecond, nullptr);
    }
}

TEST_F(Legacy_Archive, StripStoresPointsThenElements)
{
    OwnedStrip strip;
    Triangle(strip);
    const std::string expected = Legacy("CMLineStrip_triangle.bin");
    ASSERT_FALSE(expected.empty());
    // Serialize is called on the strip itself, so the stream holds its contents without a class
    // record for the strip.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { strip.Serialize(ar); }), expected);

    OwnedStrip loaded;
    ASSERT_EQ(LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    ASSERT_EQ(loaded.GetConnectors().GetCount(), 3);
    ASSERT_EQ(loaded.GetCount(), 3);
    // The elements' ends are the connectors read just before, shared by neighbours.
    MLine* ab = loaded.GetHead();
    // The triangle is stored as three elements, the last one running back to the first point, so
    // its Q is the first element's P and not a fourth connector.
    MLine* ca = loaded.GetTail();
    EXPECT_EQ(ab->GetP(), loaded.GetConnectors().GetHead());
    EXPECT_EQ(ca->GetQ(), ab->GetP());
    EXPECT_EQ(loaded.GetConnectors().GetTail()->m_y, 3.0);
    // Not stored: the closed state follows from the geometry.
    EXPECT_EQ(loaded.GetClosedState(), eTriUndef);
    EXPECT_TRUE(loaded.IsClosed());
}

TEST_F(Legacy_Archive, CorruptStripStreamLeavesTheStripAsItWas)
{
    const std::string good = Legacy("CMLineStrip_triangle.bin");
    ASSERT_FALSE(good.empty());
    std::string truncated = good;
    // One byte short: the failure comes only at the very end, after all the points and nearly all
    // the elements have been read.
    truncated.resize(truncated.size() - 1);
    // The third element's P names the first line instead of a point.
    std::string foreignEnd = good;
    foreignEnd[foreignEnd.size() - 4] = 6;
    // The element count says four.
    std::string tooMany = good;
    // The low byte of the count. Three good elements are read before the stream runs out on the
    // fourth.
    tooMany[0x47] = 4;
    for (const auto& [name, bytes] : {std::pair{"cut", truncated}, std::pair{"end that is no point", foreignEnd},
                                      std::pair{"missing element", tooMany}}) {
        SCOPED_TRACE(name);
        OwnedStrip strip;
        Triangle(strip);
        // Compared by address below: the strip must keep its own points, so a load that emptied it
        // first, or replaced them with equal new ones, would be noticed.
        Point2D* const pHead = strip.GetConnectors().GetHead();
        EXPECT_NE(LoadBytes(bytes, [&](CArchive& ar) { strip.Serialize(ar); }), -1);
        EXPECT_EQ(strip.GetCount(), 3);
        EXPECT_EQ(strip.GetConnectors().GetHead(), pHead);
    }
}

}  // namespace
}  // namespace ZQ::test
