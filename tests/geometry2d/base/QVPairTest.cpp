/*
 * Checks the starting values of the two pair types, a large marker value in QVPair and null
 * positions in WQPair, and that Reset brings a filled WQPair back to nulls and cleared flags.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/base/QVPair.h"
#include "geometry2d/base/WQPair.h"
#include "tests/geometry2d/base/LetterList.h"

namespace ZQ::test {
namespace {

TEST(QVPair, ValueIsUnsetUntilTheOwnerWritesIt)
{
    Letters letters;
    QVPair<Letter> pair(letters('a'), letters('b'));
    EXPECT_EQ(pair.m_pFirst, letters('a'));
    EXPECT_EQ(pair.m_pSecond, letters('b'));
    EXPECT_EQ(pair.m_dValue, 1e307);
    EXPECT_EQ(QVPair<Letter>().m_dValue, 1e307);
}

TEST(WQPair, ResetClearsPositionsAndFlags)
{
    LetterList list;
    Letters letters;
    letters.Fill(list, "ab");
    WQPair<POSITION> pair;
    EXPECT_EQ(pair.first, nullptr);
    EXPECT_EQ(pair.second, nullptr);
    pair.first = list.GetHeadPosition();
    pair.second = list.GetTailPosition();
    for (bool& flag : pair.m_abFlags)
        flag = true;

    // The copy is taken before Reset, and its last flag is read to show that the whole flag array
    // came along.
    WQPair<POSITION> copy = pair;
    EXPECT_EQ(copy.second, list.GetTailPosition());
    EXPECT_TRUE(copy.m_abFlags[WQPair<POSITION>::kFlagCount - 1]);

    pair.Reset();
    EXPECT_EQ(pair.first, nullptr);
    EXPECT_EQ(pair.second, nullptr);
    for (bool flag : pair.m_abFlags)
        EXPECT_FALSE(flag);
}

}  // namespace
}  // namespace ZQ::test
