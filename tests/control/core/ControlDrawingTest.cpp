/*
 * Draws the control into a memory image and checks what OnDraw does besides painting: it loads the
 * model on the first draw, depending on the mode, and clears a pending reload mark. The ambient
 * user mode, the model path and the embedded flag must be set before the first draw, since that
 * draw acts on them.
 */
#include <gtest/gtest.h>

#include "platform/gdi/CImageDC.h"
#include "tests/control/core/ControlTestEnvironment.h"
#include "tests/control/core/ControlTestSupport.h"

namespace {

using namespace controltest;
using ZQ::QVGLCtrl;

TEST(Control_Drawing, TheFirstDrawLoadsTheModelOutsideDesignModeOnly)
{
    // The file says "drawn" and the model in memory says "bag", so the content after a draw tells
    // which source won.
    const std::string path = WriteModelFile("drawn.mzq", "drawn");
    struct Case {
        const char* name;
        bool bUserMode;
        bool bEmbedded;
        bool bInitialised;
        const char* content;  // the model after the first draw
    } const cases[] = {
        {"user mode", true, false, true, "drawn"},
        {"the model travels in the bag", true, true, true, "bag"},
        {"design mode", false, false, false, "bag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestControl control;
        QVGLCtrl& ctrl = *control.pCtrl;
        ctrl.SetAmbientUserMode(c.bUserMode);
        SetModelContent(*ctrl.GetModelObject(), "bag");
        ctrl.m_strModelPath = path.c_str();
        ctrl.m_bEmbeddedModel = c.bEmbedded;
        CImageDC dc(60, 40, RGB(255, 255, 255));
        const CRect rc(0, 0, 60, 40);
        ctrl.OnDraw(&dc, rc, rc);
        EXPECT_EQ(ctrl.IsInitialised() != FALSE, c.bInitialised);
        EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), c.content);

        // Later draws do not load again.
        SetModelContent(*ctrl.GetModelObject(), "changed");
        ctrl.OnDraw(&dc, rc, rc);
        EXPECT_EQ(ModelContent(*ctrl.GetModelObject()), "changed");

        // A reload of an initialised control is marked for the next draw, which clears the mark.
        ASSERT_EQ(Put(control.spDispatch, kModelPath, Text(path.c_str())), S_OK);
        // In design mode the control was never initialised, so setting the path leaves no mark
        // there.
        EXPECT_EQ(ctrl.HasReloadMark(), c.bInitialised);
        ctrl.OnDraw(&dc, rc, rc);
        EXPECT_FALSE(ctrl.HasReloadMark());
    }
}

TEST(Control_Drawing, ADesignerSeesTheBackgroundAndTheCaption)
{
    TestControl control;
    QVGLCtrl& ctrl = *control.pCtrl;
    ctrl.SetAmbientUserMode(false);
    CImageDC dc(120, 60, RGB(255, 255, 255));
    const CRect rc(0, 0, 120, 60);
    ctrl.OnDraw(&dc, rc, rc);
    // The image starts white, so the default colour in two opposite corners must come from the
    // draw.
    EXPECT_EQ(dc.GetPixel(0, 0), QVGLCtrl::kDefaultBackColor);
    EXPECT_EQ(dc.GetPixel(119, 59), QVGLCtrl::kDefaultBackColor);
    // Counts non-background pixels in the middle of the image, x 30 to 89 and y 20 to 39. One is
    // enough, so the test does not depend on the exact glyphs.
    int nDark = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 30; x < 90; ++x)
            nDark += dc.GetPixel(x, y) != QVGLCtrl::kDefaultBackColor ? 1 : 0;
    EXPECT_GT(nDark, 0);  // the caption
}

}  // namespace
