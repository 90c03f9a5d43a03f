// A variable borrowed for a scope comes back however the scope ends: at its end, through a throw, and when
// scopes on the same variable nest (a re-entrant call inside a guarded one).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/win/ScopedValue.h"

using platform::ScopedValue;

TEST(ScopedValue, SetsForTheScopeAndPutsBackHoweverItEnds)
{
    bool bBusy = false;
    {
        const ScopedValue busy(bBusy, true);
        EXPECT_TRUE(bBusy);
        EXPECT_FALSE(busy.GetSaved());
    }
    EXPECT_FALSE(bBusy);

    std::string strCurrent = "outer";
    EXPECT_THROW(
        {
            const ScopedValue current(strCurrent, std::string("inner"));
            EXPECT_EQ(strCurrent, "inner");
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    EXPECT_EQ(strCurrent, "outer");

    // A re-entrant call sets the flag again and leaves it set for the call around it.
    int nDepth = 0;
    {
        const ScopedValue outer(nDepth, 1);
        {
            const ScopedValue inner(nDepth, 2);
            EXPECT_EQ(nDepth, 2);
        }
        EXPECT_EQ(nDepth, 1);
    }
    EXPECT_EQ(nDepth, 0);
}

TEST(ScopedValue, KeepsWhatTheVariableHoldsWhateverTheScopeSets)
{
    const char* pszTarget = nullptr;
    const char* const pszWindow = "window";
    EXPECT_THROW(
        {
            const ScopedValue kept(pszTarget);
            pszTarget = pszWindow;
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    EXPECT_EQ(pszTarget, nullptr);

    // A pointer variable takes a null value for the scope.
    pszTarget = pszWindow;
    {
        const ScopedValue none(pszTarget, nullptr);
        EXPECT_EQ(pszTarget, nullptr);
    }
    EXPECT_EQ(pszTarget, pszWindow);
}
