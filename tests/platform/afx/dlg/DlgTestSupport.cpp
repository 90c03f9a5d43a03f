#include "tests/platform/afx/dlg/DlgTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/afx/wnd/WindowDC.h"
#include "platform/win/HostPath.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/Fixtures.h"

namespace dlgtest {

void ExpectMatchesReference(HWND hWnd, const char* pszName) { ExpectMatchesFixture(hWnd, std::string("dlg/") + pszName); }

void ExpectMatchesFixture(HWND hWnd, const std::string& strFixture)
{
    const std::string strName = strFixture.substr(strFixture.find_last_of('/') + 1);
    const char* pszName = strName.c_str();
    gditest::TempFolder folder;
    ASSERT_TRUE(platform::SaveWindowImage(hWnd, folder.System(pszName)));
    if (const char* pszFolder = std::getenv("ZQ_DLG_REFERENCE_OUT"))
        platform::SaveWindowImage(hWnd, platform::FromHostPath(std::string(pszFolder) + "/" + pszName).c_str());
    const std::optional<gditest::Image> image = gditest::LoadPng(folder.Host(pszName));
    const std::optional<gditest::Image> reference = gditest::LoadPng(ZQ::test::FixturePath(strFixture));
    ASSERT_TRUE(image);
    ASSERT_TRUE(reference);
    ASSERT_EQ(image->cx, reference->cx);
    ASSERT_EQ(image->cy, reference->cy);
    EXPECT_LE(gditest::CountDiffering(*image, *reference, kChannelTolerance),
              static_cast<int>(kDifferingShare * image->cx * image->cy));
}

}  // namespace dlgtest
