/*
 * Checks PersistXML of a two-dimensional range in both directions against one fixture box: a
 * storing context must produce the text of box.xml, and a loading context over that text must give
 * the box back. The flag of the context picks the direction, and after a call its depth must be 0
 * again.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry2d/base/RangeR12D.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/support/Fixtures.h"

namespace ZQ {
namespace {

std::string ReadFixture(const char* pszName) { return test::ReadFixture(std::string("geometry2d/base/") + pszName); }

// The box of box.xml.
RangeR12D FixtureBox()
{
    // 1e307 is still a finite double, and the loading test compares with tolerance 0.0, so the
    // text form must not lose digits.
    RangeR12D box(-1.5, 2, 0.25, 1e307);
    box[1].SetExternal(true);
    return box;
}

TEST(RangeR12D_Xml, StoresTheDocumentedForm)
{
    platform::XmlDocument doc;
    PCExBase ctx(doc.CreateRoot("Doc"), true);
    RangeR12D box = FixtureBox();
    const platform::XmlElement element = box.PersistXML(ctx);
    ASSERT_FALSE(element.IsNull());
    EXPECT_EQ(element.GetName(), "Rg2");
    EXPECT_EQ(ctx.GetDepth(), 0);
    EXPECT_EQ(doc.GetXml(), ReadFixture("box.xml"));
}

TEST(RangeR12D_Xml, LoadsTheDocumentedForm)
{
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(ReadFixture("box.xml")));
    PCExBase ctx(doc.GetRoot(), false);
    // Starts different from the fixture, so a load that does nothing fails the comparison.
    RangeR12D box(0, 1);
    const platform::XmlElement element = box.PersistXML(ctx);
    EXPECT_EQ(element, doc.GetRoot().GetChild("Rg2"));
    EXPECT_EQ(ctx.GetDepth(), 0);
    EXPECT_TRUE(box.IsSame(FixtureBox(), 0.0));
}

TEST(RangeR12D_Xml, IncompleteFormsLoadNothing)
{
    // Loading is all or nothing: a good x range of 5 to 6 must not stay in the box when the y
    // range is missing or malformed.
    const char* aDocs[] = {
        "<Doc/>",
        "<Doc><Box/></Doc>",
        "<Doc><Rg2><C1><Lm>0 1</Lm></C1></Rg2></Doc>",                  // no x range
        "<Doc><Rg2><C0><Lm>5 6</Lm></C0></Rg2></Doc>",                  // no y range
        "<Doc><Rg2><C0><Lm>5 6</Lm></C0><C1><Lm>7</Lm></C1></Rg2></Doc>",  // a malformed y range
        "<Doc><Rg2><C0/><C1><Lm>7 8</Lm></C1></Rg2></Doc>",             // an x range without limits
    };
    for (const char* pszDoc : aDocs) {
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.LoadXml(pszDoc)) << pszDoc;
        PCExBase ctx(doc.GetRoot(), false);
        RangeR12D box(0, 1, 2, 3);
        EXPECT_TRUE(box.PersistXML(ctx).IsNull()) << pszDoc;
        EXPECT_EQ(ctx.GetDepth(), 0) << pszDoc;
        EXPECT_TRUE(box.IsSame(RangeR12D(0, 1, 2, 3), 0.0)) << pszDoc << ": " << box.ToString();
    }
}

}  // namespace
}  // namespace ZQ
