/*
 * Checks who decides whether SaveModelAs writes a file: the host through the in-out flag of a
 * SolvixEvent, or the user through the file dialog. Each case builds a fresh control, connects a
 * recording sink and scripts the dialog's answer, and only then saves. It then compares the
 * events, the file on disk, the model path and the questions the user saw. The script and its
 * questions are reached through static functions, so each case resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/afx/wnd/ScriptedUser.h"
#include "tests/control/core/ControlTestEnvironment.h"
#include "tests/control/core/ControlTestSupport.h"
#include "tests/control/core/EventSink.h"

namespace {

using namespace controltest;
using ZQ::QVGLCtrl;

// The SolvixEvent calls a sink received: type and command code (-1 for a code of another type).
using UICommands = std::vector<std::pair<long, long>>;

// Records each SolvixEvent's type and code into the list and lets the host's answer change its in-out flag.
void AnswerSolvixEvents(EventSink& sink, UICommands& received, std::function<void(VARIANT&)> answer)
{
    // The list is captured by reference and must outlive the sink's use; the answer is copied
    // because the parameter ends with this call.
    sink.onEvent = [&received, answer](DISPID dispid, DISPPARAMS& params) {
        if (dispid != QVGLCtrl::kDispIdSolvixEvent || params.cArgs != 3)
            return;
        // DISPPARAMS holds arguments in reverse order, so the event's first argument is at index 2
        // and its last at 0.
        const VARIANT& type = params.rgvarg[2];
        const VARIANT& code = params.rgvarg[1];
        VARIANT& flag = params.rgvarg[0];
        EXPECT_EQ(flag.vt, VT_VARIANT | VT_BYREF);
        EXPECT_EQ(flag.pvarVal->vt, VT_BOOL);
        EXPECT_EQ(flag.pvarVal->boolVal, VARIANT_FALSE);
        received.push_back({type.lVal, code.vt == VT_UINT ? static_cast<long>(code.uintVal) : -1});
        if (answer)
            answer(*flag.pvarVal);
    };
}

// Ties Advise to Unadvise by scope. Declare it after the sink and the control, so that it
// disconnects before either is destroyed.
struct Connected {
    explicit Connected(TestControl& control, IDispatch* pSink)
    {
        CComPtr<IConnectionPointContainer> spContainer;
        control.spDispatch->QueryInterface(IID_IConnectionPointContainer,
                                           reinterpret_cast<void**>(spContainer.Receive()));
        spContainer->FindConnectionPoint(DIID__DSolvixEvents, spPoint.Receive());
        spPoint->Advise(pSink, &dwCookie);
    }
    ~Connected() { spPoint->Unadvise(dwCookie); }
    CComPtr<IConnectionPoint> spPoint;
    DWORD dwCookie = 0;
};

TEST(Control_Commands, SaveAsAsksTheHostFirstThenTheUser)
{
    struct Case {
        const char* name;
        std::function<void(VARIANT&)> hostAnswer;
        bool bDialogOk;
        bool bSaved;
    } const cases[] = {
        {"host silent, user chooses", nullptr, true, true},
        {"host silent, user cancels", nullptr, false, false},
        {"host takes it over", [](VARIANT& v) { v.boolVal = VARIANT_TRUE; }, true, false},
        // Only a Boolean answer takes the command over.
        {"host answers a number",
         [](VARIANT& v) {
             // The value 1 would count as true if only the number were looked at; the changed type
             // is what leaves the command with the control.
             v.vt = VT_I4;
             v.lVal = 1;
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedUser::Reset();
        TestControl control;
        QVGLCtrl& ctrl = *control.pCtrl;
        SetModelContent(*ctrl.GetModelObject(), "model");
        ctrl.m_strModelPath = "C:\\before.mzq";
        EventSink sink;
        UICommands received;
        AnswerSolvixEvents(sink, received, c.hostAnswer);
        Connected connection(control, &sink);
        const std::string target = SystemPath("saved-as.mzq");
        // A file left by an earlier case or run would make the existence check pass or fail
        // wrongly.
        std::filesystem::remove(MachineFolder() + "/saved-as.mzq");
        // The case where the host takes over also scripts an accepted dialog, so a missing file
        // there shows that the dialog was skipped.
        if (c.bDialogOk)
            platform::ScriptedUser::AnswerFileDialog(target.c_str());
        else
            platform::ScriptedUser::Cancel(platform::ModalKind::fileDialog);

        ctrl.SaveModelAs();
        EXPECT_EQ(received, (UICommands{{QVGLCtrl::kEventUICommand, 0}}));
        EXPECT_EQ(std::filesystem::exists(MachineFolder() + "/saved-as.mzq"), c.bSaved);
        EXPECT_STREQ(ctrl.m_strModelPath, c.bSaved ? target.c_str() : "C:\\before.mzq");
        const std::vector<std::string> questions = platform::ScriptedUser::Questions();
        // With a host answer set, only the number case saves and so asks; a silent host leads to
        // the question even when the user cancels.
        const bool bAsked = !c.hostAnswer || c.bSaved;
        ASSERT_EQ(questions.size(), bAsked ? 1u : 0u);
        if (bAsked) {
            // Searching with rfind from position 0 can match only at the start, so this is a
            // prefix test.
            EXPECT_EQ(questions[0].rfind("FileDialog: save | C:\\before.mzq | Model files (*.mzq)|*.mzq|", 0), 0u)
                << questions[0];
        }
        platform::ScriptedUser::Reset();
    }
}

}  // namespace
