#pragma once
// An edit that shows messages given by their string resource ids, found through the framework's chain of
// modules (the host's and the extension libraries').
#include "dialogs/UiNamespace.h"

#include "platform/afx/dlg/CEdit.h"

ZQ_UI_GLOBAL_BEGIN

class AFX_EXT_CLASS StatusBox : public CEdit {
public:
    // Shows the string and repaints the box at once; a missing string or window leaves the text as it is.
    void SetMessageID(unsigned int nID);
};

ZQ_UI_GLOBAL_END
