/*
 * Pins the stored form of colours and colour sets by comparing it with fixture files, in binary
 * through GLWriter and as XML through PersistXML. One Serialize call serves both directions: the
 * archive handed over by StoreBytes or LoadBytes decides whether it writes or reads. LoadBytes
 * yields -1 after a complete read and the archive exception's cause after a short one. The
 * short-data tests require a failed load to leave its target unchanged.
 */
#include "generation/Generation.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/ColorSet.h"
#include "geometry2d/primitives/GLWriter.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/geometry2d/primitives/FixtureBytes.h"

namespace ZQ::test {
namespace {

std::string StoreColor(Color color)
{
    return StoreBytes([&](CArchive& ar) { GLWriter(ar).Serialize(color); });
}

TEST(GLWriter_Color, StoresFourSinglesAndLeavesTheColour)
{
    const std::string expected = FixtureText("Color.bin");
    // Four 4-byte singles, with no header or version in front.
    ASSERT_EQ(expected.size(), 16u);
    EXPECT_EQ(StoreColor(Color(1.0f, 0.5f, 0.0f)), expected);

    // A colour on the byte scale is written repaired; the caller's colour stays as it was.
    Color byteScale;
    // The repair divides by 255, so 255 becomes 1.0 and 127.5 becomes 0.5, which gives the same
    // bytes as the colour above.
    byteScale.Set(255.0f, 127.5f, 0.0f, 1.0f);
    const Color before = byteScale;
    EXPECT_EQ(StoreColor(byteScale), expected);
    EXPECT_EQ(byteScale, before);
}

TEST(GLWriter_Color, LoadsAndRepairs)
{
    struct Case {
        const char* fixture;
        Color expected;
    };
    const Case cases[] = {
        {"Color.bin", Color(1.0f, 0.5f, 0.0f)},
        {"Color_byte_scale.bin", Color(200.0f / 255.0f, 100.0f / 255.0f, 50.0f / 255.0f)},
    };
    for (const Case& c : cases) {
        Color color;
        EXPECT_EQ(LoadBytes(FixtureText(c.fixture), [&](CArchive& ar) { GLWriter(ar).Serialize(color); }), -1);
        EXPECT_TRUE(color.IsEqual(c.expected)) << c.fixture;
    }
}

TEST(GLWriter_Color, ShortDataKeepsTheOldColour)
{
    std::string bytes = FixtureText("Color.bin");
    // The 15 bytes left hold three whole singles and a cut fourth, so a load that assigned
    // components as they arrived would spoil the old colour before failing.
    bytes.pop_back();
    Color color = colorLilac;
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { GLWriter(ar).Serialize(color); }), CArchiveException::endOfFile);
    EXPECT_EQ(color, colorLilac);
}

TEST(GLWriter_ColorSet, StoresBothColoursAndTheTransparentAlphaButNotTheIndex)
{
    const std::string expected = FixtureText("ColorSet.bin");
    // Two colours of 16 bytes and one single of 4 make 36, which leaves no room for the current
    // index.
    ASSERT_EQ(expected.size(), 36u);
    ColorSet set;
    set.SetColor(Color(1.0f, 0.5f, 0.0f), eColorSetFirst);
    set.SetColor(Color(0.0f, 0.0f, 1.0f, 0.25f), eColorSetSecond);
    set.SetCurrent(eColorSetSecond);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { GLWriter(ar).Serialize(set); }), expected);

    ColorSet loaded;
    EXPECT_EQ(LoadBytes(expected, [&](CArchive& ar) { GLWriter(ar).Serialize(loaded); }), -1);
    Color c;
    loaded.GetColor(c, eColorSetFirst);
    EXPECT_EQ(c, Color(1.0f, 0.5f, 0.0f));
    loaded.GetColor(c, eColorSetSecond);
    EXPECT_EQ(c, Color(0.0f, 0.0f, 1.0f, 0.25f));
    EXPECT_EQ(loaded.GetTransparentAlpha(), 0.2f);
    // The stored set had its second colour current; the loaded one keeps its own starting index.
    EXPECT_EQ(loaded.GetCurrent(), eColorSetFirst);
}

TEST(GLWriter_ColorSet, ShortDataLeavesTheWholeSet)
{
    std::string bytes = FixtureText("ColorSet.bin");
    // The 34 bytes left still hold eight whole singles, enough for two colours, yet neither may
    // reach the set when the ninth fails.
    bytes.resize(bytes.size() - 2);
    ColorSet set;
    set.SetColor(colorGreen, eColorSetFirst);
    // This reaches the first colour and the transparent alpha but not the second colour, as the
    // checks after the failed load show.
    set.SetAlpha(0.5f);
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { GLWriter(ar).Serialize(set); }), CArchiveException::endOfFile);
    Color c;
    set.GetColor(c, eColorSetFirst);
    EXPECT_TRUE(c.IsEqual(0.0f, 1.0f, 0.0f, 0.5f));
    set.GetColor(c, eColorSetSecond);
    EXPECT_EQ(c, Color());
    EXPECT_EQ(set.GetTransparentAlpha(), 0.5f);
}

TEST(GLWriter_Color, WithoutAnArchiveNothingHappens)
{
    GLWriter writer;
    Color color = colorOrange;
    writer.Serialize(color);
    EXPECT_EQ(color, colorOrange);
}

TEST(Color_Xml, StoresAndLoadsTheFourComponents)
{
    const std::string expected = FixtureText("Clr.xml");
    ASSERT_FALSE(expected.empty());
    Color color(0.78f, 0.98f, 1.0f, 0.5f);
    platform::XmlDocument doc;
    // The flag sets the direction PersistXML takes: true writes under the node, false reads from
    // it.
    PCExBase store(doc.CreateRoot("Doc"), true);
    color.PersistXML(store);
    EXPECT_EQ(doc.GetXml(), expected);

    platform::XmlDocument in;
    ASSERT_TRUE(in.LoadXml(expected));
    PCExBase load(in.GetRoot(), false);
    Color loaded;
    loaded.PersistXML(load);
    EXPECT_EQ(loaded, color);
}

}  // namespace
}  // namespace ZQ::test
