/*
 * Checks how element handles behave: lookup by name and index, creating and removing children,
 * attributes, text and paths. The lookup tests share a fixture that builds a list of known shape
 * in its own document, fresh for each test, while the others build or parse a small document
 * themselves. Handles lead into the tree that a document holds, so a test that reloads its
 * document fetches the root again before it goes on. Changes are judged by reading back through
 * handles, by comparing the saved text, or both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"

using platform::XmlDocument;
using platform::XmlElement;

namespace {
// Walks the sibling chain until a handle tests false, so an element without children gives an
// empty list. The names are copied into strings and no longer depend on the document.
std::vector<std::string> ChildNames(XmlElement parent)
{
    std::vector<std::string> names;
    for (XmlElement child = parent.GetFirstChild(); child; child = child.GetNextSibling())
        names.emplace_back(child.GetName());
    return names;
}

// The points of a strip: P2D children tagged by their position, with other elements among them.
class XmlElementPoints : public ::testing::Test {
protected:
    // Builds P2D0 Note P2D1 P2D2 Note P2D3 P2D4 Note P2D5: a Note follows the even positions only,
    // so the gaps between points are uneven and an index that counted other names would show up.
    void SetUp() override
    {
        m_list = m_doc.CreateRoot("LsP");
        for (int i = 0; i < 6; ++i) {
            m_list.CreateChild("P2D").SetAttributeInt("i", i);
            if (i % 2 == 0)
                m_list.CreateChild("Note");
        }
    }
    // Answers -1 both when there is no k-th point and when it has no number in "i", so a failed
    // lookup cannot pass for a real position, which starts at 0.
    int IndexOf(std::size_t k) const { return m_list.GetChild("P2D", k).GetAttributeInt("i").value_or(-1); }

    XmlDocument m_doc;
    // Handle to the root of m_doc; it has to be taken again once the document is loaded anew.
    XmlElement m_list;
};
}  // namespace

TEST_F(XmlElementPoints, KthChildOfANameSkipsOtherNames)
{
    EXPECT_EQ(m_list.CountChildren("P2D"), 6u);
    EXPECT_EQ(m_list.CountChildren("Note"), 3u);
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(IndexOf(k), static_cast<int>(k));
    // Indexes count from 0, so 6 is the first one past the six points.
    EXPECT_FALSE(m_list.GetChild("P2D", 6));
    EXPECT_FALSE(m_list.GetChild("Missing"));
    EXPECT_EQ(m_list.GetChild("Note", 2).GetParent(), m_list);
}

// Lookups by index resume where the last one ended; going back, switching names or parents, removing children
// and reloading must all still give the right element.
TEST_F(XmlElementPoints, IndexLookupsStayRightAfterOtherLookupsAndChanges)
{
    EXPECT_EQ(IndexOf(3), 3);
    EXPECT_EQ(IndexOf(1), 1);
    EXPECT_EQ(IndexOf(4), 4);
    // There are three Notes, so this search runs off the end; the next lookup of a point must not
    // be misled by it.
    EXPECT_FALSE(m_list.GetChild("Note", 3));
    EXPECT_EQ(IndexOf(5), 5);

    // The root is m_list itself, so Other becomes its child and the point tagged 100 a grandchild,
    // which must not count among the points of the list.
    XmlElement other = m_doc.GetRoot().CreateChild("Other");
    other.CreateChild("P2D").SetAttributeInt("i", 100);
    EXPECT_EQ(IndexOf(2), 2);
    EXPECT_EQ(other.GetChild("P2D", 0).GetAttributeInt("i"), 100);
    EXPECT_EQ(IndexOf(3), 3);

    // The lookup just before the removal ends on the very element that is removed, so no later
    // lookup may resume from it. The points left are 1 to 5, which puts 4 at index 3.
    ASSERT_TRUE(m_list.RemoveChild(m_list.GetChild("P2D", 0)));
    EXPECT_EQ(IndexOf(3), 4);
    m_list.CreateChild("P2D").SetAttributeInt("i", 6);
    // The points are now 1, 2, 3, 4, 5, 6, so the appended one is found at index 5.
    EXPECT_EQ(IndexOf(5), 6);

    ASSERT_TRUE(m_doc.LoadXml("<LsP><P2D i='10'/><P2D i='11'/><P2D i='12'/><P2D i='13'/></LsP>"));
    m_list = m_doc.GetRoot();
    EXPECT_EQ(IndexOf(3), 13);
    EXPECT_EQ(IndexOf(4), -1);
}

// The way strips of a list load: the k-th strip, then the j-th point of it, each run resuming on its own.
TEST(XmlElement, NestedIndexRunsResumeEachOnItsOwn)
{
    XmlDocument doc;
    XmlElement list = doc.CreateRoot("List");
    for (int s = 0; s < 5; ++s) {
        XmlElement strip = list.CreateChild("MLS");
        for (int p = 0; p < 4; ++p)
            strip.CreateChild("P2D").CreateChild("El").SetText(std::to_string(10 * s + p));
    }
    // Each pass looks up the strip again before its point, so lookups under two parents alternate.
    // The texts are unique: strip 3, point 2 must read "32".
    for (std::size_t s = 0; s < 5; ++s)
        for (std::size_t p = 0; p < 4; ++p)
            EXPECT_EQ(list.GetChild("MLS", s).GetChild("P2D", p).GetChild("El").GetText(),
                      std::to_string(10 * s + p));
}

TEST_F(XmlElementPoints, ChildrenComeInDocumentOrderAndRemoveOnlyTheirOwn)
{
    EXPECT_EQ(ChildNames(m_list),
              (std::vector<std::string>{"P2D", "Note", "P2D", "P2D", "Note", "P2D", "P2D", "Note", "P2D"}));
    EXPECT_FALSE(m_doc.GetRoot().GetParent());

    // RemoveChild takes direct children only: a grandchild, the element itself and a null handle
    // are all refused.
    XmlElement nested = m_list.GetChild("P2D", 1).CreateChild("El");
    EXPECT_FALSE(m_list.RemoveChild(nested));
    EXPECT_FALSE(m_list.RemoveChild(m_list));
    EXPECT_FALSE(m_list.RemoveChild(XmlElement()));
    EXPECT_TRUE(m_list.RemoveChild(m_list.GetChild("Note", 1)));
    EXPECT_EQ(m_list.CountChildren("Note"), 2u);
    EXPECT_EQ(m_list.CountChildren("P2D"), 6u);
}

TEST(XmlElement, NullHandlesAnswerNothingAndChangeNothing)
{
    const XmlElement none;
    XmlDocument empty;
    // A document without a root answers a null handle, which must behave like a
    // default-constructed one, also when written to.
    XmlElement lost = empty.GetRoot();
    EXPECT_FALSE(lost);
    EXPECT_FALSE(none.GetChild("A").GetChild("B", 3).GetParent());
    EXPECT_EQ(none.GetName(), "");
    EXPECT_EQ(none.GetText(), "");
    EXPECT_EQ(none.CountChildren("A"), 0u);
    EXPECT_FALSE(none.GetFirstChild());
    EXPECT_FALSE(none.GetAttribute("a"));
    EXPECT_FALSE(lost.CreateChild("A"));
    EXPECT_FALSE(lost.SetText("x"));
    EXPECT_FALSE(lost.SetAttribute("a", "1"));
    EXPECT_FALSE(lost.RemoveAttribute("a"));
}

TEST(XmlElement, AttributesAreSetReplacedTypedAndRemoved)
{
    XmlDocument doc;
    XmlElement el = doc.CreateRoot("El");
    EXPECT_TRUE(el.SetAttribute("a", "first"));
    EXPECT_TRUE(el.SetAttributeInt("n", -1));
    EXPECT_TRUE(el.SetAttributeDouble("d", 0.1));
    EXPECT_TRUE(el.SetAttributeBool("b", true));
    EXPECT_TRUE(el.SetAttribute("a", ""));  // replaced in place, not appended

    // "a" was set again last but still stands first, which shows that replacing a value keeps the
    // attribute's place.
    EXPECT_EQ(doc.GetXml(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<El a=\"\" n=\"-1\" d=\"0.1\" b=\"true\" />\n");
    // An empty value still counts as present, unlike a removed attribute.
    EXPECT_EQ(el.GetAttribute("a"), "");
    EXPECT_TRUE(el.HasAttribute("a"));
    EXPECT_EQ(el.GetAttributeInt("n"), -1);
    EXPECT_EQ(el.GetAttributeDouble("d"), 0.1);
    EXPECT_EQ(el.GetAttributeBool("b"), true);
    EXPECT_FALSE(el.GetAttributeInt("a"));  // present but not a number
    EXPECT_FALSE(el.GetAttributeDouble("missing"));

    EXPECT_TRUE(el.RemoveAttribute("n"));
    EXPECT_FALSE(el.RemoveAttribute("n"));
    EXPECT_FALSE(el.HasAttribute("n"));
}

TEST(XmlElement, InvalidNamesAndControlCharactersAreRefusedWithoutChange)
{
    XmlDocument doc;
    XmlElement root = doc.CreateRoot("R");
    ASSERT_TRUE(root.SetText("kept"));
    const std::string before = doc.GetXml();

    EXPECT_FALSE(root.CreateChild("two words"));
    EXPECT_FALSE(root.CreateChild(""));
    EXPECT_FALSE(root.SetAttribute("a=b", "x"));
    // No control character but tab, line feed and carriage return can be in a document.
    for (const std::string& text : {std::string("x\0y", 3), std::string("\x01"), std::string("a\x0b"),
                                    std::string("\x1f")}) {
        // The first text is built with its length, 3; from the bare literal the string would end
        // at the NUL and hold just "x", which is allowed.
        EXPECT_FALSE(root.SetAttribute("a", text));
        EXPECT_FALSE(root.SetText(text));
    }
    // A refused root name must leave the existing root in place, which the comparison below
    // confirms.
    EXPECT_FALSE(doc.CreateRoot("<R>"));
    EXPECT_EQ(doc.GetXml(), before);
}

TEST(XmlElement, TextIsReplacedBesideChildElements)
{
    XmlDocument doc;
    XmlElement root = doc.CreateRoot("R");
    root.CreateChild("A");
    ASSERT_TRUE(root.SetText("one"));
    ASSERT_TRUE(root.SetText("two"));
    EXPECT_EQ(root.GetText(), "two");
    EXPECT_EQ(root.CountChildren("A"), 1u);
    XmlDocument back;
    ASSERT_TRUE(back.LoadXml(doc.GetXml()));
    EXPECT_EQ(back.GetRoot().GetText(), "two");  // the indentation around the child is not text
    EXPECT_TRUE(back.GetRoot().GetChild("A"));

    // Emptying the text must leave the child element alone.
    ASSERT_TRUE(root.SetText(""));
    EXPECT_EQ(root.GetText(), "");
    EXPECT_EQ(root.GetFirstChild().GetName(), "A");
}

TEST(XmlElement, NamesOfAnyLengthAreKeptWhole)
{
    // Names are handed to the DOM from a short buffer or, beyond it, a copy: both sides of the boundary.
    for (const std::size_t nLength : {1u, 63u, 64u, 200u}) {
        const std::string name(nLength, 'n');
        XmlDocument doc;
        XmlElement root = doc.CreateRoot("R");
        XmlElement child = root.CreateChild(name);
        ASSERT_TRUE(child) << nLength;
        ASSERT_TRUE(child.SetAttribute(name, "v")) << nLength;
        EXPECT_EQ(child.GetName(), name);
        EXPECT_EQ(child.GetAttribute(name), "v");
        EXPECT_EQ(doc.GetXml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>\n  <" + name + " " + name +
                                    "=\"v\" />\n</R>\n");
    }
}

TEST(XmlElement, TextOfSeveralPartsIsReadJoined)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<R>one<A/>two<![CDATA[ three]]></R>"));
    // The parts are joined with nothing between them: the one space comes from the character data
    // section.
    EXPECT_EQ(doc.GetRoot().GetText(), "onetwo three");
    ASSERT_TRUE(doc.LoadXml("<R>only</R>"));
    EXPECT_EQ(doc.GetRoot().GetText(), "only");
}

TEST(XmlElement, PathNamesThePlaceAmongChildrenOfTheSameName)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<R><A/><B/><A><C/></A><A><C/><D/><C/></A></R>"));
    const XmlElement root = doc.GetRoot();
    EXPECT_EQ(root.GetPath(), "/R");
    EXPECT_EQ(root.GetChild("B").GetPath(), "/R/B");
    // Numbers in a path count from 1, so index 1 becomes A[2]. C carries none here because it is
    // the only C under that A.
    EXPECT_EQ(root.GetChild("A", 1).GetChild("C").GetPath(), "/R/A[2]/C");
    // The D between the two C elements does not count, so the later one is C[2].
    EXPECT_EQ(root.GetChild("A", 2).GetChild("C", 1).GetPath(), "/R/A[3]/C[2]");
    EXPECT_EQ(root.GetChild("A", 2).GetChild("D").GetPath(), "/R/A[3]/D");
    EXPECT_EQ(XmlElement().GetPath(), "");
}
