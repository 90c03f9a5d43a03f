#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlValue.h"
#include "tests/platform/xml/XmlTestFiles.h"

using platform::XmlDocument;
using platform::XmlElement;
using platform::XmlResult;
using platform::XmlValue;

namespace {
// The document that the fixture saved.xml writes out by hand.
void BuildSample(XmlDocument& doc)
{
    XmlElement root = doc.CreateRoot("Model");
    root.SetAttribute("name", "a<b & \"c\"");
    root.SetAttributeInt("version", 3);
    XmlElement strip = root.CreateChild("MLS");
    strip.CreateChild("Cl").SetText(XmlValue::FormatBool(true));
    XmlElement points = strip.CreateChild("LsP");
    XmlElement point = points.CreateChild("P2D");
    point.CreateChild("El").CreateChild("Dt").SetText(XmlValue::FormatInt(-1));
    point.CreateChild("Cd").SetText(XmlValue::FormatDouble(0.1) + " " + XmlValue::FormatDouble(1e-10));
    points.CreateChild("P2D");
    root.CreateChild("Note").SetText("x < y & z > w\r\nnext");
    XmlElement ellipse = root.CreateChild("Ell");
    ellipse.SetAttributeDouble("a", 5.0);
    ellipse.SetAttributeDouble("b", -0.0);
    ellipse.SetAttributeDouble("c", 1e307);
    ellipse.SetAttribute("tab", "a\tb\nc");
}

struct MalformedCase {
    const char* text;
    int nLine;
    int nColumn;
};
}  // namespace

TEST(XmlDocument, SavedTextMatchesHandWrittenFixture)
{
    XmlDocument doc;
    BuildSample(doc);
    EXPECT_EQ(doc.GetXml(), xmltest::Fixture("saved.xml"));
}

// Texts and attribute values come back exactly as they were set: escapes, line ends, tabs, white space alone.
TEST(XmlDocument, ValuesSurviveSavingAndLoading)
{
    XmlDocument doc;
    BuildSample(doc);
    const std::string spaces = "  \t ";
    doc.GetRoot().CreateChild("Blank").SetText(spaces);

    XmlDocument back;
    ASSERT_TRUE(back.LoadXml(doc.GetXml()));
    const XmlElement root = back.GetRoot();
    EXPECT_EQ(root.GetAttribute("name"), "a<b & \"c\"");
    EXPECT_EQ(root.GetChild("Note").GetText(), "x < y & z > w\r\nnext");
    EXPECT_EQ(root.GetChild("Ell").GetAttribute("tab"), "a\tb\nc");
    EXPECT_EQ(root.GetChild("Blank").GetText(), spaces);
    EXPECT_EQ(root.GetChild("MLS").GetChild("LsP").GetChild("P2D").GetChild("El").GetChild("Dt").GetText(), "-1");
    EXPECT_EQ(back.GetXml(), doc.GetXml());
}

TEST(XmlDocument, HandWrittenFileIsNavigatedByNameAndIndex)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(xmltest::Fixture("strip.xml")));
    const XmlElement strip = doc.GetRoot();
    EXPECT_EQ(strip.GetName(), "MLS");
    EXPECT_EQ(strip.GetFirstChild().GetName(), "Cl");  // the comment is not a child
    EXPECT_EQ(XmlValue::ParseBool(strip.GetChild("Cl").GetText()), true);

    const XmlElement points = strip.GetChild("LsP");
    ASSERT_EQ(points.CountChildren("P2D"), 3u);
    EXPECT_EQ(points.GetChild("P2D", 0).GetChild("El").GetChild("Dt").GetText(), "7");
    EXPECT_EQ(points.GetChild("P2D", 1).GetChild("El").GetChild("Dt").GetText(), "-1");
    EXPECT_FALSE(points.GetChild("P2D", 1).GetChild("El").GetChild("Sl"));
    EXPECT_EQ(points.GetChild("P2D", 1).GetChild("Cd").GetText(), "10 0");
    const XmlElement last = points.GetChild("P2D", 2);
    EXPECT_EQ(last.GetAttributeDouble("x"), 1.5);
    EXPECT_EQ(last.GetAttributeDouble("y"), -2e-3);
    EXPECT_EQ(last.GetAttributeBool("closed"), true);
    EXPECT_EQ(last.GetAttribute("tag"), "corner & end");
    EXPECT_EQ(last.GetParent(), points);
    EXPECT_FALSE(points.GetChild("P2D", 3));
    EXPECT_FALSE(strip.GetChild("Missing"));
    EXPECT_EQ(strip.GetChild("Lns").GetChild("T").GetText(), "0 1 0");
}

TEST(XmlDocument, ByteOrderMarksChooseTheEncoding)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("\xEF\xBB\xBF<a>\xC3\xA9</a>"));
    EXPECT_EQ(doc.GetRoot().GetText(), "\xC3\xA9");
    static constexpr char kUtf16[] = "\xFF\xFE<\0b\0>\0\xE9\0<\0/\0b\0>\0";
    ASSERT_TRUE(doc.LoadXml(std::string_view(kUtf16, sizeof kUtf16 - 1)));
    EXPECT_EQ(doc.GetRoot().GetName(), "b");
    EXPECT_EQ(doc.GetRoot().GetText(), "\xC3\xA9");
}

// Each failure says where the parser stopped; the document keeps what it held before.
TEST(XmlDocument, MalformedTextIsReportedAndLosesNothing)
{
    const MalformedCase cases[] = {
        {"<a>\n  <b></c>\n</a>", 2, 8},
        {"<a>\n<b>", 2, 3},  // at the end of the input: its last character
        {"<a x=1/>", 1, 6},
        {"<a", 1, 2},
        {"", 1, 1},
        {"just text", 1, 10},
        {"<a/>\n<b/>", 2, 2},
        {"\xEF\xBB\xBF<a></b>", 1, 9},
    };
    XmlDocument doc;
    doc.CreateRoot("Kept").SetText("content");
    const std::string before = doc.GetXml();
    for (const auto& c : cases) {
        const XmlResult result = doc.LoadXml(c.text);
        EXPECT_FALSE(result) << c.text;
        EXPECT_EQ(result.GetStatus(), XmlResult::Status::ParseError) << c.text;
        EXPECT_EQ(result.GetLine(), c.nLine) << c.text;
        EXPECT_EQ(result.GetColumn(), c.nColumn) << c.text;
        EXPECT_EQ(result.GetMessage().rfind("XML text: line ", 0), 0u) << result.GetMessage();
        EXPECT_EQ(doc.GetXml(), before) << c.text;
    }
    EXPECT_EQ(doc.LoadXml("<a/><b/>").GetMessage(), "XML text: line 1, column 6: more than one root element");
    EXPECT_EQ(doc.LoadXml("<a></b>").GetMessage(), "XML text: line 1, column 6: Start-end tags mismatch");
    // A text cut short, or none at all, is told as such whatever the parser found at its end.
    EXPECT_EQ(doc.LoadXml("<a>").GetMessage(), "XML text: line 1, column 3: the text ends before the document does");
    EXPECT_EQ(doc.LoadXml("<a>\n  <b x=\"1\"").GetMessage(),
              "XML text: line 2, column 10: the text ends before the document does");
    EXPECT_EQ(doc.LoadXml("").GetMessage(), "XML text: line 1, column 1: the text is empty");
}

// A character XML does not allow makes the text no document, whether it is written as it is or as a character
// reference in a text or an attribute value; in a comment or character data a reference is plain text. What
// the document may carry loads and saves to a text that loads and saves to itself.
// A place is counted in numbers as wide as a text's size: a line of more bytes than an int counts (a model file near
// its limit of 2 GiB) has its columns told as they are, not wrapped to negative numbers. The long line is a text of
// zero pages that are mapped but never written, so that no memory is spent on it.
TEST(XmlDocument, APlaceInALongTextIsToldWhole)
{
    EXPECT_EQ(platform::PlaceInText("a\nbc\nd", 3).nLine, 2);
    EXPECT_EQ(platform::PlaceInText("a\nbc\nd", 3).nColumn, 2);
    EXPECT_EQ(platform::PlaceInText("a\nbc\nd", 5).nLine, 3);
    EXPECT_EQ(platform::PlaceInText("a\nbc\nd", 5).nColumn, 1);
    constexpr std::size_t kSize = std::size_t{1} << 31;
    void* pText = ::mmap(nullptr, kSize + 1, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pText == MAP_FAILED)
        GTEST_SKIP() << "2 GiB of address space cannot be reserved here";
    const std::string_view text(static_cast<const char*>(pText), kSize + 1);
    for (const std::size_t nOffset : {kSize - 1, kSize}) {
        const platform::TextPlace place = platform::PlaceInText(text, nOffset);
        EXPECT_EQ(place.nLine, 1);
        EXPECT_EQ(place.nColumn, static_cast<std::int64_t>(nOffset) + 1);
    }
    ::munmap(pText, kSize + 1);
}

TEST(XmlDocument, CharactersXmlDoesNotAllowAreRefused)
{
    struct Case {
        std::string text;
        int nColumn;  // of the refusal; 0: a document
    };
    const Case cases[] = {
        {"<c>&#0;</c>", 4},
        {"<c>a&#0;b</c>", 4},
        {"<c>&#x0;</c>", 4},
        {"<c>&#00000;</c>", 4},
        {"<c>&#4294967296;</c>", 4},  // a number beyond 32 bits is no character, not its low bits
        {"<c>&#1;</c>", 4},
        {"<c>&#x1F;</c>", 4},
        {"<c a=\"x&#8;y\"/>", 2},
        {"<c><d>ok</d><d>&#xb;</d></c>", 16},
        {"<c>&#xD800;</c>", 4},
        {"<c>&#xFFFE;</c>", 4},
        {"<c>&#x110000;</c>", 4},
        {std::string("<c>a\x01b</c>"), 5},
        {std::string("<c a=\"\x1f\"/>"), 7},
        {std::string("<!-- \x0c --><c/>"), 6},
        {"<c>&#9;&#10;&#13;&#x20;&#xD7FF;&#xE000;&#xFFFD;&#x10000;&#x10FFFF;</c>", 0},
        {"<c a=\"&#9;&#10;&#13;\">\t\r\n</c>", 0},
        {"<c><!-- &#0; --></c>", 0},
        {"<c><![CDATA[&#0;]]></c>", 0},
        {"<c>&amp;#0;</c>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmlDocument doc;
        doc.CreateRoot("Kept");
        const XmlResult result = doc.LoadXml(c.text);
        if (c.nColumn == 0) {
            ASSERT_TRUE(result) << result.GetMessage();
            const std::string saved = doc.GetXml();
            XmlDocument again;
            ASSERT_TRUE(again.LoadXml(saved)) << saved;
            EXPECT_EQ(again.GetXml(), saved);
            continue;
        }
        EXPECT_EQ(result.GetStatus(), XmlResult::Status::ParseError);
        EXPECT_EQ(result.GetMessage(),
                  "XML text: line 1, column " + std::to_string(c.nColumn) + ": a character XML does not allow");
        EXPECT_EQ(doc.GetRoot().GetName(), "Kept");
    }
}

// In a text or an attribute value an '&' begins a character reference or one of XML's five entities; an
// undefined entity, or an '&' that begins no reference, makes the text no document (the parser would keep either
// as text), also where a document type declares the entity. In a comment or character data it is plain text.
TEST(XmlDocument, ReferencesXmlDoesNotDefineAreRefused)
{
    constexpr const char* kUndefined = "an entity XML does not define: &bogus;";
    constexpr const char* kNoReference = "an '&' that begins no reference (an '&' of a text is written &amp;)";
    struct Case {
        std::string text;
        const char* where;   // "line, column" of the refusal; null: a document
        const char* reason;
    };
    const Case cases[] = {
        {"<c>Out&bogus;line</c>", "line 1, column 4", kUndefined},
        {"<c Nm=\"Out&bogus;line\"/>", "line 1, column 2", kUndefined},
        {"<a>\n  <b x=\"1\"/>\n  <c>&bogus;</c>\n</a>", "line 3, column 6", kUndefined},
        {"<!DOCTYPE c [<!ENTITY bogus \"x\">]><c>&bogus;</c>", "line 1, column 38", kUndefined},
        {"<c>&" + std::string(50, 'n') + ";</c>", "line 1, column 4",
         "an entity XML does not define: &nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...;"},
        {"<c>a & b</c>", "line 1, column 4", kNoReference},
        {"<c>&amp</c>", "line 1, column 4", kNoReference},
        {"<c>&#;</c>", "line 1, column 4", kNoReference},
        {"<c>&#x;</c>", "line 1, column 4", kNoReference},
        {"<c>&#0</c>", "line 1, column 4", kNoReference},
        {"<c>&;</c>", "line 1, column 4", kNoReference},
        {"<c>&lt;&gt;&amp;&apos;&quot;&#65;&#x42;</c>", nullptr, nullptr},
        {"<c a=\"&lt;&amp;&quot;\"><!-- &bogus; & --><![CDATA[&bogus; &]]></c>", nullptr, nullptr},
        {"<?pi &bogus;?><c/>", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmlDocument doc;
        doc.CreateRoot("Kept");
        const XmlResult result = doc.LoadXml(c.text);
        if (!c.where) {
            EXPECT_TRUE(result) << result.GetMessage();
            continue;
        }
        EXPECT_EQ(result.GetStatus(), XmlResult::Status::ParseError);
        EXPECT_EQ(result.GetMessage(), std::string("XML text: ") + c.where + ": " + c.reason);
        EXPECT_EQ(doc.GetRoot().GetName(), "Kept");
    }
}

// Around its root element a document holds only white space, comments, processing instructions and a document
// type; a text or character data there is no document (a file whose first bytes were damaged, say).
TEST(XmlDocument, OnlyMarkupThatCarriesNoContentLiesOutsideTheRoot)
{
    struct Case {
        const char* text;
        bool bDocument;
        const char* message;  // the refusal
    };
    const Case cases[] = {
        {"junk<a/>", false, "XML text: line 1, column 1: text outside the root element"},
        {"<a/>junk", false, "XML text: line 1, column 5: text outside the root element"},
        {"&#13;<a/>", false, "XML text: line 1, column 1: text outside the root element"},
        {"<a/>\n  x\n", false, "XML text: line 1, column 5: text outside the root element"},
        {"<![CDATA[x]]><a/>", false, "XML text: line 1, column 10: text outside the root element"},
        {"<a/>\n<b/>", false, "XML text: line 2, column 2: more than one root element"},
        {"<?xml version=\"1.0\"?>\n<!-- before -->\n<?pi x?>\n<a/>\n<!-- after --> \t\r\n", true, ""},
        {"<!DOCTYPE a>\n<a/>", true, ""},
        {" \n<a> text inside </a>\n ", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmlDocument doc;
        doc.CreateRoot("Kept");
        const XmlResult result = doc.LoadXml(c.text);
        EXPECT_EQ(static_cast<bool>(result), c.bDocument) << result.GetMessage();
        EXPECT_EQ(result.GetMessage(), c.message);
        EXPECT_EQ(doc.GetRoot().GetName(), c.bDocument ? "a" : "Kept");
    }
}
