// The host demo's title on its own: a name that fits stays whole; a longer one keeps its start and its end around
// an ellipsis, as much of both as the room holds, and cuts only where the text layout lets a cursor stand: never
// a character in two.
#include <gtest/gtest.h>
#include <glib.h>

#include <algorithm>
#include <string>
#include <vector>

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
        // An emoji keeps its skin tone, a flag both its regional indicators, a family the emoji its joiners bind.
        {"thumbs with a skin tone", "\U0001F44D\U0001F3FD", 40, 136, false},
        {"flags", "\U0001F1E9\U0001F1EA", 40, 108, false},
        {"a family joined by zero-width joiners", "\U0001F468\u200D\U0001F469\u200D\U0001F467", 30, 200, false},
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
            EXPECT_EQ(start.size() % c.unit.size(), 0u) << "a character cut in two";
            EXPECT_EQ(end.size() % c.unit.size(), 0u) << "a character cut in two";
        }
    }
}

// Names in which a character of several code points comes where the cut falls: the title keeps each whole, its
// skin tone with the thumb, both regional indicators of a flag (an odd count of them on either side of the
// ellipsis would read as another flag, or half of one).
TEST(DemoTitle, NeverCutsACharacterInTwo)
{
    struct Case {
        const char* name;
        double dRoom;
    };
    const Case cases[] = {
        {"report-\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD-final-revision-0042.mzq", 136},
        {"plan-\U0001F1E9\U0001F1EA\U0001F1E9\U0001F1EA\U0001F1E9\U0001F1EA-sheet-0007.vkm", 108},
        {"plan-\U0001F1E9\U0001F1EA\U0001F1E9\U0001F1EA\U0001F1E9\U0001F1EA-sheet-0007.vkm", 120},
        {"report-\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD-final-revision-0042.mzq", 150},
    };
    const auto codePoints = [](const std::string& text) {
        std::vector<gunichar> points;
        for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p))
            points.push_back(g_utf8_get_char(p));
        return points;
    };
    const auto isSkinTone = [](gunichar c) { return c >= 0x1F3FB && c <= 0x1F3FF; };
    const auto isRegionalIndicator = [](gunichar c) { return c >= 0x1F1E6 && c <= 0x1F1FF; };
    for (const Case& c : cases) {
        const std::string name = c.name;
        SCOPED_TRACE(name + " in " + std::to_string(c.dRoom));
        const zqdemo::Title title = zqdemo::FitTitle(name, c.dRoom);
        EXPECT_LE(title.dPixels, c.dRoom);
        const std::size_t at = title.text.find(kEllipsis);
        ASSERT_NE(at, std::string::npos) << title.text;
        const std::string start = title.text.substr(0, at), end = title.text.substr(at + 3);
        ASSERT_TRUE(name.starts_with(start) && name.ends_with(end)) << title.text;
        const std::vector<gunichar> after = codePoints(name.substr(start.size()));
        const std::vector<gunichar> kept = codePoints(end);
        EXPECT_FALSE(!after.empty() && isSkinTone(after.front())) << title.text;
        EXPECT_FALSE(!kept.empty() && isSkinTone(kept.front())) << title.text;
        for (const std::string& piece : {start, end}) {
            const std::vector<gunichar> points = codePoints(piece);
            EXPECT_EQ(std::count_if(points.begin(), points.end(), isRegionalIndicator) % 2, 0) << title.text;
        }
    }
}

// A room narrower than the ellipsis leaves the ellipsis alone: a title too narrow to show is still a title.
TEST(DemoTitle, ShowsTheEllipsisAloneWhereNothingMoreFits)
{
    EXPECT_EQ(zqdemo::FitTitle("gasket", 0).text, kEllipsis);
}

}  // namespace
