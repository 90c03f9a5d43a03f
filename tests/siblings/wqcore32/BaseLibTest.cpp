/*
 * Checks how modules enter the process-wide chain of extension libraries: the base library joins
 * once however often it is initialised, and a DynaModule starts only on a record that was filled
 * beforehand. The chain is shared by all tests of the process.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/afx/CDynLinkLibrary.h"
#include "siblings/wqcore32/BaseLib.h"
#include "siblings/wqcore32/DynaModule.h"
#include "siblings/wqcore32/ModuleIds.h"

namespace ZQ {
namespace {

// Counts entries instead of looking for one, so a module that joined twice is noticed.
long CountChainEntries(HINSTANCE hModule)
{
    const auto chain = platform::DynLinkLibraries();
    return std::count_if(chain.begin(), chain.end(),
                         [hModule](const CDynLinkLibrary* p) { return p->m_hModule == hModule; });
}

TEST(BaseLib, JoinsTheChainOnce)
{
    const HINSTANCE hBaseLib = platform::ModuleOfAddress(reinterpret_cast<const void*>(&InitBaseLibDll));
    ASSERT_NE(hBaseLib, nullptr);
    // Holds only if nothing in the process has called InitBaseLibDll before.
    EXPECT_EQ(CountChainEntries(hBaseLib), 0);
    InitBaseLibDll();
    InitBaseLibDll();
    EXPECT_EQ(CountChainEntries(hBaseLib), 1);
}

TEST(BaseLib, ModulesStartOnTheirLibrarysRecord)
{
    DynaModule module(&DMID_PLEXIM, 2);
    AFX_EXTENSION_MODULE record{};
    EXPECT_FALSE(module.Start(record));  // not recorded at load: nothing to start on
    EXPECT_FALSE(module.IsStarted());

    // The test program stands in for a library that recorded itself.
    const HINSTANCE hProgram = platform::ModuleOfAddress(reinterpret_cast<const void*>(&CountChainEntries));
    ASSERT_TRUE(AfxInitExtensionModule(record, hProgram));
    EXPECT_TRUE(module.Start(record));
    EXPECT_TRUE(module.Start(record));
    EXPECT_TRUE(module.IsStarted());
    EXPECT_EQ(CountChainEntries(hProgram), 1);
    // Takes the program out of the chain again, before the local record goes.
    AfxTermExtensionModule(record);
    EXPECT_EQ(CountChainEntries(hProgram), 0);
}

}  // namespace
}  // namespace ZQ
