#include "tests/platform/afx/dlg/DlgTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/afx/wnd/WindowDC.h"
#include "platform/win/HostPath.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/Fixtures.h"

namespace dlgtest {

void ExpectMatchesReference(HWND hWnd, const char* pszName)
{
    gditest::TempFolder folder;
    ASSERT_TRUE(platform::SaveWindowImage(hWnd, folder.System(pszName)));
    if (const char* pszFolder = std::getenv("ZQ_DLG_REFERENCE_OUT"))
        platform::SaveWindowImage(hWnd, platform::FromHostPath(std::string(pszFolder) + "/" + pszName).c_str());
    const std::optional<gditest::Image> image = gditest::LoadPng(folder.Host(pszName));
    const std::optional<gditest::Image> reference = gditest::LoadPng(ZQ::test::FixturePath(std::string("dlg/") + pszName));
    ASSERT_TRUE(image);
    ASSERT_TRUE(reference);
    ASSERT_EQ(image->cx, reference->cx);
    ASSERT_EQ(image->cy, reference->cy);
    EXPECT_LE(gditest::CountDiffering(*image, *reference, kChannelTolerance),
              static_cast<int>(kDifferingShare * image->cx * image->cy));
}

}  // namespace dlgtest
