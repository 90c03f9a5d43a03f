// The quick-help dialog and the about box, run modally with the scripted user: the texts they show, and the
// pages the help dialog opens through the shell's "open" verb (an opener that records its argument).
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "control/resources/HelpAboutTemplates.h"
#include "control/view2d/CAboutDlg.h"
#include "control/view2d/HelpDlg.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "shared/InstallLocator.h"
#include "tests/platform/win/WinTestSupport.h"

namespace ZQ {
namespace {

class HelpAboutDlg : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ScriptedUser::Reset();
        m_dir.Write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.args\"\n");
        ::chmod(m_dir.Host("opener.sh").c_str(), 0755);
    }
    void TearDown() override { platform::ScriptedUser::Reset(); }

    // What the opener was handed, waiting (bounded) for nExpected lines.
    std::string Opened(int nExpected)
    {
        for (int i = 0; i < 500; ++i) {
            const std::string s = m_dir.Read("opener.sh.args");
            if (std::count(s.begin(), s.end(), '\n') >= nExpected)
                return s;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return m_dir.Read("opener.sh.args");
    }

    wintest::TempFolder m_dir;
};

template <class Base>
class Shown : public Base {
public:
    using Base::Base;
    BOOL OnInitDialog() override
    {
        const BOOL b = Base::OnInitDialog();
        this->GetDlgItemText(m_nItem, m_strShown);
        return b;
    }
    UINT m_nItem = 0;
    CString m_strShown;
};

TEST_F(HelpAboutDlg, TheHelpShowsTheNavigationAndOpensItsPages)
{
    wintest::ScopedEnv opener("ZQ_SHELL_OPEN", m_dir.Host("opener.sh").c_str());
    InstallLocator locator("Solvix", 6, 1, "zqctrl.so", 0);
    Shown<HelpDlg> dlg(&locator);
    dlg.m_nItem = resources::IDC_HELP_TEXT;
    platform::ScriptedUser::AnswerDialog(resources::IDC_HELP_MORE);
    platform::ScriptedUser::AnswerDialog(resources::IDC_HELP_WEB);
    platform::ScriptedUser::AnswerDialog(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.m_strShown.GetString(),
                 "3D Navigation:\r\n\r\nRotate: Left mouse button\r\n\r\nZoom: Right mouse button\r\n\r\n"
                 "Pan: Shift+Left mouse button");
    // The two openers run side by side, so their lines may come in either order.
    const std::string opened = Opened(2);
    const std::string quickStart = std::string(HelpDlg::kQuickStartPage) + "\n";
    const std::string web = std::string(resources::kWebAddress) + "\n";
    EXPECT_TRUE(opened == quickStart + web || opened == web + quickStart) << opened;
}

TEST_F(HelpAboutDlg, WithoutALocatorMoreOpensNothing)
{
    wintest::ScopedEnv opener("ZQ_SHELL_OPEN", m_dir.Host("opener.sh").c_str());
    HelpDlg dlg(nullptr);
    platform::ScriptedUser::AnswerDialog(resources::IDC_HELP_MORE);
    platform::ScriptedUser::AnswerDialog(resources::IDC_HELP_WEB);
    platform::ScriptedUser::AnswerDialog(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The web site still opens; More added nothing before it.
    EXPECT_EQ(Opened(1), std::string(resources::kWebAddress) + "\n");
}

TEST_F(HelpAboutDlg, TheAboutBoxShowsItsBuildNumberWhereItsTemplateHasThePlace)
{
    for (int nAnswer : {IDOK, IDCANCEL}) {
        Shown<CAboutDlg> dlg;
        dlg.m_nItem = resources::IDC_ABOUT_BUILD;
        platform::ScriptedUser::AnswerDialog(nAnswer);
        EXPECT_EQ(dlg.DoModal(), nAnswer);
        EXPECT_STREQ(dlg.m_strShown.GetString(), "5187");
    }
    // The help template has no build number: the box opens all the same.
    Shown<AboutDlg> other(resources::IDD_QUICK_HELP, 42);
    other.m_nItem = resources::IDC_HELP_TEXT;
    platform::ScriptedUser::AnswerDialog(IDOK);
    EXPECT_EQ(other.DoModal(), IDOK);
    EXPECT_STREQ(other.m_strShown.GetString(), "");
}

}  // namespace
}  // namespace ZQ
