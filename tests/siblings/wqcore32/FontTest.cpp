/*
 * Checks the way from a font description to a GDI font. FontSpecs holds name, size and style,
 * FontWQ makes the font for a given device context, and FontWQCache hands out one FontWQ per
 * distinct font. Sizes are given in tenths of a point, and the expected heights follow from the
 * resolution and mapping mode of the context.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "siblings/wqcore32/FontSpecs.h"
#include "siblings/wqcore32/FontWQ.h"
#include "siblings/wqcore32/FontWQCache.h"

namespace ZQ {
namespace {

TEST(FontSpecs, DefaultsAndTheGdiRecord)
{
    FontSpecs specs;
    EXPECT_EQ(specs.GetFaceName(), "Arial");
    EXPECT_EQ(specs.GetSize(), 100);
    EXPECT_EQ(specs.GetWeight(), FW_NORMAL);
    EXPECT_FALSE(specs.IsItalic());
    // The three bytes combined are zero only if each of them is, which means black.
    EXPECT_EQ(specs.GetColor()[0] | specs.GetColor()[1] | specs.GetColor()[2], 0);

    FontSpecs caption("Times New Roman", 200);
    caption.SetWeight(FW_BOLD);
    caption.SetItalic(true);
    caption.SetUnderline(true);
    const LOGFONT logFont = caption.GetLogFont();
    EXPECT_EQ(logFont.lfHeight, 200);  // tenths of a point, for CreatePointFontIndirect
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(logFont.lfItalic, 1);
    EXPECT_EQ(logFont.lfUnderline, 1);
    EXPECT_STREQ(logFont.lfFaceName, "Times New Roman");

    // A null name gives an empty one, not the default Arial.
    FontSpecs noName(nullptr, 80);
    EXPECT_EQ(noName.GetFaceName(), "");
    const FontSpecs longName(std::string(50, 'f').c_str(), 80);
    // A longer name is cut so that the terminating zero still fits into the field.
    EXPECT_EQ(std::strlen(longName.GetLogFont().lfFaceName), static_cast<std::size_t>(LF_FACESIZE - 1));
}

TEST(FontSpecs, EqualityCountsTheColourButTheFontDoesNot)
{
    FontSpecs a("Arial", 100);
    FontSpecs b("Arial", 100);
    EXPECT_EQ(a, b);
    const unsigned char blue[3] = {0, 0, 200};
    b.SetColor(blue);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.IsSameFont(b));
    // The plus signs turn the lambdas into plain function pointers, which gives the list one
    // common type. "arial" counts as another font, since names are compared with their case.
    for (auto change : {+[](FontSpecs& s) { s.SetSize(120); }, +[](FontSpecs& s) { s.SetFaceName("arial"); },
                        +[](FontSpecs& s) { s.SetWeight(FW_BOLD); }, +[](FontSpecs& s) { s.SetItalic(true); },
                        +[](FontSpecs& s) { s.SetUnderline(true); }}) {
        FontSpecs c = a;
        change(c);
        EXPECT_FALSE(a.IsSameFont(c));
        EXPECT_NE(a, c);
    }
}

TEST(FontWQ, MakesItsFontForTheContextsResolutionAndMapping)
{
    FontWQ font(FontSpecs("Arial", 100));
    EXPECT_EQ(font.GetFont(), nullptr);
    CRecordingDC screen;
    CFont* pFont = font.Create(&screen);
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(font.GetFont(), pFont);
    // 10 * 96 / 72 is 13.3, rounded to 13; the minus sign asks for the character height without
    // internal leading.
    EXPECT_EQ(pFont->GetLogFontRef().lfHeight, -13);  // 10 points at 96 pixels per inch
    EXPECT_STREQ(pFont->GetLogFontRef().lfFaceName, "Arial");
    EXPECT_EQ(font.Create(&screen), pFont);
    EXPECT_EQ(pFont->GetLogFontRef().lfHeight, -13);

    // A context in tenths of a millimetre needs another height; one that has the old font selected keeps a copy.
    screen.SelectObject(pFont);
    CRecordingDC metric;
    metric.SetMapMode(MM_LOMETRIC);
    ASSERT_EQ(font.Create(&metric), pFont);
    // Agrees with rounding to whole pixels first: 13 pixels are 13 * 254 / 96 = 34.4 tenths of a
    // millimetre. Converted straight from 10 points it would be 35.
    EXPECT_EQ(pFont->GetLogFontRef().lfHeight, -34);
    // The same CFont object was filled anew, so the screen context can keep its old height only
    // through a copy.
    EXPECT_NE(screen.GetCurrentFont(), pFont);
    EXPECT_EQ(screen.GetCurrentFont()->GetLogFontRef().lfHeight, -13);
    EXPECT_EQ(font.Create(nullptr)->GetLogFontRef().lfHeight, -13);  // the screen
}

TEST(FontWQ, LargerFontsMeasureLarger)
{
    CImageDC dc(8, 8);
    CSize last;
    for (const int nSize : {80, 100, 200}) {
        FontWQ font(FontSpecs("Arial", nSize));
        CFont* pOld = dc.SelectObject(font.Create(&dc));
        const CSize extent = dc.GetTextExtent("12.5 mm", 7);
        // Restores the old font before the local FontWQ goes at the end of the pass.
        dc.SelectObject(pOld);
        EXPECT_GT(extent.cx, last.cx) << nSize;
        EXPECT_GT(extent.cy, last.cy) << nSize;
        last = extent;
    }
}

TEST(FontWQCache, OneObjectPerDistinctFont)
{
    FontWQCache cache;
    FontSpecs ruler("Arial", 100);
    FontWQ* pRuler = cache.CreateFontA(ruler);
    ASSERT_NE(pRuler, nullptr);
    EXPECT_TRUE(pRuler->IsSame(ruler));
    EXPECT_EQ(cache.CreateFontA(ruler), pRuler);
    FontSpecs coloured = ruler;
    coloured.SetColor(0, 0, 200);
    // The colour is no part of the GDI font, so another colour finds the same object.
    EXPECT_EQ(cache.CreateFontA(coloured), pRuler);
    FontWQ* pCaption = cache.CreateFontA(FontSpecs("Arial", 200));
    EXPECT_NE(pCaption, pRuler);
    EXPECT_EQ(cache.GetCount(), 2);

    // The objects' GDI fonts may be selected when the cache goes: the contexts keep copies.
    CRecordingDC dc;
    dc.SelectObject(pCaption->Create(&dc));
    // pRuler and pCaption must not be used from here on.
    cache.RemoveAll();
    EXPECT_EQ(cache.GetCount(), 0);
    // 20 points are 20 * 96 / 72 = 26.7 pixels, rounded to 27.
    EXPECT_EQ(dc.GetCurrentFont()->GetLogFontRef().lfHeight, -27);
    EXPECT_TRUE(dc.TextOut(0, 0, "after", 5));
}

}  // namespace
}  // namespace ZQ
