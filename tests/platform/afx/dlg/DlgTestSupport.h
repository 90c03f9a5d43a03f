#pragma once
// A dialog's look against its reference image in tests/fixtures/dlg/.
#include <string>

#include "platform/afx/wnd/WndTypes.h"

namespace dlgtest {

// The window's image against its reference tests/fixtures/dlg/<pszName>, with the tolerance of anti-aliased text
// (tests/platform/gdi/GdiTestSupport.h, which also tells how references are renewed).
void ExpectMatchesReference(HWND hWnd, const char* pszName);
// The same against a reference anywhere under tests/fixtures/ ("dialogs/x.png").
void ExpectMatchesFixture(HWND hWnd, const std::string& strFixture);

}  // namespace dlgtest
