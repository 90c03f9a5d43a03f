// The context menu and the commands: every command asks the host first (SolvixEvent type 3) and acts only when
// the host leaves it; the menu's state follows the control; shortcuts and commands by name run the same table.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "control/resources/ContextMenuTemplate.h"
#include "control/view2d/GridDlg.h"
#include "platform/afx/wnd/CMenu.h"
#include "platform/afx/wnd/InputState.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/afx/wnd/WndApi.h"
#include "siblings/CallRecord.h"
#include "tests/control/core/WindowedControl.h"

namespace {

using namespace controltest;
using namespace ZQ::resources;
using ZQ::QVGLCtrl;

// One SolvixEvent as the host received it: its type and its first parameter's VARTYPE and value.
struct Fired {
    long nType;
    VARTYPE vt;
    // Reads 0 when the parameter is an object, so a record can be compared without knowing the
    // pointer.
    long nValue;
    bool operator==(const Fired&) const = default;
};

// Records every SolvixEvent into the list; answer (when set) may change the in-out parameter.
void Listen(WindowedControl& w, std::vector<Fired>& fired, std::function<void(VARIANT&)> answer = nullptr)
{
    // The list is captured by reference and answer by copy, so the list must stay alive while
    // events can arrive. Assigning onEvent replaces the earlier handler, which is how a test
    // changes the host's answer halfway through.
    w.sink.onEvent = [&fired, answer](DISPID dispid, DISPPARAMS& params) {
        if (dispid != QVGLCtrl::kDispIdSolvixEvent || params.cArgs != 3)
            return;
        // COM passes arguments in reverse: rgvarg[2] is the event type, rgvarg[1] its first
        // parameter and rgvarg[0] the in-out parameter, a VARIANT passed by reference.
        const VARIANT& p0 = params.rgvarg[1];
        // VT_UINT and VT_INT values share the 32 bits that lVal reads. A VT_UNKNOWN holds a
        // pointer there instead, so 0 is stored for it.
        fired.push_back({params.rgvarg[2].lVal, p0.vt, p0.vt == VT_UNKNOWN ? 0 : p0.lVal});
        if (answer)
            answer(*params.rgvarg[0].pvarVal);
    };
}

// Only the value is written and vt stays as it came, so this counts as a takeover only because the
// parameter arrives as a Boolean.
void TakeOver(VARIANT& v) { v.boolVal = VARIANT_TRUE; }

// The record of the host being asked about a command. Comparing against it checks the VARTYPE too,
// so the same code sent as VT_INT would not match.
Fired UICommand(long nCode) { return {QVGLCtrl::kEventUICommand, VT_UINT, nCode}; }

bool Asked(const std::string& question)
{
    // The questions pile up until ScriptedUser::Reset, so without a reset between cases a dialog
    // from an earlier one would still be found here.
    for (const std::string& q : platform::ScriptedUser::Questions())
        if (q == question)
            return true;
    return false;
}

// Each command with the code the host is asked with (-1: none) and what shows that it ran.
struct CommandCase {
    UINT nId;
    // With -1 the host gets no event and so has no chance to take the command over; the effect is
    // then expected in both rounds of the test.
    long nCode;
    // Empty for commands that have no effect to look for in the control. Otherwise it must be
    // false on a fresh control, because the taken-over round expects exactly that.
    std::function<bool(QVGLCtrl&)> ran;
};

std::function<bool(QVGLCtrl&)> Call(std::string line)
{
    // The text is captured by value since the predicate lives on in the static table. The control
    // is ignored: the call record is shared, so it must be cleared before the command under test.
    return [line](QVGLCtrl&) { return Recorded(line); };
}

std::function<bool(QVGLCtrl&)> Question(std::string text)
{
    return [text](QVGLCtrl&) { return Asked(text); };
}

// Two tests walk this table: one checks codes and effects, the other uses only the ids on controls
// without a model. A new command added here is therefore covered by both.
const CommandCase kCommandCases[] = {
    {ID_ABOUT, 10, Question("Dialog: Solvix Control")},
    {ID_HELP, 9, Question("Dialog: Solvix Quick Help")},
    {ID_SURFACE, 4, Call("GrCtrl::SetRenderMode(1,0)")},
    {ID_WIRE_FRAME, 5, Call("GrCtrl::SetRenderMode(0,0)")},
    {ID_GLOBAL_FRAME, 7, Call("View::SetDrawAxis(1)")},
    {ID_LOCAL_FRAMES, -1, [](QVGLCtrl& c) { return c.m_bShowLocalAxes != FALSE; }},
    {ID_FULL_SCREEN, 2, Call("WqCtrlDual::SpawnView()")},
    {ID_EDIT_LINE, 200, Call("ViewBase::OnChar(l,1)")},
    {ID_EDIT_CUT, 201, Call("ViewBase::OnChar(x,-1)")},
    {ID_SELECT_VERTICES, 300, Call("ViewBase::OnChar(s,-1)")},
    {ID_SELECT_EDGES, 301, Call("ViewBase::OnChar(1,-1)")},
    {ID_SELECT_FACES, 302, Call("ViewBase::OnChar(2,-1)")},
    {ID_SELECT_OBJECTS, 308, Call("SelectionHub::SetSectionFlag(1)")},
    {ID_EDIT_MODIFY, 202, Call("GraphicsGateway::SetEditorMode(4)")},
    {ID_NORMALS, 100, [](QVGLCtrl& c) { return c.GrGateway()->GetRenderModeFlag(1); }},
    {ID_ADD_DISTANCE, 303, Call("ViewBase::OnChar(m,-1)")},
    {ID_ADD_POINT, 304, Call("ViewBase::OnChar(p,-1)")},
    {ID_ADD_ANGLE, 305, Call("MeasurementManager::OnMeasurementAngle(0,0)")},
    {ID_MEASUREMENTS_MODIFY, 203, Call("ViewBase::OnChar(n,-1)")},
    {ID_MEASUREMENTS_DELETE, 204, Call("View::OnKeyDown(46,1)")},
    {ID_MEASUREMENTS_DELETE_ALL, 205, Call("ViewBase::OnChar(d,-1)")},
    {ID_STYLE_PERSISTENT, 307, [](QVGLCtrl& c) {
         const ZQ::MeasurementManager* pManager = c.GetEmbeddedView().GetMeasurementManager();
         // A missing manager counts as not run instead of crashing. A fresh control starts with
         // the transient style, so a persistent one shows that the command ran.
         return pManager && !pManager->IsStyleTransient();
     }},
    {ID_SELECTION_ZOOM, 101, Call("ViewBase::OnChar(w,-1)")},
    {ID_VIEW_RESET, 207, Call("ViewBase::ResetAll(0)")},
    {ID_RESET_ORIENTATION, -1, Call("GraphicsGateway::ResetEyeOrientation()")},
    {ID_VIEW_BIRDS_EYE, 211, Call("View::CreateBirdsEyeView()")},
    {ID_VIEW_PERSPECTIVE, 212, Call("GraphicsGateway::EnableState(2048,1)")},
    {ID_NEW_OVERLAY, 209, Call("OverlayEditor::CreateNewOverlay()")},
    {ID_EDIT_CLIP, 210, Call("OverlayEditor::OnMenuCommand(3313)")},
    {ID_VIEW_SETTING_6, -1, Call("ViewBase::UpdateView(4)")},
    // These only tell the host.
    {ID_EVENT_ONLY, 13, nullptr},
    {ID_EVENT_ONLY_2, 15, nullptr},
    {ID_EVENT_ONLY_2 + 1, 6, nullptr},
    {ID_EVENT_ONLY_2 + 2, 8, nullptr},
    {ID_EVENT_ONLY_5, 11, nullptr},
    {ID_CUSTOM_ITEM_0, 12, nullptr},
    {ID_CUSTOM_ITEM_4, 16, nullptr},
};

TEST(Control_Menu, EveryCommandAsksTheHostAndRunsOnlyWhenTheHostLeavesIt)
{
    for (const CommandCase& c : kCommandCases) {
        // Each command runs on two fresh controls, once left to the control and once taken over,
        // so flags set by one round cannot satisfy the next.
        for (bool bTakeOver : {false, true}) {
            SCOPED_TRACE(std::to_string(c.nId) + (bTakeOver ? " taken over" : " left"));
            platform::ScriptedUser::Reset();
            WindowedControl w;
            // The wire frame command starts from solid rendering and the others, ID_SURFACE among
            // them, from wire frame, so both render commands have something to change.
            w.ctrl.m_bRenderSolid = c.nId == ID_WIRE_FRAME;
            std::vector<Fired> fired;
            Listen(w, fired, bTakeOver ? TakeOver : nullptr);
            // Cleared only after the control is built, so calls made while creating it cannot pass
            // for the command's effect.
            callrecord::Clear();
            w.Send(WM_COMMAND, c.nId);
            // Lets anything the command posted run before the record and the events are looked at.
            platform::PumpWaitingMessages();
            // The host hears of the command first (opening the 2D editor tells it of the editor after).
            if (c.nCode < 0) {
                EXPECT_TRUE(fired.empty());
            } else {
                // An ASSERT because front() on an empty vector is undefined.
                ASSERT_FALSE(fired.empty());
                // Only the first event is compared, as a command left to the control may fire
                // more: ID_NEW_OVERLAY gives code 209 and then the editor's own event.
                EXPECT_EQ(fired.front(), UICommand(c.nCode));
                // When the host takes over, the question must be the only event; a second one
                // would mean that the command went on regardless.
                EXPECT_TRUE(!bTakeOver || fired.size() == 1);
            }
            if (c.ran) {
                // For ID_SURFACE (code 4) this expects true when left and false when taken over.
                // For ID_LOCAL_FRAMES (code -1) it expects true both times.
                EXPECT_EQ(c.ran(w.ctrl), !bTakeOver || c.nCode < 0);
            }
        }
    }
    platform::ScriptedUser::Reset();
}

TEST(Control_Menu, AHostTakingSolidRenderingOverKeepsTheWireFrame)
{
    WindowedControl w;
    w.ctrl.m_bRenderSolid = FALSE;
    std::vector<Fired> fired;
    // Only a true Boolean takes a command over: a host that writes a number leaves it to the control.
    Listen(w, fired, [](VARIANT& v) {
        // Changing vt makes the answer a number, so although it is nonzero the control still runs
        // the command and switches to solid.
        v.vt = VT_I4;
        v.lVal = 1;
    });
    w.Send(WM_COMMAND, ID_SURFACE);
    EXPECT_TRUE(w.ctrl.m_bRenderSolid);
    // Dropping the first command's event lets the last check compare the whole list with the
    // single question for the wire frame.
    fired.clear();
    Listen(w, fired, TakeOver);
    w.Send(WM_COMMAND, ID_WIRE_FRAME);
    // Still solid from the first command, since the host took the wire frame over.
    EXPECT_TRUE(w.ctrl.m_bRenderSolid);
    EXPECT_EQ(fired, std::vector<Fired>{UICommand(5)});
}

TEST(Control_Menu, TheOpen2DEditorTakesItsCommandsWithoutAskingTheHost)
{
    WindowedControl w;
    w.ctrl.GetEmbeddedView().SetViewType(QVGLCtrl::kViewType2D);
    // The control takes ownership of the editor, so the test reaches it later through Get2DEditor.
    // The listener is installed afterwards, which keeps the event for opening it out of the list.
    w.ctrl.Open2DEditor(std::make_unique<ZQ::OverlayEditor>());
    std::vector<Fired> fired;
    Listen(w, fired);
    for (UINT nId : {ID_HELP, ID_FULL_SCREEN, ID_SURFACE, ID_WIRE_FRAME, ID_GLOBAL_FRAME}) {
        callrecord::Clear();
        w.Send(WM_COMMAND, nId);
        // Comparing the whole list shows that the editor got the command exactly once and with its
        // id unchanged.
        EXPECT_EQ(callrecord::CallsOf("OverlayEditor::"),
                  std::vector<std::string>{"OverlayEditor::OnMenuCommand(" + std::to_string(nId) + ")"});
    }
    EXPECT_TRUE(fired.empty());
    // Help closes an editor that is done afterwards.
    w.ctrl.Get2DEditor()->SetDone(true);
    // The same command left the editor open in the loop above, because it was not yet marked done.
    w.Send(WM_COMMAND, ID_HELP);
    EXPECT_EQ(w.ctrl.Get2DEditor(), nullptr);
    // The closing is the only event of the whole test: even this last Help sends no command
    // question.
    EXPECT_EQ(fired, (std::vector<Fired>{{QVGLCtrl::kEventEditor2D, VT_INT, QVGLCtrl::kEditorClosing}}));
}

// The state of an item of the context menu.
UINT StateOf(QVGLCtrl& ctrl, UINT nId) { return ctrl.GetMenuObject()->GetMenu().GetMenuState(nId, MF_BYCOMMAND); }

TEST(Control_Menu, TheContextMenuShowsTheControlsStateAndRunsTheChosenCommand)
{
    platform::ScriptedUser::Reset();
    // Built in user mode but without a window, so the settings below come after a first draw that
    // the test triggers itself.
    WindowedControl w(true, false);
    w.Create();  // the first draw loads the menu
    EXPECT_EQ(callrecord::CallsOf("MenuOI::"), std::vector<std::string>{"MenuOI::LoadMenuResource(223,1)"});
    w.ctrl.m_bRenderSolid = FALSE;
    w.ctrl.m_bShowGlobalAxes = TRUE;
    w.ctrl.GrGateway()->SetRenderModeFlag(1, true);
    ASSERT_EQ(w.Context()->SetIntParam(e3DIntParamMeasurementStyle, 0), S_OK);
    w.ctrl.GetCommandSettings().bAngleOptions = true;
    // With the options on but not tied to Ctrl, the menu text of the angle command must name no
    // key; the check on "Angle" below depends on both flags.
    w.ctrl.GetCommandSettings().bAngleOptionsCtrl = false;
    // The choice has to be scripted before the menu opens, because ShowContextMenu asks for it
    // while it runs.
    platform::ScriptedUser::ChooseMenuCommand(ID_VIEW_BIRDS_EYE);
    callrecord::Clear();
    w.ctrl.ShowContextMenu(CPoint(-1, -1));  // from the keyboard
    platform::PumpWaitingMessages();
    // The menu loaded by the first draw is reused; showing it must not load it again.
    EXPECT_TRUE(callrecord::CallsOf("MenuOI::").empty());
    EXPECT_TRUE(Recorded("View::CreateBirdsEyeView()"));
    // A position of (-1,-1) means there is no mouse point, so the menu is expected at (5,5) in the
    // client area, converted to screen coordinates.
    CPoint corner(5, 5);
    ::ClientToScreen(w.ctrl.m_hWnd, &corner);
    EXPECT_TRUE(Asked("TrackPopupMenu: " + std::to_string(corner.x) + "," + std::to_string(corner.y)));

    const struct {
        UINT nId;
        bool bChecked;
    } checks[] = {{ID_SURFACE, false},         {ID_WIRE_FRAME, true},       {ID_GLOBAL_FRAME, true},
                  {ID_VIEW_PERSPECTIVE, false}, {ID_NORMALS, true},          {ID_STYLE_TRANSIENT, false},
                  {ID_STYLE_PERSISTENT, true}};
    for (const auto& c : checks)
        EXPECT_EQ((StateOf(w.ctrl, c.nId) & MF_CHECKED) != 0, c.bChecked) << c.nId;
    EXPECT_NE(StateOf(w.ctrl, ID_SAVE_MODEL_AS) & MF_GRAYED, 0u);  // as the menu was made
    CString angle;
    w.ctrl.GetMenuObject()->GetMenu().GetMenuString(ID_ADD_ANGLE, angle, MF_BYCOMMAND);
    EXPECT_STREQ(angle, "Angle");  // the options do not use the Ctrl key

    // Without a measurement manager the style shows as transient.
    w.ctrl.GetEmbeddedView().SetHasMeasurementManager(false);
    // Showing the menu again refreshes the marks, so the transient item becomes checked although
    // the context still holds the persistent style 0.
    w.ctrl.ShowContextMenu(CPoint(1, 1));
    EXPECT_NE(StateOf(w.ctrl, ID_STYLE_TRANSIENT) & MF_CHECKED, 0u);
    platform::ScriptedUser::Reset();
}

TEST(Control_Menu, AHostsOwnItemsGoToTheHostFirst)
{
    WindowedControl w;
    // The items below are added to the loaded menu object, so nothing after this makes sense if
    // loading fails.
    ASSERT_TRUE(w.ctrl.LoadContextMenu());
    constexpr UINT kTopItem = 5001, kSubItem = 5002;
    w.ctrl.GetMenuObject()->AddItem(kTopItem, 14, "Mine", false);
    w.ctrl.GetMenuObject()->AddItem(kSubItem, 15, "Nested", true);
    std::vector<Fired> fired;
    bool bItemInterface = false;
    // Listen is not enough here, because the test has to look into the object the event carries
    // while the event is being delivered.
    w.sink.onEvent = [&](DISPID, DISPPARAMS& params) {
        const VARIANT& p0 = params.rgvarg[1];
        fired.push_back({params.rgvarg[2].lVal, p0.vt, p0.vt == VT_UINT ? p0.lVal : 0});
        if (p0.vt == VT_UNKNOWN && p0.punkVal) {
            CComPtr<IUnknown> spItem;
            // A successful QueryInterface adds a reference, which spItem releases at the end of
            // the block.
            bItemInterface = SUCCEEDED(p0.punkVal->QueryInterface(ZQ::IID_MenuItemWQ, reinterpret_cast<void**>(spItem.Receive())));
        }
    };
    w.Send(WM_COMMAND, kTopItem);
    w.Send(WM_COMMAND, kSubItem);
    // The item added at the top level sends its code 14 as a number. The nested one sends its item
    // object instead, so its code 15 does not show up in the event's value.
    EXPECT_EQ(fired, (std::vector<Fired>{UICommand(14), {QVGLCtrl::kEventUICommand, VT_UNKNOWN, 0}}));
    EXPECT_TRUE(bItemInterface);
}

TEST(Control_Menu, OtherModulesRunCommandsByName)
{
    WindowedControl w;
    std::vector<Fired> fired;
    Listen(w, fired);
    ZQ::Dictionary entries;
    entries.SetInt("Command", ID_VIEW_BIRDS_EYE);
    EXPECT_TRUE(w.ctrl.ExecuteNamed("Menu", &entries));
    EXPECT_TRUE(Recorded("View::CreateBirdsEyeView()"));
    // A command run by name asks the host just as one sent by WM_COMMAND does.
    EXPECT_EQ(fired, std::vector<Fired>{UICommand(211)});

    // A command the name list leaves out, and one that is no command: handled, nothing runs.
    fired.clear();
    // ID_MEASUREMENTS_MODIFY does run when sent as WM_COMMAND, so the list of commands by name is
    // narrower than the menu's. Both values still return true.
    for (int nCommand : {int(ID_MEASUREMENTS_MODIFY), 9999}) {
        entries.SetInt("Command", nCommand);
        EXPECT_TRUE(w.ctrl.ExecuteNamed("Menu", &entries));
    }
    EXPECT_TRUE(fired.empty());
    // A command of 0 counts as none given and is refused, unlike the unknown 9999, which is
    // reported as handled.
    entries.SetInt("Command", 0);
    EXPECT_FALSE(w.ctrl.ExecuteNamed("Menu", &entries));
    EXPECT_FALSE(w.ctrl.ExecuteNamed("Menu", nullptr));
    EXPECT_FALSE(w.ctrl.ExecuteNamed("Other", &entries));
    EXPECT_FALSE(w.ctrl.ExecuteNamed(nullptr, &entries));

    // The frame update acts on the open editor, so one is opened first; it needs no dictionary.
    w.ctrl.Open2DEditor(std::make_unique<ZQ::OverlayEditor>());
    callrecord::Clear();
    EXPECT_TRUE(w.ctrl.ExecuteNamed("UpdateExOverlayEditorFrame", nullptr));
    EXPECT_TRUE(Recorded("OverlayEditor::InitEx()"));
}

// Shortcuts: the view type and mode they need, the key, and the calls they make (in order).
TEST(Control_Keys, ShortcutsRunTheirCommandsInTheirModes)
{
    const struct Case {
        int nViewType;
        int nMode;
        UINT nChar;
        std::vector<std::string> calls;
        // Compared as a whole, so an empty list means that the shortcut must not ask the host at
        // all. The same key can differ by mode: 'd' asks with code 202 in mode 0 but sends nothing
        // in mode 5.
        std::vector<Fired> fired;
    } cases[] = {
        {3, 10, '4', {"GraphicsGateway::RotateView(-1.5708,0,1,0)", "ViewBase::ResetModsMode(1)"}, {}},
        {3, 10, '8', {"GraphicsGateway::RotateView(1.5708,1,0,0)", "ViewBase::ResetModsMode(1)"}, {}},
        {1, 5, 'a', {"MeasurementManager::OnMeasurementAngle(0,0)", "ViewBase::OnChar(a,1)"}, {UICommand(305)}},
        {1, 10, 'b', {"View::CreateBirdsEyeView()", "ViewBase::ResetModsMode(1)"}, {UICommand(211)}},
        {1, 10, 'f', {"ViewBase::ResetAll(0)", "ViewBase::ResetModsMode(1)"}, {UICommand(207)}},
        {1, 0, 'o', {"OverlayEditor::CreateNewOverlay()"},
         {UICommand(209), {QVGLCtrl::kEventEditor2D, VT_INT, QVGLCtrl::kEditorOpenedAsOverlay}}},
        {1, 10, 'o', {"GraphicsGateway::ResetEyeOrientation()", "ViewBase::ResetModsMode(1)", "ViewBase::OnChar(o,1)"}, {}},
        {1, 6, '2', {"SelectionHub::SetSectionFlag(1)", "ViewBase::OnChar(2,1)"}, {}},
        {1, 5, 'd', {"ViewBase::OnChar(d,1)", "View::Execute(View,Execute,Delete,Measurements)"}, {}},
        {1, 0, 'd', {"ViewBase::OnChar(d,1)", "GraphicsGateway::SetEditorMode(4)"}, {UICommand(202)}},
        {1, 0, 'k', {"ViewBase::OnChar(k,1)"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.nChar)) + " in mode " + std::to_string(c.nMode));
        WindowedControl w;
        // View type and mode are set before listening and clearing, so what these two calls cause
        // is not counted as the shortcut's.
        w.ctrl.GetEmbeddedView().SetViewType(c.nViewType);
        w.ctrl.GetEmbeddedView().SetModificationMode(c.nMode, 0);
        std::vector<Fired> fired;
        Listen(w, fired);
        callrecord::Clear();
        w.Send(WM_CHAR, c.nChar, 1);
        ExpectInOrder(c.calls);
        EXPECT_EQ(fired, c.fired);
    }
}

TEST(Control_Keys, InThe2DViewKeysGoToTheEditorWhichClosesWhenDone)
{
    WindowedControl w;
    w.ctrl.GetEmbeddedView().SetViewType(QVGLCtrl::kViewType2D);
    w.ctrl.Open2DEditor(std::make_unique<ZQ::OverlayEditor>());
    std::vector<Fired> fired;
    Listen(w, fired);
    w.Send(WM_CHAR, 'x', 1);
    // A key alone does not close the editor; it is closed only once it reports that it is done.
    EXPECT_NE(w.ctrl.Get2DEditor(), nullptr);  // not done yet
    w.ctrl.Get2DEditor()->SetDone(true);
    callrecord::Clear();
    w.Send(WM_CHAR, 'x', 1);
    // The editor still receives the key that leads to its closing, so the done state is acted on
    // after the key is delivered.
    EXPECT_TRUE(Recorded("OverlayEditor::OnChar(x)"));
    EXPECT_EQ(w.ctrl.Get2DEditor(), nullptr);
    EXPECT_EQ(w.ctrl.GetViewType(), QVGLCtrl::kViewType3DAfterEditor);
    EXPECT_EQ(fired, (std::vector<Fired>{{QVGLCtrl::kEventEditor2D, VT_INT, QVGLCtrl::kEditorClosing}}));
    // In the 2D view the key stops at the editor, even when that key closes it; the 3D view must
    // not act on it as well.
    EXPECT_FALSE(Recorded("ViewBase::OnChar(x,1)"));
}

TEST(Control_Menu, TheGridCommandShowsTheDialogOrWithCtrlTakesTheContextsChoice)
{
    platform::ScriptedUser::Reset();
    platform::ResetInputState();
    WindowedControl w;
    // No answer is scripted, which stands for a cancel, so the grid must not be marked as
    // modified.
    w.Send(WM_COMMAND, ID_VIEW_GRID);  // the user cancels
    EXPECT_EQ(platform::ScriptedUser::Questions(), std::vector<std::string>{"Dialog: 3D Grid"});
    EXPECT_FALSE(Recorded("View::MarkGridModified()"));
    // The answer is set before the command because the dialog opens and closes inside Send.
    platform::ScriptedUser::AnswerDialog(IDOK);
    w.Send(WM_COMMAND, ID_VIEW_GRID);
    EXPECT_TRUE(Recorded("View::MarkGridModified()"));
    EXPECT_EQ(w.ctrl.GetInteractionMode(), nullptr);

    // With Ctrl held no dialog shows; placement by clicks becomes the interaction mode until 'e' ends it.
    platform::SetKeyDown(VK_CONTROL, true);
    // This setting decides what Ctrl does: with it the command starts placement by clicks, while
    // the next test leaves it alone and Ctrl switches the grid on or off.
    ASSERT_EQ(w.Context()->SetBoolParam(e3DBoolParamGridInteractiveDefault, VARIANT_TRUE), S_OK);
    callrecord::Clear();
    w.Send(WM_COMMAND, ID_VIEW_GRID);
    // Still the two dialogs from before, the cancelled one and the accepted one.
    EXPECT_EQ(platform::ScriptedUser::Questions().size(), 2u);
    ASSERT_NE(w.ctrl.GetInteractionMode(), nullptr);
    ExpectInOrder({"GraphicsGateway::EnableState(8,0)", "GraphicsGateway::EnableState(16,0)",
                   "ViewBase::SetModeText(MODE GRID > ADJUSTMENT)"});
    w.Send(WM_CHAR, 'e', 1);
    EXPECT_EQ(w.ctrl.GetInteractionMode(), nullptr);
    // Key states are shared by the tests in this process; a Ctrl left down would change what the
    // grid command does in the next one.
    platform::ResetInputState();
    platform::ScriptedUser::Reset();
}

// The grid command edits the view's screen grid, the record a host reaches as "3DGrid".
TEST(Control_Menu, TheGridCommandEditsTheViewsScreenGrid)
{
    platform::ScriptedUser::Reset();
    platform::ResetInputState();
    WindowedControl w;
    CComPtr<IWQContext> spGrid;
    // QueryInterface hands out a reference that spGrid holds, so the test reads and writes the
    // view's own grid record and not a copy.
    w.ctrl.GetEmbeddedView().GetGrid(true)->QueryInterface(IID_IWQContext, reinterpret_cast<void**>(spGrid.Receive()));
    ASSERT_TRUE(spGrid);
    const auto enabled = [&spGrid] {
        // Starting from false means that a read that fails counts as a disabled grid.
        VARIANT_BOOL b = VARIANT_FALSE;
        spGrid->GetBoolParam(ZQ::GridDlg::kBoolEnabled, &b);
        return b != VARIANT_FALSE;
    };
    // The dialog's OK writes its values into the enabled grid; a cancel writes nothing.
    spGrid->SetBoolParam(ZQ::GridDlg::kBoolEnabled, VARIANT_TRUE);
    int nFontSize = 0;
    w.Send(WM_COMMAND, ID_VIEW_GRID);
    // E_INVALIDARG shows that the font size was never stored, so the cancelled dialog wrote
    // nothing. After OK the same read gives S_OK and a size above 0.
    EXPECT_EQ(spGrid->GetIntParam(ZQ::GridDlg::kIntFontSize, &nFontSize), E_INVALIDARG);
    platform::ScriptedUser::AnswerDialog(IDOK);
    w.Send(WM_COMMAND, ID_VIEW_GRID);
    EXPECT_EQ(platform::ScriptedUser::Questions().size(), 2u);
    ASSERT_EQ(spGrid->GetIntParam(ZQ::GridDlg::kIntFontSize, &nFontSize), S_OK);
    EXPECT_GT(nFontSize, 0);

    // With Ctrl the command switches the grid off and on without asking.
    platform::SetKeyDown(VK_CONTROL, true);
    w.Send(WM_COMMAND, ID_VIEW_GRID);
    // The grid was enabled at the start and the dialog's OK left it so, hence the first press with
    // Ctrl switches it off and the second one on again.
    EXPECT_FALSE(enabled());
    w.Send(WM_COMMAND, ID_VIEW_GRID);
    EXPECT_TRUE(enabled());
    EXPECT_EQ(platform::ScriptedUser::Questions().size(), 2u);
    platform::ResetInputState();
    platform::ScriptedUser::Reset();
}

// Normals and perspective change the full-screen frame's gateway with the control's.
TEST(Control_Menu, NormalsAndPerspectiveAlsoToggleTheFullScreenFramesGateway)
{
    for (const auto& [nId, isOn] :
         {std::pair<UINT, std::function<bool(ZQ::GraphicsGateway&)>>{
              ID_NORMALS, [](ZQ::GraphicsGateway& g) { return g.GetRenderModeFlag(ZQ::GraphicsGateway::kFlagNormals); }},
          std::pair<UINT, std::function<bool(ZQ::GraphicsGateway&)>>{ID_VIEW_PERSPECTIVE, [](ZQ::GraphicsGateway& g) {
              return g.IsStateEnabled(ZQ::GraphicsGateway::kStatePerspective);
          }}}) {
        SCOPED_TRACE(nId);
        WindowedControl w;
        auto pFrame = std::make_unique<ZQ::FrameViewEx>();
        pFrame->AttachGraphicsGateway(std::make_unique<ZQ::GraphicsGateway>());
        // Taken before the frame is moved into the control. Moving the unique_ptr does not move
        // the frame, so the reference stays valid while the frame is attached.
        ZQ::GraphicsGateway& frameGateway = *pFrame->GetGraphicsGateway();
        w.ctrl.AttachFrameView(std::move(pFrame));
        // Both gateways start with the state off, so the first command turns it on and the second
        // off. Checking both after each step catches one that falls out of step with the other.
        for (bool bOn : {true, false}) {
            w.Send(WM_COMMAND, nId);
            EXPECT_EQ(isOn(*w.ctrl.GrGateway()), bOn);
            EXPECT_EQ(isOn(frameGateway), bOn);
        }
        // The control gives up the frame here, so frameGateway must not be used after this line.
        w.ctrl.AttachFrameView(nullptr);
    }
}

// What a host sets through the parameter context is what the commands use, and what the commands set is what
// the host reads back.
TEST(Control_Menu, TheMeasurementStyleCommandsSetParameter4)
{
    WindowedControl w;
    CComPtr<IWQContext> spContext = w.Context();
    // Persistent comes first because a fresh control is transient; in this order each command has
    // a change to make.
    for (const auto& [nId, nStyle] : {std::pair{ID_STYLE_PERSISTENT, 0}, std::pair{ID_STYLE_TRANSIENT, 1}}) {
        w.Send(WM_COMMAND, nId);
        // Neither style is -1, so a read that leaves n untouched cannot pass as a style.
        int n = -1;
        ASSERT_EQ(spContext->GetIntParam(e3DIntParamMeasurementStyle, &n), S_OK);
        EXPECT_EQ(n, nStyle) << nId;
        EXPECT_EQ(w.ctrl.GetEmbeddedView().GetMeasurementManager()->IsStyleTransient(), nStyle == 1);
    }
}

TEST(Control_Menu, SaveAsInThe2DViewExportsTheViewAndKeepsTheModelPath)
{
    platform::ScriptedUser::Reset();
    WindowedControl w;
    w.ctrl.m_strModelPath = "C:\\model.mzq";
    w.ctrl.GetEmbeddedView().SetViewType(QVGLCtrl::kViewType2D);
    // The view type alone does not give the test a 2D view context; the draw does, and the ASSERT
    // makes sure of it before the export.
    w.Repaint();  // the 2D view's context
    ASSERT_NE(w.ctrl.Get2DViewCtxt(), nullptr);
    // The same file is named in two ways: host is the path for std::filesystem, and SystemPath
    // gives the one the control is told.
    const std::string host = MachineFolder() + "/view.svg";
    // A file left by an earlier run would make the exists check pass without any export.
    std::filesystem::remove(host);
    platform::ScriptedUser::AnswerFileDialog(SystemPath("view.svg").c_str());
    w.Send(WM_COMMAND, ID_SAVE_MODEL_AS);
    EXPECT_TRUE(std::filesystem::exists(host));
    // The export must not replace the model's path, or a later save could aim at the exported
    // picture.
    EXPECT_STREQ(w.ctrl.m_strModelPath, "C:\\model.mzq");
    // A name the export does not write fails and leaves no file.
    EXPECT_FALSE(w.ctrl.SaveAs(SystemPath("view.emf").c_str()));
    EXPECT_FALSE(std::filesystem::exists(MachineFolder() + "/view.emf"));
    std::filesystem::remove(host);
    platform::ScriptedUser::Reset();
}

// A control without model, in a designer, without window: no command, key or menu crashes it, and none leaves a
// reference held, a model path named or a window behind.
TEST(Control_Menu, CommandsAndKeysReachAControlInAnyStateSafely)
{
    for (bool bUserMode : {false, true}) {
        for (bool bWindow : {false, true}) {
            SCOPED_TRACE(std::string(bUserMode ? "user mode" : "design mode") + (bWindow ? ", window" : ", no window"));
            platform::ScriptedUser::Reset();
            WindowedControl w(bUserMode, bWindow);
            // Dropping the model first makes the commands run into a null model in all four
            // combinations of mode and window.
            w.ctrl.AttachModel(nullptr);
            // Both counts are taken after the setup, so they hold what the control itself needs
            // and a later difference comes from the calls below.
            const ULONG nRefs = w.ctrl.GetRefCount();
            const int nWindows = platform::WindowCount();
            for (const CommandCase& c : kCommandCases)
                w.ctrl.ExecuteCommand(c.nId);
            w.ctrl.ExecuteCommand(ID_SAVE_MODEL_AS);
            w.ctrl.ShowContextMenu(CPoint(-1, -1));
            // These calls run one after another on the same control, so each meets whatever state
            // the earlier commands and keys left.
            for (UINT nChar : {'a', 'b', 'd', 'e', 'o', 'q', 't', 'x', '4'})
                w.ctrl.RunKeyboardShortcut(nChar, 1, 0);
            w.ctrl.OpenOverlayEditor(false, false);
            w.ctrl.End2DLineMode();
            w.ctrl.UpdateCurrentFromSelection(true, 0, -1);
            w.ctrl.ReportSelection(6, 0);
            // Posted work may still hold a reference or a window, so it has to finish before the
            // counts are compared.
            platform::PumpWaitingMessages();

            EXPECT_EQ(w.ctrl.GetRefCount(), nRefs);
            EXPECT_EQ(GetText(w.control.spDispatch, kModelPath), "");
            EXPECT_EQ(w.ctrl.GetModelObject(), nullptr);
            EXPECT_EQ(w.ctrl.GetSafeHwnd() != nullptr, bWindow);
            // The count covers the windows of the whole process, so a dialog, menu or full-screen
            // frame left open would show here even if the control no longer knew of it.
            EXPECT_EQ(platform::WindowCount(), nWindows);
        }
    }
    platform::ScriptedUser::Reset();
}

}  // namespace
