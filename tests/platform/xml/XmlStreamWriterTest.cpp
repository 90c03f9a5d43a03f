#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/HostPath.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlStreamWriter.h"
#include "tests/platform/xml/XmlTestFiles.h"

using platform::XmlDocument;
using platform::XmlElement;
using platform::XmlStreamWriter;

namespace {
// One step of making a document: open a child of the innermost open element, set an attribute on it, add a
// child holding a text, or close the innermost element (dropping it when it got no content, with bDrop).
struct Step {
    enum Kind { Open, Attribute, Text, Close } eKind;
    std::string strName;
    std::string strValue;
    bool bDrop = false;
};

std::string MadeAsDocument(const std::string& strRoot, const std::vector<Step>& steps)
{
    XmlDocument doc;
    std::vector<XmlElement> open{doc.CreateRoot(strRoot)};
    for (const Step& s : steps) {
        switch (s.eKind) {
        case Step::Open:
            open.push_back(open.back().CreateChild(s.strName));
            break;
        case Step::Attribute:
            open.back().SetAttribute(s.strName, s.strValue);
            break;
        case Step::Text:
            open.back().CreateChild(s.strName).SetText(s.strValue);
            break;
        case Step::Close: {
            const XmlElement element = open.back();
            open.pop_back();
            if (s.bDrop && !element.GetFirstChild() && element.GetText().empty())
                open.back().RemoveChild(element);
            break;
        }
        }
    }
    return doc.GetXml();
}

std::string MadeAsStream(const std::string& strRoot, const std::vector<Step>& steps)
{
    XmlStreamWriter stream;
    stream.CreateRoot(strRoot);
    for (const Step& s : steps) {
        switch (s.eKind) {
        case Step::Open:
            stream.OpenElement(s.strName);
            break;
        case Step::Attribute:
            stream.GetOpenElement().SetAttribute(s.strName, s.strValue);
            break;
        case Step::Text:
            stream.WriteTextElement(s.strName, s.strValue);
            break;
        case Step::Close:
            stream.CloseElement(s.bDrop);
            break;
        }
    }
    EXPECT_TRUE(stream.IsOk());
    return stream.Finish();
}

Step Open(const char* name) { return {Step::Open, name, {}}; }
Step Attribute(const char* name, std::string value) { return {Step::Attribute, name, std::move(value)}; }
Step Text(const char* name, std::string text) { return {Step::Text, name, std::move(text)}; }
Step Close(bool bDrop = false) { return {Step::Close, {}, {}, bDrop}; }

const std::string kAwkward = std::string("a&b<c>d\"e'f\tg\nh\ri") + "\x7f\xc3\xa9" + " end";

// Each byte that may need escaping at every place of a sixteen-byte block, among runs of plain bytes.
std::string AwkwardAmongPlainRuns()
{
    std::string text;
    for (const char ch : std::string("&<>\"\t\n\r\x7f\xc3"))
        for (int k = 0; k < 17; ++k)
            text += std::string("1234567812345678").substr(0, k) + ch + "0.25 -1e+30";
    return text;
}

struct StreamCase {
    const char* name;
    std::vector<Step> steps;
};

const StreamCase kCases[] = {
    {"RootAlone", {}},
    {"RootWithAttributes", {Attribute("Nm", "model"), Attribute("Tp", "x")}},
    {"RootWithText", {Text("Ver", "1")}},
    {"NestedElements",
     {Open("Ents"), Open("Ent"), Attribute("Nm", "a"), Text("Vis", "true"), Open("MLS"), Open("LsP"),
      Open("P2D"), Open("El"), Text("Dt", "0"), Close(), Text("Cd", "1 2"), Close(), Close(), Close(), Close(),
      Close(), Text("After", "x")}},
    {"EscapesInTextsAndAttributes", {Attribute("Nm", kAwkward), Open("E"), Attribute("v", kAwkward),
                                     Text("T", kAwkward), Close()}},
    {"EscapesAmongLongPlainRuns", {Attribute("v", AwkwardAmongPlainRuns()), Text("T", AwkwardAmongPlainRuns())}},
    {"EmptyTextsAndElements", {Text("T", ""), Open("Empty"), Close(), Open("Kept"), Attribute("a", ""), Close()}},
    {"EmptyElementsDropped",
     {Open("Gone"), Attribute("a", "1"), Close(true), Open("Outer"), Open("Inner"), Close(true), Close(true),
      Open("Outer"), Open("Inner"), Close(), Close(true), Open("Full"), Text("X", "1"), Close(true)}},
};

class XmlStreamWriter_Text : public testing::TestWithParam<StreamCase> {};

// The stream puts out what a document made by the same steps saves, byte for byte.
TEST_P(XmlStreamWriter_Text, IsWhatTheDocumentSaves)
{
    EXPECT_EQ(MadeAsStream("Doc", GetParam().steps), MadeAsDocument("Doc", GetParam().steps));
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlStreamWriter_Text, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What cannot be written in order leaves the writer failed and puts out nothing.
TEST(XmlStreamWriter, OutOfOrderMakingFails)
{
    const auto fails = [](auto make) {
        XmlStreamWriter stream;
        stream.CreateRoot("Doc");
        make(stream);
        const std::string text = stream.Finish();
        return !stream.IsOk() && text.empty();
    };
    EXPECT_TRUE(fails([](XmlStreamWriter& s) {  // an attribute once the content went out
        XmlElement e = s.OpenElement("E");
        s.WriteTextElement("T", "1");
        e.SetAttribute("late", "1");
    }));
    EXPECT_TRUE(fails([](XmlStreamWriter& s) { s.GetOpenElement().CreateChild("Aside"); }));
    EXPECT_TRUE(fails([](XmlStreamWriter& s) { s.OpenElement("E").SetText("own text"); }));
    EXPECT_TRUE(fails([](XmlStreamWriter& s) { s.Finish(); }));  // finished twice
    // The same through an element opened where an earlier one was closed (the writer reuses its node).
    const auto afterASibling = [](XmlStreamWriter& s, const char* name) {
        s.OpenElement("Before");
        s.WriteTextElement("T", "1");
        s.CloseElement();
        return s.OpenElement(name);
    };
    EXPECT_TRUE(fails([&](XmlStreamWriter& s) {
        XmlElement e = afterASibling(s, "E");
        s.WriteTextElement("T", "1");
        e.SetAttribute("late", "1");
    }));
    EXPECT_TRUE(fails([&](XmlStreamWriter& s) { afterASibling(s, "E").CreateChild("Aside"); }));
    EXPECT_TRUE(fails([&](XmlStreamWriter& s) { afterASibling(s, "Before").SetText("own text"); }));

    XmlStreamWriter stream;
    EXPECT_FALSE(stream.OpenElement("E"));  // no root yet
    EXPECT_FALSE(stream.CreateRoot("not a name"));
    ASSERT_TRUE(stream.CreateRoot("Doc"));
    EXPECT_FALSE(stream.CreateRoot("Again"));
    EXPECT_FALSE(stream.OpenElement("not a name"));
    EXPECT_FALSE(stream.WriteTextElement("not a name", "1"));
    // Put out empty, as SetText leaves it.
    EXPECT_FALSE(stream.WriteTextElement("Nul", std::string("a\0b", 3)));
    EXPECT_FALSE(stream.WriteTextElement("Ctl", std::string(16, '1') + "\x01"));
    EXPECT_FALSE(stream.GetOpenElement().SetAttribute("a", "\x1f"));
    stream.CloseElement();  // the root stays open
    EXPECT_EQ(stream.Finish(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Doc>\n  <Nul />\n  <Ctl />\n</Doc>\n");
}

// A handle kept past its element's close tells nothing to the element opened in its place.
TEST(XmlStreamWriter, ClosedElementsHandlesLeaveLaterElementsAlone)
{
    XmlStreamWriter stream;
    stream.CreateRoot("Doc");
    XmlElement closed = stream.OpenElement("E");
    stream.CloseElement();
    closed.SetAttribute("stale", "1");
    stream.OpenElement("F");
    stream.WriteTextElement("T", "1");
    stream.CloseElement();
    EXPECT_TRUE(stream.IsOk());
    EXPECT_EQ(stream.Finish(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Doc>\n  <E />\n  <F>\n    <T>1</T>\n  </F>\n</Doc>\n");
}

// A saved stream is the file; a failed one leaves the file that was there.
TEST(XmlStreamWriter, SavesWholeOrNothing)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "qvxml-stream-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path file = fs::path(pattern) / "doc.xml";

    XmlStreamWriter stream;
    stream.CreateRoot("Doc");
    stream.WriteTextElement("Dt", "42");
    EXPECT_TRUE(stream.SaveFile(platform::FromHostPath(file.string())).IsOk());
    const std::string saved = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Doc>\n  <Dt>42</Dt>\n</Doc>\n";
    EXPECT_EQ(xmltest::ReadBytes(file.string()), saved);

    XmlStreamWriter broken;
    broken.CreateRoot("Doc").CreateChild("Aside");
    EXPECT_FALSE(broken.SaveFile(platform::FromHostPath(file.string())).IsOk());
    EXPECT_EQ(xmltest::ReadBytes(file.string()), saved);

    // Written to the file as it goes: more than one piece of text, then put in place whole.
    const std::string big(3 << 20, 'x');
    {
        XmlStreamWriter streamed(platform::FromHostPath(file.string()));
        streamed.CreateRoot("Doc");
        streamed.WriteTextElement("A", big);
        streamed.WriteTextElement("B", big);
        EXPECT_EQ(xmltest::ReadBytes(file.string()), saved);  // not in place before the commit
        EXPECT_TRUE(streamed.Commit().IsOk());
    }
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    EXPECT_EQ(xmltest::ReadBytes(file.string()),
              declaration + "<Doc>\n  <A>" + big + "</A>\n  <B>" + big + "</B>\n</Doc>\n");
    {
        XmlStreamWriter dropped(platform::FromHostPath(file.string()));
        dropped.CreateRoot("Doc");
        dropped.WriteTextElement("A", big);
        dropped.GetOpenElement().CreateChild("Aside");
        EXPECT_FALSE(dropped.Commit().IsOk());
    }
    {
        XmlStreamWriter abandoned(platform::FromHostPath(file.string()));
        abandoned.CreateRoot("Doc");
        abandoned.WriteTextElement("A", big);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(pattern), fs::directory_iterator()), 1);  // no file left aside
    EXPECT_EQ(fs::file_size(file), 2 * big.size() + 72);  // the committed one
    fs::remove_all(pattern);
}
}  // namespace
