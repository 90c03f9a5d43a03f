// Data exchange of float and double members with fixed decimals: what is written, what is read, and the
// failures that stop the exchange.
#include "generation/Generation.h"

#include "dialogs/edit/ZDDXText.h"

#include <gtest/gtest.h>

#include "platform/afx/dlg/CDataExchange.h"
#include "platform/afx/dlg/CDialog.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/win/Resource.h"
#include "tests/dialogs/WidgetTestSupport.h"

namespace ZQ {
namespace {

constexpr UINT IDD_EXCHANGE = 3010;
constexpr UINT IDC_DOUBLE = 3011;
constexpr UINT IDC_FLOAT = 3012;

// Both edit controls live in one template, so a single UpdateData call moves both members. The
// count at the end of kExchange must equal the number of entries here.
const DLGITEM_RES kItems[] = {
    {WC_EDIT, "", IDC_DOUBLE, WS_VISIBLE, 4, 4, 60, 12},
    {WC_EDIT, "", IDC_FLOAT, WS_VISIBLE, 4, 20, 60, 12},
};
const DLGTEMPLATE_RES kExchange = {WS_POPUP, "Exchange", "DejaVu Sans", 8, 0, 0, 80, 40, kItems, 2};
const platform::ResourceEntry kResources[] = {{RT_DIALOG, MAKEINTRESOURCE(IDD_EXCHANGE), &kExchange, sizeof kExchange}};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(IDD_EXCHANGE) {}
    // 2/3 has no finite decimal form, so the text "0.667" shows that three decimals are rounded
    // rather than cut.
    double m_dValue = 2.0 / 3.0;
    float m_fValue = 1.5f;
    int m_nDecimals = 3;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The double goes first. A failure here ends the exchange before the float is touched, and
        // a failure in the float leaves the double already stored.
        Z_DDX_Text(pDX, IDC_DOUBLE, m_dValue, m_nDecimals);
        Z_DDX_Text(pDX, IDC_FLOAT, m_fValue, 1);
    }
};

class FixedDecimalsExchange : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Creating the dialog also runs the first exchange towards the controls, so a test can
        // read their texts without calling UpdateData itself.
        ASSERT_TRUE(m_dialog.Create(IDD_EXCHANGE));
    }
    ExchangeDialog m_dialog;
};

TEST_F(FixedDecimalsExchange, WritesTheDecimalsWhateverTheValue)
{
    EXPECT_EQ(uitest::TextOf(*m_dialog.GetDlgItem(IDC_DOUBLE)), "0.667");
    EXPECT_EQ(uitest::TextOf(*m_dialog.GetDlgItem(IDC_FLOAT)), "1.5");
    m_dialog.m_dValue = -1e307;
    m_dialog.m_nDecimals = 40;  // more than a double carries: 15
    m_dialog.UpdateData(FALSE);
    // The length is the sign, 307 digits, the point and 15 decimals, 324 characters in all. The
    // double nearest to 1e307 lies just below it, hence 307 digits and not 308.
    EXPECT_EQ(uitest::TextOf(*m_dialog.GetDlgItem(IDC_DOUBLE)).size(), 1 + 307 + 1 + 15u);
}

struct ReadCase {
    const char* pszDouble;
    const char* pszFloat;
    BOOL bResult;
    double dValue;
    float fValue;
};

TEST_F(FixedDecimalsExchange, ReadsNumbersAndEmptyTextsAndRefusesTheRest)
{
    const ReadCase cases[] = {
        {" 4.25\t", "2", TRUE, 4.25, 2.0f},
        {"", "", TRUE, 0.0, 0.0f},
        {"4x", "2", FALSE, 0.0, 0.0f},   // stops at the first control: nothing read
        {"7", "1e39", FALSE, 7.0, 0.0f},  // beyond float: the double was read already
    };
    for (const ReadCase& c : cases) {
        // Two of the cases fail and each expects exactly one prompt, so what an earlier case left
        // behind has to go first.
        platform::ScriptedUser::Reset();
        m_dialog.m_dValue = 0.0;
        m_dialog.m_fValue = 0.0f;
        m_dialog.GetDlgItem(IDC_DOUBLE)->SetWindowText(c.pszDouble);
        m_dialog.GetDlgItem(IDC_FLOAT)->SetWindowText(c.pszFloat);
        EXPECT_EQ(m_dialog.UpdateData(TRUE), c.bResult) << c.pszDouble << " " << c.pszFloat;
        EXPECT_EQ(m_dialog.m_dValue, c.dValue) << c.pszDouble;
        // The largest float is about 3.4e38, so "1e39" is a valid number that still cannot be
        // stored, and the member keeps the 0 set above.
        EXPECT_EQ(m_dialog.m_fValue, c.fValue) << c.pszFloat;
        EXPECT_EQ(CountPrompts(), c.bResult ? 0 : 1);
    }
}

}  // namespace
}  // namespace ZQ
