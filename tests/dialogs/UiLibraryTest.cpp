/*
 * Checks that the UI library has a module handle of its own and stands exactly once in the chain
 * of MFC extension libraries, without the test starting it.
 */
#include "generation/Generation.h"

#include "dialogs/UiLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/afx/CDynLinkLibrary.h"

namespace ZQ {
namespace {

TEST(UiLibrary_Start, JoinsTheChainWhileLoading)
{
    const HINSTANCE hInstance = GetUiLibraryInstance();
    ASSERT_NE(hInstance, nullptr);
    // The handle must be that of the module holding the function's code.
    EXPECT_EQ(hInstance, platform::ModuleOfAddress(reinterpret_cast<const void*>(&GetUiLibraryInstance)));
    const auto chain = platform::DynLinkLibraries();
    EXPECT_EQ(std::count_if(chain.begin(), chain.end(),
                            [&](const CDynLinkLibrary* pEntry) { return pEntry->m_hModule == hInstance; }),
              1);
}

}  // namespace
}  // namespace ZQ
