/*
 * Checks a buffer of equally sized rows: growing, removing, merging and copying them, and storing
 * them as XML. MakeRows fills a buffer from 32-bit words and Words reads it back, so most tests
 * compare plain lists of numbers. The XML tests write a buffer, look at the text, then load it
 * into a second buffer and compare the bytes.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/BufferBase.h"
#include "siblings/wqcore32/PCExBase.h"

namespace ZQ {
namespace {

// An empty buffer has no data pointer, so the copy is skipped for it. Bytes beyond the last full
// word are left out.
std::vector<std::uint32_t> Words(const BufferBase& buffer)
{
    std::vector<std::uint32_t> words(buffer.GetByteSize() / 4);
    if (!words.empty())
        std::memcpy(words.data(), buffer.GetData(), words.size() * 4);
    return words;
}

// Two words make one row of 8 bytes; a single word left at the end is dropped.
BufferBase MakeRows(std::initializer_list<std::uint32_t> words)
{
    BufferBase buffer(8);
    const std::vector<std::uint32_t> all(words);
    for (std::size_t i = 0; i + 1 < all.size(); i += 2)
        buffer.AddRow(&all[i]);
    return buffer;
}

TEST(BufferBase, RowsGrowShrinkAndMove)
{
    BufferBase buffer = MakeRows({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(buffer.GetCount(), 3u);
    EXPECT_EQ(buffer.GetByteSize(), 24u);
    EXPECT_TRUE(buffer.IsInRange(2));
    EXPECT_FALSE(buffer.IsInRange(3));
    EXPECT_EQ(buffer.GetRow(3), nullptr);

    // The last row moves down to index 1, so index 2 is outside for the next removal.
    EXPECT_TRUE(buffer.RemoveRow(1));
    EXPECT_FALSE(buffer.RemoveRow(2));
    EXPECT_EQ(Words(buffer), (std::vector<std::uint32_t>{1, 2, 5, 6}));

    buffer.SetCount(3);  // keeps the rows, the new one zero
    EXPECT_EQ(Words(buffer), (std::vector<std::uint32_t>{1, 2, 5, 6, 0, 0}));
    buffer.Allocate(1);  // fresh rows
    EXPECT_EQ(Words(buffer), (std::vector<std::uint32_t>{0, 0}));
    buffer.Clear();
    EXPECT_EQ(buffer.GetCount(), 0u);
    EXPECT_EQ(buffer.GetData(), nullptr);
    // Clearing drops the rows but not their size.
    EXPECT_EQ(buffer.GetRowSize(), 8u);
}

TEST(BufferBase, MergeAnswersTheFirstAppendedRow)
{
    BufferBase buffer = MakeRows({1, 2});
    EXPECT_EQ(buffer.Merge(MakeRows({3, 4, 5, 6})), 1u);
    EXPECT_EQ(Words(buffer), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
    // Merging a buffer with itself must double its three rows, although the source grows during
    // the call. The first new row is then 3.
    EXPECT_EQ(buffer.Merge(buffer), 3u);
    EXPECT_EQ(buffer.GetCount(), 6u);
    BufferBase other(12);
    other.Allocate(1);
    // Rows of 12 bytes do not fit among rows of 8, and the buffer stays as it was.
    EXPECT_EQ(buffer.Merge(other), BufferBase::kNoRow);
    EXPECT_EQ(buffer.GetCount(), 6u);
}

TEST(BufferBase, CopiesNeverShareRows)
{
    BufferBase original = MakeRows({1, 2});
    BufferBase assigned;
    assigned = original;
    BufferBase copied;
    copied.CopyShallow(original, false);
    // Changed after both copies were made; either would show the 9 if it shared its rows.
    original.GetRow(0)[0] = 9;
    EXPECT_EQ(Words(assigned), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(Words(copied), (std::vector<std::uint32_t>{1, 2}));

    BufferBase taken;
    // With true the rows are taken over instead of copied, which leaves the original empty but
    // with its row size.
    taken.CopyShallow(original, true);
    EXPECT_EQ(Words(taken), (std::vector<std::uint32_t>{9, 2}));
    EXPECT_EQ(original.GetCount(), 0u);
    EXPECT_EQ(original.GetRowSize(), 8u);
}

// Each form written, then read back into a buffer that held something else.
struct FormCase {
    const char* pszName;
    UINT nRowSize;
    // Only a wish: the Bytes case asks for floats, but its rows of 2 bytes cannot hold one.
    bool bFloats;
    const char* pszElement;
    const char* pszText;
};

class BufferBaseXml : public ::testing::TestWithParam<FormCase> {};

TEST_P(BufferBaseXml, WritesItsFormAndReadsItBack)
{
    const FormCase& c = GetParam();
    BufferBase buffer(c.nRowSize);
    const float aValues[6] = {0.5f, -2.0f, 1e-3f, 3.0f, 0.1f, 65536.0f};
    buffer.Allocate(2);
    // Takes as many of the values as two rows hold. The Bytes case gets just 0.5f, which is
    // 0x3F000000 and lies in memory as 00 00 00 3f; read as an unsigned number it is 1056964608.
    std::memcpy(buffer.GetData(), aValues, buffer.GetByteSize());

    platform::XmlDocument doc;
    PCExBase out(doc.CreateRoot("B"), true);
    ASSERT_TRUE(buffer.PersistXML(out, c.bFloats));
    const platform::XmlElement root = doc.GetRoot();
    EXPECT_EQ(root.GetChild("Rs").GetText(), std::to_string(c.nRowSize));
    EXPECT_EQ(root.GetChild("Rc").GetText(), "2");
    EXPECT_EQ(root.GetChild(c.pszElement).GetText(), c.pszText);

    BufferBase loaded = MakeRows({7, 7});
    PCExBase in(doc.GetRoot(), false);
    ASSERT_TRUE(loaded.PersistXML(in, !c.bFloats));  // the stored form decides, not the flag
    EXPECT_EQ(loaded.GetRowSize(), c.nRowSize);
    ASSERT_EQ(loaded.GetCount(), 2u);
    // Compared byte by byte, so the decimal text has to bring back exactly the same float, 0.1
    // included.
    EXPECT_EQ(std::memcmp(loaded.GetData(), buffer.GetData(), buffer.GetByteSize()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BufferBaseXml,
    ::testing::Values(FormCase{"Floats", 12, true, "F", "0.5 -2 0.001 3 0.1 65536"},
                      FormCase{"Unsigned", 4, false, "U", "1056964608 3221225472"},
                      FormCase{"Bytes", 2, true, "X", "0000003f"}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(BufferBaseXml, MissingFormLeavesTheBuffer)
{
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<B><Rs>8</Rs><Rc>1</Rc></B>"));
    PCExBase in(doc.GetRoot(), false);
    BufferBase buffer = MakeRows({1, 2});
    // The row size and count are there but no element with data, so loading fails before it
    // touches the existing row.
    EXPECT_FALSE(buffer.PersistXML(in, true));
    EXPECT_EQ(Words(buffer), (std::vector<std::uint32_t>{1, 2}));
}

}  // namespace
}  // namespace ZQ
