/*
 * Holds the constant data of two property pages: string identifiers with their texts, control
 * identifiers, and for each page a table of controls and a child template. Each template uses its
 * page's title string as its caption, so the tab text and the caption come from one place. Several
 * controls start hidden and appear only when the page's code shows them. Control identifiers need
 * to be unique only within one dialog, so these may repeat numbers used by others.
 */
#pragma once
// The templates and strings of the control's two property pages: the general page (dialog 205) and the render
// page (dialog 208), both child templates that a property sheet places under its tabs. The texts are the
// system's own.
#include <iterator>

#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/dlg/DialogTemplate.h"
#include "platform/afx/wnd/WndTypes.h"

namespace ZQ::resources {

// Strings: the pages' type name, the model file filter of the general page's Browse, the tabs' texts.
inline constexpr UINT IDS_PROPPAGE_TYPENAME = 3;
// String identifiers are a number space of their own, apart from dialogs and controls.
inline constexpr UINT IDS_MODEL_FILTER = 6;
inline constexpr UINT IDS_PROPPAGE_GENERAL = 201;
inline constexpr UINT IDS_PROPPAGE_RENDER = 217;

inline constexpr const char* kPropPageTypeName = "Solvix Property Page";
// A file dialog filter in the MFC form: pairs of description and pattern separated by "|", several
// patterns of one pair separated by ";", and "||" at the end. "STL Files(*.stl)|*.stl" is one such
// pair. The compiler joins the adjacent literals without adding anything, so a separator at a line
// break must stand inside the quotes. The position of a pair is its filter index, so inserting one
// shifts those after it.
inline constexpr const char* kModelFilter =
    "Model Files (*.mzq)|*.mzq|AutoCAD Drawings (*.dwg,*dwg)|*.dwg;*.dwg|AutoCAD Exchange Files(*.dxf,*dxf)|*.dxf;"
    "*.dxf|STEP Files (*.stp,*step)|*.stp;*step|IGES Files (*.iges,*igs)|*.iges;*.igs|BREP Files (*.brep,*rle)|"
    "*.brep;*rle|CSFDB Files (*.csf,*.csfdb)|*.csf;*.csfdb|ACIS Files (*.sat)|*.sat|VRML Files(*.wrl,*vrml)|*.wrl;"
    "*.vrml|STL Files(*.stl)|*.stl|CSV Files(*.csv)|*.csv|XYZ Files(*.xyz)|*.xyz||";
inline constexpr const char* kPropPageGeneral = "General";
inline constexpr const char* kPropPageRender = "Render";

// The general page.
inline constexpr UINT IDD_PROPPAGE_GENERAL = 205;
inline constexpr UINT IDC_MODEL_FILE_LABEL = 222;
inline constexpr UINT IDC_MODEL_PATH = 219;
inline constexpr UINT IDC_BROWSE = 224;
inline constexpr UINT IDC_EDIT_MODEL = 221;
inline constexpr UINT IDC_EMBED_MODEL = 10531;
inline constexpr UINT IDC_MODIFIED_LABEL = 10527;
inline constexpr UINT IDC_MODIFIED_PATH = 10528;
inline constexpr UINT IDC_MODIFIED_NOTICE = 10529;
inline constexpr UINT IDC_RELOAD = 10530;

// Rows without WS_VISIBLE start hidden: the "Embed into executable" box and the four rows about a
// modified model, from "Model:" to "Reload". They keep their place in the layout, so showing them
// moves nothing else.
inline constexpr DLGITEM_RES kPropPageGeneralItems[] = {
    {WC_STATIC, "Model file:", IDC_MODEL_FILE_LABEL, WS_VISIBLE, 7, 9, 40, 8},
    {WC_EDIT, "", IDC_MODEL_PATH, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 7, 136, 12},
    {WC_BUTTON, "&Browse", IDC_BROWSE, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 192, 6, 50, 14},
    {WC_BUTTON, "Edit Model", IDC_EDIT_MODEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 192, 24, 50, 14},
    {WC_BUTTON, "Embed into executable", IDC_EMBED_MODEL, WS_TABSTOP | BS_AUTOCHECKBOX, 50, 26, 136, 10},
    {WC_STATIC, "Model:", IDC_MODIFIED_LABEL, 0, 7, 50, 40, 8},
    {WC_STATIC, "C:\\Program Files\\Norvane\\Models\\Cube.mzq", IDC_MODIFIED_PATH, 0, 50, 50, 192, 8},
    {WC_STATIC, "Has been modified by another application", IDC_MODIFIED_NOTICE, 0, 50, 62, 192, 8},
    {WC_BUTTON, "Reload", IDC_RELOAD, WS_TABSTOP | BS_PUSHBUTTON, 192, 76, 50, 14},
};
// WS_CHILD without a caption or pop-up style, since the page lives inside the sheet. Both pages
// measure 250 by 110, so switching tabs needs no resizing; a page that grows should take the other
// with it.
inline constexpr DLGTEMPLATE_RES kGeneralPage = {WS_CHILD, kPropPageGeneral, "MS Sans Serif", 8, 0, 0, 250, 110,
                                                        kPropPageGeneralItems,
                                                        static_cast<int>(std::size(kPropPageGeneralItems))};

// The render page.
inline constexpr UINT IDD_PROPPAGE_RENDER = 208;
inline constexpr UINT IDC_SHOW_GLOBAL_AXES = 204;
inline constexpr UINT IDC_SHOW_LOCAL_AXES = 207;
inline constexpr UINT IDC_RENDER_SOLID = 213;
// A different control from IDC_EMBED_MODEL of the general page, with a number of its own.
inline constexpr UINT IDC_EMBED = 214;
inline constexpr UINT IDC_BACKGROUND_GROUP = 210;
inline constexpr UINT IDC_TRANSPARENT = 10539;
inline constexpr UINT IDC_TRANSPARENT_ON_START = 10540;
inline constexpr UINT IDC_BACK_COLOR = 211;
inline constexpr UINT IDC_COLOR_SWATCH = 3303;
inline constexpr UINT IDC_MODIFY_COLOR = 3302;

// "Embed" and the colour swatch have no WS_VISIBLE and start hidden. The swatch is an empty group
// box of 70 by 34 units, whose rectangle can still be found through its identifier while it is
// hidden. The background box reaches from 104 to 243 across and from 4 to 103 down, and the rows
// after it lie inside these bounds.
inline constexpr DLGITEM_RES kPropPageRenderItems[] = {
    {WC_BUTTON, "Show global axes", IDC_SHOW_GLOBAL_AXES, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 7, 90, 10},
    {WC_BUTTON, "Show local axes", IDC_SHOW_LOCAL_AXES, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 21, 90, 10},
    {WC_BUTTON, "Render Solid", IDC_RENDER_SOLID, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 35, 90, 10},
    {WC_BUTTON, "Embed", IDC_EMBED, WS_TABSTOP | BS_AUTOCHECKBOX, 7, 49, 90, 10},
    {WC_BUTTON, "Background Colour", IDC_BACKGROUND_GROUP, WS_VISIBLE | BS_GROUPBOX, 104, 4, 139, 99},
    {WC_BUTTON, "Transparent Background", IDC_TRANSPARENT, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 111, 16, 125,
     10},
    {WC_BUTTON, "Transparent on start", IDC_TRANSPARENT_ON_START, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 111, 29,
     125, 10},
    {WC_STATIC, "COLORREF:", static_cast<UINT>(-1), WS_VISIBLE, 111, 45, 40, 8},
    {WC_EDIT, "", IDC_BACK_COLOR, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 154, 43, 82, 12},
    {WC_BUTTON, "", IDC_COLOR_SWATCH, BS_GROUPBOX, 111, 61, 70, 34},
    {WC_BUTTON, "&Modify", IDC_MODIFY_COLOR, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 186, 81, 50, 14},
};
// The same font and size as the general page, so that dialog units come out equal on both.
inline constexpr DLGTEMPLATE_RES kRenderPage = {WS_CHILD, kPropPageRender, "MS Sans Serif", 8, 0, 0, 250, 110,
                                                       kPropPageRenderItems,
                                                       static_cast<int>(std::size(kPropPageRenderItems))};

}  // namespace ZQ::resources
