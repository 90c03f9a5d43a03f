/*
 * Pins the HRESULT constants and macros, at compile time where the values are constant expressions
 * and at run time for the conversion from Win32 errors.
 */
#include <gtest/gtest.h>

#include "platform/win/HResult.h"
#include "platform/win/WinError.h"

namespace {

static_assert(S_OK == 0 && S_FALSE == 1);
static_assert(E_FAIL == static_cast<HRESULT>(0x80004005) && E_NOINTERFACE == static_cast<HRESULT>(0x80004002));
// Failure is the sign bit, so 1 and 120 both count as success.
static_assert(SUCCEEDED(S_FALSE) && FAILED(E_UNEXPECTED) && !FAILED(120));

TEST(HResult, Win32ErrorsLandInTheirFacility)
{
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_SUCCESS), S_OK);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER), E_INVALIDARG);
    // Error 8 lands in the low word under 0x8007, which gives 0x80070008.
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY), static_cast<HRESULT>(0x80070008));
    EXPECT_EQ(HRESULT_FROM_WIN32(static_cast<ULONG>(E_NOTIMPL)), E_NOTIMPL) << "a status passes unchanged";
    EXPECT_EQ(MAKE_HRESULT(SEVERITY_ERROR, FACILITY_DISPATCH, 0x0F), DISP_E_PARAMNOTOPTIONAL);
}

}  // namespace
