/*
 * Describes two dialogs as constant tables and lists them as dialog resources under their ids. The
 * data is chained by pointers: an item array feeds its dialog template, the template's address
 * goes into a resource entry, and the entries go into the resource table. Each array therefore
 * stands before the object that refers to it.
 */
#include "generation/Generation.h"

#include "dialogs/UiResources.h"

#include <iterator>

#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/dlg/DialogTemplate.h"
#include "platform/win/Resource.h"

namespace ZQ {

namespace {

constexpr const char* kFontName = "MS Sans Serif";
constexpr WORD kFontSize = 8;

// Each row ends with left, top, width and height: the group box at 187, 19 of size 118 by 168
// reaches 305, 187 and so encloses the slider, which spans 269 to 289 and 26 to 167.
const DLGITEM_RES kTestItems[] = {
    {WC_EDIT, "", IDC_TEST_ZEDIT, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT, 59, 17, 66, 16},
    {WC_BUTTON, "Buddy placeholder", IDC_TEST_BUDDY_PLACEHOLDER, BS_GROUPBOX, 34, 30, 130, 16},
    {WC_EDIT, "", IDC_TEST_EDIT_PLAIN, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 57, 49, 64, 13},
    {TRACKBAR_CLASS, "", IDC_TEST_TRACKBAR, WS_VISIBLE | WS_TABSTOP | TBS_HORZ, 7, 73, 147, 10},
    {WC_EDIT, "", IDC_TEST_VALUE, WS_VISIBLE | WS_BORDER | WS_DISABLED, 197, 33, 45, 12},
    {WC_EDIT, "", IDC_TEST_EDIT_TRANSIENT, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 221, 90, 45, 12},
    {WC_EDIT, "", IDC_TEST_EDIT, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 220, 64, 45, 12},
    {TRACKBAR_CLASS, "", IDC_TEST_SLIDER, WS_VISIBLE | WS_TABSTOP | TBS_VERT | TBS_BOTH, 269, 26, 20, 141},
    {WC_BUTTON, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 7, 180, 50, 14},
    {WC_BUTTON, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 95, 180, 50, 14},
    // Last, so at the bottom of the Z order: the window layer paints a group box opaque, and the controls
    // inside it must show over it.
    {WC_BUTTON, "Static", 0xFFFF, WS_VISIBLE | BS_GROUPBOX, 187, 19, 118, 168},
};
// The item count comes from the array itself, so a row can be added without a second edit here.
const DLGTEMPLATE_RES kTestDialog = {WS_POPUP | WS_CAPTION | WS_SYSMENU, "Dialog", kFontName, kFontSize, 0, 0, 312, 201,
                                     kTestItems, static_cast<int>(std::size(kTestItems))};

const DLGITEM_RES kBuddyItems[] = {
    {TRACKBAR_CLASS, "", IDC_BUDDY_TRACKBAR, WS_VISIBLE | TBS_BOTH | TBS_NOTICKS, 17, 4, 89, 9},
    {WC_STATIC, "Min", IDC_BUDDY_MIN, WS_VISIBLE, 1, 4, 13, 8},
    {WC_STATIC, "Max", IDC_BUDDY_MAX, WS_VISIBLE, 109, 4, 19, 9},
};
const DLGTEMPLATE_RES kBuddyDialog = {WS_CHILD, "", kFontName, kFontSize, 0, 0, 139, 22, kBuddyItems,
                                      static_cast<int>(std::size(kBuddyItems))};

// The size is that of the template structure alone, without the items it points to.
const platform::ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(IDD_QV_TEST), &kTestDialog, sizeof kTestDialog},
    {RT_DIALOG, MAKEINTRESOURCE(IDD_QV_BUDDY_SLIDER), &kBuddyDialog, sizeof kBuddyDialog},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

}  // namespace

}  // namespace ZQ
