// The render page on a real control: each control's value in, the user's changes out on apply, the colour
// dialog and the swatch, and "Transparent on start" with the colour it remembers.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "control/pages/SolvixPropPageRender.h"
#include "control/resources/PropPageTemplates.h"
#include "platform/afx/dlg/CPropertySheet.h"
#include "platform/afx/wnd/WindowDC.h"
#include "tests/control/pages/PageTestSupport.h"

namespace {

using namespace ZQ::resources;
using ZQ::SolvixPropPageRender;

// The helpers talk to the control's own dispatch, not through the counting object and not through
// the page. They therefore show what the control really holds, whatever the page has pending.
class RenderPage : public pagetest::PageHost<SolvixPropPageRender> {
protected:
    void PutBool(DISPID dispid, bool b)
    {
        ASSERT_EQ(controltest::Put(m_control.spDispatch, dispid, controltest::Bool(b)), S_OK);
    }
    void PutColor(COLORREF cr)
    {
        // The colour travels as a plain number with red in the low byte: RGB(1, 2, 3) is 1 + 2*256
        // + 3*65536 = 197121, which is also the text the page's box shows.
        const VARIANT color = controltest::Long(static_cast<LONG>(cr));
        ASSERT_EQ(controltest::Put(m_control.spDispatch, pagetest::kQVBackColor, color), S_OK);
    }
    // Folds a boolean to 0 or 1, because VARIANT_TRUE is -1 and would not equal the state that
    // BM_GETCHECK returns.
    LONG Property(DISPID dispid)
    {
        VARIANT v = controltest::Get(m_control.spDispatch, dispid);
        return v.vt == VT_BOOL ? (v.boolVal != VARIANT_FALSE) : v.lVal;
    }
    // The swatch's colour as painted.
    COLORREF Swatch()
    {
        // Paints what is still pending first; otherwise the pixel read below could be from before
        // the last change.
        m_pPage->UpdateWindow();
        CRect rc;
        Item(IDC_COLOR_SWATCH)->GetWindowRect(&rc);
        // GetWindowRect answers in screen coordinates, while the pixel is looked up relative to
        // the page.
        m_pPage->ScreenToClient(&rc);
        return platform::GetWindowPixel(m_pPage->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    }
};

struct CheckCase {
    UINT nID;
    DISPID dispid;
};
// "Transparent on start" is missing here because it has no property of its own: it acts through
// the back colour and has a separate test.
constexpr CheckCase kChecks[] = {
    {IDC_SHOW_GLOBAL_AXES, pagetest::kShowGlobalAxes}, {IDC_SHOW_LOCAL_AXES, pagetest::kShowLocalAxes},
    {IDC_RENDER_SOLID, pagetest::kRenderSolid},        {IDC_EMBED, pagetest::kEmbeddedModel},
    {IDC_TRANSPARENT, pagetest::kTransparBackgrEnabled},
};

TEST_F(RenderPage, EachCheckBoxShowsItsPropertyAndAClickIsWrittenOnApply)
{
    // Every flag the other way round from a new control's.
    for (const CheckCase& c : kChecks)
        PutBool(c.dispid, Property(c.dispid) == 0);
    // Three different channel values, so a swap of red and blue would show in the text and in the
    // swatch.
    PutColor(RGB(1, 2, 3));
    // Read from the control before the page exists, so the page is measured against values it
    // cannot have influenced.
    std::vector<LONG> shown;
    for (const CheckCase& c : kChecks)
        shown.push_back(Property(c.dispid));
    m_pPage = Open();
    ASSERT_NE(m_pPage, nullptr);
    for (std::size_t i = 0; i < std::size(kChecks); ++i)
        EXPECT_EQ(Checked(kChecks[i].nID), shown[i]) << kChecks[i].nID;
    EXPECT_EQ(ItemText(IDC_BACK_COLOR), std::to_string(RGB(1, 2, 3)));
    EXPECT_EQ(Swatch(), RGB(1, 2, 3));
    // Filling the controls with the loaded values must not count as an edit.
    EXPECT_EQ(m_spPage->IsPageDirty(), S_FALSE);

    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(c.nID);
        // Read afresh in each round, as the property has to end up as the opposite of what it was
        // just before this click.
        const LONG before = Property(c.dispid);
        Click(c.nID);
        EXPECT_EQ(m_spPage->IsPageDirty(), S_OK);
        EXPECT_EQ(Property(c.dispid), before);  // nothing reaches the control before Apply
        ASSERT_EQ(m_spPage->Apply(), S_OK);
        EXPECT_EQ(Property(c.dispid), before == 0);
        EXPECT_EQ(m_spPage->IsPageDirty(), S_FALSE);
    }
    EXPECT_EQ(Property(pagetest::kQVBackColor), static_cast<LONG>(RGB(1, 2, 3)));  // untouched, unchanged
}

TEST_F(RenderPage, ATypedColourIsWrittenOnApplyAndOneThatIsNoNumberIsRefused)
{
    m_pPage = Open();
    ASSERT_NE(m_pPage, nullptr);
    EXPECT_EQ(ItemText(IDC_BACK_COLOR), std::to_string(ZQ::PropPageControl::kDefaultBackColor));
    Type(IDC_BACK_COLOR, "255");
    ASSERT_EQ(m_spPage->Apply(), S_OK);
    // 255 is pure red, since red is the lowest byte.
    EXPECT_EQ(Property(pagetest::kQVBackColor), 255);

    Type(IDC_BACK_COLOR, "red");
    EXPECT_EQ(m_spPage->Apply(), E_FAIL);
    // A refused Apply leaves the page dirty, so the edit is still pending, and the control keeps
    // the 255 from the last good Apply.
    EXPECT_EQ(m_spPage->IsPageDirty(), S_OK);
    EXPECT_EQ(Property(pagetest::kQVBackColor), 255);
}

TEST_F(RenderPage, ModifyTakesTheChosenColourIntoTheBoxTheSwatchAndOnApplyTheControl)
{
    m_pPage = Open();
    ASSERT_NE(m_pPage, nullptr);
    // The answer has to be waiting before the click, because the dialog is opened and answered
    // while the click is being handled.
    platform::ScriptedUser::AnswerColorDialog(RGB(10, 20, 30));
    Click(IDC_MODIFY_COLOR);
    EXPECT_EQ(ItemText(IDC_BACK_COLOR), std::to_string(RGB(10, 20, 30)));
    EXPECT_EQ(Swatch(), RGB(10, 20, 30));
    EXPECT_EQ(m_spPage->IsPageDirty(), S_OK);
    ASSERT_EQ(m_spPage->Apply(), S_OK);
    EXPECT_EQ(Property(pagetest::kQVBackColor), static_cast<LONG>(RGB(10, 20, 30)));

    // A cancelled dialog changes nothing.
    Click(IDC_MODIFY_COLOR);
    // No second answer was scripted, which the dialog treats as a cancel. The page was clean after
    // the Apply and has to stay so.
    EXPECT_EQ(ItemText(IDC_BACK_COLOR), std::to_string(RGB(10, 20, 30)));
    EXPECT_EQ(m_spPage->IsPageDirty(), S_FALSE);
}

TEST_F(RenderPage, TransparentOnStartBlacksTheColourAndGivesTheRememberedOneBack)
{
    // Both values must be in the control before the page opens: the page shows the box checked for
    // a transparent background together with a black colour.
    PutBool(pagetest::kTransparBackgrEnabled, true);
    PutColor(0);
    m_pPage = Open();
    ASSERT_NE(m_pPage, nullptr);
    EXPECT_EQ(Checked(IDC_TRANSPARENT_ON_START), BST_CHECKED);
    EXPECT_TRUE(Item(IDC_TRANSPARENT_ON_START)->IsWindowEnabled());

    platform::ScriptedUser::AnswerColorDialog(RGB(40, 50, 60));
    Click(IDC_MODIFY_COLOR);
    Click(IDC_TRANSPARENT_ON_START);  // off: the colour chosen last
    EXPECT_EQ(ItemText(IDC_BACK_COLOR), std::to_string(RGB(40, 50, 60)));
    Click(IDC_TRANSPARENT_ON_START);  // on: black
    EXPECT_EQ(ItemText(IDC_BACK_COLOR), "0");
    EXPECT_EQ(Swatch(), RGB(0, 0, 0));
    // Gives the same colour back a second time, which proves that the black put in by the box did
    // not replace the remembered colour.
    Click(IDC_TRANSPARENT_ON_START);
    EXPECT_EQ(ItemText(IDC_BACK_COLOR), std::to_string(RGB(40, 50, 60)));

    // Without a transparent background the box is not offered.
    Click(IDC_TRANSPARENT);
    EXPECT_FALSE(Item(IDC_TRANSPARENT_ON_START)->IsWindowEnabled());
    ASSERT_EQ(m_spPage->Apply(), S_OK);
    EXPECT_EQ(Property(pagetest::kTransparBackgrEnabled), 0);
    // The box was off when the page was applied, so the remembered colour is written and not
    // black.
    EXPECT_EQ(Property(pagetest::kQVBackColor), static_cast<LONG>(RGB(40, 50, 60)));
}

TEST_F(RenderPage, ATypedColourIsRememberedWhenTheBoxLosesTheFocus)
{
    PutBool(pagetest::kTransparBackgrEnabled, true);
    m_pPage = Open();
    ASSERT_NE(m_pPage, nullptr);
    Type(IDC_BACK_COLOR, "4660");
    // Typing by message does not move the focus. The edit box must first have it in order to lose
    // it on the next line, and that loss is what makes the page remember the text.
    Item(IDC_BACK_COLOR)->SetFocus();
    Item(IDC_SHOW_GLOBAL_AXES)->SetFocus();
    EXPECT_EQ(m_pPage->GetRememberedColor(), 4660u);
    EXPECT_EQ(Swatch(), 4660u);
    // One click blacks the colour and the next restores it; ending at 4660 shows that the typed
    // value was remembered, not the one loaded at the start.
    Click(IDC_TRANSPARENT_ON_START);
    Click(IDC_TRANSPARENT_ON_START);
    EXPECT_EQ(ItemText(IDC_BACK_COLOR), "4660");
}

}  // namespace

namespace {

TEST(RenderPageInASheet, LeavingThePageWritesNothingAndApplyWritesTheChange)
{
    controltest::TestControl control;
    // Declared before the pages, which hold references to it, so it is destroyed after them. Its
    // Release only counts and never deletes.
    pagetest::ControlObject object(control.spDispatch, control.pCtrl);
    SolvixPropPageRender page;
    page.SetObjects({CComPtr<IDispatch>(&object)});
    // Gives the sheet somewhere to go when the first page is left; it needs no objects for that.
    SolvixPropPageRender other;
    CPropertySheet sheet("Properties");
    sheet.AddPage(&page);
    sheet.AddPage(&other);
    ASSERT_TRUE(sheet.Create());
    page.GetDlgItem(static_cast<int>(IDC_SHOW_GLOBAL_AXES))->SendMessage(BM_CLICK);
    ASSERT_TRUE(sheet.SetActivePage(1));  // the page saves its data as it is left
    // Leaving moves the click into the page's own data only. The control changes when the sheet's
    // Apply button is pressed.
    EXPECT_EQ(controltest::Get(control.spDispatch, pagetest::kShowGlobalAxes).boolVal, VARIANT_FALSE);
    ASSERT_TRUE(sheet.PressButton(PSBTN_APPLYNOW));
    EXPECT_EQ(controltest::Get(control.spDispatch, pagetest::kShowGlobalAxes).boolVal, VARIANT_TRUE);
    EXPECT_FALSE(page.IsModified());
    // The sheet's windows go while the page objects on the stack still exist.
    sheet.DestroyWindow();
}

}  // namespace
