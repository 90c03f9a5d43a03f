/*
 * Holds the constant data of two small dialogs: for each, the control identifiers, a table of
 * controls and a template that takes its item count from that table. The identifiers let the
 * dialogs' code find the controls whose text or clicks it handles.
 */
#pragma once
// The templates of the control's quick-help dialog (225) and about box (3300). The dialogs register them with
// the module that holds them; the texts are the system's own.
#include <iterator>

#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/dlg/DialogTemplate.h"
#include "platform/afx/wnd/WndTypes.h"

namespace ZQ::resources {

inline constexpr UINT IDD_QUICK_HELP = 225;
inline constexpr UINT IDC_HELP_TEXT = 209;
inline constexpr UINT IDC_HELP_MORE = 211;
inline constexpr UINT IDC_HELP_WEB = 212;

inline constexpr UINT IDD_ABOUT = 3300;
inline constexpr UINT IDC_ABOUT_VERSION = 10522;
inline constexpr UINT IDC_ABOUT_BUILD_LABEL = 10523;
inline constexpr UINT IDC_ABOUT_BUILD = 10524;
inline constexpr UINT IDC_ABOUT_WEB = 61209;

// Close carries IDOK and is the default button, so Enter and the standard OK handling end the
// dialog without a command of its own.
inline constexpr DLGITEM_RES kQuickHelpItems[] = {
    {WC_EDIT, "", IDC_HELP_TEXT, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 159, 62},
    {WC_BUTTON, "Close", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 116, 77, 50, 14},
    {WC_BUTTON, "&More", IDC_HELP_MORE, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 7, 77, 50, 14},
    {WC_BUTTON, "&Web site", IDC_HELP_WEB, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 61, 77, 50, 14},
};
inline constexpr DLGTEMPLATE_RES kQuickHelp = {WS_POPUP | WS_CAPTION | WS_SYSMENU, "Solvix Quick Help", "MS Shell Dlg",
                                               8, 0, 0, 173, 98, kQuickHelpItems,
                                               static_cast<int>(std::size(kQuickHelpItems))};

// The about box spells the same address out in its IDC_ABOUT_WEB row, so a change here has to be
// made there too.
inline constexpr const char* kWebAddress = "https://www.solvix.example";

inline constexpr DLGITEM_RES kAboutItems[] = {
    {WC_STATIC, "", static_cast<UINT>(-1), WS_VISIBLE, 7, 7, 21, 20},
    {WC_STATIC, "Solvix Control Version 6.1", IDC_ABOUT_VERSION, WS_VISIBLE, 40, 10, 119, 8},
    {WC_STATIC, "Build number:", IDC_ABOUT_BUILD_LABEL, WS_VISIBLE, 40, 25, 50, 8},
    {WC_STATIC, "4720", IDC_ABOUT_BUILD, WS_VISIBLE, 95, 25, 40, 8},
    {WC_STATIC, "Web: https://www.solvix.example", IDC_ABOUT_WEB, WS_VISIBLE, 40, 40, 119, 8},
    {WC_BUTTON, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 166, 7, 44, 14},
};
// Without WS_SYSMENU the caption has no close box, unlike the quick-help dialog; the OK button is
// the visible way out.
inline constexpr DLGTEMPLATE_RES kAbout = {WS_POPUP | WS_CAPTION, "Solvix Control", "MS Sans Serif", 8, 0, 0, 217, 74,
                                           kAboutItems, static_cast<int>(std::size(kAboutItems))};

}  // namespace ZQ::resources
