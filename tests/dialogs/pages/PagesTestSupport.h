#pragma once
// Templates and pages shared by the tests of sheets, panes and panels: a host dialog with an area control,
// child page templates of known sizes, and a page that logs when it becomes or stops being active.
#include "generation/Generation.h"

#include <string>

#include "dialogs/pages/CQVPropertyPage.h"
#include "tests/dialogs/WidgetTestSupport.h"

namespace ZQ::pagetest {

constexpr UINT IDD_HOST = 5101;
constexpr UINT IDD_PAGE_A = 5102;
constexpr UINT IDD_PAGE_B = 5103;
constexpr UINT IDD_PAGE_C = 5104;
constexpr UINT IDD_VIEW = 5105;
constexpr UINT IDC_AREA = 5150;
constexpr UINT IDC_SHEET = 5151;
constexpr UINT IDC_PAGE_EDIT = 5152;

// Logs "<name>:set", "<name>:kill" and "<name>:update" into the test's log.
class LogPage : public CQVPropertyPage {
public:
    LogPage(uitest::Log& log, std::string strName, UINT nTemplate = 0)
        : CQVPropertyPage(nTemplate, nullptr), m_log(log), m_strName(std::move(strName))
    {
    }
    BOOL OnSetActive() override
    {
        m_log.push_back(m_strName + ":set");
        return CQVPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        m_log.push_back(m_strName + ":kill");
        return CQVPropertyPage::OnKillActive();
    }
    void UpdatePage() override { m_log.push_back(m_strName + ":update"); }

    uitest::Log& m_log;
    std::string m_strName;
};

}  // namespace ZQ::pagetest
