// The host demo's title on its own: a name that fits stays whole; a longer one keeps its start and its end around
// an ellipsis, as much of both as the room holds, and never parts a letter from its marks or from the letter it is
// joined to.
#include <gtest/gtest.h>
#include <glib.h>

#include <string>

#include "samples/demo/DemoTitle.h"

namespace {

constexpr const char* kEllipsis = "\u2026";

std::string Repeated(const std::string& text, int nTimes)
{
    std::string out;
    for (int k = 0; k < nTimes; ++k)
        out += text;
    return out;
}

TEST(DemoTitle, KeepsANameThatFitsAndCutsALongerOneInItsMiddle)
{
    struct Case {
        const char* what;
        std::string unit;  // what the name repeats, whose copies the title keeps whole; "" for a name of its own
        int nCopies;
        double dRoom;
        bool bWhole;
    };
    const Case cases[] = {
        {"a short name", "gasket", 1, 824, true},
        {"capital Ms", "M", 120, 824, false},
        {"a name in a narrow room", "flange_cover_rev_3", 1, 60, false},
        // Every letter carries a combining accent (U+0301), or a vowel sign: the cut goes between letters.
        {"letters with combining accents", "e\u0301", 200, 824, false},
        {"letters and vowel signs in Devanagari", "\u0915\u093f", 150, 300, false},
        // A zero-width joiner binds the letters on both of its sides.
        {"letters joined in pairs", "a\u200Db", 200, 824, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = Repeated(c.unit, c.nCopies);
        const zqdemo::Title title = zqdemo::FitTitle(name, c.dRoom);
        EXPECT_GT(title.dPixels, 0);
        EXPECT_LE(title.dPixels, c.dRoom);
        if (c.bWhole) {
            EXPECT_EQ(title.text, name);
            continue;
        }
        const std::size_t at = title.text.find(kEllipsis);
        ASSERT_NE(at, std::string::npos) << title.text;
        const std::string start = title.text.substr(0, at), end = title.text.substr(at + 3);
        EXPECT_TRUE(name.starts_with(start) && name.ends_with(end)) << title.text;
        // Half the letters from either side, as many as fit: another one at either end would not, give or take a
        // letter's width, here at most 13 pixels.
        EXPECT_LE(g_utf8_strlen(end.c_str(), -1), g_utf8_strlen(start.c_str(), -1));
        EXPECT_GT(title.dPixels, c.dRoom - 2 * 13.0);
        if (c.nCopies > 1) {
            EXPECT_EQ(start.size() % c.unit.size(), 0u) << "a letter cut from its mark or its joined letter";
            EXPECT_EQ(end.size() % c.unit.size(), 0u) << "a letter cut from its mark or its joined letter";
        }
    }
}

// A room narrower than the ellipsis leaves the ellipsis alone: a title too narrow to show is still a title.
TEST(DemoTitle, ShowsTheEllipsisAloneWhereNothingMoreFits)
{
    EXPECT_EQ(zqdemo::FitTitle("gasket", 0).text, kEllipsis);
}

}  // namespace
