/*
 * Checks how a filter string of the form "text|pattern|text|pattern||" is cut into entries,
 * searched and reordered. An entry is a text and its pattern, addressed by a zero-based index; its
 * range gives the first and last character, both included. Lookup by extension turns a string into
 * such an index, and moving an entry to the top rewrites the string itself, so the indexes of
 * other entries may change after a move.
 */
#include "generation/Generation.h"

#include "dialogs/files/FileFilter.h"

#include <gtest/gtest.h>

namespace ZQ {
namespace {

FileFilter MakeFilter(const char* psz)
{
    CString str(psz);
    return FileFilter(str);
}

TEST(FileFilter_Entries, RangesAndTextsOfEveryEntry)
{
    // "Text (*.txt)" fills characters 0 to 11, the separator is 12 and "*.txt" ends at 17. The
    // separator at 18 belongs to no range, so the next entry starts at 19.
    const FileFilter filter = MakeFilter("Text (*.txt)|*.txt|All|*.*||");
    EXPECT_EQ(filter.GetRange(0), NPair(0, 17));
    EXPECT_STREQ(filter.GetFilter(0), "Text (*.txt)|*.txt");
    EXPECT_EQ(filter.GetRange(1), NPair(19, 25));
    EXPECT_STREQ(filter.GetFilter(1), "All|*.*");
    // An index behind the last entry and a negative one both give the empty range (0, -1), whose
    // end lies before its start.
    EXPECT_EQ(filter.GetRange(2), NPair(0, -1));
    EXPECT_STREQ(filter.GetFilter(2), "");
    EXPECT_EQ(filter.GetRange(-1), NPair(0, -1));
}

TEST(FileFilter_Entries, WalkEndsAtMissingOrDoubledSeparator)
{
    // Without the closing "|" the complete entries still count; a half entry does not.
    EXPECT_STREQ(MakeFilter("A|pa|B|pb|").GetFilter(1), "B|pb");
    EXPECT_EQ(MakeFilter("A|pa|B|pb").GetRange(1), NPair(0, -1));
    // The doubled separator after "pa" closes the list, so the B entry behind it is not reached.
    EXPECT_EQ(MakeFilter("A|pa||B|pb||").GetRange(1), NPair(0, -1));
    EXPECT_EQ(MakeFilter("").GetRange(0), NPair(0, -1));
    // An entry shorter than four characters has a range but no text.
    const FileFilter shortEntry = MakeFilter("A|p|");
    EXPECT_EQ(shortEntry.GetRange(0), NPair(0, 2));
    EXPECT_STREQ(shortEntry.GetFilter(0), "");
}

TEST(FileFilter_Extension, FindsFirstEntryHoldingLowerCasedExtension)
{
    const FileFilter filter = MakeFilter("Text|*.txt|Models|*.mzq;*.vkm||");
    CString strExt("VKM");
    // The answer is the entry's index, not a character position; "vkm" is the second pattern of
    // entry 1.
    EXPECT_EQ(filter.FindExtension(strExt), 1);
    EXPECT_STREQ(strExt, "vkm");  // the caller's string is lower-cased
    CString strText("txt");
    EXPECT_EQ(filter.FindExtension(strText), 0);
    CString strMissing("png");
    EXPECT_EQ(filter.FindExtension(strMissing), -1);
}

TEST(FileFilter_MoveToTop, EntryMovesInFrontWithItsSeparator)
{
    FileFilter filter = MakeFilter("A|pa|B|pb|C|pc||");
    filter.MoveToTop(1);
    EXPECT_STREQ(filter.GetString(), "B|pb|A|pa|C|pc||");
    // Index 2 counts in the order left by the first move. C goes to the front while B and A keep
    // their order relative to each other.
    filter.MoveToTop(2);
    EXPECT_STREQ(filter.GetString(), "C|pc|B|pb|A|pa||");
    // The first entry, a missing one and a short one leave the filter alone.
    filter.MoveToTop(0);
    filter.MoveToTop(7);
    EXPECT_STREQ(filter.GetString(), "C|pc|B|pb|A|pa||");
    FileFilter shortEntry = MakeFilter("A|pa|B|p||");
    // "B|p" has only three characters and therefore no text to move.
    shortEntry.MoveToTop(1);
    EXPECT_STREQ(shortEntry.GetString(), "A|pa|B|p||");
}

TEST(FileFilter_MoveToTop, ByExtension)
{
    FileFilter filter = MakeFilter("Text|*.txt|Models|*.mzq||");
    CString strExt("MZQ");
    filter.MoveToTop(strExt);
    EXPECT_STREQ(filter.GetString(), "Models|*.mzq|Text|*.txt||");
    CString strMissing("png");
    // An extension that no entry holds leaves the order as it is.
    filter.MoveToTop(strMissing);
    EXPECT_STREQ(filter.GetString(), "Models|*.mzq|Text|*.txt||");

    // Copies are independent.
    FileFilter copy = filter;
    copy.MoveToTop(1);
    EXPECT_STREQ(filter.GetString(), "Models|*.mzq|Text|*.txt||");
}

}  // namespace
}  // namespace ZQ
