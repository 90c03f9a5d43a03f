/*
 * Checks that line segments keep their end points, and the ownership of those points, when they go
 * through a binary archive, and what they put into XML. The archive tests compare stored bytes
 * with a fixture or load bytes back, where LoadBytes gives -1 for success and a CArchiveException
 * cause for failure. Ends loaded by a segment that does not own them are left to the test to
 * delete, while an owning segment takes its ends with it. The parameterised cases at the end cut
 * one byte off a stream, so that the load fails when objects have already been made.
 */
#include "generation/Generation.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "platform/afx/collections/CObList.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/geometry2d/primitives/FixtureBytes.h"

namespace ZQ::test {
namespace {

class MLine_Archive : public ::testing::Test {
protected:
    // SetUp runs before each test, so InitPleximDll is called several times in one process and has
    // to tolerate that.
    void SetUp() override { InitPleximDll(); }
};

TEST_F(MLine_Archive, SharedConnectorIsStoredOnce)
{
    const std::string expected = FixtureText("MLine_shared_connector.bin");
    ASSERT_FALSE(expected.empty());
    Point2D a(0, 0);
    Point2D b(1, 0);
    Point2D c(1, 2);
    // Both segments get the address of b, so one point object is the Q of the first and the P of
    // the second. Keeping that identity is what the stream has to do.
    MLine first(&a, &b);
    MLine second(&b, &c);
    first.SetData(5);  // not archived
    const MLine* pFirst = &first;
    const MLine* pSecond = &second;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << pFirst << pSecond; }), expected);
}

TEST_F(MLine_Archive, LoadedSegmentsShareTheirConnectorAgain)
{
    // The pointers must be read in the order in which they were stored, first then second, because
    // the second segment refers back to a point that came with the first.
    MLine* pFirst = nullptr;
    MLine* pSecond = nullptr;
    EXPECT_EQ(LoadBytes(FixtureText("MLine_shared_connector.bin"), [&](CArchive& ar) { ar >> pFirst >> pSecond; }),
              -1);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_FALSE(pFirst->m_bOwnsEnds);
    // This compares addresses, not coordinates: two equal copies of the point would pass a value
    // check and still have lost the connection.
    EXPECT_EQ(pFirst->Q, pSecond->P);
    EXPECT_TRUE(pFirst->P->Is(0, 0, 0));
    EXPECT_TRUE(pSecond->P->Is(1, 0, 0));
    EXPECT_TRUE(pSecond->Q->Is(1, 2, 0));
    EXPECT_EQ(pSecond->Q->m_cMark, '1');
    // The points belong to whoever adopts them.
    delete pFirst->P;
    // The two segments have four ends but three points. The shared one is deleted here and not
    // again as pSecond->P, and the points go first because they are reached through the segments.
    delete pFirst->Q;
    delete pSecond->Q;
    delete pFirst;
    delete pSecond;
}

TEST_F(MLine_Archive, OwningSegmentRoundTripsAndOwnsWhatItLoads)
{
    const std::string expected = FixtureText("MLine_owning.bin");
    MLine owning(eLineCreateOwned);
    owning.SetP(Point2D(1, 2));
    owning.SetQ(Point2D(2, 1));
    // Different marks tell the ends apart, so a load that mixed up P and Q would show.
    owning.P->m_cMark = 'A';
    owning.Q->m_cMark = 'B';
    const MLine* pStored = &owning;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << pStored; }), expected);

    MLine* pLoaded = nullptr;
    EXPECT_EQ(LoadBytes(expected, [&](CArchive& ar) { ar >> pLoaded; }), -1);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_TRUE(pLoaded->m_bOwnsEnds);
    EXPECT_TRUE(pLoaded->Q->Is(2, 1, 0));
    EXPECT_EQ(pLoaded->Q->m_cMark, 'B');
    delete pLoaded;

    // Loading into an owning segment replaces its own ends; the sanitizer sees any leak.
    const std::string payload = StoreBytes([&](CArchive& ar) { owning.Serialize(ar); });
    MLine target(eLineCreateOwned);
    // Serialize is called directly on both sides, so the payload holds the members without the
    // class record that << puts in front. It has to be read by the same direct call, not by >>.
    EXPECT_EQ(LoadBytes(payload, [&](CArchive& ar) { target.Serialize(ar); }), -1);
    EXPECT_TRUE(target.m_bOwnsEnds);
    EXPECT_TRUE(target.P->Is(1, 2, 0));
    EXPECT_EQ(target.P->m_cMark, 'A');
}

TEST_F(MLine_Archive, MissingEndsAreNullReferences)
{
    const std::string expected = FixtureText("MLine_no_ends.bin");
    MLine empty;
    const MLine* pStored = &empty;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << pStored; }), expected);

    MLine* pLoaded = nullptr;
    EXPECT_EQ(LoadBytes(expected, [&](CArchive& ar) { ar >> pLoaded; }), -1);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->GetAttribState(), eLineCreateNone);
    delete pLoaded;
}

TEST_F(MLine_Archive, ShortDataFailsWithoutLeaking)
{
    std::string truncated = FixtureText("MLine_owning.bin");
    // One missing byte is enough to end the load early. The pointer stays null, so the caller has
    // nothing to delete.
    truncated.pop_back();
    MLine* pLine = nullptr;
    EXPECT_EQ(LoadBytes(truncated, [&](CArchive& ar) { ar >> pLine; }), CArchiveException::endOfFile);
    EXPECT_EQ(pLine, nullptr);

    // The stream holds a segment, so asking for a point fails on the class check, before any point
    // is handed out.
    Point2D* pPoint = nullptr;
    EXPECT_EQ(LoadBytes(FixtureText("MLine_no_ends.bin"), [&](CArchive& ar) { ar >> pPoint; }),
              CArchiveException::badClass);
    EXPECT_EQ(pPoint, nullptr);
}

TEST_F(MLine_Archive, OwningSegmentRefusesEndsThatAnotherObjectHolds)
{
    // Streams whose owning segment refers to an end read before: the caller's point, or another owning
    // segment's end. Both fail before the segment takes the end; what was read before stays its owner's.
    Point2D caller(1, 1);
    MLine first(eLineCreateOwned);
    MLine second(eLineCreateOwned);
    // The segment's own P is kept aside and put back before the destructors run. Otherwise second
    // would delete a point on the stack, or the end that first deletes as well.
    Point2D* pOwn = second.P;
    second.P = &caller;
    const Point2D* pCaller = &caller;
    const MLine* pSecond = &second;
    const std::string takesCallersPoint = StoreBytes([&](CArchive& ar) { ar << pCaller << pSecond; });
    second.P = first.P;
    const MLine* pFirst = &first;
    const std::string sharesAnEnd = StoreBytes([&](CArchive& ar) { ar << pFirst << pSecond; });
    second.P = pOwn;

    Point2D* pPoint = nullptr;
    MLine* pLine = nullptr;
    EXPECT_EQ(LoadBytes(takesCallersPoint, [&](CArchive& ar) { ar >> pPoint >> pLine; }),
              CArchiveException::badIndex);
    // Reading the point succeeded before the segment failed, so it belongs to the test. It is
    // wrapped before the ASSERT, which returns early when it fails.
    const std::unique_ptr<Point2D> point(pPoint);
    ASSERT_NE(pPoint, nullptr);
    EXPECT_TRUE(pPoint->Is(1, 1, 0));
    EXPECT_EQ(pLine, nullptr);

    MLine* pOwner = nullptr;
    EXPECT_EQ(LoadBytes(sharesAnEnd, [&](CArchive& ar) { ar >> pOwner >> pLine; }), CArchiveException::badIndex);
    const std::unique_ptr<MLine> owner(pOwner);
    ASSERT_NE(pOwner, nullptr);
    EXPECT_TRUE(pOwner->m_bOwnsEnds);
    // The end is still readable with its initial coordinates: refusing the second segment did not
    // free what the first one owns.
    EXPECT_TRUE(pOwner->P->Is(0, 0, 0));
    EXPECT_EQ(pLine, nullptr);
}

TEST_F(MLine_Archive, OwningSegmentMayHoldOnePointAsBothEnds)
{
    MLine looped(eLineCreateOwned);
    Point2D* pOwnQ = looped.Q;
    looped.Q = looped.P;
    const MLine* pStored = &looped;
    const std::string bytes = StoreBytes([&](CArchive& ar) { ar << pStored; });
    // With its own Q back in place, looped again destroys two separate points.
    looped.Q = pOwnQ;
    MLine* pLoaded = nullptr;
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { ar >> pLoaded; }), -1);
    const std::unique_ptr<MLine> loaded(pLoaded);
    ASSERT_NE(pLoaded, nullptr);
    // A repeated end is accepted when the same segment holds it twice. Destroying the loaded
    // segment must then free that one point once.
    EXPECT_EQ(pLoaded->P, pLoaded->Q);
}

TEST_F(MLine_Archive, FailedLoadOfASegmentFreesTheEndItRead)
{
    // A segment that does not own its ends, cut inside Q: P, made by the failed load, goes with it.
    Point2D p(1, 2);
    Point2D q(3, 4);
    MLine line(&p, &q);
    const MLine* pStored = &line;
    std::string truncated = StoreBytes([&](CArchive& ar) { ar << pStored; });
    truncated.pop_back();
    MLine* pLoaded = nullptr;
    EXPECT_EQ(LoadBytes(truncated, [&](CArchive& ar) { ar >> pLoaded; }), CArchiveException::endOfFile);
    // With a null result the test cannot reach P, so the failed load itself has to free it.
    EXPECT_EQ(pLoaded, nullptr);
}

// Segments read inside an object whose load fails later, cut in its last byte: whatever the failed load made is
// freed once (the sanitizer sees a leak or a double free), whether a segment owns its ends or not, ends shared
// with other items of the load, and ends a later item refers to.
struct FailingLoadAroundSegments {
    const char* name;
    // A function rather than a finished string: the table is built during static initialisation,
    // while the bytes are made inside the test, after InitPleximDll has run.
    std::function<std::string()> bytes;
};

// Stores the items as one list through a CObject pointer, so that the test can load a list or a
// single arc the same way. The list holds plain pointers, and the items stay with the caller.
std::string ListBytes(std::initializer_list<CObject*> items)
{
    CObList list;
    for (CObject* p : items)
        list.AddTail(p);
    const CObject* pList = &list;
    return StoreBytes([&](CArchive& ar) { ar << pList; });
}

const FailingLoadAroundSegments kFailingLoadsAroundSegments[] = {
    {"SegmentWithoutItsOwnEndsInAFailingList",
     [] {
         Point2D p(1, 2), q(3, 4), r(5, 6);
         MLine line(&p, &q);
         // The point r comes last, so the cut falls into r when the segment and both its ends are
         // already complete.
         return ListBytes({&line, &r});
     }},
    {"SegmentsSharingAConnectorInAFailingList",
     [] {
         Point2D a(0, 0), b(1, 0), c(1, 2);
         MLine first(&a, &b);
         MLine second(&b, &c);
         // Here the cut falls into the second segment, when b has already been made for the first.
         // Cleaning up both must free b once.
         return ListBytes({&first, &second});
     }},
    {"SegmentOnAPointReadBeforeInTheSameList",
     [] {
         Point2D p(1, 2), q(3, 4), r(5, 6);
         MLine line(&p, &q);
         // p is read as an item of its own, and the segment's P then refers back to it, so two
         // holders lead to one point.
         return ListBytes({&p, &line, &r});
     }},
    {"OwningSegmentInAFailingList",
     [] {
         Point2D r(5, 6);
         MLine owning(eLineCreateOwned);
         return ListBytes({&owning, &r});
     }},
    {"OwningSegmentWhoseEndALaterItemRefersTo",
     [] {
         MLine owning(eLineCreateOwned);
         MLine other(eLineCreateOwned);
         // The owning segment's Q is also a list item, and other supplies the bytes that get cut.
         // Freeing both the segment and the item would delete Q twice.
         return ListBytes({&owning, owning.Q, &other});
     }},
    {"SegmentInAListInAFailingList",
     [] {
         Point2D p(1, 2), q(3, 4), r(5, 6);
         MLine line(&p, &q);
         CObList inner;
         inner.AddTail(&line);
         // The segment sits one list deeper, so the cleanup has to reach through the inner list,
         // which is complete when r fails.
         return ListBytes({&inner, &r});
     }},
    {"ArcWithoutItsOwnEndsCutInItsCurvature",
     [] {
         Point2D p(0, 0), q(2, 0);
         MArc arc(&p, &q);
         arc.SetCurv(0.5, false);
         const CObject* pArc = &arc;
         // No list surrounds the arc: the object that fails is the very one whose ends were just
         // read.
         return StoreBytes([&](CArchive& ar) { ar << pArc; });
     }},
};

class MLine_FailedLoad : public ::testing::TestWithParam<FailingLoadAroundSegments> {
protected:
    void SetUp() override { InitPleximDll(); }
};

TEST_P(MLine_FailedLoad, FreesTheSegmentsAndTheEndsItMadeOnce)
{
    std::string bytes = GetParam().bytes();
    bytes.pop_back();
    CObject* pLoaded = nullptr;
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { ar >> pLoaded; }), CArchiveException::endOfFile);
    EXPECT_EQ(pLoaded, nullptr);
}

// The name field becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MLine_FailedLoad, ::testing::ValuesIn(kFailingLoadsAroundSegments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MLine_Xml, PersistsTheElementPartOnly)
{
    Point2D a(1, 1);
    Point2D b(2, 2);
    MLine line(&a, &b);
    line.SetData(3);
    platform::XmlDocument doc;
    PCExBase store(doc.CreateRoot("Doc"), true);
    line.PersistXML(store);
    EXPECT_EQ(doc.GetXml(), FixtureText("MLine_El.xml"));

    // The ends are passed in reverse order on purpose. After loading, P is still &b while the data
    // has become 3, so the XML restores the element's data and leaves the ends alone.
    MLine loaded(&b, &a);
    PCExBase load(doc.GetRoot(), false);
    loaded.PersistXML(load);
    EXPECT_EQ(loaded.GetData(), 3u);
    EXPECT_EQ(loaded.P, &b);
}

}  // namespace
}  // namespace ZQ::test
