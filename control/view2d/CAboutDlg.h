#pragma once
// The control's about box: template 3300 with the control's build number.
#include "generation/Generation.h"

#include "control/view2d/AboutDlg.h"

namespace ZQ {

class CAboutDlg : public AboutDlg {
public:
    static constexpr int kBuildNumber = 5187;

    CAboutDlg();
};

}  // namespace ZQ
