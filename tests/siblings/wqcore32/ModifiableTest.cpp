/*
 * Checks that modification stamps put edits in order even while the millisecond clock stands
 * still. The fixture freezes the clock, so progress seen in a stamp comes from the stamping itself
 * or from an explicit advance. The usual sequence is to take an edit start time, make changes, and
 * ask each object whether it was modified since. All objects draw on one shared sequence of
 * stamps, which earlier tests have already moved on. With ZQ_LEGACY set, a modified flag takes the
 * place of the stamps and the other group of tests is compiled.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/win/Time.h"
#include "siblings/wqcore32/ModifiableBasic.h"
#include "siblings/wqcore32/UpdatableBasic.h"

namespace ZQ {
namespace {

// Freezes the clock for one test and lets it run again afterwards.
class FrozenClock : public ::testing::Test {
protected:
    void SetUp() override { platform::FreezeTime(50000); }
    // The clock is global, so without this a frozen time would carry over into later tests.
    void TearDown() override { platform::UnfreezeTime(); }
};

#if !ZQ_LEGACY

TEST_F(FrozenClock, EditsWithinOneMillisecondAreOrdered)
{
    ModifiableBasic a;
    ModifiableBasic b;
    // Taken after both objects are constructed, so that their initial stamps do not count as
    // modifications since t.
    const DWORD t = ModifiableMin::GetEditStartTime();
    EXPECT_FALSE(a.IsModified(t));
    EXPECT_FALSE(b.IsModified(t));
    a.SetModifiedNow();  // same millisecond as the stamps before
    EXPECT_TRUE(a.IsModified(t));
    EXPECT_FALSE(b.IsModified(t));

    // The second start time falls between the edit of a and that of b, although the clock has not
    // moved.
    const DWORD t2 = ModifiableMin::GetEditStartTime();
    b.SetModifiedNow();
    EXPECT_FALSE(a.IsModified(t2));
    EXPECT_TRUE(b.IsModified(t2));
    EXPECT_GT(b.GetTimeModified(), a.GetTimeModified());
}

TEST_F(FrozenClock, StampsFollowTheClockWhenItPassesThem)
{
    ModifiableBasic a;
    // The large step carries the clock past stamps that earlier tests may have counted ahead of
    // it; the exact value expected below depends on that.
    platform::AdvanceTime(1000000);
    a.SetModifiedNow();
    EXPECT_EQ(a.GetTimeModified(), 50000u + 1000000u);
}

// Stamps that run ahead of the clock count on by one, and follow the clock again as soon as it passes them.
TEST_F(FrozenClock, StampsAheadOfTheClockCountOnByOne)
{
    // Relative to the last stamp, so that the clock starts ahead of the sequence whatever ran
    // before and the first stamp equals it.
    const DWORD t = ModifiableMin::GetLastStamp() + 10;
    platform::FreezeTime(t);
    EXPECT_EQ(ModifiableMin::NewStamp(), t);
    EXPECT_EQ(ModifiableMin::NewStamp(), t + 1);
    // The clock now reads t + 1, which is already given out, so the next stamp has to be t + 2.
    platform::AdvanceTime(1);
    EXPECT_EQ(ModifiableMin::NewStamp(), t + 2);
    EXPECT_EQ(ModifiableMin::GetEditStartTime(), t + 2);
    platform::AdvanceTime(5);
    // With the clock at t + 6 the start time is t + 5, one below the next stamp; an edit in this
    // very millisecond therefore still counts as later.
    EXPECT_EQ(ModifiableMin::GetEditStartTime(), t + 5);
    EXPECT_EQ(ModifiableMin::NewStamp(), t + 6);
}

TEST(ModifiableBasic, StampsStayDistinctAcrossThreads)
{
    // The outer vector gets its full size before the threads start and each thread fills only its
    // own entry, so the stamp source is all they compete for.
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    std::vector<std::vector<DWORD>> aStamps(kThreads);
    std::vector<std::thread> aThreads;
    for (int i = 0; i < kThreads; ++i) {
        aThreads.emplace_back([&aStamps, i] {
            for (int k = 0; k < kPerThread; ++k)
                aStamps[i].push_back(ModifiableMin::NewStamp());
        });
    }
    for (std::thread& th : aThreads)
        th.join();
    std::vector<DWORD> aAll;
    for (const auto& v : aStamps) {
        for (std::size_t k = 1; k < v.size(); ++k)
            EXPECT_GT(v[k], v[k - 1]);
        aAll.insert(aAll.end(), v.begin(), v.end());
    }
    // Within a thread stamps must rise; across threads they need only differ, so the 8000 values
    // are sorted and searched for equal neighbours.
    std::sort(aAll.begin(), aAll.end());
    EXPECT_EQ(std::adjacent_find(aAll.begin(), aAll.end()), aAll.end());
}

TEST_F(FrozenClock, TimesAreTakenOverSavedAndRestored)
{
    ModifiableBasic a;
    ModifiableBasic b;
    b.SetModifiedNow();
    EXPECT_TRUE(a.UpdateModified(b.GetTimeModified()));
    EXPECT_EQ(a.GetTimeModified(), b.GetTimeModified());
    // An older time is refused, so taking over a time does not move a backwards.
    EXPECT_FALSE(a.UpdateModified(b.GetTimeModified() - 1));

    // The caller keeps the saved time; restoring it makes the edit in between leave no trace.
    const ULONGLONG nSaved = a.PushModifiedTime();
    a.SetModifiedNow();
    a.PopModifiedTime(nSaved);
    EXPECT_EQ(a.GetTimeModified(), b.GetTimeModified());
}

TEST_F(FrozenClock, UpdatesCountAgainstModificationsOfTheSameMillisecond)
{
    ModifiableBasic patch;
    UpdatableBasic cell;
    // A cell that was never updated is out of date even though the patch has not been edited since
    // its construction.
    EXPECT_TRUE(cell.IsOutOfDate(patch.GetTimeModified()));
    cell.SetUpdatedNow();
    EXPECT_FALSE(cell.IsOutOfDate(patch.GetTimeModified()));
    patch.SetModifiedNow();
    EXPECT_TRUE(cell.IsOutOfDate(patch.GetTimeModified()));
}

#else

TEST_F(FrozenClock, LegacyElementsCarryAModifiedFlag)
{
    ModifiableBasic a;
    EXPECT_FALSE(a.IsModified());
    EXPECT_FALSE(a.IsModified(0));
    EXPECT_EQ(a.GetTimeModified(), 0u);
    a.SetModifiedNow();
    EXPECT_TRUE(a.IsModified());
    EXPECT_TRUE(a.IsModified(0xFFFFFFFFu));  // the time does not matter, the flag does
    a.SetModifiedFlag(false);
    EXPECT_FALSE(a.IsModified());
}

TEST_F(FrozenClock, LegacyFlagIsTakenOverSavedAndRestored)
{
    ModifiableBasic a;
    ModifiableBasic b;
    // The time only carries the flag here: taking it over from an unmodified object changes
    // nothing, from a modified one it sets the flag.
    EXPECT_FALSE(a.UpdateModified(b.GetTimeModified()));
    b.SetModifiedNow();
    EXPECT_TRUE(a.UpdateModified(b.GetTimeModified()));
    EXPECT_TRUE(a.IsModified());

    ModifiableBasic c;
    const ULONGLONG nSaved = c.PushModifiedTime();
    c.SetModifiedNow();
    c.PopModifiedTime(nSaved);
    EXPECT_FALSE(c.IsModified());
    c.SetModifiedTime(b.GetTimeModified());
    EXPECT_TRUE(c.IsModified());
}

#endif

}  // namespace
}  // namespace ZQ
