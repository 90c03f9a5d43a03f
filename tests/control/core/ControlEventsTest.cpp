// What a host hears through its connection point (SolvixEvent by type, CurrentObjectChanged, MouseEx) and
// through its typed application callback, and the module messages the control answers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "control/core/DynaModuleSolvix.h"
#include "control/core/ModelBlob.h"
#include "control/core/QVControlModule.h"
#include "control/core/SolvixApp.h"
#include "control/core/ZqControl.h"
#include "control/objects/ListUnknOI.h"
#include "control/resources/ContextMenuTemplate.h"
#include "platform/afx/wnd/InputState.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/win/HostPath.h"
#include "shared/PathFunctions.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "siblings/wqcore32/QC.h"
#include "tests/control/core/WindowedControl.h"

namespace {

using namespace controltest;
using ZQ::QVGLCtrl;

// A SolvixEvent as received: type, then each parameter's VARTYPE and integer value (0 for interfaces); param1 is
// read through its reference.
struct Fired {
    long nType;
    VARTYPE vt0;
    long n0;
    VARTYPE vt1;
    long n1;
    bool operator==(const Fired&) const = default;
};

// Replaces the sink's handler. Both lists are captured by address and must outlive the events;
// without the second list, other events are dropped.
void Listen(WindowedControl& w, std::vector<Fired>& fired, std::vector<DISPID>* pOthers = nullptr)
{
    w.sink.onEvent = [&fired, pOthers](DISPID dispid, DISPPARAMS& params) {
        if (dispid != QVGLCtrl::kDispIdSolvixEvent) {
            if (pOthers)
                pOthers->push_back(dispid);
            return;
        }
        // Arguments arrive in reverse order: index 2 is the type, 1 the first parameter and 0 a
        // reference to the second.
        const VARIANT& p0 = params.rgvarg[1];
        const VARIANT& p1 = *params.rgvarg[0].pvarVal;
        // A Boolean fills only 16 bits of the union, so it is read through its own member;
        // VARIANT_TRUE would give -1. Integer types share their storage with lVal.
        auto value = [](const VARIANT& v) -> long {
            return v.vt == VT_UNKNOWN ? 0 : v.vt == VT_BOOL ? v.boolVal : v.lVal;
        };
        fired.push_back({params.rgvarg[2].lVal, p0.vt, value(p0), p1.vt, value(p1)});
    };
}

ZQ::ModuleMessage Message(const GUID& module, int nKind, int nCommand)
{
    ZQ::ModuleMessage message;
    // Only the address is kept, so the GUID must outlive the message; the callers pass global
    // module ids.
    message.pModule = &module;
    message.nKind = nKind;
    message.nCommand = nCommand;
    return message;
}

TEST(Control_Events, ASelectionInMode6IsReportedAsType4OrToTheCallback)
{
    for (int nWay : {0, 1, 2}) {  // notices off, on, on with a callback
        SCOPED_TRACE(nWay);
        WindowedControl w;
        w.ctrl.EnableSelectionNotices(nWay != 0);
        // Entity 7 is what both the event and the callback must report later.
        w.ctrl.GetWqViewEx()->GetSelectionHub()->SetSelectedEntity(7);
        w.ctrl.GetEmbeddedView().SetModificationMode(QVGLCtrl::kModeReportedSelection, 2);
        std::vector<std::string> callbacks;
        if (nWay == 2)
            w.ctrl.SetWindowMessageCallback([&](IView*, const char* pszMessage, int nValue, LPARAM lParam) {
                // For the selection, the LPARAM carries the address of a VARIANT, which is read
                // here while the call is still running.
                callbacks.push_back(pszMessage);
                if (callbacks.back() == "SolvixEvent_Selection") {
                    EXPECT_EQ(nValue, 6);
                    EXPECT_EQ(reinterpret_cast<const VARIANT*>(lParam)->lVal, 7);
                }
            });
        std::vector<Fired> fired;
        Listen(w, fired);
        // Drops the calls recorded during setup, so that only those caused by the button release
        // can satisfy the check below.
        callrecord::Clear();
        w.Send(WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
        const std::vector<Fired> reported{{QVGLCtrl::kEventSelection, VT_I4, 6, VT_I4, 7}};
        // With a callback set, the selection goes there instead, so the connection point hears
        // nothing in way 2.
        EXPECT_EQ(fired, nWay == 1 ? reported : std::vector<Fired>());
        // The event data is compiled for either receiver, but not at all while notices are off.
        EXPECT_EQ(Recorded("SelectionHub::CompileEventData(6,2)"), nWay != 0);
        // The raw button message reaches the callback first, followed by the selection it caused.
        const std::vector<std::string> called{"WM_LBUTTONUP", "SolvixEvent_Selection"};
        EXPECT_EQ(callbacks, nWay == 2 ? called : std::vector<std::string>());
    }
}

TEST(Control_Events, APressThatChangesTheSelectionMakesItCurrentAndTellsTheHost)
{
    WindowedControl w;
    w.ctrl.SetRenderMode(QVGLCtrl::kRenderModeSelection, 0);
    ZQ::SelectionHub& hub = *w.ctrl.GetWqViewEx()->GetSelectionHub();
    hub.SetState(true, false);
    std::vector<Fired> fired;
    std::vector<DISPID> others;
    Listen(w, fired, &others);
    // Clears both records before sending, so that the checks after a press see only that press.
    auto press = [&](int nSelected) {
        hub.SetSelectedEntity(nSelected);
        others.clear();
        callrecord::Clear();
        w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    };
    // Entity 0 still counts as a change on the first press, so a fresh control does not regard 0
    // as already current.
    press(0);
    EXPECT_EQ(others, std::vector<DISPID>{QVGLCtrl::kDispIdCurrentObjectChanged});
    ExpectInOrder({"GrCtrl::OnLButtonDown(1,5,5)", "SelectionHub::CompileSelection(0)", "CurrentEntityManager::SetCurrent(0)"});
    // Going from 0 to 2 is a real change: the entity is made current before the named command
    // runs.
    press(2);
    ExpectInOrder({"CurrentEntityManager::SetCurrent(2)", "View::ExecuteNamed(MakeNotCurrent,0)"});
    EXPECT_EQ(others, std::vector<DISPID>{QVGLCtrl::kDispIdCurrentObjectChanged});
    press(2);  // nothing changed
    EXPECT_TRUE(others.empty());
    // Outside render mode 4 a press changes nothing.
    w.ctrl.SetRenderMode(0, 0);
    // Entity 3 differs from the last one, so the silence comes from the render mode and not from
    // an unchanged selection.
    press(3);
    EXPECT_TRUE(others.empty());
    // None of the presses raised a SolvixEvent; the change is told through CurrentObjectChanged
    // alone.
    EXPECT_TRUE(fired.empty());
}

TEST(Control_Events, The2DEditorsOpeningAndClosingAreType6)
{
    WindowedControl w;
    std::vector<Fired> fired;
    bool bEditorOpenWhileClosing = false;
    Listen(w, fired);
    // Keeps a copy of the recording handler, because the assignment below replaces it. The new
    // handler calls the copy first, so the last entry is the event being handled.
    auto listen = w.sink.onEvent;
    w.sink.onEvent = [&](DISPID dispid, DISPPARAMS& params) {
        listen(dispid, params);
        // The closing event has to arrive while the editor still exists; destroying the editor
        // before firing would leave this flag false.
        if (!fired.empty() && fired.back().n0 == QVGLCtrl::kEditorClosing)
            bEditorOpenWhileClosing = w.ctrl.Get2DEditor() != nullptr;
    };
    w.ctrl.OpenOverlayEditor(true, true);
    EXPECT_EQ(w.ctrl.GetViewType(), QVGLCtrl::kViewType2D);
    ZQ::ModuleMessage state = Message(ZQ::DMID_SOLVIX, 17, 2);
    // The value passes through unchanged: 7 in this message becomes the first parameter of the
    // second event.
    state.nValue = 7;
    // OnModuleMessage returns 0 for a message it handled and -1 for one it did not.
    EXPECT_EQ(w.ctrl.OnModuleMessage(state), 0);
    ZQ::ModuleMessage close = Message(ZQ::DMID_SOLVIX, 17, 3);
    close.nValue = 4;
    EXPECT_EQ(w.ctrl.OnModuleMessage(close), 0);
    EXPECT_TRUE(close.bAnswer);
    EXPECT_TRUE(bEditorOpenWhileClosing);
    EXPECT_EQ(w.ctrl.Get2DEditor(), nullptr);
    EXPECT_EQ(w.ctrl.GetViewType(), QVGLCtrl::kViewType3DAfterEditor);
    // Opening reports 1, the state message 7 and the close request 4, in that order.
    EXPECT_EQ(fired, (std::vector<Fired>{{6, VT_INT, 1, VT_INT, 0}, {6, VT_INT, 7, VT_INT, 0}, {6, VT_INT, 4, VT_INT, 0}}));
    // With no editor open, a close request is not handled.
    EXPECT_EQ(w.ctrl.OnModuleMessage(close), -1);
}

// Closing an editor that clips hands every prism it reports to the model extension before the request is cleared.
TEST(Control_Events, ClosingAClippingEditorClipsTheModelByEachPrism)
{
    // With no prisms the request must still be cleared, but no clip may run.
    for (int nPrisms : {0, 2}) {
        WindowedControl w;
        w.ctrl.ExecuteCommand(ZQ::resources::ID_EDIT_CLIP);
        ASSERT_NE(w.ctrl.Get2DEditor(), nullptr);
        w.ctrl.Get2DEditor()->RequestClip(true, nPrisms);
        callrecord::Clear();
        w.ctrl.OpenOverlayEditor(false, false);
        // This constructor repeats the text by the count: 0 gives an empty list, 2 gives two equal
        // entries.
        std::vector<std::string> expected(static_cast<size_t>(nPrisms), "ModelEx::Clip(11)");
        // This comparison is exact, so an extra or missing clip fails. The check after it adds the
        // order: the request is cleared only when the clips are done.
        EXPECT_EQ(callrecord::CallsOf("ModelEx::"), expected);
        expected.push_back("OverlayEditor::ClearClipRequest()");
        ExpectInOrder(expected);
        EXPECT_EQ(w.ctrl.Get2DEditor(), nullptr);
    }
}

// The 2D line command leaves its context with the model extension: leaving the line mode, or a cut in the line
// mode, gives it back to the control, in the 2D view or, when the command's state asks, the 3D view.
TEST(Control_Events, TheModelExtensionsLast2DCommandGivesItsContextBack)
{
    struct Case {
        const char* name;
        int nState;
        std::function<void(WindowedControl&)> leave;
        int nViewType;
    } const cases[] = {
        {"line mode ended", 2, [](WindowedControl& w) { w.ctrl.End2DLineMode(); }, QVGLCtrl::kViewType2D},
        {"line mode ended, state 3", 3, [](WindowedControl& w) { w.ctrl.End2DLineMode(); },
         QVGLCtrl::kViewType3DAfterEditor},
        {"cut by key", 3, [](WindowedControl& w) { w.Send(WM_CHAR, 'x', 1); }, QVGLCtrl::kViewType3DAfterEditor},
        {"cut by command", 2, [](WindowedControl& w) { w.Send(WM_COMMAND, ZQ::resources::ID_EDIT_CUT); }, QVGLCtrl::kViewType2D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowedControl w;
        // The 2D context exists only after the view type is set and a repaint has run, hence the
        // check for null below.
        w.ctrl.GetEmbeddedView().SetViewType(ZQ::ViewBase::kViewType2D);
        w.Repaint();
        ZQ::Derived2DViewCtxt* pLine = w.ctrl.Get2DViewCtxt();
        ASSERT_NE(pLine, nullptr);
        pLine->SetMouseMode(ZQ::Derived2DViewCtxt::kMouseStateFreehand);
        w.ctrl.GetEmbeddedView().SetModificationMode(QVGLCtrl::kModeLine2D, 0);
        ZQ::ModelEx& modelEx = w.ctrl.GetModelRend()->GetModelEx();
        CComPtr<ZQ::Derived2DViewCtxt> spKept;
        // Attach takes over the reference from creation without adding one; a plain assignment
        // would add a second that nobody releases.
        spKept.Attach(new ZQ::Derived2DViewCtxt(RGB(1, 2, 3)));  // made with its creator's reference
        ZQ::QC start(&ZQ::DMID_GEOMEX);
        start.m_nCommand = ZQ::ModelEx::kCommand2DLine;
        start.m_nValue = ZQ::ModelEx::kLineStart;
        // The cast selects the RefObj base explicitly, whose address may differ from that of the
        // whole object if there are several bases.
        start.m_pObject = static_cast<ZQ::RefObj*>(spKept.p);
        ASSERT_TRUE(modelEx.Execute(start));
        // The state belongs to the last command, so the line command has to be started first.
        ASSERT_TRUE(modelEx.SetLastCommandState(ZQ::ModelEx::kKind2DCommand, c.nState));
        callrecord::Clear();
        c.leave(w);
        // The kept context is a different object from the one the repaint made, so equal addresses
        // prove that it was handed back.
        EXPECT_EQ(w.ctrl.Get2DViewCtxt(), spKept.p);
        // State 3 asks for the 3D view and state 2 stays in 2D, whether the mode was ended
        // directly or left by a cut.
        EXPECT_EQ(w.ctrl.GetViewType(), c.nViewType);
    }
}

// A model notice carries a module message by address: the control handles the message alive at that address, and
// takes no other number for one (a message gone, a number a caller made up).
TEST(Control_ModuleMessages, AModelNoticeReachesTheHandlerOnlyWithALiveMessage)
{
    WindowedControl w;
    std::vector<Fired> fired;
    Listen(w, fired);
    // Notify answers S_OK for refused numbers too, so the list of events, not the result, shows
    // whether a message was handled.
    auto notify = [&w](intptr_t nValue) {
        ZQ::NotifyRecord record;
        record.m_nKind = ZQ::NotifyRecord::kKindModuleMessage;
        record.m_nValue = nValue;
        return w.ctrl.GetNotifyPart()->Notify(&record);
    };
    ZQ::ModuleMessage state = Message(ZQ::DMID_SOLVIX, 17, 2);
    state.nValue = 9;
    // The handler sets this to 1. Seeing the change here shows that it worked on this very message
    // and not on a copy.
    state.nDirection = -1;
    EXPECT_EQ(notify(state.GetAddress()), S_OK);
    EXPECT_EQ(state.nDirection, 1);
    EXPECT_EQ(fired, (std::vector<Fired>{{6, VT_INT, 9, VT_INT, 0}}));

    intptr_t nGone = 0;
    {
        // The inner block ends the message's life, and only its former address is kept.
        ZQ::ModuleMessage gone = Message(ZQ::DMID_SOLVIX, 17, 2);
        nGone = gone.GetAddress();
    }
    // A message made at the same address later is a live one again, so the check runs before any other is made.
    EXPECT_EQ(ZQ::ModuleMessage::FromAddress(nGone), nullptr);
    // One past a live address is refused as well: a number must match a live message exactly.
    for (intptr_t nValue : {nGone, intptr_t{4711}, intptr_t{0}, state.GetAddress() + 1})
        EXPECT_EQ(notify(nValue), S_OK);
    // The one event is still that of the live message above.
    EXPECT_EQ(fired.size(), 1u);
}

// An entity of the explorer: an item, or an object that is none.
class FakeEntity final : public IUnknown {
public:
    explicit FakeEntity(bool bItem) : m_bItem(bItem) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = riid == IID_IUnknown || (m_bItem && riid == IID_IItem) ? this : nullptr;
        // A successful query hands the caller a reference to release; a refused one leaves a null
        // pointer and the count as it was.
        if (*ppv)
            ++m_nRefs;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    // Release never deletes, because the test keeps these objects on the stack.
    ULONG Release() override { return --m_nRefs; }
    // Starts at 1 for the test itself, so a count back at 1 means that every other holder has let
    // go.
    ULONG m_nRefs = 1;

private:
    bool m_bItem;
};

TEST(Control_Events, TheExplorersSelectionIsType5WithAListOfItems)
{
    // Declared outside the loop so that they outlive both controls and their counts can be
    // compared once the controls are gone.
    FakeEntity a(true), b(false), c(true);
    for (bool bEnabled : {false, true}) {
        WindowedControl w;
        ASSERT_EQ(w.Context()->SetBoolParam(e3DBoolParamExplorerSelectionNotify, bEnabled ? VARIANT_TRUE : VARIANT_FALSE),
                  S_OK);
        size_t nListed = 0;
        std::vector<Fired> fired;
        Listen(w, fired);
        auto listen = w.sink.onEvent;
        w.sink.onEvent = [&](DISPID dispid, DISPPARAMS& params) {
            listen(dispid, params);
            // The list is reachable only through the event's argument, so its length is taken
            // while the event is being delivered.
            void* pList = nullptr;
            if (params.rgvarg[1].vt == VT_UNKNOWN && params.rgvarg[1].punkVal &&
                SUCCEEDED(params.rgvarg[1].punkVal->QueryInterface(ZQ::IID_ObjectPtr, &pList)))
                nListed = static_cast<ZQ::ListUnknOI*>(pList)->GetCount();
        };
        ZQ::ModuleMessage message = Message(ZQ::DMID_SOLVIX, 16, 0);
        message.nValue = 1;
        // Of the four entries, b refuses the item interface and one is null, which leaves a and c:
        // a list of 2.
        message.entities = {&a, &b, nullptr, &c};
        // With the parameter off the message counts as not handled, and no event goes out.
        EXPECT_EQ(w.ctrl.OnModuleMessage(message), bEnabled ? 0 : -1);
        const std::vector<Fired> selected{{5, VT_UNKNOWN, 0, VT_UINT, 0}};
        EXPECT_EQ(fired, bEnabled ? selected : std::vector<Fired>());
        EXPECT_EQ(nListed, bEnabled ? 2u : 0u);
    }
    // The list gave back every reference it took.
    EXPECT_EQ(a.m_nRefs, 1u);
    EXPECT_EQ(c.m_nRefs, 1u);
}

TEST(Control_ModuleMessages, DataExchangeLoadsOrSavesThroughTheModelPath)
{
    const std::string path = WriteModelFile("exchanged.mzq", "exchanged");
    WindowedControl w;
    ZQ::ModuleMessage load = Message(ZQ::DMID_DATAEXC, 0, 20);
    load.bLoad = true;
    load.strText = path.c_str();
    load.bHasText = true;
    load.nDirection = -1;
    EXPECT_EQ(w.ctrl.OnModuleMessage(load), 0);
    EXPECT_EQ(load.nDirection, 1);
    EXPECT_EQ(ModelContent(*w.ctrl.GetModelObject()), "exchanged");
    // A load also makes the file the control's current model path.
    EXPECT_STREQ(w.ctrl.m_strModelPath, path.c_str());

    // Without this, a file from an earlier run would let the save check pass.
    std::filesystem::remove(MachineFolder() + "/exchanged-out.mzq");
    ZQ::ModuleMessage save = Message(ZQ::DMID_DATAEXC, 0, 20);
    save.strText = SystemPath("exchanged-out.mzq").c_str();
    save.bHasText = true;
    EXPECT_EQ(w.ctrl.OnModuleMessage(save), 0);
    EXPECT_TRUE(std::filesystem::exists(MachineFolder() + "/exchanged-out.mzq"));

    // Other commands of that module, and modules other than the control's own, are not handled.
    const struct {
        const GUID* pModule;
        int nKind, nCommand;
    } others[] = {{&ZQ::DMID_DATAEXC, 0, 21}, {&ZQ::DMID_GEOM, 17, 2}, {&ZQ::DMID_SOLVIX, 99, 99}};
    // Each row breaks one condition: another command of a handled module, a command the control
    // does handle but from another module, and an unknown command of its own.
    for (const auto& o : others) {
        ZQ::ModuleMessage other = Message(*o.pModule, o.nKind, o.nCommand);
        EXPECT_EQ(w.ctrl.OnModuleMessage(other), -1);
    }
}

TEST(Control_ModuleMessages, TheOwnModuleImportsABlobAndExpandsAPath)
{
    WindowedControl w;
    // A separate model supplies the bytes, so the text can reach the control's model only through
    // the import.
    ZQ::Model source;
    SetModelContent(source, "blob");
    ZQ::QVBlob blob;
    ASSERT_TRUE(ZQ::modelblob::Store(source, blob));
    // The incomplete flags come first, while the model is still empty; in the reverse order the
    // text "blob" would already be there and the refusal could not be seen.
    for (bool bAllFlags : {false, true}) {
        ZQ::ModuleMessage import = Message(ZQ::DMID_SOLVIX, 0, 20);
        import.nTag = 14010413;
        import.abFlags[0] = import.abFlags[1] = true;
        import.abFlags[2] = bAllFlags;
        import.pBlob = &blob;
        import.nFormat = eCADFormatMZQ;
        // The result says only that the message was handled; whether the import succeeded is in
        // bAnswer.
        EXPECT_EQ(w.ctrl.OnModuleMessage(import), 0);
        EXPECT_EQ(import.bAnswer, bAllFlags);
        EXPECT_EQ(ModelContent(*w.ctrl.GetModelObject()), bAllFlags ? "blob" : "");
    }
    // Bytes that hold no model: the answer says so and the model stays.
    ZQ::QVBlob junk;
    junk.SetSize(8);
    // Bytes of the other format than the message names, and a format the data exchange has no file for, likewise.
    ZQ::QVBlob legacy;
    ASSERT_TRUE(legacy.LoadFile(platform::FromHostPath(ZQ_SAMPLE_MODELS "/flange.vkm").c_str()));
    // The rows pair bytes with a format: no model at all, legacy bytes under the new name, new
    // bytes under the legacy name, and two formats that cannot be imported.
    const struct {
        ZQ::QVBlob* pBlob;
        int nFormat;
    } refused[] = {{&junk, eCADFormatMZQ}, {&legacy, eCADFormatMZQ}, {&blob, eCADFormatVKM}, {&blob, eCADFormatSTL},
                   {&blob, 99}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.nFormat);
        ZQ::ModuleMessage bad = Message(ZQ::DMID_SOLVIX, 0, 20);
        bad.nTag = 14010413;
        // All three flags are set, so a refusal can come only from the bytes or the format.
        bad.abFlags[0] = bad.abFlags[1] = bad.abFlags[2] = true;
        bad.pBlob = r.pBlob;
        bad.nFormat = r.nFormat;
        EXPECT_EQ(w.ctrl.OnModuleMessage(bad), 0);
        EXPECT_FALSE(bad.bAnswer);
        // The text from the successful import above must survive, so a failed import may not clear
        // the model first.
        EXPECT_EQ(ModelContent(*w.ctrl.GetModelObject()), "blob");
    }
    // A legacy model file's bytes named as such are imported through the legacy library.
    ZQ::ModuleMessage vkm = Message(ZQ::DMID_SOLVIX, 0, 20);
    vkm.nTag = 14010413;
    vkm.abFlags[0] = vkm.abFlags[1] = vkm.abFlags[2] = true;
    vkm.pBlob = &legacy;
    vkm.nFormat = eCADFormatVKM;
    EXPECT_EQ(w.ctrl.OnModuleMessage(vkm), 0);
    EXPECT_TRUE(vkm.bAnswer);
    // The sample's content is not compared, only that the import produced entities.
    EXPECT_GT(w.ctrl.GetModelObject()->GetEntityCount(), 0);

    ZQ::ModuleMessage expand = Message(ZQ::DMID_SOLVIX, 0, 26);
    expand.nSubCommand = 29;
    // The path is already complete, so expanding it must give the same text back.
    expand.strText = "C:\\Models\\a.mzq";
    expand.bHasText = true;
    EXPECT_EQ(w.ctrl.OnModuleMessage(expand), 0);
    // The answer is a pointer, so it has to be checked before the next line reads through it.
    ASSERT_NE(expand.pAnswerText, nullptr);
    EXPECT_STREQ(*expand.pAnswerText, "C:\\Models\\a.mzq");
}

TEST(Control_ModuleMessages, SelectionNoticesAboutTheControlsOwnViewAndOverlay)
{
    WindowedControl w;
    w.ctrl.EnableSelectionNotices(true);
    std::vector<Fired> fired;
    Listen(w, fired);
    ZQ::ModuleMessage view = Message(ZQ::DMID_SOLVIX, 21, 2);
    view.nTag = 17111112;
    // The control recognises the notice by the address of its own view; the same message about
    // anything else is left unhandled.
    view.pAbout = &w.ctrl.GetEmbeddedView();
    EXPECT_EQ(w.ctrl.OnModuleMessage(view), 0);
    EXPECT_EQ(fired.size(), 1u);
    view.pAbout = nullptr;  // about another view
    EXPECT_EQ(w.ctrl.OnModuleMessage(view), -1);

    // The overlay has to be attached first, because the message below names it by its address.
    w.ctrl.AttachFrameView(std::make_unique<ZQ::FrameViewEx>());
    w.ctrl.SetRenderMode(QVGLCtrl::kRenderModeSelection, 0);
    ZQ::ModuleMessage overlay = Message(ZQ::DMID_SOLVIX, 25, 26);
    overlay.nSubCommand = 2;
    overlay.nTag = 15060213;
    overlay.pAbout = w.ctrl.GetDetachedOverlay();
    callrecord::Clear();
    EXPECT_EQ(w.ctrl.OnModuleMessage(overlay), 0);
    // The selection is only compiled.
    EXPECT_EQ(callrecord::CallsOf("SelectionHub::"), std::vector<std::string>{"SelectionHub::CompileSelection(0)"});
    EXPECT_TRUE(callrecord::CallsOf("CurrentEntityManager::SetCurrent").empty());
}

TEST(Control_Events, MouseExFiresOnlyForTheEventsAHostCanHear)
{
    WindowedControl w;
    std::vector<Fired> fired;
    // MouseEx is no SolvixEvent, so the listener puts it into this second list.
    std::vector<DISPID> others;
    Listen(w, fired, &others);
    for (int nEvent : {11, 1, 14})
        w.ctrl.FireMouseEx(nEvent);
    EXPECT_TRUE(others.empty());
    for (int nEvent : {0, 8, 9, 10, 12, 13})
        w.ctrl.FireMouseEx(nEvent);
    // Six codes are fired and six events expected, so each one gets through exactly once.
    EXPECT_EQ(others, std::vector<DISPID>(6, QVGLCtrl::kDispIdMouseEx));
}

// MouseEx tells where the cursor is, in client coordinates of the window the model shows in (an attached
// overlay's own window before the control's), whatever message is being handled; an unreadable cursor fires
// nothing.
TEST(Control_Events, MouseExTellsTheCursorInTheClientCoordinatesOfTheShowingWindow)
{
    // The cursor is shared by the whole process, so it is reset here and again at the end to keep
    // tests independent.
    platform::ResetInputState();
    WindowedControl w;
    std::vector<std::vector<LONG>> mouse;
    w.sink.onEvent = [&mouse](DISPID dispid, DISPPARAMS& params) {
        // Reverses the arguments back into their declared order: event code, x, y and the last
        // value.
        if (dispid == QVGLCtrl::kDispIdMouseEx && params.cArgs == 4)
            mouse.push_back({params.rgvarg[3].lVal, params.rgvarg[2].lVal, params.rgvarg[1].lVal, params.rgvarg[0].lVal});
    };
    // SetCursorPos works in screen coordinates, so the point is converted first; the event must
    // turn it back into 30, 20.
    CPoint cursor(30, 20);
    ::ClientToScreen(w.ctrl.m_hWnd, &cursor);
    ::SetCursorPos(cursor.x, cursor.y);
    // The move message being handled does not decide the position.
    w.ctrl.SetNeedEventFlag(QVGLCtrl::kMouseExMove, true);
    // The message carries 90, 70 while the cursor stands at 30, 20, so the reported numbers show
    // which of the two was used.
    w.Send(WM_MOUSEMOVE, 0, MAKELPARAM(90, 70));
    EXPECT_EQ(mouse, (std::vector<std::vector<LONG>>{{QVGLCtrl::kMouseExMove, 30, 20, 0}}));

    CWnd overlayWindow;
    ASSERT_TRUE(overlayWindow.CreateEx(0, nullptr, "overlay", WS_VISIBLE, CRect(200, 100, 300, 180), nullptr, 0));
    auto pOverlay = std::make_unique<ZQ::FrameViewEx>();
    pOverlay->SetWindow(overlayWindow.m_hWnd);
    w.ctrl.AttachFrameView(std::move(pOverlay));
    // The point is 7, 9 only relative to the overlay's window; converting with the control's
    // window would give other numbers unless both had the same origin.
    CPoint inOverlay(7, 9);
    ::ClientToScreen(overlayWindow.m_hWnd, &inOverlay);
    ::SetCursorPos(inOverlay.x, inOverlay.y);
    mouse.clear();
    w.ctrl.FireMouseEx(QVGLCtrl::kMouseExRButtonUp);
    EXPECT_EQ(mouse, (std::vector<std::vector<LONG>>{{QVGLCtrl::kMouseExRButtonUp, 7, 9, 0}}));

    platform::SetCursorReadable(false);
    mouse.clear();
    w.ctrl.FireMouseEx(QVGLCtrl::kMouseExRButtonDown);
    EXPECT_TRUE(mouse.empty());
    // The overlay is detached before its window is destroyed, so the control keeps no overlay
    // whose window is gone.
    w.ctrl.AttachFrameView(nullptr);
    overlayWindow.DestroyWindow();
    platform::ResetInputState();
}

// The application callback: only a callback registered in the process, for a control named by its dispatch
// interface, is ever called; a host's number is refused.
TEST(Control_AppCallback, OnlyARegisteredCallbackReachesTheControl)
{
    WindowedControl w;
    struct Call {
        LONGLONG obj;
        std::string op;
        LONGLONG p0, p1;
    };
    std::vector<Call> calls;
    // The callback writes into a local list, so it must be unregistered before this test ends. The
    // returned token is what identifies it.
    const void* pToken = ZQ::dynaModuleControl.RegisterAppCallback(
        [&calls](LONGLONG obj, LPCSTR op, LONGLONG p0, LONGLONG p1) {
            calls.push_back({obj, op, p0, p1});
            return 0;
        });
    ASSERT_NE(pToken, nullptr);
    void* pv = nullptr;
    ASSERT_EQ(ZQ::dynaModuleControl.QueryInterface(IID_ITechnology_ZQ, &pv), S_OK);
    auto* pTechnology = static_cast<ITechnology_ZQ*>(pv);
    // The token takes this pointer type only because the method's parameter demands it; it stands
    // for the registration and is not an interface to call.
    auto* pFunc = static_cast<ITechnology_ZQ*>(const_cast<void*>(pToken));
    // The control is named by the address of its dispatch interface, passed as a 64-bit number.
    const auto control = reinterpret_cast<LONGLONG>(w.ctrl.GetIDispatch());

    // A number that is no registered callback, and a control number that names no control.
    EXPECT_EQ(pTechnology->SetTechnologyToAppCallback(reinterpret_cast<ITechnology_ZQ*>(0x1000), control),
              DISP_E_PARAMNOTOPTIONAL);
    // Here the callback is valid and only the control is wrong, the reverse of the call before, so
    // each argument is refused on its own.
    EXPECT_EQ(pTechnology->SetTechnologyToAppCallback(pFunc, control + 8), DISP_E_PARAMNOTOPTIONAL);
    w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 9));
    EXPECT_TRUE(calls.empty());

    EXPECT_EQ(pTechnology->SetTechnologyToAppCallback(pFunc, control), S_OK);
    w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 9));
    w.Send(WM_MOUSEMOVE, 0, MAKELPARAM(4, 9));
    // Only the two messages sent after the callback was accepted count; the earlier press is not
    // delivered late.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].obj, control);
    EXPECT_EQ(calls[0].op, "WM_LBUTTONDOWN");
    // The message's own parameters are passed on: MK_LBUTTON is 1, and the packed position follows
    // as p1.
    EXPECT_EQ(calls[0].p0, 1);
    EXPECT_EQ(calls[0].p1, MAKELPARAM(3, 9));
    EXPECT_EQ(calls[1].op, "WM_MOUSEMOVE");

    // Once unregistered the token is a number like any other.
    ZQ::dynaModuleControl.UnregisterAppCallback(pToken);
    EXPECT_EQ(pTechnology->SetTechnologyToAppCallback(pFunc, control), DISP_E_PARAMNOTOPTIONAL);
    // Gives back the reference that QueryInterface added above.
    pTechnology->Release();
}

TEST(Control_Explorer, TheExplorerStartsInItsFolderWithTheModelFileAsItsArgument)
{
    // The program is looked for in the module's own folder. The path is converted because the file
    // functions below work on the host's file system.
    const std::string folder = platform::ToHostPath(ZQ::qvGetFolder(ZQ::theApp.GetModuleFilePath()).GetString());
    const std::string program = folder + "/" + ZQ::QVControlModule::kExplorerProgram;
    const std::string result = folder + "/explored.txt";
    std::filesystem::remove(result);
    std::ofstream(program) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > explored.part\n"
                              "mv explored.part explored.txt\n";
    // The script can be started only with the execute permission, which a newly written file
    // lacks.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::string cwd = std::filesystem::current_path().string();

    WindowedControl w;
    // The apostrophe, quotes, semicolon and space would split or end the argument if it went
    // through a shell unquoted.
    const std::string model = SystemPath("it's \"a\"; model.mzq");
    w.ctrl.m_strModelPath = model.c_str();
    std::vector<Fired> fired;
    Listen(w, fired);
    // The program runs on its own, so this polls for at most 500 times 10 ms, about 5 seconds. On
    // a timeout it returns empty text, and the comparison fails instead of hanging.
    auto explored = [&result] {
        for (int i = 0; i < 500 && !std::filesystem::exists(result); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(result);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // Removing the result makes the next call wait for a new launch and not read the old
        // output again.
        std::filesystem::remove(result);
        return text;
    };
    // The canonical form has symbolic links resolved, to match the folder the program prints.
    const std::string expected = std::filesystem::canonical(folder).string() + "\n" + platform::ToHostPath(model) + "\n";
    w.Send(WM_COMMAND, ZQ::resources::ID_MODEL_EXPLORER);
    EXPECT_EQ(explored(), expected);
    // The start folder applies to the launched program only; the test process must stay where it
    // was.
    EXPECT_EQ(std::filesystem::current_path().string(), cwd);
    // The menu command is also told to the host, once, as type 3 with its code and a false flag.
    EXPECT_EQ(fired, (std::vector<Fired>{{3, VT_UINT, 102, VT_BOOL, 0}}));
    // The global API's launch finds the control that shows the model.
    EXPECT_TRUE(ZQ::dynaModuleControl.LaunchExplorer(w.ctrl.GetModelRend(), nullptr));
    EXPECT_EQ(explored(), expected);

    // Without the program nothing happens.
    std::filesystem::remove(program);
    std::filesystem::remove(result);
    // A program that is not there is reported by false.
    EXPECT_FALSE(ZQ::theApp.LaunchModelExplorer(model.c_str()));
}

TEST(Control_About, ShowAboutAnswers0HoweverTheBoxIsClosed)
{
    for (int nAnswer : {IDOK, IDCANCEL}) {
        platform::ScriptedUser::Reset();
        // The answer is queued before the call, because the box is modal and takes it while
        // ShowAbout is running.
        platform::ScriptedUser::AnswerDialog(nAnswer);
        EXPECT_EQ(ShowAbout(), 0);
        EXPECT_EQ(platform::ScriptedUser::Questions(), std::vector<std::string>{"Dialog: Solvix Control"});
    }
    // Leaves no scripted answer or recorded question for the tests that follow.
    platform::ScriptedUser::Reset();
}

}  // namespace
