/*
 * Saves a window's image to a temporary folder and compares it with a stored reference, the first
 * function only adding the dlg/ prefix.
 */
#include "tests/platform/afx/dlg/DlgTestSupport.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/afx/wnd/WindowDC.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace dlgtest {

void ExpectMatchesReference(HWND hWnd, const char* pszName) { ExpectMatchesFixture(hWnd, std::string("dlg/") + pszName); }

void ExpectMatchesFixture(HWND hWnd, const std::string& strFixture)
{
    gditest::TempFolder folder;
    // On failure this returns, so no absent image is compared.
    ASSERT_TRUE(platform::SaveWindowImage(hWnd, folder.System("window.png")));
    gditest::ExpectMatchesReference(folder.Host("window.png"), strFixture, gditest::kAntiAliased);
}

}  // namespace dlgtest
