// The frame of a COM method: its checks answer in the order stated, the body runs only when all pass, and no
// exception leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/com/ComCall.h"

namespace {

using platform::ComCall;

// Gives pSet a real address to point at. The test of the delayed condition also writes it and sets
// it back to 0, so the shared value is left as it was found.
int nValue = 0;
int* const pSet = &nValue;
int* const pNull = nullptr;

// One chain of checks and its outcome. Whether the body ran is stated apart from the code, since a
// chain can end in S_OK without running it, as OutputNotWanted does.
struct ChainCase {
    std::string name;
    // Works on the caller's object and returns it by reference. The lambdas below must spell out
    // their return type: left to deduction it would be a ComCall<> by value, and the test's own
    // call object would not be the one handed back.
    std::function<ComCall<>&(ComCall<>&)> checks;
    HRESULT hrExpected;
    bool bBodyRuns;
};

class ComCallChain : public testing::TestWithParam<ChainCase> {};

TEST_P(ComCallChain, AnswersTheFirstFailedCheckAndRunsTheBodyOnlyWhenAllPass)
{
    // A named object, because the checks take it by reference and Run is called on what they
    // return.
    ComCall<> call;
    bool bRan = false;
    const HRESULT hr = GetParam().checks(call).Run([&] {
        bRan = true;
        return S_FALSE;  // what the body answers, to tell it from the checks' S_OK
    });
    EXPECT_EQ(hr, GetParam().hrExpected);
    EXPECT_EQ(bRan, GetParam().bBodyRuns);
}

// Each name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. Two pairs of rows pin down the order: Index(9, 1) before a null Object answers the
// index error, and Wanted(pNull) answers S_OK before a failing Object but not after one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComCallChain,
    testing::Values(
        ChainCase{"NoChecks", [](ComCall<>& c) -> ComCall<>& { return c; }, S_FALSE, true},
        ChainCase{"AllPass", [](ComCall<>& c) -> ComCall<>& { return c.Object(pSet).Need(pSet, pSet).Index(2, 3); },
                  S_FALSE, true},
        ChainCase{"NullArgument", [](ComCall<>& c) -> ComCall<>& { return c.Need(pSet, pNull); }, E_POINTER, false},
        ChainCase{"ObjectGone", [](ComCall<>& c) -> ComCall<>& { return c.Object(pNull); }, E_UNEXPECTED, false},
        ChainCase{"IndexAtCount", [](ComCall<>& c) -> ComCall<>& { return c.Index(3, 3); }, DISP_E_BADINDEX, false},
        ChainCase{"NegativeIndex", [](ComCall<>& c) -> ComCall<>& { return c.Index(-1, 3); }, DISP_E_BADINDEX, false},
        ChainCase{"EmptyRange", [](ComCall<>& c) -> ComCall<>& { return c.Index(0, 0); }, DISP_E_BADINDEX, false},
        ChainCase{"FirstFailureWins", [](ComCall<>& c) -> ComCall<>& { return c.Index(9, 1).Object(pNull); },
                  DISP_E_BADINDEX, false},
        ChainCase{"OwnCode", [](ComCall<>& c) -> ComCall<>& { return c.Check(false, DISP_E_UNKNOWNNAME); },
                  DISP_E_UNKNOWNNAME, false},
        ChainCase{"VettedByHelper", [](ComCall<>& c) -> ComCall<>& { return c.Vet(S_FALSE).Vet(E_NOTIMPL); }, E_NOTIMPL,
                  false},
        ChainCase{"OutputNotWanted", [](ComCall<>& c) -> ComCall<>& { return c.Wanted(pNull).Object(pNull); }, S_OK,
                  false},
        ChainCase{"FailureBeforeNotWanted", [](ComCall<>& c) -> ComCall<>& { return c.Object(pNull).Wanted(pNull); },
                  E_UNEXPECTED, false}),
    [](const testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

TEST(ComCall, ABodyThatAnswersNothingAnswersS_OK)
{
    int nCalls = 0;
    EXPECT_EQ(ComCall().Run([&] { ++nCalls; }), S_OK);
    EXPECT_EQ(nCalls, 1);
}

TEST(ComCall, ACountToBeReadOnlyAfterTheEarlierChecksIsNotReadWhenOneFailed)
{
    // Null at first, so the lambda would dereference a null pointer if Index called it after
    // Object had failed.
    const int* pCount = nullptr;
    EXPECT_EQ(ComCall().Object(pCount).Index(0, [&] { return *pCount; }).Run([] {}), E_UNEXPECTED);
    const int nCount = 2;
    pCount = &nCount;
    // With a count of 2 the valid indexes are 0 and 1: 2 is refused, and 1 passes below.
    EXPECT_EQ(ComCall().Object(pCount).Index(2, [&] { return *pCount; }).Run([] {}), DISP_E_BADINDEX);
    EXPECT_EQ(ComCall().Object(pCount).Index(1, [&] { return *pCount; }).Run([] {}), S_OK);
}

TEST(ComCall, AConditionToBeTestedOnlyAfterTheEarlierChecksIsNotTestedWhenOneFailed)
{
    int nTested = 0;
    const auto positive = [&] {
        ++nTested;
        return nValue > 0;
    };
    // Need fails first, so positive is not called and nTested stays 0.
    EXPECT_EQ(ComCall().Need(pNull).Check(positive, DISP_E_OVERFLOW).Run([] {}), E_POINTER);
    EXPECT_EQ(nTested, 0);
    nValue = 0;
    // With nValue at 0 the condition is false, and its code wins over the null Object that
    // follows. With nValue at 1 it passes, and the answer is Object's.
    EXPECT_EQ(ComCall().Need(pSet).Check(positive, DISP_E_OVERFLOW).Object(pNull).Run([] {}), DISP_E_OVERFLOW);
    nValue = 1;
    EXPECT_EQ(ComCall().Need(pSet).Check(positive, DISP_E_OVERFLOW).Object(pNull).Run([] {}), E_UNEXPECTED);
    // One call from each of the two chains that got as far as the condition.
    EXPECT_EQ(nTested, 2);
    nValue = 0;
}

TEST(ComCall, NoExceptionLeavesTheBody)
{
    // The bodies name HRESULT as their return type because they only throw; a deduced type would
    // be void. The int shows that a thrown value need not derive from std::exception to be turned
    // into E_FAIL.
    EXPECT_EQ(ComCall().Run([]() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
    EXPECT_EQ(ComCall().Run([]() -> HRESULT { throw std::runtime_error("host"); }), E_FAIL);
    EXPECT_EQ(ComCall().Run([]() -> HRESULT { throw 42; }), E_FAIL);
}

TEST(ComCall, TheResultOfTheChecksAloneIsTheirAnswer)
{
    EXPECT_EQ(ComCall().Object(pSet).Result(), S_OK);
    EXPECT_EQ(ComCall().Need(pNull).Result(), E_POINTER);
}

// A family of objects states its own answers and frees its own exceptions thrown by pointer.
struct Failure {
    explicit Failure(int& nFreed) : m_nFreed(nFreed) {}
    // Ends the object's life, so it must have come from new and must not be touched afterwards.
    // The count goes up first, since m_nFreed is reached through the object being deleted.
    void Delete()
    {
        ++m_nFreed;
        delete this;
    }
    // Refers to the test's own counter, which can still be read once the object is gone.
    int& m_nFreed;
};

// Passed to ComCall as its template argument: the three constants replace the default answers of
// Need, Index and Object, and FromException chooses the code for what the body throws.
struct FamilyCodes {
    static constexpr HRESULT kNullArgument = DISP_E_PARAMNOTOPTIONAL;
    static constexpr HRESULT kBadIndex = E_INVALIDARG;
    static constexpr HRESULT kNoObject = DISP_E_MEMBERNOTFOUND;
    // Must be called while an exception is being handled, because the bare throw raises the
    // current one again to find its type; with none active it would end the program.
    static HRESULT FromException() noexcept
    {
        try {
            throw;
        } catch (Failure* pFailure) {
            // Catching a pointer does not free what it points to, so the object is released here,
            // once, before the code is returned.
            pFailure->Delete();
            return DISP_E_OVERFLOW;
        } catch (...) {
            // Still inside a handler, so the shared translation can look at the same exception;
            // this is how bad_alloc keeps its E_OUTOFMEMORY in a family.
            return platform::HResultFromCurrentException();
        }
    }
};

TEST(ComCall, AFamilyStatesItsCodesOnceAndFreesWhatItThrowsByPointer)
{
    using FamilyCall = ComCall<FamilyCodes>;
    EXPECT_EQ(FamilyCall().Need(pNull).Run([] {}), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(FamilyCall().Index(5, 5).Run([] {}), E_INVALIDARG);
    EXPECT_EQ(FamilyCall().Object(pNull).Run([] {}), DISP_E_MEMBERNOTFOUND);
    int nFreed = 0;
    EXPECT_EQ(FamilyCall().Run([&]() -> HRESULT { throw new Failure(nFreed); }), DISP_E_OVERFLOW);
    EXPECT_EQ(nFreed, 1);
    EXPECT_EQ(FamilyCall().Run([]() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
}

}  // namespace
