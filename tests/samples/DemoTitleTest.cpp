// The host demo's title on its own: a name that fits stays whole; a longer one keeps its start and its end around
// an ellipsis, as much of both as the room holds, and never parts a letter from its marks.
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
        std::string name;
        double dRoom;
        bool bWhole;
    };
    const Case cases[] = {
        {"a short name", "gasket", 824, true},
        {"capital Ms", std::string(120, 'M'), 824, false},
        {"a name in a narrow room", "flange_cover_rev_3", 60, false},
        // Every letter carries a combining accent (U+0301): the cut goes between letters, never before an accent.
        {"letters with combining accents", Repeated("e\u0301", 200), 824, false},
        {"letters and a mark in Devanagari", Repeated("\u0915\u093f", 150), 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zqdemo::Title title = zqdemo::FitTitle(c.name, c.dRoom);
        EXPECT_GT(title.dPixels, 0);
        EXPECT_LE(title.dPixels, c.dRoom);
        if (c.bWhole) {
            EXPECT_EQ(title.text, c.name);
            continue;
        }
        const std::size_t at = title.text.find(kEllipsis);
        ASSERT_NE(at, std::string::npos) << title.text;
        const std::string start = title.text.substr(0, at), end = title.text.substr(at + 3);
        EXPECT_TRUE(c.name.starts_with(start) && c.name.ends_with(end)) << title.text;
        // Half the letters from either side, as many as fit: another one at either end would not, give or take a
        // letter's width, here at most 13 pixels.
        EXPECT_LE(g_utf8_strlen(end.c_str(), -1), g_utf8_strlen(start.c_str(), -1));
        EXPECT_GT(title.dPixels, c.dRoom - 2 * 13.0);
        EXPECT_FALSE(g_unichar_ismark(g_utf8_get_char(title.text.c_str() + at + 3))) << "a mark after the ellipsis";
    }
}

// A room narrower than the ellipsis leaves the ellipsis alone: a title too narrow to show is still a title.
TEST(DemoTitle, ShowsTheEllipsisAloneWhereNothingMoreFits)
{
    EXPECT_EQ(zqdemo::FitTitle("gasket", 0).text, kEllipsis);
}

}  // namespace
