#pragma once
// The library's dialog templates and their controls (UiResources.cpp holds the templates in the library's
// resource table).
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

// The demonstration dialog that wires every widget together.
inline constexpr UINT IDD_QV_TEST = 1001;
inline constexpr UINT IDC_TEST_ZEDIT = 1000;
inline constexpr UINT IDC_TEST_TRACKBAR = 1004;
inline constexpr UINT IDC_TEST_BUDDY_PLACEHOLDER = 1010;
inline constexpr UINT IDC_TEST_EDIT_PLAIN = 1011;
inline constexpr UINT IDC_TEST_EDIT = 1012;
inline constexpr UINT IDC_TEST_EDIT_TRANSIENT = 1013;
inline constexpr UINT IDC_TEST_SLIDER = 1014;
inline constexpr UINT IDC_TEST_VALUE = 1015;

// The pop-up slider strip of the edit with a buddy slider.
inline constexpr UINT IDD_QV_BUDDY_SLIDER = 1005;
inline constexpr UINT IDC_BUDDY_TRACKBAR = 1006;
inline constexpr UINT IDC_BUDDY_MIN = 1008;
inline constexpr UINT IDC_BUDDY_MAX = 1009;

}  // namespace ZQ
