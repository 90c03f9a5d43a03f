/*
 * Writes line strips to XML and reads them back through the same call, PersistXML, which stores or
 * loads according to the flag its PCExBase context was built with. Store and Load wrap the two
 * directions and also check that the context is back at depth 0 afterwards. Stored text is
 * compared with fixture files, while loaded strips are compared through their points, elements,
 * data words and closed state. The remaining tests cover refusal: a bad form must leave the strip
 * untouched when loading, and a strip that cannot be stored properly must make PersistXML return
 * false.
 */
#include "generation/Generation.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/geometry2d/strips/MLineStripFixture.h"
#include "tests/support/Fixtures.h"

namespace ZQ::test {
namespace {

using Strings = std::vector<std::string>;

std::string Fixture(const std::string& name) { return test::ReadFixture("geometry2d/" + name); }

// The text with its one occurrence of from replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // Without this check a changed fixture would go unnoticed: the text would come back unaltered
    // and the caller would be testing the intact form.
    EXPECT_NE(at, std::string::npos) << from;
    // Calling replace with npos would throw, so the text is returned as it is and the expectation
    // above reports the failure.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class MLineStrip_Xml : public MLineStripTest {
protected:
    void SetUp() override { InitPleximDll(); }

    // A closed strip of a straight line and an arc.
    void BuildLineAndArc()
    {
        strip.AddPoint(0, 0, MLine::eTypeLine, false);
        strip.AddPoint(2, 0, MLine::eTypeLine, false)->SetData(0);
        strip.GetHead()->SetData(3);
        // The closing arc runs from 2,0 back to 0,0. Its data word 5 differs from the line's 3, so
        // a mix-up of the two elements shows.
        strip.CloseLoopArc(0.5)->SetData(5);
    }
    std::string Store(MLineStrip& s)
    {
        platform::XmlDocument doc;
        PCExBase context(doc.CreateRoot("Doc"), true);
        EXPECT_TRUE(s.PersistXML(context));
        EXPECT_EQ(context.GetDepth(), 0);
        return doc.GetXml();
    }
    bool Load(const std::string& xml, MLineStrip& s)
    {
        platform::XmlDocument doc;
        // Only text that parses as XML is expected here, so a false result from Load comes from
        // PersistXML and not from the parser.
        EXPECT_TRUE(doc.LoadXml(xml));
        PCExBase context(doc.GetRoot(), false);
        const bool bLoaded = s.PersistXML(context);
        EXPECT_EQ(context.GetDepth(), 0);
        return bLoaded;
    }
};

TEST_F(MLineStrip_Xml, StoresPointsThenLineKindsThenLines)
{
    BuildLineAndArc();
    EXPECT_EQ(Store(strip), Fixture("MLS.xml"));
    // Storing leaves the strip as it was: its closed state stays derived from its elements.
    EXPECT_EQ(strip.GetClosedState(), eTriUndef);
}

TEST_F(MLineStrip_Xml, PointStripStoresNoLines)
{
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}})
        strip.AddPointNoLine(x, y, false);
    // With no elements to derive it from, the closed state is set explicitly.
    strip.SetClosed(eTriFalse);
    EXPECT_EQ(Store(strip), Fixture("MLS_point_strip.xml"));
}

TEST_F(MLineStrip_Xml, LoadingRebuildsTheChain)
{
    for (const char* name : {"MLS.xml", "MLS_foreign_child.xml"}) {
        SCOPED_TRACE(name);
        strip.ClearAll();
        ASSERT_TRUE(Load(Fixture(name), strip));
        // Two points suffice for two elements, because the arc ends at the first point again. In
        // the element texts the prefix "a" marks an arc.
        EXPECT_EQ(Points(strip), (Strings{"0,0", "2,0"}));
        EXPECT_EQ(Elements(strip), (Strings{"0,0>2,0", "a2,0>0,0"}));
        // The strip built in memory answers eTriUndef, but a loaded one has its closed state set
        // from the file.
        EXPECT_EQ(strip.GetClosedState(), eTriTrue);
        EXPECT_EQ(strip.GetHead()->GetData(), 3u);
        const auto* arc = dynamic_cast<const MArc*>(strip.GetTail());
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->GetData(), 5u);
        EXPECT_EQ(arc->m_dCurv, 0.5);
        EXPECT_TRUE(strip.Init());
        EXPECT_TRUE(arc->IsInitOK());
    }
}

TEST_F(MLineStrip_Xml, EachLineReadsItsOwnElement)
{
    // Gives the points 0,0 1,1 2,0 3,1, joined by a line, an arc and a line: the kind passed with
    // a point is that of the element reaching it.
    for (int i = 0; i < 4; ++i)
        strip.AddPoint(i, i % 2, i == 2 ? MLine::eTypeArc : MLine::eTypeLine, false);
    strip.SetDataAll(0);
    int word = 10;
    for (POSITION pos = strip.GetHeadPosition(); pos;)
        strip.GetNext(pos)->SetData(word++);
    MLineStrip loaded;
    ASSERT_TRUE(Load(Store(strip), loaded));
    EXPECT_EQ(Elements(loaded), Elements(strip));
    uintptr_t words[3] = {};
    loaded.GetData(words);
    EXPECT_EQ(words[0], 10u);
    EXPECT_EQ(words[1], 11u);
    EXPECT_EQ(words[2], 12u);
    // This strip is local to the test, so its elements and points are freed here.
    loaded.ClearAll();
}

TEST_F(MLineStrip_Xml, PointStripLoadsWithItsClosedState)
{
    ASSERT_TRUE(Load(Fixture("MLS_point_strip.xml"), strip));
    EXPECT_EQ(Points(strip), (Strings{"0,0", "1,0", "1,1"}));
    EXPECT_TRUE(strip.IsPointStrip(false));
    EXPECT_EQ(strip.GetClosedState(), eTriFalse);
}

TEST_F(MLineStrip_Xml, LoadingReplacesWhatTheStripHad)
{
    for (const auto& [x, y] : {std::pair{5, 5}, {6, 5}, {6, 6}})
        strip.AddPoint(x, y, MLine::eTypeArc, false);
    ASSERT_TRUE(Load(Fixture("MLS.xml"), strip));
    EXPECT_EQ(Elements(strip), (Strings{"0,0>2,0", "a2,0>0,0"}));
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(MLineStrip_Xml, IncompleteFormsLeaveTheStripAsItWas)
{
    const std::string empty = "<?xml version=\"1.0\"?>\n<Doc/>\n";
    const std::string whole = Fixture("MLS.xml");
    // Nearly every form spoils a single place of the intact text, so a refusal can be traced to
    // it. The pattern with data word 5 spans two lines to reach the arc's own Sl value.
    const std::string forms[] = {
        empty,
        Fixture("MLS_without_points.xml"),
        Fixture("MLS_short_types.xml"),
        // The kinds listed do not match the stored lines: an arc where a straight line is stored, or the two
        // kinds the other way round.
        Replaced(whole, "<T>0 1</T>", "<T>1 1</T>"),
        Replaced(whole, "<T>0 1</T>", "<T>1 0</T>"),
        Replaced(whole, "<T>0 1</T>", "<T>0 2</T>"),
        // A point without its coordinates, or with coordinates that are not two numbers.
        Replaced(whole, "<Cd>0 0</Cd>", ""),
        Replaced(whole, "<Cd>2 0</Cd>", "<Cd>2 x</Cd>"),
        Replaced(whole, "<Cd>2 0</Cd>", "<Cd>2</Cd>"),
        Replaced(whole, "<Cd>2 0</Cd>", "<Cd>2 nan</Cd>"),
        // A value of an element part, of an arc or of the strip that is no value of its kind: the parts that
        // answer nothing leave it as it was, and the strip refuses the whole.
        Replaced(whole, "<Cl>true</Cl>", "<Cl>maybe</Cl>"),
        Replaced(whole, "<Dt>3</Dt>", "<Dt>xyz</Dt>"),
        Replaced(whole, "<Dt>3</Dt>", "<Dt>3.5</Dt>"),
        Replaced(whole, "<Dt>5</Dt>\n          <Sl>false</Sl>", "<Dt>5</Dt>\n          <Sl>maybe</Sl>"),
        Replaced(whole, "<Cvr>0.5</Cvr>", "<Cvr>abc</Cvr>"),
        Replaced(whole, "<Cvr>0.5</Cvr>", "<Cvr>1e400</Cvr>"),
        Replaced(whole, "<Cvr>0.5</Cvr>", "<Cvr>-inf</Cvr>"),
    };
    for (const std::string& xml : forms) {
        SCOPED_TRACE(xml);
        strip.ClearAll();
        // The coordinates differ from those in the fixture, so anything taken over from a refused
        // form would show in the elements.
        strip.AddPoint(5, 5, MLine::eTypeLine, false);
        strip.AddPoint(6, 5, MLine::eTypeLine, false);
        EXPECT_FALSE(Load(xml, strip));
        EXPECT_EQ(Elements(strip), (Strings{"5,5>6,5"}));
        // An undetermined state shows that the closed flag of the form was not applied before the
        // refusal.
        EXPECT_EQ(strip.GetClosedState(), eTriUndef);
    }
}

TEST_F(MLineStrip_Xml, AValueThatIsNotFiniteIsNotStored)
{
    BuildLineAndArc();
    static_cast<MArc*>(strip.GetTail())->m_dCurv = std::numeric_limits<double>::infinity();
    platform::XmlDocument doc;
    PCExBase context(doc.CreateRoot("Doc"), true);
    EXPECT_FALSE(strip.PersistXML(context));
    EXPECT_EQ(context.GetFirstBadValue(), "/Doc/MLS/Lns/MAr/Cvr: inf is not a finite number: not stored");
}

TEST_F(MLineStrip_Xml, StripThatCouldNotBeReadBackWholeIsNotStored)
{
    // The bound is inclusive, so the strip gets one point more than kMaxXmlPoints.
    for (int k = 0; k <= MLineStrip::kMaxXmlPoints; ++k)
        strip.AddPointNoLine(k, 0, false);
    strip.SetClosed(eTriFalse);
    platform::XmlDocument doc;
    const platform::XmlElement root = doc.CreateRoot("Doc");
    PCExBase context(root, true);
    EXPECT_FALSE(strip.PersistXML(context));
    EXPECT_EQ(context.GetDepth(), 0);
    // The refusal has to come before the first write, leaving the root without even an empty strip
    // element.
    EXPECT_FALSE(root.GetFirstChild()) << "nothing written";
    EXPECT_EQ(strip.GetConnectorCount(), MLineStrip::kMaxXmlPoints + 1);
}

}  // namespace
}  // namespace ZQ::test
