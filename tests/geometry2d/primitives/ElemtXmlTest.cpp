/*
 * Stores an element's data word and selected flag as XML and loads them back. PersistXML serves
 * both directions, chosen by the flag given to PCExBase: true writes below a new root, false reads
 * from a parsed one. Either way the context has to return to depth 0, so that a caller can go on
 * with its own parts.
 */
#include "generation/Generation.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Elemt.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/support/Fixtures.h"

namespace ZQ::test {
namespace {

std::string Fixture(const std::string& name) { return ReadFixture("geometry2d/" + name); }

TEST(Elemt_Xml, StoresTheLow32BitsOfTheDataWordSignedAndTheSelectedFlag)
{
    const std::string expected = Fixture("El_minus_one.xml");
    ASSERT_FALSE(expected.empty());
    // Both words share their low 32 bits, which read as -1 when signed, so both must give the same
    // document. Where uintptr_t is wider than 32 bits, the second also has its upper half set.
    for (uintptr_t nData : {uintptr_t{0xFFFFFFFFu}, ~uintptr_t{0}}) {
        Elemt element;
        element.SetData(nData);
        element.SetSelected(true);
        element.SetPrimary(true);  // not persisted
        platform::XmlDocument doc;
        PCExBase context(doc.CreateRoot("Doc"), true);
        element.PersistXML(context);
        EXPECT_EQ(context.GetDepth(), 0);
        EXPECT_EQ(doc.GetXml(), expected);
        element.ClearSelected();
    }
}

TEST(Elemt_Xml, LoadsWhatTheFileHolds)
{
    struct Case {
        const char* fixture;
        uintptr_t nData;
        bool bSelected;
        int nBadValues;
    };
    // Each element starts with the data word 5 and selected: what the file lacks stays, and so does what it
    // holds that is no number (the context counts it for the element's owner).
    const Case cases[] = {
        {"El_minus_one.xml", 0xFFFFFFFFu, true, 0},
        {"El_without_data.xml", 5, false, 0},
        {"El_text_data.xml", 5, true, 1},
    };
    for (const Case& c : cases) {
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.LoadXml(Fixture(c.fixture))) << c.fixture;
        PCExBase context(doc.GetRoot(), false);
        Elemt element;
        element.SetData(5);
        element.SetSelected(true);
        element.PersistXML(context);
        EXPECT_EQ(context.GetDepth(), 0) << c.fixture;
        // A stored -1 comes back as 0xFFFFFFFF without sign extension, so the upper half of a
        // 64-bit word stays zero.
        EXPECT_EQ(element.GetData(), c.nData) << c.fixture;
        EXPECT_EQ(element.IsSelected(), c.bSelected) << c.fixture;
        EXPECT_EQ(context.GetBadValueCount(), c.nBadValues) << c.fixture;
        element.ClearSelected();
    }
}

TEST(Elemt_Xml, WithoutTheElementNothingIsRead)
{
    platform::XmlDocument doc;
    // The values sit directly under the root instead of inside the element's own node, so loading
    // must pass them by.
    ASSERT_TRUE(doc.LoadXml("<Doc><Dt>3</Dt><Sl>true</Sl></Doc>"));
    PCExBase context(doc.GetRoot(), false);
    Elemt element;
    element.SetData(5);
    element.PersistXML(context);
    EXPECT_EQ(element.GetData(), 5u);
    EXPECT_FALSE(element.IsSelected());
}

}  // namespace
}  // namespace ZQ::test
