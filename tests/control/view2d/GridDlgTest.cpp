// The "3D Grid" dialog on a grid of the test's own (its parameters in maps, its frame behind IFrame), run
// modally with the scripted user; what the user types is put into the controls when the dialog comes up.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "control/resources/GridDlgTemplate.h"
#include "control/view2d/FrameOI.h"
#include "control/view2d/GridDlg.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/com/BSTR.h"
#include "platform/com/CComPtr.h"

namespace ZQ {
namespace {

using namespace resources;

// A grid as the dialog reaches it: parameters by id, three colours, and a frame.
class FakeGrid : public IWQContext, public IWQContext2 {
public:
    FakeGrid() { m_spFrame = FrameOI::Attach(m_frame); }
    ~FakeGrid() { m_spFrame->Detach(); }

    // The two bases are separate objects inside the grid, so each id needs its own cast to hand
    // out the right address. IUnknown goes through IWQContext each time, which keeps one identity
    // for the grid. An id that is neither context is passed on to the frame object, and that is
    // how a query for IFrame on the grid reaches m_frame.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IWQContext || riid == IID_IUnknown)
            *ppv = static_cast<IWQContext*>(this);
        else if (riid == IID_IWQContext2)
            *ppv = static_cast<IWQContext2*>(this);
        else
            return m_spFrame->QueryInterface(riid, ppv);
        return S_OK;
    }
    ULONG AddRef() override { return 1; }  // lives on the test's stack
    ULONG Release() override { return 1; }
    HRESULT GetParamCount(EWQType, int*) override { return E_NOTIMPL; }
    HRESULT GetIntParam(int id, int* val) override { return Get(m_ints, id, val); }
    // The comma stores first and then yields S_OK. An unknown id gets a new entry, while the
    // getters only look ids up, so an entry in a cleared map can only come from a write.
    HRESULT SetIntParam(int id, int val) override { return m_ints[id] = val, S_OK; }
    HRESULT GetDoubleParam(int id, double* val) override { return Get(m_doubles, id, val); }
    HRESULT SetDoubleParam(int id, double val) override { return m_doubles[id] = val, S_OK; }
    HRESULT GetBoolParam(int id, VARIANT_BOOL* val) override { return Get(m_bools, id, val); }
    HRESULT SetBoolParam(int id, VARIANT_BOOL val) override { return m_bools[id] = val, S_OK; }
    // A new BSTR is allocated for each successful call and belongs to the caller, as usual in COM.
    // An unknown id leaves *val untouched.
    HRESULT GetStringParam(int id, BSTR* val) override
    {
        auto it = m_strings.find(id);
        if (it == m_strings.end())
            return E_INVALIDARG;
        *val = platform::SysAllocStringUtf8(it->second);
        return S_OK;
    }
    HRESULT SetStringParam(int, LPSTR) override { return E_NOTIMPL; }
    HRESULT GetParam(int, VARIANT*) override { return E_NOTIMPL; }
    HRESULT SetParam(int, VARIANT*) override { return E_NOTIMPL; }
    // Either all four components are written or none: an id without an entry fails with
    // E_INVALIDARG, and the dialog is then left with its own default colour.
    HRESULT GetColorParam(int id, float* r, float* g, float* b, float* a) override
    {
        auto it = m_colors.find(id);
        if (it == m_colors.end())
            return E_INVALIDARG;
        *r = it->second[0], *g = it->second[1], *b = it->second[2], *a = it->second[3];
        return S_OK;
    }
    HRESULT SetColorParam(int id, float r, float g, float b, float a) override
    {
        m_colors[id] = {r, g, b, a};
        return S_OK;
    }

    // A frame whose third axis points along n.
    void SetNormal(const SMat& n)
    {
        SMat z = n;
        z.Normalize();
        // The helper axis is X unless the normal lies almost along X, where the cross product
        // would shrink towards zero; Y takes over there. For n = (0,0,1) the product (1,0,0) x
        // (0,0,1) gives the first axis (0,-1,0), and z x x then gives (1,0,0) as the second, a
        // right-handed frame. The origin stays as it was.
        SMat x = (std::fabs(z[0]) < 0.9 ? SMat(1, 0, 0) : SMat(0, 1, 0)).ProdVector(z);
        x.Normalize();
        m_frame.SetAxis(0, x);
        m_frame.SetAxis(1, z.ProdVector(x));
        m_frame.SetAxis(2, z);
    }
    void SetEnabled(bool b) { m_bools[GridDlg::kBoolEnabled] = b ? VARIANT_TRUE : VARIANT_FALSE; }
    // at() throws when the flag was never set, so SetEnabled has to come first; the fixture's
    // SetUp sees to that.
    bool IsEnabled() const { return m_bools.at(GridDlg::kBoolEnabled) == VARIANT_TRUE; }

    std::map<int, int> m_ints;
    std::map<int, double> m_doubles;
    std::map<int, VARIANT_BOOL> m_bools;
    std::map<int, std::string> m_strings;
    std::map<int, std::array<float, 4>> m_colors;
    Frame m_frame;

private:
    // Shared lookup of the typed getters. It uses find rather than operator[], so reading a
    // missing id reports E_INVALIDARG without creating an entry or touching *val.
    template <class T>
    static HRESULT Get(const std::map<int, T>& m, int id, T* val)
    {
        auto it = m.find(id);
        if (it == m.end())
            return E_INVALIDARG;
        *val = it->second;
        return S_OK;
    }
    // Declared after m_frame, so it is released before the frame it was attached to is destroyed.
    CComPtr<FrameOI> m_spFrame;
};

// The dialog with a hook that runs once it is up: the test reads the controls there and types into them.
class HookedGridDlg : public GridDlg {
public:
    BOOL OnInitDialog() override
    {
        // The base class has to run first: it fills the controls from the grid, so the hook can
        // read the shown values, and what the hook types is not overwritten afterwards.
        const BOOL b = GridDlg::OnInitDialog();
        if (m_onInit)
            m_onInit(*this);
        return b;
    }
    bool IsChecked(UINT nID) const { return GetDlgItem(nID)->SendMessage(BM_GETCHECK) == BST_CHECKED; }
    // Sets the mark of this one button only. It neither clears the other buttons of a radio group
    // nor stands for a click, so a test that wants the dialog to react also queues the button's id
    // with the scripted user.
    void SetCheck(UINT nID, bool b) { GetDlgItem(nID)->SendMessage(BM_SETCHECK, b ? BST_CHECKED : BST_UNCHECKED); }
    bool IsEnabled(UINT nID) const { return GetDlgItem(nID)->IsWindowEnabled(); }
    // Reads the control's own style bit, which does not depend on whether the dialog around it is
    // visible.
    bool IsVisible(UINT nID) const { return GetDlgItem(nID)->GetStyle() & WS_VISIBLE; }
    CString Text(UINT nID) const
    {
        CString s;
        GetDlgItemText(nID, s);
        return s;
    }

    // Stays set from one DoModal to the next. The tests' lambdas capture locals by reference, so
    // the hook must be replaced or cleared before a further run once those locals are gone.
    std::function<void(HookedGridDlg&)> m_onInit;
};

class GridDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scripted answers are shared by the whole process; clearing them before and after
        // each test keeps an unused answer from closing some other test's dialog.
        platform::ScriptedUser::Reset();
        m_grid.SetEnabled(true);
        m_grid.m_ints[GridDlg::kIntFontSize] = 80;
        m_grid.m_doubles[GridDlg::kDoubleStep] = 5;
        m_grid.m_strings[GridDlg::kStringLegendX] = "east";
        // Only the line colour is given. The text colour is left out on purpose of the lookup, so
        // reading it fails and the dialog's default shows.
        m_grid.m_colors[GridDlg::kColorLine] = {0.1f, 0.2f, 0.3f, 1};
        m_dlg.m_pGrid = &m_grid;
    }
    void TearDown() override { platform::ScriptedUser::Reset(); }

    FakeGrid m_grid;
    HookedGridDlg m_dlg;
};

TEST_F(GridDialog, TheGridsNormalChoosesThePlaneShown)
{
    // The sign of the normal does not matter and a small tilt is tolerated: (0, 0.1, -0.995) is
    // about 6 degrees off -z and still counts as XY. (0.5, 0.5, 0.7) has no component near 1 after
    // normalizing, the largest being about 0.70, so it is arbitrary.
    const struct {
        const char* name;
        SMat normal;
        UINT nChecked;
    } kCases[] = {
        {"xy", SMat(0, 0, 1), IDC_GRID_PLANE_XY},        {"xy below", SMat(0, 0.1, -0.995), IDC_GRID_PLANE_XY},
        {"xz", SMat(0, 0.99, 0.1), IDC_GRID_PLANE_XZ},   {"yz", SMat(-1, 0, 0), IDC_GRID_PLANE_YZ},
        {"arbitrary", SMat(0.5, 0.5, 0.7), IDC_GRID_PLANE_ARBITRARY},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        m_grid.SetNormal(c.normal);
        // Collects every checked button, so the comparison below fails when none or more than one
        // of the four is set, not just when the wrong one is.
        std::vector<UINT> checked;
        m_dlg.m_onInit = [&](HookedGridDlg& dlg) {
            for (const UINT nID : {IDC_GRID_PLANE_XY, IDC_GRID_PLANE_XZ, IDC_GRID_PLANE_YZ, IDC_GRID_PLANE_ARBITRARY})
                if (dlg.IsChecked(nID))
                    checked.push_back(nID);
        };
        // No answer is queued, so the run ends with IDCANCEL after the hook has looked at the
        // controls.
        EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(checked, std::vector<UINT>{c.nChecked});
    }
}

TEST_F(GridDialog, ControlsShowTheGridAndFollowItsEnabledState)
{
    for (const bool bEnabled : {true, false}) {
        SCOPED_TRACE(bEnabled);
        m_grid.SetEnabled(bEnabled);
        m_grid.SetNormal(SMat(0.5, 0.5, 0.7));
        m_dlg.m_onInit = [&](HookedGridDlg& dlg) {
            EXPECT_EQ(dlg.IsChecked(IDC_GRID_ENABLED), bEnabled);
            EXPECT_STREQ(dlg.Text(IDC_GRID_FONT_SIZE).GetString(), "80");
            EXPECT_STREQ(dlg.Text(IDC_GRID_STEP).GetString(), "5");
            EXPECT_STREQ(dlg.Text(IDC_GRID_LEGEND_X).GetString(), "east");
            // The three edits of a colour have consecutive ids, red first, so +2 is the blue one.
            // The stored 0.3f must appear as plain 0.3, without the digits of its float error.
            EXPECT_STREQ(dlg.Text(IDC_GRID_LINE_RED + 2).GetString(), "0.3");
            EXPECT_STREQ(dlg.Text(IDC_GRID_TEXT_RED + 2).GetString(), "1");  // the grid has none: the default
            for (const UINT nID : {IDC_GRID_PLANE_XY, IDC_GRID_PLANE_XZ, IDC_GRID_PLANE_YZ, IDC_GRID_POS_X,
                                   IDC_GRID_ROTATE_BY, IDC_GRID_INTERACTIVE, IDC_GRID_LINE_RED, IDC_GRID_STEP})
                EXPECT_EQ(dlg.IsEnabled(nID), bEnabled) << nID;
            // These stay disabled whether the grid is on or off, so they are checked against false
            // and not against bEnabled.
            for (const UINT nID : {IDC_GRID_PLANE_ARBITRARY, IDC_GRID_LEGEND_X, IDC_GRID_BASE_STEP_X,
                                   IDC_GRID_USE_LAST_ANGLE})  // no angle measured
                EXPECT_FALSE(dlg.IsEnabled(nID)) << nID;
            EXPECT_FALSE(dlg.IsVisible(IDC_GRID_MIN_LABEL));
            EXPECT_FALSE(dlg.IsVisible(IDC_GRID_MAX_LABEL));
        };
        m_dlg.DoModal();
    }
    // A measured angle makes its box available while the grid is on.
    m_grid.SetEnabled(true);
    m_dlg.m_dLastMeasuredAngle = 1.0;
    bool bAngleBox = false;
    m_dlg.m_onInit = [&](HookedGridDlg& dlg) { bAngleBox = dlg.IsEnabled(IDC_GRID_USE_LAST_ANGLE); };
    m_dlg.DoModal();
    EXPECT_TRUE(bAngleBox);
}

// What the frame's axes become for each plane and turn, read back through the frame.
TEST_F(GridDialog, OkAppliesTheValuesThePlaneAndTheTurn)
{
    // The turn is in degrees about the plane's normal, counted from the plane's own first axis.
    // For YZ that axis is (0,0,-1), and -90 degrees about +x takes it to (0,-1,0).
    const struct {
        const char* name;
        UINT nPlane;
        const char* rotateBy;
        SMat x, normal;
    } kCases[] = {
        {"xy", IDC_GRID_PLANE_XY, "0", SMat(1, 0, 0), SMat(0, 0, 1)},
        {"xy turned", IDC_GRID_PLANE_XY, "90", SMat(0, 1, 0), SMat(0, 0, 1)},
        {"xz", IDC_GRID_PLANE_XZ, "0", SMat(1, 0, 0), SMat(0, 1, 0)},
        {"yz", IDC_GRID_PLANE_YZ, "0.005", SMat(0, 0, -1), SMat(1, 0, 0)},  // too small a turn is none
        {"yz turned", IDC_GRID_PLANE_YZ, "-90", SMat(0, -1, 0), SMat(1, 0, 0)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every round starts from a tilted frame, so the expected axes can't be left over from the
        // round before.
        m_grid.SetNormal(SMat(0.5, 0.5, 0.7));
        m_dlg.m_onInit = [&](HookedGridDlg& dlg) {
            // All four buttons are written because setting one does not clear the others; the
            // tilted grid came up with the arbitrary button checked.
            for (const UINT nID : {IDC_GRID_PLANE_XY, IDC_GRID_PLANE_XZ, IDC_GRID_PLANE_YZ, IDC_GRID_PLANE_ARBITRARY})
                dlg.SetCheck(nID, nID == c.nPlane);
            dlg.SetDlgItemText(IDC_GRID_POS_X, "1");
            dlg.SetDlgItemText(IDC_GRID_POS_Z, "-3.5");
            dlg.SetDlgItemText(IDC_GRID_ROTATE_BY, c.rotateBy);
            dlg.SetDlgItemText(IDC_GRID_FONT_SIZE, "100");
            dlg.SetDlgItemText(IDC_GRID_STEP, "2.5");
            dlg.SetDlgItemText(IDC_GRID_LINE_RED, "1");
        };
        // Must be queued before DoModal, which returns only once the dialog has been answered.
        platform::ScriptedUser::AnswerDialog(IDOK);
        ASSERT_EQ(m_dlg.DoModal(), IDOK);
        EXPECT_EQ(m_grid.m_ints[GridDlg::kIntFontSize], 100);
        EXPECT_EQ(m_grid.m_ints[GridDlg::kIntLabelHeight], 120);
        EXPECT_EQ(m_grid.m_doubles[GridDlg::kDoubleStep], 2.5);
        // The dialog has one line colour but writes it under two ids. Only red was typed, so green
        // and blue keep the grid's 0.2 and 0.3.
        for (const int id : {GridDlg::kColorLine, GridDlg::kColorLineAlt})
            EXPECT_EQ(m_grid.m_colors[id], (std::array<float, 4>{1.0f, 0.2f, 0.3f, 1.0f})) << id;
        EXPECT_EQ(m_grid.m_colors[GridDlg::kColorText], (std::array<float, 4>{0.2f, 0.2f, 1.0f, 1.0f}));
        EXPECT_EQ(m_grid.m_frame.GetOrigin(), SMat(1, 0, -3.5));
        // The normal is computed from the first two axes instead of being read from the third, so
        // a wrong second axis or a left-handed pair shows up as well.
        const SMat n = m_grid.m_frame.GetAxis(0).ProdVector(m_grid.m_frame.GetAxis(1));
        EXPECT_TRUE(m_grid.m_frame.GetAxis(0) == c.x) << m_grid.m_frame.GetAxis(0)[0] << " "
                                                      << m_grid.m_frame.GetAxis(0)[1] << " "
                                                      << m_grid.m_frame.GetAxis(0)[2];
        EXPECT_TRUE(n == c.normal);
    }
    // An arbitrary plane keeps the frame; a grid that is off takes nothing.
    m_grid.SetNormal(SMat(0.5, 0.5, 0.7));
    const Frame before = m_grid.m_frame;
    m_dlg.m_onInit = nullptr;
    platform::ScriptedUser::AnswerDialog(IDOK);
    m_dlg.DoModal();
    EXPECT_TRUE(m_grid.m_frame.GetAxis(2) == before.GetAxis(2));
    m_grid.SetEnabled(false);
    // Emptied so that a single integer written by the dialog would show up as an entry; reads add
    // none.
    m_grid.m_ints.clear();
    platform::ScriptedUser::AnswerDialog(IDOK);
    m_dlg.DoModal();
    EXPECT_TRUE(m_grid.m_ints.empty());
}

TEST_F(GridDialog, TheEnabledBoxAndTheAngleBoxActAtOnce)
{
    m_dlg.m_dLastMeasuredAngle = 0.5;  // 28.6 degrees, to one decimal
    m_grid.SetEnabled(false);
    m_grid.SetNormal(SMat(0, 0, 1));
    m_dlg.m_onInit = [&](HookedGridDlg& dlg) {
        dlg.SetCheck(IDC_GRID_ENABLED, true);
        dlg.SetCheck(IDC_GRID_USE_LAST_ANGLE, true);
    };
    // The answers are taken in this order: the grid has to be on before the angle box is
    // available, and OK comes last because it closes the dialog.
    platform::ScriptedUser::AnswerDialog(IDC_GRID_ENABLED);
    platform::ScriptedUser::AnswerDialog(IDC_GRID_USE_LAST_ANGLE);
    platform::ScriptedUser::AnswerDialog(IDOK);
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_TRUE(m_grid.IsEnabled());
    // The angle went into the edit, came back with OK and turned the grid in its plane.
    EXPECT_DOUBLE_EQ(m_dlg.m_dRotateBy, 28.6);
    // The expected turn uses the rounded 28.6 degrees, not the 0.5 radians measured (28.648
    // degrees). It starts from (1,0,0), the first axis the XY plane is given on OK; the (0,-1,0)
    // that SetNormal left would have ended at (sin a, -cos a, 0).
    const double a = 28.6 * std::numbers::pi / 180;
    EXPECT_TRUE(m_grid.m_frame.GetAxis(0) == SMat(std::cos(a), std::sin(a), 0));
}

TEST_F(GridDialog, TheCtrlCommandSwitchesTheGridAndTurnsItByTheMeasuredAngle)
{
    const struct {
        const char* name;
        bool bOn;
        int bUseAngle;
        double angle;
        SMat x;  // the frame's first axis afterwards
    } kCases[] = {
        {"on, angle used", true, 1, std::numbers::pi / 2, SMat(0, 1, 0)},
        {"on, angle not used", true, 0, std::numbers::pi / 2, SMat(1, 0, 0)},
        {"on, no angle", true, 1, GridDlg::kNoAngle, SMat(1, 0, 0)},
        {"off: switched on, nothing applied", false, 1, std::numbers::pi / 2, SMat(0, -1, 0)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        m_grid.SetEnabled(c.bOn);
        m_grid.SetNormal(SMat(0, 0, 1));  // an XY plane whose first axis is -y
        // A new dialog for each case, never shown: the command works on the members alone, without
        // any controls.
        GridDlg dlg;
        dlg.m_pGrid = &m_grid;
        dlg.m_bUseLastMeasuredAngle = c.bUseAngle;
        dlg.m_dLastMeasuredAngle = c.angle;
        dlg.ApplyMeasuredAngle();
        // The command flips the state in every case. A grid that was on has its plane and turn
        // applied and ends up off, so even without an angle its first axis moves from -y to
        // (1,0,0); one that was off is only switched on and keeps -y.
        EXPECT_EQ(m_grid.IsEnabled(), !c.bOn);
        EXPECT_TRUE(m_grid.m_frame.GetAxis(0) == c.x);
    }
    // Without a grid nothing happens.
    GridDlg none;
    none.ApplyMeasuredAngle();
}

}  // namespace
}  // namespace ZQ
