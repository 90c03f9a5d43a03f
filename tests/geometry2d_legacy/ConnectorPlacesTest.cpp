// The places of a strip copy's connectors: the same answers as a map of the connectors, whatever the order of the
// questions, including ends that are null or no connector at all.
#include "generation/Generation.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d_legacy/ConnectorPlaces.h"

namespace ZQ::test {
namespace {

TEST(ConnectorPlaces, AnswerAsAMapWhateverTheOrder)
{
    std::array<int, 5> from{};
    std::array<char, 5> to{};
    int foreign = 0;
    // Questions by place; -1 asks for a null end, 9 for an object that is no connector.
    const std::vector<std::vector<int>> orders = {
        {0, 1, 1, 2, 2, 3, 3, 4, 4, 0},  // in order, closing
        {4, 3, 3, 2, 2, 1, 1, 0},        // backwards
        {2, 9, 4, 4, 0, -1, 3, 1, 1, 0},  // a miss first, then jumps, a foreign and a null end
        {-1, 9, 0, 0, 4, 0},             // nothing found before the first hit
    };
    for (const std::vector<int>& order : orders) {
        ConnectorPlaces<int, char> places(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            places.Add(&from[i], &to[i]);
        std::string asked;
        for (const int k : order) {
            asked += std::to_string(k) + " ";
            SCOPED_TRACE(asked);
            const int* pEnd = k < 0 ? nullptr : k == 9 ? &foreign : &from[static_cast<std::size_t>(k)];
            char* const pExpected = k < 0 || k == 9 ? nullptr : &to[static_cast<std::size_t>(k)];
            EXPECT_EQ(places.Find(pEnd), pExpected);
        }
    }
}

TEST(ConnectorPlaces, NoConnectorsFindNothing)
{
    int end = 0;
    ConnectorPlaces<int, char> places(0);
    EXPECT_EQ(places.Find(&end), nullptr);
    EXPECT_EQ(places.Find(nullptr), nullptr);
}

}  // namespace
}  // namespace ZQ::test
