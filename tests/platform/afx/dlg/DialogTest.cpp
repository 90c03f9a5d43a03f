// Dialogs from templates: modal answers from the script, modeless and child dialogs, data exchange with its
// parse errors, the controls' notifications, and a dialog's look against a reference image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/dlg/CDataExchange.h"
#include "platform/afx/dlg/CDialog.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/win/Resource.h"
#include "platform/win/WinError.h"
#include "tests/platform/afx/dlg/DlgTestSupport.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

namespace {

// Builds dialog templates in memory and drives them through CDialog with a scripted user in place
// of a real one. FormDialog is the common subject: its members go to the controls when the dialog
// is initialised and come back on OK or UpdateData(TRUE), and it logs the commands it receives.
// Modal tests queue their answers before DoModal, which takes them as its loop runs and cancels
// when they run out. Modeless tests call Create and then work on the controls directly. Scripted
// answers and recorded questions outlive a test, so the fixture resets them around each one.
constexpr UINT IDD_FORM = 100;
constexpr UINT IDD_CHILD = 101;
constexpr UINT IDD_BAD_CLASS = 102;
// Must stay out of kResources: the missing-template test depends on this lookup failing.
constexpr UINT IDD_MISSING = 199;
constexpr UINT IDC_NAME = 1000;
constexpr UINT IDC_COUNT = 1001;
constexpr UINT IDC_SCALE = 1002;
constexpr UINT IDC_CHECK = 1003;
constexpr UINT IDC_LABEL = 1004;
constexpr UINT IDC_APPLY = 1005;
constexpr UINT IDC_DISABLED = 1006;

// The numbers are x, y, width and height in dialog units. Order matters: the label takes no focus,
// so the name edit, the first item with WS_TABSTOP, has it when the form opens. A tab stop placed
// before it would break the tests that expect the focus there.
const DLGITEM_RES kFormItems[] = {
    {WC_STATIC, "Name:", IDC_LABEL, WS_VISIBLE | SS_RIGHT, 7, 9, 40, 8},
    {WC_EDIT, "", IDC_NAME, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 50, 7, 80, 12},
    {WC_EDIT, "", IDC_COUNT, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT, 50, 23, 40, 12},
    {WC_EDIT, "", IDC_SCALE, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT, 50, 39, 40, 12},
    {WC_BUTTON, "Solid", IDC_CHECK, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 100, 24, 40, 10},
    {WC_BUTTON, "Apply", IDC_APPLY, WS_VISIBLE | WS_TABSTOP, 7, 60, 40, 14},
    {WC_BUTTON, "Off", IDC_DISABLED, WS_VISIBLE | WS_DISABLED, 50, 60, 30, 14},
    {WC_BUTTON, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 96, 60, 40, 14},
    {WC_BUTTON, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 140, 60, 40, 14},
};
// Without WS_VISIBLE a modeless form stays hidden after Create, which the layout test checks. The
// 187 by 81 units measure the client area, not the whole window with its caption.
const DLGTEMPLATE_RES kForm = {WS_POPUP | WS_CAPTION | WS_SYSMENU, "Form", "DejaVu Sans", 8, 0, 0, 187, 81,
                               kFormItems, static_cast<int>(std::size(kFormItems))};

// Reuses the form's IDC_NAME on purpose. An id is looked up within one dialog, so the child
// answers "7" here while the form's own edit keeps its text.
const DLGITEM_RES kChildItems[] = {{WC_EDIT, "7", IDC_NAME, WS_VISIBLE | WS_BORDER, 4, 4, 40, 12}};
const DLGTEMPLATE_RES kChild = {WS_CHILD | WS_VISIBLE, "", "DejaVu Sans", 8, 10, 10, 60, 20, kChildItems, 1};

// The template itself is found; creation fails only when its single item asks for a class nobody
// registered.
const DLGITEM_RES kBadItems[] = {{"NoSuchClass", "", 1, WS_VISIBLE, 0, 0, 10, 10}};
const DLGTEMPLATE_RES kBadClass = {WS_POPUP, "Bad", "DejaVu Sans", 8, 0, 0, 50, 50, kBadItems, 1};

// The entries hold pointers to the templates, which in turn point to their item arrays, so all of
// these need static storage.
const platform::ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(IDD_FORM), &kForm, sizeof kForm},
    {RT_DIALOG, MAKEINTRESOURCE(IDD_CHILD), &kChild, sizeof kChild},
    {RT_DIALOG, MAKEINTRESOURCE(IDD_BAD_CLASS), &kBadClass, sizeof kBadClass},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

// The form: a text, an int and a double exchanged with three edits, a check box; every command and
// notification it receives is logged as "id:code".
class FormDialog : public CDialog {
public:
    explicit FormDialog(CWnd* pParent = nullptr) : CDialog(IDD_FORM, pParent) {}

    // The edits' template texts are empty, so any of these starting values seen in a control must
    // have come from an exchange.
    CString m_strName = "box";
    int m_nCount = 3;
    double m_dScale = 0.25;
    int m_nSolid = BST_CHECKED;
    std::vector<std::string> m_log;
    // Lets the tests check that one creation initialises the dialog exactly once.
    int m_nInitDialogs = 0;

protected:
    // One routine serves both directions, chosen by pDX. A failing line ends the exchange, so
    // members listed after it keep their old values while those before it have already been read.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDX_Text(pDX, IDC_SCALE, m_dScale);
        DDX_Check(pDX, IDC_CHECK, m_nSolid);
    }
    // The base call makes the first exchange, from members to controls. A derived form that wants
    // other text in a control must set it after calling this, as BadCount does, or the exchange
    // overwrites it.
    BOOL OnInitDialog() override
    {
        ++m_nInitDialogs;
        return CDialog::OnInitDialog();
    }
    // The control's id is in the low word and the notification code in the high word: a click on
    // Apply is logged as "1005:0", a change in the name edit as "1000:768". Logging comes first,
    // so commands that end the dialog are recorded too.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_log.push_back(std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam)));
        // Both halves are compared, so another notification from the same button would not end the
        // dialog. OK and Cancel are left to CDialog.
        if (LOWORD(wParam) == IDC_APPLY && HIWORD(wParam) == BN_CLICKED) {
            EndDialog(static_cast<int>(IDC_APPLY));
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

class Dialogs : public wndtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        platform::ScriptedUser::Reset();
    }
    void TearDown() override
    {
        // Answers a test queued but did not use would otherwise be given to the next test's
        // dialog.
        platform::ScriptedUser::Reset();
        WindowTest::TearDown();
    }
};

// One row: the commands the user gives, in order, and what DoModal must return for them.
struct ModalCase {
    const char* pszName;
    std::vector<int> aScript;
    INT_PTR nExpected;
};

class ModalAnswers : public Dialogs, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalAnswers, TheScriptedCommandEndsTheDialog)
{
    // The whole script has to be queued first, because DoModal does not return until the dialog
    // has ended.
    for (int nCommand : GetParam().aScript)
        platform::ScriptedUser::AnswerDialog(nCommand);
    FormDialog dlg;
    EXPECT_EQ(dlg.DoModal(), GetParam().nExpected);
    EXPECT_EQ(dlg.m_nInitDialogs, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);  // the window is gone when DoModal returns
    // One entry even when two answers were used: the dialog is recorded once, not once per
    // command.
    EXPECT_EQ(platform::ScriptedUser::Questions(), std::vector<std::string>{"Dialog: Form"});
}

// In the last row the first command carries the disabled button's id. FormDialog only logs it and
// the dialog stays open, so the loop goes on to the second answer, IDOK.
INSTANTIATE_TEST_SUITE_P(
    Table, ModalAnswers,
    ::testing::Values(ModalCase{"NoScriptIsCancelled", {}, IDCANCEL}, ModalCase{"Ok", {IDOK}, IDOK},
                      ModalCase{"Cancel", {IDCANCEL}, IDCANCEL},
                      ModalCase{"ButtonEndingTheDialog", {static_cast<int>(IDC_APPLY)}, IDC_APPLY},
                      ModalCase{"DisabledButtonsClickIsJustACommand", {IDC_DISABLED, IDOK}, IDOK}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(Dialogs, OkReadsTheControlsBackAndTheOwnerIsEnabledAgain)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    platform::ScriptedUser::AnswerDialog(IDOK);
    // The user's typing before the answer: posted to the edits, dispatched by the modal loop.
    class TypingForm : public FormDialog {
    public:
        using FormDialog::FormDialog;
        BOOL OnInitDialog() override
        {
            // The owner must already be disabled when the dialog is initialised, not only once the
            // loop runs.
            EXPECT_FALSE(m_pParentWnd->IsWindowEnabled());
            FormDialog::OnInitDialog();
            // Posted messages wait in the queue until the modal loop runs. They must be dispatched
            // before the scripted OK is taken, or the values read back would lack the typing.
            GetDlgItem(IDC_NAME)->PostMessage(WM_CHAR, 's');
            GetDlgItem(IDC_COUNT)->PostMessage(WM_CHAR, '0');
            return TRUE;
        }
    } dlg(&owner);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The characters land after the existing text: "box" and 's' give "boxs", "3" and '0' give
    // "30".
    EXPECT_STREQ(dlg.m_strName.GetString(), "boxs");
    EXPECT_EQ(dlg.m_nCount, 30);
    EXPECT_DOUBLE_EQ(dlg.m_dScale, 0.25);
    EXPECT_EQ(dlg.m_nSolid, BST_CHECKED);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(Dialogs, AMissingTemplateOrAnUnknownControlClassFailsClearly)
{
    CDialog missing(IDD_MISSING);
    EXPECT_EQ(missing.DoModal(), -1);
    // Read before Create below, which fails as well and may set the error anew.
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_FALSE(missing.Create(IDD_MISSING));

    CDialog bad(IDD_BAD_CLASS);
    EXPECT_EQ(bad.DoModal(), -1);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // The failed creation must not leave a half-made dialog window behind.
    EXPECT_EQ(platform::WindowCount(), 0);
    EXPECT_TRUE(platform::ScriptedUser::Questions().empty());
}

TEST_F(Dialogs, ModelessAndChildDialogsLayOutInDialogUnits)
{
    FormDialog form;
    ASSERT_TRUE(form.Create(IDD_FORM));
    EXPECT_EQ(form.m_nInitDialogs, 1);
    EXPECT_FALSE(form.IsWindowVisible());  // the template has no WS_VISIBLE
    // Base units come from the template's font. A horizontal dialog unit is a quarter of the base
    // width, a vertical one an eighth of the base height.
    const CSize base = CDialog::GetBaseUnits("DejaVu Sans", 8);
    ASSERT_GT(base.cx, 0);
    ASSERT_GT(base.cy, 0);
    CRect rcClient;
    form.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Width(), 187 * base.cx / 4);
    EXPECT_EQ(rcClient.Height(), 81 * base.cy / 8);
    CRect rcEdit;
    form.GetDlgItem(IDC_NAME)->GetWindowRect(&rcEdit);
    form.ScreenToClient(&rcEdit);
    // Each edge is scaled by itself: right is 50 + 80 = 130, bottom 7 + 12 = 19. Scaling the size
    // instead can round differently: with a base height of 11, 7 gives 9 and 19 gives 26, a height
    // of 17, while 12 alone gives 16.
    EXPECT_EQ(rcEdit, CRect(50 * base.cx / 4, 7 * base.cy / 8, 130 * base.cx / 4, 19 * base.cy / 8));
    EXPECT_NE(form.GetDlgItem(IDC_NAME)->SendMessage(WM_GETFONT), 0);  // the dialog's font
    // OnInitDialog showed the members and gave the focus to the first control that takes it.
    CString strText;
    form.GetDlgItemText(IDC_COUNT, strText);
    EXPECT_STREQ(strText.GetString(), "3");
    EXPECT_EQ(CWnd::GetFocus(), form.GetDlgItem(IDC_NAME));

    CDialog child;
    ASSERT_TRUE(child.Create(IDD_CHILD, &form));
    EXPECT_TRUE(form.IsChild(&child));
    // Tests the style bit, because IsWindowVisible also asks the ancestors and the form is still
    // hidden.
    EXPECT_TRUE(child.GetStyle() & WS_VISIBLE);  // shown, inside a parent not shown yet
    child.GetDlgItemText(IDC_NAME, strText);
    EXPECT_STREQ(strText.GetString(), "7");

    form.EndDialog(IDOK);  // a modeless dialog hides
    EXPECT_TRUE(::IsWindow(form));
    // Destroying the form takes its child dialog with it.
    form.DestroyWindow();
    EXPECT_FALSE(::IsWindow(child.m_hWnd));
}

// One row: a text put into one control, and whether reading it back must succeed.
struct ExchangeCase {
    const char* pszName;
    UINT nControl;
    const char* pszText;
    bool bValid;
    const char* pszMessage;  // the message box asked, when the text is refused
};

class DataExchange : public Dialogs, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(DataExchange, TextsParseOrTheControlGetsTheFocusAndTheUserIsTold)
{
    const ExchangeCase& c = GetParam();
    FormDialog form;
    ASSERT_TRUE(form.Create(IDD_FORM));
    form.SetDlgItemText(static_cast<int>(c.nControl), c.pszText);
    // Drops whatever was recorded during creation, so the count below covers this exchange alone.
    platform::ScriptedUser::Reset();
    EXPECT_EQ(form.UpdateData(TRUE), c.bValid ? TRUE : FALSE);
    if (c.bValid) {
        EXPECT_TRUE(platform::ScriptedUser::Questions().empty());
        // Round trip: what was read shows again as the same text, or as the number it parsed to.
        form.UpdateData(FALSE);
        EXPECT_TRUE(form.UpdateData(TRUE));
    } else {
        // The focus must really have moved: after Create it is on the name edit, and the refused
        // rows use the other two.
        EXPECT_EQ(CWnd::GetFocus(), form.GetDlgItem(static_cast<int>(c.nControl)));
        ASSERT_EQ(platform::ScriptedUser::Questions().size(), 1u);
        EXPECT_NE(platform::ScriptedUser::Questions()[0].find(c.pszMessage), std::string::npos);
    }
}

// Blanks around an integer are accepted, an empty text is not. 3000000000 lies above the int limit
// of 2147483647, and 1e999 above the largest double, about 1.8e308. The decimal sign is a point,
// whatever the user might expect of "1,5".
INSTANTIATE_TEST_SUITE_P(
    Table, DataExchange,
    ::testing::Values(ExchangeCase{"AnyText", IDC_NAME, "a b", true, ""},
                      ExchangeCase{"Integer", IDC_COUNT, " -42 ", true, ""},
                      ExchangeCase{"IntegerWithGarbage", IDC_COUNT, "4x", false, CDataExchange::kParseIntMessage},
                      ExchangeCase{"IntegerEmpty", IDC_COUNT, "", false, CDataExchange::kParseIntMessage},
                      ExchangeCase{"IntegerTooLarge", IDC_COUNT, "3000000000", false, CDataExchange::kParseIntMessage},
                      ExchangeCase{"Real", IDC_SCALE, "1.5e3", true, ""},
                      ExchangeCase{"RealWithComma", IDC_SCALE, "1,5", false, CDataExchange::kParseRealMessage},
                      ExchangeCase{"RealOverflow", IDC_SCALE, "1e999", false, CDataExchange::kParseRealMessage}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(Dialogs, ValuesSurviveARoundTripAndARefusedOkKeepsTheDialogOpen)
{
    FormDialog form;
    ASSERT_TRUE(form.Create(IDD_FORM));
    form.m_strName = "wheel";
    form.m_nCount = -7;
    form.m_dScale = 0.1;
    form.m_nSolid = BST_UNCHECKED;
    form.UpdateData(FALSE);
    CString strText;
    form.GetDlgItemText(IDC_SCALE, strText);
    // The shortest form is expected, not the digits of the nearest double such as
    // 0.10000000000000001.
    EXPECT_STREQ(strText.GetString(), "0.1");
    // Overwrites each member with a different value, so the checks below can pass only if the
    // controls were read.
    form.m_strName = "";
    form.m_nCount = 0;
    form.m_dScale = 0;
    form.m_nSolid = BST_CHECKED;
    ASSERT_TRUE(form.UpdateData(TRUE));
    EXPECT_STREQ(form.m_strName.GetString(), "wheel");
    EXPECT_EQ(form.m_nCount, -7);
    EXPECT_DOUBLE_EQ(form.m_dScale, 0.1);
    EXPECT_EQ(form.m_nSolid, BST_UNCHECKED);
    form.DestroyWindow();

    // A modal form whose OK is refused stays up; with no further answer the user cancels.
    class BadCount : public FormDialog {
        BOOL OnInitDialog() override
        {
            FormDialog::OnInitDialog();
            SetDlgItemText(IDC_COUNT, "many");
            return TRUE;
        }
    } bad;
    // The OK runs into the parse error, whose message box takes the second answer. The loop then
    // finds the script empty and cancels, which explains the IDCANCEL below.
    platform::ScriptedUser::AnswerDialog(IDOK);
    platform::ScriptedUser::AnswerMessageBox(IDOK);
    EXPECT_EQ(bad.DoModal(), IDCANCEL);
    // A text that does not parse leaves the member as it was.
    EXPECT_EQ(bad.m_nCount, 3);
    const std::vector<std::string> questions = platform::ScriptedUser::Questions();
    // The first question is the dialog itself, the second the message box.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_NE(questions[1].find(CDataExchange::kParseIntMessage), std::string::npos);
}

TEST_F(Dialogs, AnExchangeWithAControlTheDialogLacksFailsWithoutAskingTheUser)
{
    class Lacking : public FormDialog {
        void DoDataExchange(CDataExchange* pDX) override
        {
            FormDialog::DoDataExchange(pDX);
            // No control has this id. It comes after the base exchange so that the four valid
            // lines have already run.
            DDX_Text(pDX, 4711, m_nCount);
        }
    } form;
    ASSERT_TRUE(form.Create(IDD_FORM));  // OnInitDialog's exchange fails alike, and the dialog is still made
    platform::ScriptedUser::Reset();
    form.SetDlgItemText(IDC_NAME, "rim");
    EXPECT_FALSE(form.UpdateData(TRUE));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
    EXPECT_STREQ(form.m_strName.GetString(), "rim");  // what came before the missing control was read
    EXPECT_TRUE(platform::ScriptedUser::Questions().empty());
}

struct NotificationCase {
    const char* pszName;
    UINT nControl;
    UINT nMessage;
    WPARAM wParam;
    std::vector<std::string> aExpected;  // "id:code" in order
};

class Notifications : public Dialogs, public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(Notifications, ReachTheDialogAsCommands)
{
    const NotificationCase& c = GetParam();
    FormDialog form;
    ASSERT_TRUE(form.Create(IDD_FORM));
    // If the name edit kept the focus, a click moving it away could add an EN_KILLFOCUS to the
    // log.
    form.GetDlgItem(IDC_LABEL)->SetFocus();  // focus on a control that tells nobody
    // Creation and the change of focus have sent commands of their own; only the message below is
    // to be counted.
    form.m_log.clear();
    form.GetDlgItem(static_cast<int>(c.nControl))->SendMessage(c.nMessage, c.wParam, 0);
    EXPECT_EQ(form.m_log, c.aExpected);
}

const std::string kName = std::to_string(IDC_NAME);
const std::string kCheck = std::to_string(IDC_CHECK);

// Backspace is sent to the count edit, which holds "3", so there is something to delete and a
// change to report. Return as a character changes nothing in the edit, and neither the disabled
// button nor the label sends a command.
INSTANTIATE_TEST_SUITE_P(
    Table, Notifications,
    ::testing::Values(
        NotificationCase{"EditTyping", IDC_NAME, WM_CHAR, 'x', {kName + ":" + std::to_string(EN_CHANGE)}},
        NotificationCase{"EditBackspace", IDC_COUNT, WM_CHAR, VK_BACK, {std::to_string(IDC_COUNT) + ":" + std::to_string(EN_CHANGE)}},
        NotificationCase{"EditControlCharacter", IDC_NAME, WM_CHAR, VK_RETURN, {}},
        NotificationCase{"EditFocus", IDC_NAME, WM_SETFOCUS, 0, {kName + ":" + std::to_string(EN_SETFOCUS)}},
        NotificationCase{"EditFocusLost", IDC_NAME, WM_KILLFOCUS, 0, {kName + ":" + std::to_string(EN_KILLFOCUS)}},
        NotificationCase{"CheckBoxClick", IDC_CHECK, BM_CLICK, 0, {kCheck + ":" + std::to_string(BN_CLICKED)}},
        NotificationCase{"DisabledButtonClick", IDC_DISABLED, BM_CLICK, 0, {}},
        NotificationCase{"StaticIsSilent", IDC_LABEL, WM_LBUTTONUP, 0, {}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(Dialogs, ControlsKeepTheirState)
{
    FormDialog form;
    ASSERT_TRUE(form.Create(IDD_FORM));
    CWnd* pCheck = form.GetDlgItem(IDC_CHECK);
    EXPECT_EQ(pCheck->SendMessage(BM_GETCHECK), BST_CHECKED);  // from OnInitDialog's exchange
    // An automatic check box changes its own state on a click, with no help from the dialog.
    pCheck->SendMessage(BM_CLICK);
    EXPECT_EQ(pCheck->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    CWnd* pEdit = form.GetDlgItem(IDC_NAME);
    for (char ch : std::string("ab"))
        pEdit->SendMessage(WM_CHAR, static_cast<WPARAM>(ch));
    pEdit->SendMessage(WM_CHAR, VK_BACK);
    CString strText;
    pEdit->GetWindowText(strText);
    // "box" becomes "boxab", and the backspace takes the last character.
    EXPECT_STREQ(strText.GetString(), "boxa");
    pEdit->SetWindowText("");
    // Cleared after emptying the edit, so a change reported for that does not count.
    form.m_log.clear();
    pEdit->SendMessage(WM_CHAR, VK_BACK);  // nothing to take away: no change
    EXPECT_TRUE(form.m_log.empty());
}

TEST_F(Dialogs, TheFormLooksAsTheReference)
{
    FormDialog form;
    ASSERT_TRUE(form.Create(IDD_FORM));
    // The form was never shown, so its image has to be obtainable from a hidden window.
    dlgtest::ExpectMatchesReference(form, "form.png");
}

}  // namespace
