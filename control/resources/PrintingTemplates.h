#pragma once
// The template of the print loop's progress dialog (30722): the document, printer and port it prints to, the
// page going out, and Cancel. The progress dialog registers it with the module that holds it.
#include <iterator>

#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/dlg/DialogTemplate.h"
#include "platform/afx/wnd/WndTypes.h"

namespace ZQ::resources {

inline constexpr UINT IDD_PRINTING = 30722;
inline constexpr UINT IDC_PRINT_DOCNAME = 201;
inline constexpr UINT IDC_PRINT_PRINTERNAME = 202;
inline constexpr UINT IDC_PRINT_PORTNAME = 203;
inline constexpr UINT IDC_PRINT_PAGENUM = 204;

inline constexpr DLGITEM_RES kPrintingItems[] = {
    {WC_STATIC, "Printing", static_cast<UINT>(-1), WS_VISIBLE, 4, 8, 120, 8},
    {WC_STATIC, "", IDC_PRINT_DOCNAME, WS_VISIBLE, 4, 18, 120, 8},
    {WC_STATIC, "on the", static_cast<UINT>(-1), WS_VISIBLE, 4, 28, 120, 8},
    {WC_STATIC, "", IDC_PRINT_PRINTERNAME, WS_VISIBLE, 4, 38, 120, 8},
    {WC_STATIC, "", IDC_PRINT_PORTNAME, WS_VISIBLE, 4, 48, 120, 8},
    {WC_STATIC, "", IDC_PRINT_PAGENUM, WS_VISIBLE, 4, 58, 120, 8},
    {WC_BUTTON, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 44, 72, 45, 15},
};
inline constexpr DLGTEMPLATE_RES kPrinting = {WS_POPUP | WS_CAPTION | WS_SYSMENU, "Printing", "MS Shell Dlg", 8, 0, 0,
                                              133, 95, kPrintingItems, static_cast<int>(std::size(kPrintingItems))};

}  // namespace ZQ::resources
