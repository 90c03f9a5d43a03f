/*
 * Checks what a device context holds as pens, brushes and fonts are made, selected, deleted and
 * destroyed. Selecting hands back the object that was in the slot, so the tests compare addresses
 * to see which object is current, and colours once a copy has taken its place. A recording context
 * is enough for most of this; an image context serves where a drawn pixel is read back. The font
 * tests read the stored record for its height and face name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CRecordingDC.h"

namespace {

TEST(CGdiObject, SelectObjectAnswersTheObjectItReplaces)
{
    CRecordingDC dc;
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_DASH, 1, RGB(0, 0, 255));
    CBrush grey(RGB(128, 128, 128));

    CPen* pDefault = dc.SelectObject(&red);
    ASSERT_NE(pDefault, nullptr);  // the context's own black pen
    EXPECT_EQ(pDefault->GetStyle(), PS_SOLID);
    EXPECT_EQ(pDefault->GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    EXPECT_EQ(dc.SelectObject(&blue), &blue);  // selecting it again changes nothing
    // Brushes and fonts have their own slots.
    CBrush* pDefaultBrush = dc.SelectObject(&grey);
    ASSERT_NE(pDefaultBrush, nullptr);
    EXPECT_EQ(pDefaultBrush->GetColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetCurrentPen(), &blue);
    EXPECT_EQ(dc.SelectObject(pDefault), &blue);
    EXPECT_EQ(dc.GetCurrentPen(), pDefault);
    EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(pDefaultBrush)), &grey);
}

TEST(CGdiObject, NullOrUnmadeObjectsAreNotSelected)
{
    CRecordingDC dc;
    CPen* pCurrent = dc.GetCurrentPen();
    CPen unmade;
    EXPECT_EQ(unmade.GetSafeHandle(), nullptr);
    // Null here means the selection was refused, not that the slot was empty: the pen selected
    // before stays current.
    EXPECT_EQ(dc.SelectObject(&unmade), nullptr);
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), pCurrent);
}

TEST(CGdiObject, AnObjectIsMadeOnceUntilDeleted)
{
    CPen pen;
    EXPECT_TRUE(pen.CreatePen(PS_DOT, 1, RGB(1, 2, 3)));
    // A pen that is already made refuses a second creation and keeps its first attributes.
    // DeleteObject opens the way for another one.
    EXPECT_FALSE(pen.CreatePen(PS_SOLID, 2, RGB(4, 5, 6)));
    EXPECT_EQ(pen.GetStyle(), PS_DOT);
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_FALSE(pen.DeleteObject());
    EXPECT_TRUE(pen.CreatePen(PS_SOLID, 2, RGB(4, 5, 6)));
    EXPECT_EQ(pen.GetWidth(), 2);

    CPen unknownStyle;
    EXPECT_FALSE(unknownStyle.CreatePen(7, 1, RGB(0, 0, 0)));
    EXPECT_FALSE(unknownStyle.CreatePen(-1, 1, RGB(0, 0, 0)));
    // A refused style leaves the pen unmade, so there is nothing to delete.
    EXPECT_EQ(unknownStyle.GetSafeHandle(), nullptr);

    CFont font;
    EXPECT_FALSE(font.CreateFontIndirect(nullptr));
    LOGFONT logFont{};
    EXPECT_EQ(font.GetLogFont(&logFont), 0);
}

TEST(CGdiObject, ObjectGoingAwayWhileSelectedLeavesTheContextACopy)
{
    CImageDC dc(32, 8);
    CPen* pDefault = nullptr;
    {
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        pDefault = dc.SelectObject(&red);
    }
    // The context still draws in red, with a pen it owns.
    CPen* pCopy = dc.GetCurrentPen();
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetColor(), RGB(255, 0, 0));
    dc.MoveTo(0, 1);
    // The end point is left out, so this draws x 0 to 3 and the pixel read at x 2 lies inside the
    // line.
    dc.LineTo(4, 1);
    EXPECT_EQ(dc.GetPixel(2, 1), RGB(255, 0, 0));
    // The copy is what a later selection hands back, and it can be selected again.
    EXPECT_EQ(dc.SelectObject(pDefault), pCopy);
    EXPECT_EQ(dc.SelectObject(pCopy), pDefault);

    CBrush brush(RGB(0, 0, 255));
    dc.SelectObject(&brush);
    EXPECT_TRUE(brush.DeleteObject());
    // The CBrush variable still exists but is unmade, so the context must hold another object with
    // the same colour.
    EXPECT_NE(dc.GetCurrentBrush(), &brush);
    EXPECT_EQ(dc.GetCurrentBrush()->GetColor(), RGB(0, 0, 255));
}

TEST(CGdiObject, ObjectsOutliveTheirContextsAndServeSeveral)
{
    CPen pen(PS_SOLID, 1, RGB(0, 128, 0));
    CRecordingDC second;
    {
        CRecordingDC first;
        first.SelectObject(&pen);
        second.SelectObject(&pen);
    }
    EXPECT_EQ(second.GetCurrentPen(), &pen);
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_EQ(second.GetCurrentPen()->GetColor(), RGB(0, 128, 0));
}

TEST(CFont, PointFontHeightFollowsTheContextsResolutionAndMapping)
{
    CFont screen;
    ASSERT_TRUE(screen.CreatePointFont(100, "Arial"));
    LOGFONT logFont{};
    ASSERT_EQ(screen.GetLogFont(&logFont), static_cast<int>(sizeof(LOGFONT)));
    // 100 tenths of a point give 10 * 96 / 72 = 13.3, rounded to 13. The minus sign asks for
    // character height rather than cell height.
    EXPECT_EQ(logFont.lfHeight, -13);  // 10 points at 96 pixels per inch
    EXPECT_STREQ(logFont.lfFaceName, "Arial");

    CRecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    CFont metric;
    ASSERT_TRUE(metric.CreatePointFont(100, "Arial", &dc));
    // 13 / 96 * 254 = 34.4. Rounding to whole pixels comes first: 10 points converted directly
    // would be 35.3.
    EXPECT_EQ(metric.GetLogFontRef().lfHeight, -34);  // 13 pixels in tenths of a millimetre
}

TEST(CFont, FaceNamesAreCutToTheRecordsSize)
{
    const std::string longName(40, 'x');
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, longName.c_str()));
    EXPECT_EQ(std::strlen(font.GetLogFontRef().lfFaceName), static_cast<std::size_t>(LF_FACESIZE - 1));

    LOGFONT unterminated{};
    // Fills the whole array and leaves no terminator, so the strlen below relies on the font's
    // copy ending in one.
    std::memset(unterminated.lfFaceName, 'y', LF_FACESIZE);
    CFont indirect;
    ASSERT_TRUE(indirect.CreateFontIndirect(&unterminated));
    EXPECT_EQ(std::strlen(indirect.GetLogFontRef().lfFaceName), static_cast<std::size_t>(LF_FACESIZE - 1));
}

}  // namespace
