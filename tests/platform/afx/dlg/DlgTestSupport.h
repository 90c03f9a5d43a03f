#pragma once
// A dialog's look against its reference image in tests/fixtures/dlg/.
#include <string>

#include "platform/afx/wnd/WndTypes.h"

namespace dlgtest {

// Fills and frames are exact on every machine; glyphs may differ by machine, so the window's image may differ
// from the reference in a channel by more than kChannelTolerance in at most kDifferingShare of its pixels (the
// texts cover about 5% of the dialogs' images). With ZQ_DLG_REFERENCE_OUT set to a folder, the image is also
// written there under the reference's name, to renew the reference.
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.02;
void ExpectMatchesReference(HWND hWnd, const char* pszName);
// The same against a reference anywhere under tests/fixtures/ ("dialogs/x.png"), renewed under its file name.
void ExpectMatchesFixture(HWND hWnd, const std::string& strFixture);

}  // namespace dlgtest
