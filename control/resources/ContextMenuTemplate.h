/*
 * Lays out a nested pop-up menu as one flat table and names the command identifiers its rows send.
 * kContextMenu stores the tree depth first: a row with MF_POPUP opens a submenu whose items follow
 * it, and a row with MF_END is the last of its level. The order of the rows is therefore the
 * structure of the menu, and moving a row can move it into another submenu. Some identifiers have
 * no row in the table.
 */
#pragma once
// The control's context menu (menu resource 223): one pop-up, "_POPUP_", with the command identifiers the
// control's message map routes. The texts are the system's own.
#include "platform/afx/wnd/CMenu.h"

namespace ZQ::resources {

inline constexpr UINT IDR_CONTEXT_MENU = 223;

inline constexpr UINT ID_ABOUT = 3304;
inline constexpr UINT ID_HELP = 3305;
inline constexpr UINT ID_SAVE_MODEL_AS = 3306;
inline constexpr UINT ID_SURFACE = 3307;
inline constexpr UINT ID_WIRE_FRAME = 3308;
inline constexpr UINT ID_GLOBAL_FRAME = 3309;
inline constexpr UINT ID_LOCAL_FRAMES = 3310;
inline constexpr UINT ID_FULL_SCREEN = 3313;
inline constexpr UINT ID_EVENT_ONLY = 3314;
// ID_CUSTOM_ITEM_0 to ID_CUSTOM_ITEM_4 span 3315 to 3319, and ID_EVENT_ONLY_2 to ID_EVENT_ONLY_5
// span 3320 to 3323. Only the ends have names, so the numbers between them look free but lie
// inside a span.
inline constexpr UINT ID_CUSTOM_ITEM_0 = 3315;
inline constexpr UINT ID_CUSTOM_ITEM_4 = 3319;
inline constexpr UINT ID_EVENT_ONLY_2 = 3320;
inline constexpr UINT ID_EVENT_ONLY_5 = 3323;
inline constexpr UINT ID_EDIT_LINE = 3326;
inline constexpr UINT ID_EDIT_CUT = 3327;
inline constexpr UINT ID_SELECT_VERTICES = 3330;
inline constexpr UINT ID_SELECT_FACES = 3331;
inline constexpr UINT ID_EDIT_MODIFY = 3333;
inline constexpr UINT ID_NORMALS = 3334;
inline constexpr UINT ID_ADD_DISTANCE = 3336;
inline constexpr UINT ID_MEASUREMENTS_MODIFY = 3337;
inline constexpr UINT ID_MEASUREMENTS_DELETE = 3338;
inline constexpr UINT ID_ADD_POINT = 3340;
inline constexpr UINT ID_MEASUREMENTS_DELETE_ALL = 3341;
inline constexpr UINT ID_SELECTION_ZOOM = 3343;
inline constexpr UINT ID_STYLE_PERSISTENT = 3348;
inline constexpr UINT ID_STYLE_TRANSIENT = 3349;
inline constexpr UINT ID_ADD_ANGLE = 3351;
inline constexpr UINT ID_VIEW_GRID = 3353;
inline constexpr UINT ID_VIEW_RESET = 3354;
inline constexpr UINT ID_VIEW_FIT = 3355;
inline constexpr UINT ID_MODEL_EXPLORER = 3356;
inline constexpr UINT ID_NEW_OVERLAY = 3358;
inline constexpr UINT ID_SELECT_OBJECTS = 3359;
inline constexpr UINT ID_VIEW_BIRDS_EYE = 3401;
inline constexpr UINT ID_VIEW_PERSPECTIVE = 3402;
inline constexpr UINT ID_EDIT_CLIP = 3552;
inline constexpr UINT ID_RESET_ORIENTATION = 3553;
inline constexpr UINT ID_SELECT_EDGES = 3554;
inline constexpr UINT ID_VIEW_SETTING_6 = 10549;

// The angle item's text: "Angle" followed by the Ctrl hint unless the angle options say the Ctrl key is not used.
inline constexpr const char* kAngleText = "Angle";
// The leading space lets the hint be appended straight to kAngleText: "Angle" and " (+Ctrl)" give
// "Angle (+Ctrl)", the text the ID_ADD_ANGLE row starts with. Keep the three in step.
inline constexpr const char* kCtrlHint = " (+Ctrl)";

// When a submenu ends, the level above goes on, unless the submenu's own row had MF_END too.
// "Objects" closes Select, and "Modify" is then an item of Edit. Style is opened with MF_POPUP and
// MF_END, so "Persistent" closes both Style and Measurements, and "Selection Zoom" is back in
// Advanced. A new last item must take MF_END over from the row before it.
inline constexpr MENUITEM_RES kContextMenu[] = {
    {MF_POPUP | MF_END, 0, "_POPUP_"},
    {MF_GRAYED, ID_SAVE_MODEL_AS, "Save Model As"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FULL_SCREEN, "Full Screen"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SURFACE, "Surface"},
    {MF_STRING, ID_WIRE_FRAME, "Wire Frame"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_GLOBAL_FRAME, "Global Frame"},
    {MF_POPUP, 0, "Advanced"},
    {MF_POPUP, 0, "Edit"},
    {MF_POPUP, 0, "Select"},
    {MF_STRING, ID_SELECT_VERTICES, "Vertices"},
    {MF_STRING, ID_SELECT_EDGES, "Edges"},
    {MF_STRING, ID_SELECT_FACES, "Faces"},
    {MF_END, ID_SELECT_OBJECTS, "Objects"},
    {MF_STRING, ID_EDIT_MODIFY, "Modify"},
    {MF_END, ID_NEW_OVERLAY, "New Overlay"},
    {MF_STRING, ID_NORMALS, "Normals"},
    {MF_POPUP, 0, "Measurements"},
    {MF_POPUP, 0, "Add"},
    {MF_STRING, ID_ADD_DISTANCE, "Distance"},
    {MF_STRING, ID_ADD_POINT, "Point"},
    {MF_END, ID_ADD_ANGLE, "Angle (+Ctrl)"},
    {MF_STRING, ID_MEASUREMENTS_MODIFY, "Modify"},
    {MF_STRING, ID_MEASUREMENTS_DELETE, "Delete"},
    {MF_STRING, ID_MEASUREMENTS_DELETE_ALL, "Delete All"},
    {MF_POPUP | MF_END, 0, "Style"},
    {MF_CHECKED, ID_STYLE_TRANSIENT, "Transient"},
    {MF_END, ID_STYLE_PERSISTENT, "Persistent"},
    {MF_STRING, ID_SELECTION_ZOOM, "Selection Zoom"},
    {MF_POPUP, 0, "&View"},
    {MF_STRING, ID_VIEW_GRID, "&Grid (+Ctrl)"},
    {MF_STRING, ID_VIEW_RESET, "&Reset"},
    {MF_STRING, ID_RESET_ORIENTATION, "&Reset Orientation"},
    {MF_STRING, ID_VIEW_FIT, "&Fit"},
    {MF_STRING, ID_VIEW_BIRDS_EYE, "&Birds Eye"},
    {MF_END, ID_VIEW_PERSPECTIVE, "&Perspective"},
    {MF_END, ID_MODEL_EXPLORER, "Model &Explorer"},
    {MF_STRING, ID_HELP, "Help"},
    {MF_END, ID_ABOUT, "About"},
};

}  // namespace ZQ::resources
