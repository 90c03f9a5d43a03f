/*
 * Checks how a dialog template is looked up by module name and id, and how its rectangle is
 * reported in dialog units and in pixels. A static resource table gives the test program a
 * template of its own, next to the one in the library. One test follows the successful lookups and
 * recomputes the pixel result from a probe dialog's font; the other checks that failed lookups
 * leave the caller's rectangle alone.
 */
#include "generation/Generation.h"

#include "dialogs/pages/ResTemplMngr.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/afx/dlg/CDialog.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/gdi/CDC.h"
#include "platform/win/Resource.h"

namespace ZQ {
namespace {

constexpr unsigned int IDD_WIDE = 1440;
const DLGTEMPLATE_RES kWide = {WS_POPUP, "Wide", "MS Sans Serif", 8, 10, 20, 200, 80, nullptr, 0};
const platform::ResourceEntry kResources[] = {{RT_DIALOG, MAKEINTRESOURCE(IDD_WIDE), &kWide, sizeof kWide}};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

constexpr const char* kLibrary = "libwqui32.so";
constexpr const char* kProgram = "wqui32_tests";

TEST(ResTemplMngr, TemplatesOfLoadedModulesMeasureInDialogUnitsAndPixels)
{
    CRect rc;
    ASSERT_TRUE(ResTemplMngr::GetDlgTemplRectLogical(kLibrary, ResTemplMngr::kMeasuringDialog, rc));
    EXPECT_EQ(rc, CRect(0, 0, 81, 28));
    // The module name is matched without regard to case. Position 10, 20 and size 200 by 80 give
    // the right and bottom edges 210 and 100.
    ASSERT_TRUE(ResTemplMngr::GetDlgTemplRectLogical("WQUI32_TESTS", IDD_WIDE, rc));
    EXPECT_EQ(rc, CRect(10, 20, 210, 100));
    EXPECT_EQ(ResTemplMngr::LoadDlgTempl(kProgram, IDD_WIDE), &kWide);

    // Pixels: the measuring dialog's context metrics, a quarter of the average width and an eighth of the
    // height per unit, rounded.
    ASSERT_TRUE(ResTemplMngr::GetDlgTemplRect(kProgram, IDD_WIDE, rc));
    CDialog probe;
    ASSERT_TRUE(probe.Create(ResTemplMngr::kMeasuringDialog, nullptr));
    TEXTMETRIC tm{};
    CDC* pDC = probe.GetDC();
    ASSERT_TRUE(pDC->GetTextMetrics(&tm));
    probe.ReleaseDC(pDC);
    // Destroyed before the windows are counted below, or the probe itself would be found.
    probe.DestroyWindow();
    const auto across = [&](int n) { return static_cast<int>(std::lround(n * tm.tmAveCharWidth / 4.0)); };
    const auto down = [&](int n) { return static_cast<int>(std::lround(n * tm.tmHeight / 8.0)); };
    EXPECT_EQ(rc, CRect(across(10), down(20), across(210), down(100)));
    EXPECT_EQ(platform::WindowCount(), 0);  // the measuring dialog is gone again
}

TEST(ResTemplMngr, MissingModulesAndTemplatesAnswerFalseOrNull)
{
    CRect rc(1, 2, 3, 4);
    EXPECT_FALSE(ResTemplMngr::GetDlgTemplRectLogical("libnowhere.so", ResTemplMngr::kMeasuringDialog, rc));
    EXPECT_FALSE(ResTemplMngr::GetDlgTemplRectLogical(kLibrary, 4242, rc));
    EXPECT_FALSE(ResTemplMngr::GetDlgTemplRect("libnowhere.so", IDD_WIDE, rc));
    EXPECT_EQ(rc, CRect(1, 2, 3, 4));
    EXPECT_EQ(ResTemplMngr::LoadDlgTempl(nullptr, IDD_WIDE), nullptr);
    // The template belongs to the program, so asking the library for it must find nothing.
    EXPECT_EQ(ResTemplMngr::LoadDlgTempl(kLibrary, IDD_WIDE), nullptr);
}

}  // namespace
}  // namespace ZQ
