/*
 * Describes a dialog as constant data: control identifiers, a few shared window styles, the table
 * of controls and the template that points to the table. Code that works with the dialog reaches a
 * control by its identifier, and several identifiers are meant to be computed as a base plus an
 * offset. The numbering is therefore part of the contract, and so is the order of the rows, which
 * sets the tab order and the radio button group. Positions and sizes are in dialog units, which
 * scale with the template's font.
 */
#pragma once
// The template of the "3D Grid" dialog (131). The ids of the controls that carry values are the system's own;
// the labels and group boxes that the dialog enables and disables with them have ids of this file (from
// IDC_GRID_LABEL_FIRST on), since a label without an id cannot be reached.
#include <iterator>

#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/dlg/DialogTemplate.h"
#include "platform/afx/wnd/WndTypes.h"

namespace ZQ::resources {

inline constexpr UINT IDD_GRID = 131;
inline constexpr UINT IDC_GRID_ENABLED = 1023;
// The four plane buttons have consecutive identifiers, 1025 to 1028, in the order of their rows,
// so they can be handled as one range.
inline constexpr UINT IDC_GRID_PLANE_XY = 1025;
inline constexpr UINT IDC_GRID_PLANE_XZ = 1026;
inline constexpr UINT IDC_GRID_PLANE_YZ = 1027;
inline constexpr UINT IDC_GRID_PLANE_ARBITRARY = 1028;
// The position fields are two apart (1052, 1054, 1056), unlike the colour, legend and base step
// fields. Adding 1 to the X identifier does not give the Y field.
inline constexpr UINT IDC_GRID_POS_X = 1052;
inline constexpr UINT IDC_GRID_POS_Y = 1054;
inline constexpr UINT IDC_GRID_POS_Z = 1056;
inline constexpr UINT IDC_GRID_ROTATE_BY = 10533;
inline constexpr UINT IDC_GRID_USE_LAST_ANGLE = 10534;
inline constexpr UINT IDC_GRID_INTERACTIVE = 10531;
// Red, green and blue are 1031, 1032 and 1033; the table writes the last two as IDC_GRID_LINE_RED
// + 1 and + 2.
inline constexpr UINT IDC_GRID_LINE_RED = 1031;  // green and blue follow
inline constexpr UINT IDC_GRID_TEXT_RED = 1035;  // green and blue follow
// Directly follows the blue text colour field (IDC_GRID_TEXT_RED + 2 = 1037), so the text colour
// range cannot grow.
inline constexpr UINT IDC_GRID_STEP = 1038;
inline constexpr UINT IDC_GRID_SHOW_STEP = 1050;
inline constexpr UINT IDC_GRID_LEGEND_X = 10543;  // y and z follow
inline constexpr UINT IDC_GRID_BASE_STEP_X = 10550;  // y and z follow
inline constexpr UINT IDC_GRID_FONT_SIZE = 10558;
inline constexpr UINT IDC_GRID_MIN_LABEL = 10538;
inline constexpr UINT IDC_GRID_MAX_LABEL = 1048;

// Labels and groups.
inline constexpr UINT IDC_GRID_LABEL_FIRST = 10570;
// A group takes four numbers, the box first and then its labels: 10570 is the "Position" box and
// 10571 to 10573 are its X, Y and Z.
inline constexpr UINT IDC_GRID_POS_GROUP = IDC_GRID_LABEL_FIRST;      // "Position" and its X, Y, Z labels
inline constexpr UINT IDC_GRID_ROTATE_LABEL = IDC_GRID_LABEL_FIRST + 4;
// The box is 10575 and its Red, Green and Blue labels are 10576 to 10578; the text colour group
// starts right after them at 10579.
inline constexpr UINT IDC_GRID_LINE_GROUP = IDC_GRID_LABEL_FIRST + 5;  // "Line Color" and its three labels
inline constexpr UINT IDC_GRID_TEXT_GROUP = IDC_GRID_LABEL_FIRST + 9;  // "Text Color" and its three labels
inline constexpr UINT IDC_GRID_STEP_LABEL = IDC_GRID_LABEL_FIRST + 13;
inline constexpr UINT IDC_GRID_LEGEND_GROUP = IDC_GRID_LABEL_FIRST + 14;  // "Legend" and its three labels
// One group box and three labels. A loop over this many identifiers from a group's base covers the
// whole group, but not its edit fields, which are numbered elsewhere.
inline constexpr int kGridLabelsPerGroup = 4;

inline constexpr DWORD kGridEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
inline constexpr DWORD kGridCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// Has neither WS_GROUP nor WS_TABSTOP: only the first button of the set adds them in its row, so
// that the four buttons form one group with one tab stop.
inline constexpr DWORD kGridRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
inline constexpr DWORD kGridGroup = WS_VISIBLE | BS_GROUPBOX;

// WS_GROUP on "X and Y" starts the radio group and WS_GROUP on the "Position" box ends it; within
// these bounds the automatic radio buttons clear each other. A control inserted between them joins
// the group unless it has WS_GROUP itself. The labels with the identifier -1 share it and cannot
// be addressed one by one, which suits only texts that stay as they are.
inline constexpr DLGITEM_RES kGridItems[] = {
    {WC_BUTTON, "Enabled", IDC_GRID_ENABLED, kGridCheck, 7, 7, 60, 10},
    {WC_BUTTON, "X and Y", IDC_GRID_PLANE_XY, kGridRadio | WS_GROUP | WS_TABSTOP, 7, 22, 45, 10},
    {WC_BUTTON, "X and Z", IDC_GRID_PLANE_XZ, kGridRadio, 57, 22, 45, 10},
    {WC_BUTTON, "Y and Z", IDC_GRID_PLANE_YZ, kGridRadio, 107, 22, 45, 10},
    {WC_BUTTON, "Arbitrary", IDC_GRID_PLANE_ARBITRARY, kGridRadio, 157, 22, 45, 10},
    {WC_BUTTON, "Position", IDC_GRID_POS_GROUP, kGridGroup | WS_GROUP, 7, 36, 200, 28},
    {WC_STATIC, "X", IDC_GRID_POS_GROUP + 1, WS_VISIBLE, 12, 48, 8, 8},
    {WC_EDIT, "", IDC_GRID_POS_X, kGridEdit, 22, 46, 45, 12},
    {WC_STATIC, "Y", IDC_GRID_POS_GROUP + 2, WS_VISIBLE, 75, 48, 8, 8},
    {WC_EDIT, "", IDC_GRID_POS_Y, kGridEdit, 85, 46, 45, 12},
    {WC_STATIC, "Z", IDC_GRID_POS_GROUP + 3, WS_VISIBLE, 138, 48, 8, 8},
    {WC_EDIT, "", IDC_GRID_POS_Z, kGridEdit, 148, 46, 45, 12},
    {WC_STATIC, "Rotate By:", IDC_GRID_ROTATE_LABEL, WS_VISIBLE, 7, 72, 40, 8},
    {WC_EDIT, "", IDC_GRID_ROTATE_BY, kGridEdit, 50, 70, 45, 12},
    {WC_BUTTON, "Use Last Measured Angle", IDC_GRID_USE_LAST_ANGLE, kGridCheck, 100, 71, 100, 10},
    {WC_BUTTON, "Interactive", IDC_GRID_INTERACTIVE, kGridCheck, 7, 86, 60, 10},
    {WC_BUTTON, "Line Color", IDC_GRID_LINE_GROUP, kGridGroup | WS_GROUP, 7, 100, 98, 60},
    {WC_STATIC, "Red", IDC_GRID_LINE_GROUP + 1, WS_VISIBLE, 12, 114, 25, 8},
    {WC_EDIT, "", IDC_GRID_LINE_RED, kGridEdit, 45, 112, 50, 12},
    {WC_STATIC, "Green", IDC_GRID_LINE_GROUP + 2, WS_VISIBLE, 12, 128, 25, 8},
    {WC_EDIT, "", IDC_GRID_LINE_RED + 1, kGridEdit, 45, 126, 50, 12},
    {WC_STATIC, "Blue", IDC_GRID_LINE_GROUP + 3, WS_VISIBLE, 12, 142, 25, 8},
    {WC_EDIT, "", IDC_GRID_LINE_RED + 2, kGridEdit, 45, 140, 50, 12},
    {WC_BUTTON, "Text Color", IDC_GRID_TEXT_GROUP, kGridGroup | WS_GROUP, 110, 100, 98, 60},
    {WC_STATIC, "Red", IDC_GRID_TEXT_GROUP + 1, WS_VISIBLE, 115, 114, 25, 8},
    {WC_EDIT, "", IDC_GRID_TEXT_RED, kGridEdit, 148, 112, 50, 12},
    {WC_STATIC, "Green", IDC_GRID_TEXT_GROUP + 2, WS_VISIBLE, 115, 128, 25, 8},
    {WC_EDIT, "", IDC_GRID_TEXT_RED + 1, kGridEdit, 148, 126, 50, 12},
    {WC_STATIC, "Blue", IDC_GRID_TEXT_GROUP + 3, WS_VISIBLE, 115, 142, 25, 8},
    {WC_EDIT, "", IDC_GRID_TEXT_RED + 2, kGridEdit, 148, 140, 50, 12},
    {WC_STATIC, "Grid Step:", IDC_GRID_STEP_LABEL, WS_VISIBLE, 7, 168, 40, 8},
    {WC_EDIT, "", IDC_GRID_STEP, kGridEdit, 50, 166, 45, 12},
    {WC_BUTTON, "Show Grid Step", IDC_GRID_SHOW_STEP, kGridCheck, 100, 167, 70, 10},
    {WC_STATIC, "min 50", IDC_GRID_MIN_LABEL, WS_VISIBLE, 7, 184, 30, 8},
    {WC_STATIC, "max 1000", IDC_GRID_MAX_LABEL, WS_VISIBLE, 40, 184, 35, 8},
    {WC_STATIC, "Font size:", static_cast<UINT>(-1), WS_VISIBLE, 110, 184, 40, 8},
    {WC_EDIT, "", IDC_GRID_FONT_SIZE, kGridEdit, 150, 182, 45, 12},
    {WC_BUTTON, "Legend", IDC_GRID_LEGEND_GROUP, kGridGroup | WS_GROUP, 7, 198, 200, 28},
    {WC_STATIC, "X", IDC_GRID_LEGEND_GROUP + 1, WS_VISIBLE, 12, 210, 8, 8},
    {WC_EDIT, "", IDC_GRID_LEGEND_X, kGridEdit, 22, 208, 45, 12},
    {WC_STATIC, "Y", IDC_GRID_LEGEND_GROUP + 2, WS_VISIBLE, 75, 210, 8, 8},
    {WC_EDIT, "", IDC_GRID_LEGEND_X + 1, kGridEdit, 85, 208, 45, 12},
    {WC_STATIC, "Z", IDC_GRID_LEGEND_GROUP + 3, WS_VISIBLE, 138, 210, 8, 8},
    {WC_EDIT, "", IDC_GRID_LEGEND_X + 2, kGridEdit, 148, 208, 45, 12},
    {WC_STATIC, "3DBase grid step", static_cast<UINT>(-1), WS_VISIBLE, 7, 232, 70, 8},
    {WC_EDIT, "", IDC_GRID_BASE_STEP_X, kGridEdit, 22, 242, 45, 12},
    {WC_EDIT, "", IDC_GRID_BASE_STEP_X + 1, kGridEdit, 85, 242, 45, 12},
    {WC_EDIT, "", IDC_GRID_BASE_STEP_X + 2, kGridEdit, 148, 242, 45, 12},
    {WC_BUTTON, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 262, 50, 14},
    {WC_BUTTON, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 157, 262, 50, 14},
};
// The size leaves a margin of 7 units around the last row of buttons: Cancel ends at 157 + 50 =
// 207 of 214 across and at 262 + 14 = 276 of 283 down. The item count comes from std::size, so
// adding a row needs no change here, though a lower row needs a greater height.
inline constexpr DLGTEMPLATE_RES kGrid = {WS_POPUP | WS_CAPTION | WS_SYSMENU, "3D Grid", "MS Shell Dlg", 8, 0, 0, 214, 283,
                                          kGridItems, static_cast<int>(std::size(kGridItems))};

}  // namespace ZQ::resources
