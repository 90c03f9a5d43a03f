// The numeric edit by messages: typed text validated when the focus leaves, the range rules, the display
// precision, the controller ranges derived from the value range, and what parent and controller hear, in order.
#include "generation/Generation.h"

#include "dialogs/edit/CQVEdit.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/edit/AIBaseState.h"
#include "dialogs/edit/CQVEditTransient.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/afx/wnd/WndApi.h"
#include "tests/dialogs/WidgetTestSupport.h"

namespace ZQ {
namespace {

class NumericEdit : public uitest::EditInParentTest {
protected:
    // Shares the parent's log, so the order of messages between the two windows can be checked.
    // Its window is not created here; a test that expects it to hear messages calls CreateTop
    // first.
    uitest::RecordingWnd m_controller{m_log, "slider"};
};

struct TypedCase {
    const char* pszTyped;
    double dValue;
    // How many parse error message boxes the text brings up.
    int nPrompts;
};

// Text that is not wholly a number prompts once, yet a leading number is kept: "12abc" gives 12.
// With no usable number the value becomes 0.
TEST_F(NumericEdit, TypedTextIsReadWhenTheFocusLeaves)
{
    const TypedCase cases[] = {
        {" 12.5 ", 12.5, 0},
        {"12abc", 12.0, 1},
        {"", 0.0, 1},
        {"nan", 0.0, 1},
        {"1e999", 0.0, 1},
    };
    for (const TypedCase& c : cases) {
        // Drops the earlier prompts, so each case counts only its own.
        platform::ScriptedUser::Reset();
        Enter(m_edit, c.pszTyped);
        EXPECT_EQ(m_edit.GetVal(), c.dValue) << '"' << c.pszTyped << '"';
        EXPECT_EQ(CountPrompts(), c.nPrompts) << '"' << c.pszTyped << '"';
    }
}

TEST_F(NumericEdit, PastedTextIsReadUpToItsFirst31Characters)
{
    // Set directly, not typed. All 10000 digits together would overflow a double and prompt; the
    // absence of a prompt shows that the rest is never looked at.
    m_edit.SetWindowText(std::string(10000, '7').c_str());
    ::SetFocus(m_edit.m_hWnd);
    ::SetFocus(m_parent.m_hWnd);
    EXPECT_EQ(m_edit.GetVal(), std::stod(std::string(31, '7')));
    EXPECT_EQ(CountPrompts(), 0);
    // The blanks fill all 31 characters read, which leaves the 5 just outside.
    m_edit.SetWindowText((std::string(31, ' ') + "5").c_str());
    m_edit.UpdateData(TRUE, false);
    EXPECT_EQ(m_edit.GetVal(), 0.0);  // blanks only within what is read
    EXPECT_EQ(CountPrompts(), 1);
}

struct RangeRuleCase {
    CQVEdit::ERangeType eType;
    double dValue;
    const char* pszShown;
    double dUpper;  // the value range's upper limit afterwards
};

TEST_F(NumericEdit, AValueOutsideTheRangeFollowsTheRangeType)
{
    const RangeRuleCase cases[] = {
        {CQVEdit::eRangeClamp, 10.0, "10.0000", 10.0},
        {CQVEdit::eRangeKeep, 15.0, "15.0000", 10.0},
        {CQVEdit::eRangeWiden, 15.0, "15.0000", 15.0},
    };
    for (const RangeRuleCase& c : cases) {
        // Set again for each case, because widening changes the limit itself.
        m_edit.SetRange(0.0, 10.0);
        m_edit.SetRangeType(c.eType);
        // 15 lies above the limit of 10: clamping stores 10, keeping stores 15 and leaves the
        // limit, widening stores 15 and moves the limit to 15.
        Enter(m_edit, "15");
        EXPECT_EQ(m_edit.GetVal(), c.dValue) << c.eType;
        EXPECT_EQ(uitest::TextOf(m_edit), c.pszShown) << c.eType;
        double dLower = 0.0;
        double dUpper = 0.0;
        m_edit.GetRange(dLower, dUpper);
        EXPECT_EQ(dUpper, c.dUpper) << c.eType;
    }
}

TEST_F(NumericEdit, WideningTellsTheControllerOfTheNewSetupThenOfTheValue)
{
    ASSERT_TRUE(m_controller.CreateTop(CRect(0, 0, 10, 10)));
    m_edit.SetRange(0.0, 10.0);
    m_edit.SetRangeType(CQVEdit::eRangeWiden);
    m_edit.SetController(&m_controller);
    // Drops what setting the controller may have logged, so that the list below holds only what
    // the typing caused.
    m_log.clear();
    Enter(m_edit, "15");
    // The setup message comes first each time, so the controller learns of the range up to 15
    // before it hears of the value 15.
    EXPECT_EQ(m_log, (uitest::Log{"parent:SET_FOCUS 1012", "slider:SETUP_MODIFIED 1012", "slider:UPDATE_CONTROLLER 1012",
                                  // the value rewritten and shown tells the controller again
                                  "slider:SETUP_MODIFIED 1012", "slider:UPDATE_CONTROLLER 1012",
                                  "parent:VALIDATED 1012", "parent:EN_KILLFOCUS 1012"}));
    double dLower = 0.0;
    double dUpper = 0.0;
    m_edit.GetControllerRange(dLower, dUpper);
    EXPECT_EQ(dUpper, 15.0);  // the active controller range was united with the widened range
}

TEST_F(NumericEdit, ParentHearsFocusValidationAndEndOfChangeInOrder)
{
    m_log.clear();
    ::SetFocus(m_edit.m_hWnd);
    uitest::Type(m_edit, "3");
    ::SetFocus(m_parent.m_hWnd);
    // Together this call and the message after it add one END_MODIFY and a second VALIDATED; the
    // value typed before stays 3.
    m_edit.OnEndModify();
    m_edit.SendMessage(WM_QV_END_MODIFY, 0, 0);
    EXPECT_EQ(m_log, (uitest::Log{"parent:SET_FOCUS 1012", "parent:VALIDATED 1012", "parent:EN_KILLFOCUS 1012",
                                  "parent:END_MODIFY 1012", "parent:VALIDATED 1012"}));
    EXPECT_EQ(m_edit.GetVal(), 3.0);
}

TEST_F(NumericEdit, DelayedValidationLeavesTheValueAlone)
{
    m_edit.SetDelayValidation(true);
    Enter(m_edit, "8");
    // Leaving the edit did not read the text, but the text is still there for the explicit update
    // that follows.
    EXPECT_EQ(m_edit.GetVal(), 0.0);
    m_edit.UpdateData(TRUE, false);
    EXPECT_EQ(m_edit.GetVal(), 8.0);
}

TEST_F(NumericEdit, PrecisionRoundsAwayNegativeZeroAndRefusesWhatItCannotShow)
{
    // At the default four decimals this rounds to zero, and the minus sign must not survive the
    // rounding.
    m_edit.SetVal(-0.00004);
    m_edit.UpdateData(FALSE);
    EXPECT_EQ(uitest::TextOf(m_edit), "0.0000");
    m_edit.SetPrecision(2);
    // 16 and -1 are both refused and the 2 set before stays.
    m_edit.SetPrecision(16);
    m_edit.SetPrecision(-1);
    EXPECT_EQ(m_edit.GetPrecision(), 2);
    // The sensitivity follows the precision, 10^-2 here, until it is set by hand; after that a new
    // precision leaves it alone.
    EXPECT_DOUBLE_EQ(m_edit.GetSencetivity(), 0.01);
    m_edit.SetVal(1e307);
    m_edit.UpdateData(FALSE);
    EXPECT_EQ(uitest::TextOf(m_edit).size(), 307 + 1 + 2u);  // written whole, no fixed buffer to overrun
    m_edit.SetSencetivity(0.5);
    m_edit.SetPrecision(3);
    EXPECT_EQ(m_edit.GetSencetivity(), 0.5);
}

TEST_F(NumericEdit, LibraryPrecisionAcceptsOneToTenAndEditsTakeItOnInit)
{
    aibaseState.SetPrecision(0);
    aibaseState.SetPrecision(11);
    EXPECT_EQ(aibaseState.GetPrecision(), AIBaseState::kDefaultPrecision);
    aibaseState.SetPrecision(2);
    EXPECT_DOUBLE_EQ(aibaseState.GetSencetivity(), 0.01);
    // The edit existed before the library's precision changed and takes over the 2 decimals at
    // this call.
    m_edit.Init();
    m_edit.SetVal(1.0 / 3.0);
    m_edit.UpdateData(FALSE);
    EXPECT_EQ(uitest::TextOf(m_edit), "0.33");
}

struct DerivedCase {
    double dLower, dUpper;
    bool bExternal;
    double r1Lower, r1Upper, r2Lower, r2Upper;  // range 2 only for external ranges
};

// Limits of 1e307 and beyond count as unlimited. With one finite limit the other end is twice that
// limit: 5 gives 5 to 10, -20 gives -40 to -20. With none the range is 0 to 10 for the value 0,
// and two finite limits are used as they are. An external range, all but -1 to 1, needs a range on
// either side: 1 to 2 and -2 to -1.
TEST_F(NumericEdit, ControllerRangesAreDerivedFromTheValueRange)
{
    const DerivedCase cases[] = {
        {5.0, 1e308, false, 5.0, 10.0, 0, 0},
        {-1e308, -20.0, false, -40.0, -20.0, 0, 0},
        {-1e307, 1e307, false, 0.0, 10.0, 0, 0},
        {-1.0, 1.0, true, 1.0, 2.0, -2.0, -1.0},
        {-3.0, 3.0, false, -3.0, 3.0, 0, 0},
    };
    for (const DerivedCase& c : cases) {
        m_edit.SetRange(c.dLower, c.dUpper, c.bExternal, true);
        // True asks for the first controller range, false for the second.
        const Range& r1 = m_edit.GetControllerRange(true);
        EXPECT_EQ(r1.GetMin(), c.r1Lower) << c.dLower << " " << c.dUpper;
        EXPECT_EQ(r1.GetMax(), c.r1Upper) << c.dLower << " " << c.dUpper;
        EXPECT_EQ(m_edit.HasTwoControllerRanges(), c.bExternal);
        if (c.bExternal) {
            EXPECT_EQ(m_edit.GetControllerRange(false).GetMin(), c.r2Lower);
            EXPECT_EQ(m_edit.GetControllerRange(false).GetMax(), c.r2Upper);
        }
    }
}

TEST_F(NumericEdit, AnExternalRangeSwitchesControllerRangesAsTheValueCrossesIt)
{
    ASSERT_TRUE(m_controller.CreateTop(CRect(0, 0, 10, 10)));
    m_edit.SetRange(-1.0, 1.0, true, true);
    m_edit.SetVal(5.0);
    m_edit.SetController(&m_controller);
    EXPECT_TRUE(m_edit.IsFirstControllerRangeActive());
    // The dynamic end is the one facing away from the excluded interval: the upper end above it,
    // the lower end below it.
    EXPECT_TRUE(m_edit.IsDynamicMax());
    // Going from 5 to -5 crosses the excluded interval, so the second range takes over.
    Enter(m_edit, "-5");
    EXPECT_FALSE(m_edit.IsFirstControllerRangeActive());
    EXPECT_TRUE(m_edit.IsDynamicMin());
    EXPECT_FALSE(m_edit.IsDynamicMax());
    double dLower = 0.0;
    double dUpper = 0.0;
    m_edit.GetControllerRange(dLower, dUpper);
    EXPECT_EQ(dLower, -2.0);
    EXPECT_EQ(dUpper, -1.0);
}

TEST_F(NumericEdit, AngularRangesSpanHalfTurnsInTheirUnit)
{
    // Leaving out -90 to 90 splits the rest of the turn in two: one controller range ends at the
    // half turn, the other begins at the start of the full turn.
    Range degrees(-90.0, 90.0, Range::eScalarAngular);
    degrees.SetDegrees(true);
    degrees.SetExternal(true);  // everything but (-90, 90): it holds 180
    m_edit.SetRange(degrees);
    EXPECT_TRUE(m_edit.HasTwoControllerRanges());
    EXPECT_EQ(m_edit.GetControllerRange(true).GetMax(), CQVEdit::kHalfTurnDegrees);
    EXPECT_EQ(m_edit.GetControllerRange(false).GetMin(), CQVEdit::kFullTurnStartDegrees);
    // Without SetDegrees the range is in radians; both limits are finite and pass through
    // unchanged.
    Range radians(0.0, 1.0, Range::eScalarAngular);
    m_edit.SetRange(radians);
    EXPECT_EQ(m_edit.GetControllerRange(true).GetMin(), 0.0);
    EXPECT_EQ(m_edit.GetControllerRange(true).GetMax(), 1.0);
}

TEST_F(NumericEdit, UnlimitedControllerEndsAreFilledFromTheValue)
{
    m_edit.SetVal(-4.0);
    // Both ends are beyond what counts as a limit, so they are replaced by -6 and 0, which enclose
    // the value -4.
    m_edit.SetControllerRange(Range(-1e307, 1e307), true);
    m_edit.SetController(&m_controller);
    EXPECT_EQ(m_edit.GetControllerRange(true).GetMin(), -6.0);
    EXPECT_EQ(m_edit.GetControllerRange(true).GetMax(), 0.0);
}

TEST_F(NumericEdit, AControlledEditWithAControllerIsGreen)
{
    m_edit.SetVal(1.0);
    m_edit.UpdateData(FALSE);
    // Paints at once, so that the pixel read next shows the current state.
    m_edit.UpdateWindow();
    EXPECT_EQ(platform::GetWindowPixel(m_edit.m_hWnd, 1, 1), CQVEdit::kPlainColor);
    ASSERT_TRUE(m_controller.CreateTop(CRect(0, 0, 10, 10)));
    m_edit.SetController(&m_controller);
    EXPECT_EQ(platform::GetWindowPixel(m_edit.m_hWnd, 1, 1), CQVEdit::kControlledColor);
}

TEST_F(NumericEdit, TransientEditFallsBackToZeroAfterEveryEdit)
{
    CQVEditTransient transient;
    // A second edit beside the fixture's own, with a different id so that the parent's log tells
    // them apart.
    ASSERT_TRUE(uitest::CreateControl(transient, WC_EDIT, WS_VISIBLE, CRect(10, 40, 100, 60), m_parent, 1013));
    transient.SetRange(-20.0, 20.0);
    m_log.clear();
    ::SetFocus(transient.m_hWnd);
    uitest::Type(transient, "7");
    ::SetFocus(m_parent.m_hWnd);
    // 7 is a number within the range, so the zero comes from the transient edit itself and not
    // from a failed check.
    EXPECT_EQ(transient.GetVal(), 0.0);
    EXPECT_EQ(uitest::TextOf(transient), "0.0000");
    transient.SetVal(3.0);
    // A value set by code falls back in the same way when the change ends, and the parent is still
    // told of that end.
    transient.OnEndModify();
    EXPECT_EQ(transient.GetVal(), 0.0);
    EXPECT_EQ(m_log.back(), "parent:END_MODIFY 1013");
}

}  // namespace
}  // namespace ZQ
