// A dialog answers WM_GETFONT with its template's font, the one its controls were given, so that windows made
// later (labels a control adds beside itself) can take it too.
#include <gtest/gtest.h>

#include "platform/afx/dlg/CDialog.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/win/Resource.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

namespace {

constexpr UINT IDD_FONTED = 190;
constexpr UINT IDC_FONTED_EDIT = 1900;

const DLGITEM_RES kItems[] = {{WC_EDIT, "", IDC_FONTED_EDIT, WS_VISIBLE, 4, 4, 40, 12}};
const DLGTEMPLATE_RES kFonted = {WS_POPUP, "Fonted", "DejaVu Sans", 8, 0, 0, 60, 30, kItems, 1};
const platform::ResourceEntry kResources[] = {{RT_DIALOG, MAKEINTRESOURCE(IDD_FONTED), &kFonted, sizeof kFonted}};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

using DialogFont = wndtest::WindowTest;

TEST_F(DialogFont, TheDialogAnswersTheFontItsControlsHave)
{
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_FONTED));
    const LRESULT font = dialog.SendMessage(WM_GETFONT);
    EXPECT_NE(font, 0);
    EXPECT_EQ(font, dialog.GetDlgItem(IDC_FONTED_EDIT)->SendMessage(WM_GETFONT));
}

}  // namespace
