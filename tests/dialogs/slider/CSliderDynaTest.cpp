// The dynamic slider by messages: positions and values over the shown range, floating on the virtual clock,
// its labels, the keyboard and the mouse on the track bar, and the edit it is linked with.
#include "generation/Generation.h"

#include "dialogs/slider/CSliderDyna.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/edit/CQVEdit.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/win/Time.h"
#include "tests/dialogs/WidgetTestSupport.h"

namespace ZQ {
namespace {

constexpr UINT kSliderId = 1014;
constexpr UINT kBuddyId = 1020;

// Links a slider to the edit of the base fixture and drives both by messages; time passes only
// when a test moves the virtual clock.
class DynamicSlider : public uitest::EditInParentTest {
protected:
    // The slider, with the edit as its client: value range, controller range 1 and value as given.
    void Link(double dLower, double dUpper, double c1Lower, double c1Upper, double dValue, DWORD dwStyle = 0)
    {
        // The ranges are set before the value, and the client is attached last, so the slider
        // finds the edit complete when it takes over its range and value.
        m_edit.SetRange(dLower, dUpper);
        m_edit.SetControllerRange(c1Lower, c1Upper, true);
        m_edit.SetVal(dValue);
        ASSERT_TRUE(uitest::CreateControl(m_slider, TRACKBAR_CLASS, WS_VISIBLE | TBS_VERT | dwStyle,
                                          CRect(150, 20, 170, 220), m_parent, kSliderId));
        m_slider.SetClient(&m_edit);
        // Drops what creating and linking logged, so a test sees only the messages of its own
        // steps.
        m_log.clear();
    }
    // Moves the virtual clock on and then pumps the queue, so that timers which came due are
    // handled before the test looks at the result.
    void Tick(DWORD dwMs)
    {
        platform::AdvanceTime(dwMs);
        platform::PumpWaitingMessages(100);
    }

    CSliderDyna m_slider;
};

struct MappingCase {
    double dLower, dUpper;  // the value range; the shown range is [0, 10]
    int nPosn;
    double dValue;
};

// Positions run from 0 to 120, and the inner zone from 12 to 108 carries the shown range. With a
// far wider value range the outer zone goes on at the same scale: position 0 gives (0 - 12) * 10 /
// 96 = -1.25. Where the shown range already ends at the limit, position 0 gives the limit itself,
// 0.0.
TEST_F(DynamicSlider, OuterZonesCarryValuesOnlyWhereTheShownRangeReachedTheLimit)
{
    const MappingCase cases[] = {
        {-1e307, 1e307, 60, 5.0}, {-1e307, 1e307, 12, 0.0}, {-1e307, 1e307, 108, 10.0}, {-1e307, 1e307, 0, -1.25},
        {0.0, 10.0, 60, 5.0},     {0.0, 10.0, 0, 0.0},       {0.0, 10.0, 120, 10.0},     {0.0, 1e307, 0, 0.0},
        {0.0, 1e307, 108, 10.0},
    };
    for (const MappingCase& c : cases) {
        // Link creates the slider's window again for each case, so the one from the case before
        // has to go first.
        m_slider.DestroyWindow();
        Link(c.dLower, c.dUpper, 0.0, 10.0, 1.0);
        EXPECT_DOUBLE_EQ(m_slider.PosnToVal(c.nPosn), c.dValue) << c.dLower << " " << c.dUpper << " @" << c.nPosn;
    }
    EXPECT_EQ(m_slider.ValToPosn(5.0), 60);
    EXPECT_EQ(m_slider.ValToPosn(1e300), INT_MAX);  // far outside: still a position, never an overflow
}

TEST_F(DynamicSlider, TakingAClientShowsItsRangeAndValue)
{
    Link(-1e307, 1e307, 0.0, 10.0, 2.0);
    EXPECT_EQ(m_slider.GetClient(), &m_edit);
    EXPECT_EQ(m_edit.GetController(), &m_slider);
    // 2 of [0, 10] is 2 * 96 / 10 = 19.2 positions into the inner zone, rounded to 19.
    EXPECT_EQ(m_slider.GetPos(), 12 + 19);
    EXPECT_EQ(uitest::TextOf(m_slider.GetMinLabel()), "0.000");
    EXPECT_EQ(uitest::TextOf(m_slider.GetMaxLabel()), "10.000");
    EXPECT_EQ(uitest::TextOf(m_edit), "2.0000");
    EXPECT_TRUE(m_slider.IsWindowEnabled());
    // The inner zone's ends are marked in place of the two ends' tics.
    EXPECT_TRUE(m_slider.AreTicsPlaced());
    // The count includes the track bar's own first and last tics besides the two placed ones.
    EXPECT_EQ(m_slider.SendMessage(TBM_GETNUMTICS), 4);
}

TEST_F(DynamicSlider, AnEditThatIsNotControlledLeavesTheSliderWithoutClient)
{
    Link(-1e307, 1e307, 0.0, 10.0, 2.0);
    CQVEdit other;
    other.SetControlled(false);
    m_slider.SetClient(&other);
    EXPECT_EQ(m_slider.GetClient(), nullptr);
    // The old client is released even though the new one was refused, so the slider ends with no
    // client at all.
    EXPECT_EQ(m_edit.GetController(), nullptr);
    EXPECT_FALSE(m_slider.IsWindowEnabled());
    EXPECT_FALSE(m_slider.GetMinLabel().IsWindowEnabled());
    m_slider.SetCurPosn(80);  // no client: nothing moves
    EXPECT_EQ(m_edit.GetVal(), 2.0);
}

TEST_F(DynamicSlider, AClientDestroyedFirstIsLetGo)
{
    ASSERT_TRUE(uitest::CreateControl(m_slider, TRACKBAR_CLASS, WS_VISIBLE | TBS_VERT, CRect(150, 20, 170, 220), m_parent,
                                      kSliderId));
    // Held by pointer so that the edit can be destroyed while the slider lives on.
    auto pEdit = std::make_unique<CQVEdit>();
    m_slider.SetClient(pEdit.get());
    ASSERT_EQ(m_slider.GetClient(), pEdit.get());
    pEdit.reset();
    m_slider.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // the move reaches no client
    // Position 0 lies in an outer zone, where a slider with a client would begin to float.
    m_slider.SetCurPosn(0);
    EXPECT_EQ(m_slider.GetFloatDirection(), 0);
}

TEST_F(DynamicSlider, LabelsShowInfinityAndKeepTextsTooLongForThem)
{
    Link(-1e307, 1e307, -100000.0, 250000.0, 0.0);
    // The label already shows infinity for 250000, though the value range reaches much further.
    EXPECT_EQ(uitest::TextOf(m_slider.GetMaxLabel()), "inf");
    EXPECT_EQ(uitest::TextOf(m_slider.GetMinLabel()), "0.0");  // "-100000.000" is longer than 3 + 7
}

TEST_F(DynamicSlider, KeysMoveTheEditsValueAndTheParentHearsTheEnd)
{
    Link(-1e307, 1e307, 0.0, 10.0, 5.0);
    ASSERT_EQ(m_slider.GetPos(), 60);
    m_slider.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    m_slider.SendMessage(WM_KEYUP, VK_DOWN, 0);
    EXPECT_DOUBLE_EQ(m_edit.GetVal(), (61 - 12) * 10.0 / 96);
    EXPECT_EQ(uitest::TextOf(m_edit), "5.1042");
    // Code 1 is the line-down step and 8 the end of tracking. Each arrives twice at the parent,
    // and the END_MODIFY for the edit comes between the two end codes.
    EXPECT_EQ(m_log, (uitest::Log{"parent:VSCROLL 1", "parent:VSCROLL 1",  // the track bar's, then passed on
                                  "parent:VSCROLL 8", "parent:END_MODIFY 1012", "parent:VSCROLL 8"}));
    // The stored position is already 61, so restoring it must leave the value as it is.
    m_slider.ResorePrevPosn();
    EXPECT_DOUBLE_EQ(m_edit.GetVal(), (61 - 12) * 10.0 / 96);
}

TEST_F(DynamicSlider, DraggingTheThumbSetsTheValueOfItsPosition)
{
    // The shown range equals the value range, so the far end of the track, position 120, carries
    // the upper limit 10 and dragging there starts no floating.
    Link(0.0, 10.0, 0.0, 10.0, 5.0);
    CRect rc;
    m_slider.GetClientRect(&rc);
    m_slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 30));
    m_slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, rc.Height() - 5));
    m_slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, rc.Height() - 5));
    EXPECT_EQ(m_slider.GetPos(), 120);
    EXPECT_EQ(m_edit.GetVal(), 10.0);
    EXPECT_EQ(uitest::TextOf(m_edit), "10.0000");
    EXPECT_EQ(m_log.back(), "parent:VSCROLL 8");
}

TEST_F(DynamicSlider, TypingInTheEditMovesTheThumbAndTheShownRangeFollows)
{
    Link(-1e307, 1e307, 0.0, 10.0, 5.0);
    Enter(m_edit, "7.5");
    EXPECT_EQ(m_slider.GetVal(), 7.5);
    // 7.5 lies 7.5 * 96 / 10 = 72 positions into the inner zone.
    EXPECT_EQ(m_slider.GetPos(), 12 + 72);
    uitest::Type(m_edit, "25");
    // Typing alone leaves the text in the edit; this call takes it over as the value.
    m_edit.UpdateData(TRUE);
    // 25 is above the shown range [0, 10], which keeps its width of 10 and moves just far enough
    // to have 25 as its upper end. The thumb then stands at 108, the end of the inner zone.
    EXPECT_EQ(m_slider.GetShownRange().GetMin(), 15.0);
    EXPECT_EQ(m_slider.GetShownRange().GetMax(), 25.0);
    EXPECT_EQ(uitest::TextOf(m_slider.GetMaxLabel()), "25.000");
    EXPECT_EQ(m_slider.GetPos(), 108);
}

// A thumb position in an outer zone, the direction it floats in, and the milliseconds between two
// steps.
struct FloatCase {
    int nPosn;
    int nDirection;
    DWORD dwPeriod;
};

TEST_F(DynamicSlider, HoldingTheThumbInAnOuterZoneFloatsFasterNearerTheEnd)
{
    // The periods checked fit 10 ms times one more than the distance to the track's end: 10 at the
    // end itself, 120 at 11 positions from it.
    const FloatCase cases[] = {{0, -1, 10}, {11, -1, 120}, {120, 1, 10}, {109, 1, 120}};
    for (const FloatCase& c : cases) {
        m_slider.DestroyWindow();
        Link(-1e307, 1e307, 0.0, 10.0, 5.0);
        m_slider.SetCurPosn(c.nPosn);
        EXPECT_EQ(m_slider.GetFloatDirection(), c.nDirection);
        // One millisecond short of the period nothing may have moved yet; the next tick brings the
        // first step of 0.2.
        Tick(c.dwPeriod - 1);
        EXPECT_EQ(m_edit.GetVal(), 5.0) << c.nPosn;
        Tick(1);
        EXPECT_DOUBLE_EQ(m_edit.GetVal(), 5.0 + 0.2 * c.nDirection) << c.nPosn;
        EXPECT_EQ(m_log.back(), "parent:TIMER 5");
        Tick(c.dwPeriod);
        EXPECT_DOUBLE_EQ(m_edit.GetVal(), 5.0 + 0.4 * c.nDirection) << c.nPosn;
        m_slider.SetCurPosn(60);  // back inside: floating ends, the shown range follows the value
        EXPECT_EQ(m_slider.GetFloatDirection(), 0);
        Tick(1000);
        EXPECT_DOUBLE_EQ(m_slider.GetVal(), m_slider.PosnToVal(60));
    }
}

TEST_F(DynamicSlider, FloatingStopsAtTheValueRangesLimit)
{
    // The lower limit is no multiple of the 0.2 step: after -0.2 the next step would reach -0.4
    // and is cut to -0.3, which also ends the floating.
    Link(-0.3, 100.0, 0.0, 10.0, 0.0);
    m_slider.SetCurPosn(0);
    ASSERT_EQ(m_slider.GetFloatDirection(), -1);
    Tick(10);
    EXPECT_DOUBLE_EQ(m_edit.GetVal(), -0.2);
    // Cleared so that the log holds the last step only; its size is checked again after a long
    // wait.
    m_log.clear();
    Tick(10);
    EXPECT_DOUBLE_EQ(m_edit.GetVal(), -0.3);
    EXPECT_EQ(m_slider.GetFloatDirection(), 0);
    EXPECT_EQ(m_log, (uitest::Log{"parent:VALIDATED 1012", "parent:TIMER 5"}));
    EXPECT_DOUBLE_EQ(m_slider.GetShownRange().GetMin(), -0.3);
    Tick(1000);
    EXPECT_DOUBLE_EQ(m_edit.GetVal(), -0.3);  // the timer is gone
    EXPECT_EQ(m_log.size(), 2u);
}

TEST_F(DynamicSlider, TheBuddyTextIsKeptInsideTheShownRange)
{
    CEdit buddy;
    // The buddy is created before the slider, which gets WS_GROUP through Link and then reports
    // this edit as its buddy.
    ASSERT_TRUE(uitest::CreateControl(buddy, WC_EDIT, WS_VISIBLE, CRect(180, 10, 240, 30), m_parent, kBuddyId));
    Link(-1e307, 1e307, 0.0, 10.0, 5.0, WS_GROUP);
    ASSERT_EQ(m_slider.GetBuddyControl(), &buddy);
    m_slider.AttachBuddy();
    CSliderDynaBuddyHandler& handler = m_slider.GetBuddyHandler();
    ASSERT_TRUE(handler.IsHooked());
    // False writes the slider's value into the buddy, true reads the buddy's text into the slider.
    handler.UpdateData(false);
    EXPECT_EQ(uitest::TextOf(buddy), "5.0000");
    // 50 and -3 are cut to the ends of [0, 10] and the text is rewritten. 2.5 is inside, so its
    // text stays as typed, and the thumb goes to 12 + 24 = 36.
    const struct {
        const char* pszTyped;
        const char* pszAfter;
        double dValue;
        int nPosn;
    } cases[] = {{"50", "10.0000", 10.0, 108}, {"-3", "0.0000", 0.0, 12}, {"2.5", "2.5", 2.5, 36}};
    for (const auto& c : cases) {
        uitest::Type(buddy, c.pszTyped);  // the hooked buddy still takes its keys
        handler.UpdateData(true);
        EXPECT_EQ(uitest::TextOf(buddy), c.pszAfter);
        EXPECT_EQ(m_slider.GetVal(), c.dValue);
        EXPECT_EQ(m_slider.GetPos(), c.nPosn);
    }
    // Destroying the buddy's window must release the hook while the slider is still there.
    buddy.DestroyWindow();
    EXPECT_FALSE(handler.IsHooked());
}

}  // namespace
}  // namespace ZQ
