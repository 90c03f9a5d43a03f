// Placing the 3D grid with the mouse: presses and moves on a host that records what the mode asks of the view
// and its gateway, and a grid that is a frame behind IFrame.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "control/view2d/FrameOI.h"
#include "control/view2d/GridAdjustMode.h"

namespace ZQ {
namespace {

class RecordingHost : public GridAdjustMode::Host {
public:
    bool HasGateway() const override { return m_bGateway; }
    bool IsFeatureEnabled(int n) const override { return m_features.at(n); }
    void EnableFeature(int n, bool b) override { m_features[n] = b; }
    int GetViewHeight() const override { return m_nHeight; }
    void ResetModsMode() override { ++m_nResets; }
    void Redraw() override { ++m_nRedraws; }
    void MarkGridModified() override { ++m_nGridModified; }
    void SetModeText(const CString& s) override { m_strModeText = s.GetString(), ++m_nModeTexts; }

    bool m_bGateway = true;
    std::map<int, bool> m_features = {{8, true}, {16, false}};
    int m_nHeight = 400;
    int m_nResets = 0, m_nRedraws = 0, m_nGridModified = 0, m_nModeTexts = 0;
    std::string m_strModeText = "placing";
};

class GridPlacement : public ::testing::Test {
protected:
    void SetUp() override { m_spGrid = FrameOI::Attach(m_frame); }
    void TearDown() override { m_spGrid->Detach(); }
    // The grid as the mode is given it: an object that answers IFrame (held by the test).
    IUnknown* Grid()
    {
        m_spGrid->QueryInterface(IID_IFrame, reinterpret_cast<void**>(m_spHeld.Receive()));
        return m_spHeld;
    }

    Frame m_frame;
    CComPtr<FrameOI> m_spGrid;
    CComPtr<IFrame> m_spHeld;
    RecordingHost m_host;
};

TEST_F(GridPlacement, PressMovePressTurnsThePlaneAboutItsNormal)
{
    {
        GridAdjustMode mode(&m_host);
        EXPECT_FALSE(m_host.m_features[8]);  // switched off while placing
        mode.SetGrid(Grid());
        EXPECT_TRUE(mode.OnButtonDown(CPoint(50, 300)));
        EXPECT_EQ(mode.GetStep(), 1);
        // Half the view's height up is a quarter turn about the grid's normal (z here).
        mode.OnMouseMove(CPoint(60, 100));
        EXPECT_EQ(mode.GetStep(), 2);
        EXPECT_EQ(mode.GetData().current, CPoint(60, 100));
        EXPECT_TRUE(m_frame.GetAxis(0) == SMat(0, 1, 0));
        EXPECT_TRUE(m_frame.GetAxis(2) == SMat(0, 0, 1));
        // Moves start from the saved frame each time: back down a quarter of the height is an eighth turn.
        mode.OnMouseMove(CPoint(60, 200));
        const double c = std::cos(std::numbers::pi / 4);
        EXPECT_TRUE(m_frame.GetAxis(0) == SMat(c, c, 0));
        EXPECT_EQ(m_host.m_nGridModified, 2);
        EXPECT_FALSE(mode.OnButtonDown(CPoint(60, 200)));  // ends it
        EXPECT_EQ(mode.GetStep(), 3);
        EXPECT_EQ(m_host.m_nResets, 1);
        EXPECT_TRUE(m_host.m_features[8]);   // back on
        EXPECT_FALSE(m_host.m_features[16]);  // was off before
        EXPECT_EQ(m_host.m_strModeText, "");
    }
}

TEST_F(GridPlacement, APressWithoutAMoveLeavesTheModeRunningUntilTheNextPress)
{
    GridAdjustMode mode(&m_host);
    mode.SetGrid(Grid());
    EXPECT_TRUE(mode.OnButtonDown(CPoint(10, 10)));
    EXPECT_TRUE(mode.OnButtonDown(CPoint(10, 10)));
    EXPECT_EQ(mode.GetStep(), 0);
    EXPECT_EQ(m_host.m_nResets, 0);
    // Two clicks are all the data holds: the third press ends the modification mode.
    EXPECT_FALSE(mode.OnButtonDown(CPoint(10, 10)));
    EXPECT_EQ(m_host.m_nResets, 1);
    EXPECT_TRUE(m_frame.GetAxis(0) == SMat(1, 0, 0));
}

TEST_F(GridPlacement, WithoutGatewayOrGridNothingActsAndEEnds)
{
    {
        GridAdjustMode mode(&m_host);
        EXPECT_FALSE(mode.OnButtonDown(CPoint(1, 1)));  // no grid yet
        EXPECT_TRUE(mode.OnChar('x'));
        EXPECT_FALSE(mode.OnChar('e'));
        EXPECT_EQ(m_host.m_nResets, 1);
    }
    m_host.m_bGateway = false;
    m_host.m_features[8] = false;
    GridAdjustMode mode(&m_host);
    mode.SetGrid(Grid());
    EXPECT_FALSE(mode.OnButtonDown(CPoint(1, 1)));
    mode.OnMouseMove(CPoint(1, 300));
    EXPECT_TRUE(m_frame.GetAxis(0) == SMat(1, 0, 0));
    GridAdjustMode none(nullptr);
    EXPECT_FALSE(none.OnButtonDown(CPoint(1, 1)));
    EXPECT_FALSE(none.OnChar('e'));
}

}  // namespace
}  // namespace ZQ
