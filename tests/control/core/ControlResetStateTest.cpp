// A fresh control without stored properties (IPersistPropertyBag::InitNew) takes the initialisation context that
// the host set through the host-services library, when that context is active.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "siblings/CallRecord.h"
#include "siblings/wqhost32/DynaModuleWQ.h"
#include "siblings/wqscene32/GraphicsGateway.h"
#include "tests/control/core/ControlTestSupport.h"

namespace {

using namespace controltest;
using ZQ::ControlInitialisationContext;
using ZQ::dynaModuleSolvix;

// The module's context for one test; none again afterwards.
class ContextScope {
public:
    explicit ContextScope(const std::optional<ControlInitialisationContext>& context)
    {
        // An empty optional becomes null, the same value the destructor passes, so the "no
        // context" case runs with none set.
        dynaModuleSolvix.SetInitialisationContext(context ? &*context : nullptr);
    }
    ~ContextScope() { dynaModuleSolvix.SetInitialisationContext(nullptr); }
    // A copy's destructor would take the context away while the first scope still needs it.
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
};

// Reads a property through IDispatch as a host does. Only VARIANT_TRUE (-1) counts as true, so a
// stored 1 would read as false.
bool BoolOf(IDispatch* pControl, DISPID dispid)
{
    VARIANT v = Get(pControl, dispid);
    EXPECT_EQ(v.vt, VT_BOOL);
    return v.boolVal == VARIANT_TRUE;
}

TEST(Control_ResetState, AFreshControlTakesTheHostsActiveInitialisationContext)
{
    ControlInitialisationContext set;
    set.m_bActive = true;
    set.m_strModelPath = "C:\\models\\start.mzq";
    set.m_bShowGlobalAxes = true;
    set.m_crBackColor = RGB(10, 20, 30);
    set.m_bRenderSolid = false;
    set.m_bTransparBackgrEnabled = true;
    // Copied once every field is filled, so it differs from the active context in the flag alone.
    ControlInitialisationContext inactive = set;
    inactive.m_bActive = false;
    // The current colour again: nothing to tell the gateway.
    ControlInitialisationContext sameColour = set;
    sameColour.m_crBackColor = ZQ::QVGLCtrl::kDefaultBackColor;

    // The two flags are separate because the last case applies its context and yet expects no
    // colour call.
    struct Case {
        const char* what;
        std::optional<ControlInitialisationContext> context;
        bool bApplied;
        bool bColourSet;
    } const cases[] = {
        {"no context", std::nullopt, false, false},
        {"an inactive context", inactive, false, false},
        {"an active context", set, true, true},
        {"an active context with the current colour", sameColour, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the control, so the context is in place during construction and is
        // removed only after the control's members are released.
        const ContextScope scope(c.context);
        TestControl control;
        // A path left over from before, so that a missing reset in InitNew would show.
        control.pCtrl->m_strModelPath = "C:\\models\\before.mzq";
        // Construction makes recorded calls too; clearing here leaves only those from InitNew
        // onwards to count.
        callrecord::Clear();
        ASSERT_EQ(control.spPersist->InitNew(), S_OK);

        // Where nothing is applied, a default-made context supplies the expected values, so its
        // defaults must agree with the control's own after InitNew.
        const ControlInitialisationContext expected = c.bApplied ? *c.context : ControlInitialisationContext();
        // Outside design mode the model path is emptied first; the context may name one.
        EXPECT_EQ(GetText(control.spDispatch, kModelPath), expected.m_strModelPath.GetString());
        EXPECT_EQ(BoolOf(control.spDispatch, kShowGlobalAxes), expected.m_bShowGlobalAxes);
        EXPECT_EQ(BoolOf(control.spDispatch, kRenderSolid), expected.m_bRenderSolid);
        EXPECT_EQ(BoolOf(control.spDispatch, kTransparBackgrEnabled), expected.m_bTransparBackgrEnabled);
        // The colour falls back to the control's constant, not to the default context's field.
        const COLORREF crColour = c.bApplied ? c.context->m_crBackColor : ZQ::QVGLCtrl::kDefaultBackColor;
        EXPECT_EQ(static_cast<COLORREF>(Get(control.spDispatch, kQVBackColor).lVal), crColour);
        EXPECT_EQ(control.pCtrl->GrGateway()->GetBackgroundColor(), crColour);
        EXPECT_EQ(callrecord::CallsOf("GraphicsGateway::SetBackgroundColor").size(), c.bColourSet ? 1u : 0u);
    }
}

}  // namespace
