// The dialog manager's keys (Tab, Enter, Escape), auto radio buttons in groups, the edit's selection messages,
// and group boxes that never hide the controls they frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/dlg/CButton.h"
#include "platform/afx/dlg/CDialog.h"
#include "platform/afx/dlg/CEdit.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/InputState.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/win/Resource.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

constexpr UINT IDD_KEYS = 120;
// Of the edits, IDC_SKIPPED is the one without WS_TABSTOP. Tab has to pass it by.
constexpr UINT IDC_FIRST = 1200;
constexpr UINT IDC_SECOND = 1201;
constexpr UINT IDC_SKIPPED = 1202;
// A carries WS_GROUP and opens a group that B and C belong to. D carries it again and so starts
// the next one.
constexpr UINT IDC_RADIO_A = 1203;
constexpr UINT IDC_RADIO_B = 1204;
constexpr UINT IDC_RADIO_C = 1205;
constexpr UINT IDC_RADIO_D = 1206;
constexpr UINT IDC_GROUP = 1207;
constexpr UINT IDC_APPLY = 1208;

// The group box comes first, so it lies above the edits in the Z order that it frames.
const DLGITEM_RES kItems[] = {
    {WC_BUTTON, "Frame", IDC_GROUP, WS_VISIBLE | BS_GROUPBOX, 4, 2, 120, 40},
    {WC_EDIT, "first", IDC_FIRST, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 12, 50, 12},
    {WC_EDIT, "", IDC_SKIPPED, WS_VISIBLE | WS_BORDER, 64, 12, 20, 12},
    {WC_EDIT, "second", IDC_SECOND, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 26, 50, 12},
    {WC_BUTTON, "A", IDC_RADIO_A, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 10, 46, 20, 10},
    {WC_BUTTON, "B", IDC_RADIO_B, WS_VISIBLE | BS_AUTORADIOBUTTON, 34, 46, 20, 10},
    {WC_BUTTON, "C", IDC_RADIO_C, WS_VISIBLE | BS_AUTORADIOBUTTON, 58, 46, 20, 10},
    {WC_BUTTON, "D", IDC_RADIO_D, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 82, 46, 20, 10},
    {WC_BUTTON, "Apply", IDC_APPLY, WS_VISIBLE | WS_TABSTOP, 10, 60, 40, 14},
    {WC_BUTTON, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 54, 60, 40, 14},
    {WC_BUTTON, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 98, 60, 40, 14},
};
const DLGTEMPLATE_RES kKeys = {WS_POPUP | WS_VISIBLE, "Keys", "DejaVu Sans", 8, 0, 0, 150, 80, kItems,
                               static_cast<int>(std::size(kItems))};
const platform::ResourceEntry kResources[] = {{RT_DIALOG, MAKEINTRESOURCE(IDD_KEYS), &kKeys, sizeof kKeys}};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

// Logs the commands it hears by id and keeps itself open, so that one dialog hears a series of keys.
class KeysDialog : public CDialog {
public:
    KeysDialog() : CDialog(IDD_KEYS) {}
    std::vector<UINT> m_commands;

protected:
    // The high word tells clicks from the edits' notifications, which would otherwise fill the
    // log. The base class still gets the command, so IDOK and IDCANCEL run through the two
    // overrides below.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED)
            m_commands.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    // The base versions would end the dialog. Empty ones keep the window open for the next key.
    void OnOK() override {}
    void OnCancel() override {}
};

// A template's edit seen through the wrapper for the length of a test.
class EditOf : public CEdit {
public:
    // Borrows the window from the dialog; nID must name one of its controls.
    EditOf(CWnd& dlg, UINT nID) { Attach(::GetDlgItem(dlg.m_hWnd, static_cast<int>(nID))); }
    // The window belongs to the dialog, so it has to be let go before the base destructor runs,
    // which would otherwise destroy it.
    ~EditOf() override { Detach(); }
};

class DialogKeys : public wndtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_dlg.Create(IDD_KEYS));
    }
    // A key as the user presses it: queued to the focused window and pumped.
    void Press(int nKey, bool bShift = false)
    {
        // The Shift state must be set before the pump, because the key is only interpreted when it
        // is taken from the queue.
        platform::SetKeyDown(VK_SHIFT, bShift);
        ::PostMessage(::GetFocus() ? ::GetFocus() : m_dlg.m_hWnd, WM_KEYDOWN, static_cast<WPARAM>(nKey), 0);
        platform::PumpWaitingMessages(100);
        // Released again so that the next key is not read as a shifted one.
        platform::SetKeyDown(VK_SHIFT, false);
    }
    // Gives 0 when no window has the focus.
    int Focused() const { return ::GetFocus() ? ::GetDlgCtrlID(::GetFocus()) : 0; }
    int Check(UINT nID) { return static_cast<int>(m_dlg.GetDlgItem(static_cast<int>(nID))->SendMessage(BM_GETCHECK)); }

    KeysDialog m_dlg;
};

TEST_F(DialogKeys, TabWalksTheTabStopsBothWaysWrappingAndSelectsAnEditsText)
{
    ASSERT_EQ(Focused(), static_cast<int>(IDC_FIRST));  // the first tab stop has the focus from the start
    // The order is that of the template's tab stops: first, second, Apply, OK, Cancel. The fifth
    // step wraps forward to the first edit and the sixth wraps back to Cancel.
    const std::vector<std::pair<bool, UINT>> steps = {
        {false, IDC_SECOND}, {false, IDC_APPLY}, {false, IDOK}, {false, IDCANCEL},
        {false, IDC_FIRST},  {true, IDCANCEL},   {true, IDOK},
    };
    for (const auto& [bShift, nExpected] : steps) {
        Press(VK_TAB, bShift);
        EXPECT_EQ(Focused(), static_cast<int>(nExpected)) << (bShift ? "Shift+Tab" : "Tab");
    }
    // From OK, two steps back pass Apply and reach the second edit.
    Press(VK_TAB, true);
    Press(VK_TAB, true);
    ASSERT_EQ(Focused(), static_cast<int>(IDC_SECOND));
    int nStart = -1, nEnd = -1;
    // The wrapper is a temporary that lets the window go at the end of this statement.
    EditOf(m_dlg, IDC_SECOND).GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    // Arriving by Tab selects the whole text, and "second" has 6 characters.
    EXPECT_EQ(nEnd, 6);
    EXPECT_TRUE(m_dlg.m_commands.empty());
}

TEST_F(DialogKeys, EnterClicksTheFocusedPushButtonOrTheDefaultAndEscapeCancels)
{
    Press(VK_RETURN);  // focus in an edit: the default button
    // A focused push button takes Enter for itself, so Apply is clicked and not the default OK.
    m_dlg.GetDlgItem(IDC_APPLY)->SetFocus();
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    m_dlg.GetDlgItem(IDOK)->EnableWindow(FALSE);
    m_dlg.GetDlgItem(IDC_FIRST)->SetFocus();
    Press(VK_RETURN);  // a disabled default button is not clicked
    // Four keys were pressed but only three commands arrive, since the last Enter met the disabled
    // OK.
    EXPECT_EQ(m_dlg.m_commands, (std::vector<UINT>{IDOK, IDC_APPLY, IDCANCEL}));
    EXPECT_TRUE(::IsWindow(m_dlg.m_hWnd));
}

TEST_F(DialogKeys, KeysSentRatherThanQueuedAreTheControlsOwn)
{
    // A sent message goes straight to the window procedure and never meets the dialog manager, so
    // Enter does not click OK here.
    m_dlg.GetDlgItem(IDC_FIRST)->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(m_dlg.m_commands.empty());
    // The dialog manager acts on WM_KEYDOWN. A Tab that arrives as WM_CHAR is not its business and
    // is left to the caller.
    MSG other{m_dlg.m_hWnd, WM_CHAR, VK_TAB, 0, 0, {0, 0}};
    EXPECT_FALSE(IsDialogMessage(m_dlg.m_hWnd, &other));
    EXPECT_FALSE(IsDialogMessage(nullptr, &other));
}

TEST_F(DialogKeys, AnAutoRadioButtonClearsTheOthersOfItsGroupOnly)
{
    // D is checked first so that the clicks in the other group get the chance to clear it wrongly.
    m_dlg.GetDlgItem(IDC_RADIO_D)->SendMessage(BM_CLICK);
    m_dlg.GetDlgItem(IDC_RADIO_A)->SendMessage(BM_CLICK);
    m_dlg.GetDlgItem(IDC_RADIO_C)->SendMessage(BM_CLICK);
    EXPECT_EQ(Check(IDC_RADIO_A), BST_UNCHECKED);
    EXPECT_EQ(Check(IDC_RADIO_B), BST_UNCHECKED);
    EXPECT_EQ(Check(IDC_RADIO_C), BST_CHECKED);
    EXPECT_EQ(Check(IDC_RADIO_D), BST_CHECKED);  // the next group
    m_dlg.GetDlgItem(IDC_RADIO_B)->SendMessage(BM_CLICK);
    EXPECT_EQ(Check(IDC_RADIO_C), BST_UNCHECKED);
    EXPECT_EQ(Check(IDC_RADIO_B), BST_CHECKED);
    // Each click is reported once. The buttons that lose their check send nothing.
    EXPECT_EQ(m_dlg.m_commands, (std::vector<UINT>{IDC_RADIO_D, IDC_RADIO_A, IDC_RADIO_C, IDC_RADIO_B}));
}

struct EditCase {
    const char* pszName;
    int nLimit;                 // 0: the default
    int nSelStart, nSelEnd;     // EM_SETSEL before the input
    const char* pszReplace;     // EM_REPLACESEL, or null
    const char* pszTyped;       // WM_CHAR one by one ("\b" a backspace), or null
    const char* pszText;        // the text afterwards
    int nCaret;
    bool bMaxText;              // EN_MAXTEXT heard
};

// Adds the table's rows to the dialog fixture, so each case gets a fresh dialog whose edit holds
// "first".
class EditMessages : public DialogKeys, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditMessages, ReplaceTheSelectionWithinTheLimit)
{
    const EditCase& c = GetParam();
    EditOf edit(m_dlg, IDC_FIRST);  // holds "first", the caret before it
    CEdit* pEdit = &edit;
    EXPECT_FALSE(pEdit->GetModify());
    if (c.nLimit)
        pEdit->LimitText(c.nLimit);
    // Follows the EM_SETSEL rules: 0 and -1 select everything, a start of -1 selects nothing.
    pEdit->SetSel(c.nSelStart, c.nSelEnd);
    if (c.pszReplace)
        pEdit->ReplaceSel(c.pszReplace);
    // A null pszTyped skips the loop. The characters go in one at a time, as they would from the
    // keyboard.
    for (const char* p = c.pszTyped; p && *p; ++p)
        pEdit->SendMessage(WM_CHAR, static_cast<WPARAM>(*p == '\b' ? VK_BACK : *p));
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_STREQ(strText.GetString(), c.pszText);
    int nStart = -1, nEnd = -1;
    pEdit->GetSel(nStart, nEnd);
    // After an edit nothing is selected, so both ends of the selection stand at the caret.
    EXPECT_EQ(nStart, c.nCaret);
    EXPECT_EQ(nEnd, c.nCaret);
    // The modify flag may be set only if the text changed: a refused character or a backspace at
    // the start leaves it clear.
    EXPECT_EQ(pEdit->GetModify(), strText != "first");
}

// MiddleReplaced cuts characters 1 and 2 of "first" and puts three in, so the caret lands at 1 + 3
// = 4. With a limit of 7 and 5 characters present, only two of "1234" fit, which gives "first12".
// A selection of 3 to 99 is read as 3 to 5.
INSTANTIATE_TEST_SUITE_P(
    Table, EditMessages,
    ::testing::Values(EditCase{"AllReplacedByTyping", 0, 0, -1, nullptr, "ab", "ab", 2, false},
                      EditCase{"MiddleReplaced", 0, 1, 3, "XYZ", nullptr, "fXYZst", 4, false},
                      EditCase{"ReversedSelectionOrdered", 0, 3, 1, "-", nullptr, "f-st", 2, false},
                      EditCase{"NoSelectionKeepsTheCaretAtTheStart", 0, -1, 0, "!", nullptr, "!first", 1, false},
                      EditCase{"BackspaceTakesTheCharacterBeforeTheCaret", 0, 2, 2, nullptr, "\b", "frst", 1, false},
                      EditCase{"BackspaceTakesTheSelection", 0, 1, 4, nullptr, "\b", "ft", 1, false},
                      EditCase{"BackspaceAtTheStartDoesNothing", 0, 0, 0, nullptr, "\b", "first", 0, false},
                      EditCase{"LimitCutsAReplacement", 7, 5, 5, "1234", nullptr, "first12", 7, true},
                      EditCase{"LimitRefusesTyping", 5, 5, 5, nullptr, "x", "first", 5, true},
                      EditCase{"SelectionPastTheEndIsClamped", 0, 3, 99, "!", nullptr, "fir!", 4, false}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(DialogKeys, EditStateMessages)
{
    EditOf edit(m_dlg, IDC_FIRST);
    CEdit* pEdit = &edit;
    EXPECT_EQ(pEdit->GetLimitText(), 30000U);
    pEdit->LimitText(3);
    EXPECT_EQ(pEdit->GetLimitText(), 3U);
    // 0 does not forbid input; it brings back the default limit.
    pEdit->LimitText(0);
    EXPECT_EQ(pEdit->GetLimitText(), 30000U);
    // The flag is set by hand so that the next step can show SetWindowText clearing it.
    pEdit->SetModify(TRUE);
    EXPECT_TRUE(pEdit->GetModify());
    pEdit->SetWindowText("new");  // a text set by program is not a change of the user's
    EXPECT_FALSE(pEdit->GetModify());
    EXPECT_TRUE(pEdit->SetReadOnly(TRUE));
    EXPECT_TRUE(pEdit->GetStyle() & ES_READONLY);
    // Read-only stops typed characters, while the text set by program above went through.
    pEdit->SendMessage(WM_CHAR, 'x');
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_STREQ(strText.GetString(), "new");
    pEdit->SetReadOnly(FALSE);
    EXPECT_FALSE(pEdit->GetStyle() & ES_READONLY);
}

TEST_F(DialogKeys, AGroupBoxLiesUnderTheControlsItFrames)
{
    gditest::TempFolder folder;
    // The image is written under the folder's System name and read back under its Host name for
    // the same file.
    ASSERT_TRUE(platform::SaveWindowImage(m_dlg.m_hWnd, folder.System("keys.png")));
    const std::optional<gditest::Image> image = gditest::LoadPng(folder.Host("keys.png"));
    ASSERT_TRUE(image);
    // The second edit lies inside the frame, and the group box comes before it in the template, so
    // a group box that painted over its inside would cover this edit.
    CRect rcEdit;
    m_dlg.GetDlgItem(IDC_SECOND)->GetWindowRect(&rcEdit);
    m_dlg.ScreenToClient(&rcEdit);
    // Behind the edit's text on its right: the edit's own face, not the group box's.
    EXPECT_EQ(image->At(rcEdit.right - 3, rcEdit.bottom - 3), ::GetSysColor(COLOR_WINDOW));
    // The template does not ask for this style; the group box must have been given it when it was
    // created.
    EXPECT_TRUE(m_dlg.GetDlgItem(IDC_GROUP)->GetExStyle() & WS_EX_TRANSPARENT);
}

}  // namespace
