/*
 * Pins down how Color and ColorSet treat their values: which constructors and operators clamp to
 * the range 0 to 1, which setters keep raw numbers, and which operations touch alpha. A test
 * builds fresh objects, runs a call or a short chain, and reads the components back, often through
 * ExpectRGBA. Out-of-range inputs go in through Set, because the constructors would clamp them
 * before the call under test saw them. The ColorSet tests add a second layer, where an index names
 * the first, second, current or both colours. No test leaves state behind for another, so their
 * order does not matter.
 */
#include "generation/Generation.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/ColorSet.h"

namespace ZQ::test {
namespace {

// Built by this program's own static initialisation, from the library's constants.
const Color g_staticCopy = colorLilac;

// With the default tolerance of 0 the check demands exact equality, so a caller whose expected
// values involve rounding has to pass a tolerance. A NaN component fails at any tolerance.
void ExpectRGBA(const Color& c, float r, float g, float b, float a, float tol = 0.0f)
{
    EXPECT_NEAR(c[Color::eRed], r, tol);
    EXPECT_NEAR(c[Color::eGreen], g, tol);
    EXPECT_NEAR(c[Color::eBlue], b, tol);
    EXPECT_NEAR(c[Color::eAlpha], a, tol);
}

TEST(Color_Construction, DefaultsClampingAndColorrefs)
{
    ExpectRGBA(Color(), 0.7f, 0.7f, 0.7f, 1.0f);
    // Clamping works per component: 2 becomes 1, -1 becomes 0 and 0.5 stays. Alpha is 1 when it is
    // not given.
    ExpectRGBA(Color(2.0f, 0.5f, -1.0f), 1.0f, 0.5f, 0.0f, 1.0f);
    ExpectRGBA(Color(0.25f, 0.5f, 0.75f, 7.0f), 0.25f, 0.5f, 0.75f, 1.0f);
    // Bytes from low to high 0, 0, 255, 128: the top byte is the alpha unless it is 0.
    ExpectRGBA(Color(COLORREF{0x80FF0000u}), 0.0f, 0.0f, 1.0f, 128.0f / 255.0f);
    ExpectRGBA(Color(COLORREF{0x00FF0000u}), 0.0f, 0.0f, 1.0f, 1.0f);
    // RGB leaves the top byte 0, so the colour comes out opaque. The byte 51 gives 51 / 255 = 0.2.
    ExpectRGBA(Color(RGB(255, 0, 51)), 1.0f, 0.0f, 0.2f, 1.0f);
    const float components[4] = {-1.0f, 0.5f, 3.0f, 0.25f};
    ExpectRGBA(Color(components), 0.0f, 0.5f, 1.0f, 0.25f);
    // The cast picks the pointer constructor, for which null means the default grey and not black.
    ExpectRGBA(Color(static_cast<const float*>(nullptr)), 0.7f, 0.7f, 0.7f, 1.0f);
}

TEST(Color_Construction, SharedConstantsAreReadyForStaticInitialisers)
{
    // The colour is held by reference, so the loop reads the shared constants themselves and not
    // copies made for the table.
    struct Case {
        const Color& color;
        float r, g, b;
    };
    const Case cases[] = {
        {colorLightCyan, 0.78f, 0.98f, 1.0f}, {colorGreen, 0, 1, 0},  {colorRed, 1, 0, 0},
        {colorBlue, 0, 0, 1},                 {colorYellow, 1, 1, 0}, {colorLilac, 0.8f, 0.6f, 1.0f},
        {colorOrange, 1, 0.7f, 0},            {colorBlack, 0, 0, 0},
    };
    for (const Case& c : cases)
        ExpectRGBA(c.color, c.r, c.g, c.b, 1.0f);
    // The copy was taken before main ran. It matches only if the constant already had its value
    // then, which the language does not promise for dynamically initialised objects of different
    // translation units.
    EXPECT_EQ(g_staticCopy, colorLilac);
}

TEST(Color_Compare, ExactAndTolerantEquality)
{
    const Color black(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(black.IsEqual(0.0f, 0.0f, 0.0f, 1.0f));
    // The four-number form compares alpha too, so 0.5 against 1 is a difference.
    EXPECT_FALSE(black.IsEqual(0.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_TRUE(black.IsEqual(0.0f, 0.0f, 0.0f));  // alpha ignored
    EXPECT_FALSE(black.IsEqual(0.0f, 0.001f, 0.0f));
    EXPECT_TRUE(black.IsFontDefault());
    // Only red, green and blue decide whether a colour counts as the font default; an alpha of 0.2
    // does not matter.
    EXPECT_TRUE(Color(0.0f, 0.0f, 0.0f, 0.2f).IsFontDefault());
    EXPECT_FALSE(colorBlue.IsFontDefault());

    Color nearBlack = black;
    // A red of 1e-12 separates the two notions of equality: the operators compare exactly, while
    // IsEqual accepts a tiny difference.
    nearBlack.Set(1e-12f, 0.0f, 0.0f, 1.0f);
    EXPECT_NE(nearBlack, black);
    EXPECT_TRUE(nearBlack.IsEqual(black));
    Color other = black;
    EXPECT_EQ(other, black);
    other.SetAlpha(0.5f);
    // Alpha takes part in the tolerant comparison of two colours as well.
    EXPECT_FALSE(other.IsEqual(black));
}

TEST(Color_Set, SettersReportChangesAndDoNotClamp)
{
    Color c;
    // Set returns whether anything changed and stores the numbers as they are, so a colour can be
    // invalid afterwards. Repeating the same call returns false.
    EXPECT_TRUE(c.Set(2.0f, 0.5f, -1.0f, 1.0f));
    ExpectRGBA(c, 2.0f, 0.5f, -1.0f, 1.0f);
    EXPECT_FALSE(c.IsValid());
    EXPECT_FALSE(c.Set(2.0f, 0.5f, -1.0f, 1.0f));
    EXPECT_TRUE(c.SetColor(0.1f, 0.2f, 0.3f));
    EXPECT_FALSE(c.SetColor(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(c.GetAlpha(), 1.0f);

    c.Set(0.1f, 0.2f, 0.3f, 0.5f);
    // A step of 0.00005 is too small to count: the call reports no change and the old alpha stays
    // exactly 0.5. A step of 0.1 is stored.
    EXPECT_FALSE(c.SetAlpha(0.50005f));
    EXPECT_EQ(c.GetAlpha(), 0.5f);
    EXPECT_TRUE(c.SetAlpha(0.6f));
    EXPECT_EQ(c.GetAlpha(), 0.6f);

    c.Invalidate();
    EXPECT_FALSE(c.IsValid());
}

TEST(Color_Set, BytesAndColorrefsKeepAlpha)
{
    Color c(0.0f, 0.0f, 0.0f, 0.5f);
    // The byte setters replace the three colour components only, so the alpha of 0.5 has to
    // survive all three calls below.
    c.Set(BYTE{255}, BYTE{0}, BYTE{51});
    ExpectRGBA(c, 1.0f, 0.0f, 0.2f, 0.5f);
    // From the low byte up this is red 0x00, green 0x66 = 102 and blue 0x33 = 51, hence 0, 0.4 and
    // 0.2. The constructor differs here, since it does read alpha from the top byte.
    c.Set(COLORREF{0xFF336600u});  // the top byte is ignored
    ExpectRGBA(c, 0.0f, 0.4f, 0.2f, 0.5f);
    const BYTE bytes[4] = {51, 102, 153, 204};
    // The fourth byte, 204, would make alpha 0.8; SetBt does not use it.
    c.SetBt(bytes);
    ExpectRGBA(c, 0.2f, 0.4f, 0.6f, 0.5f);

    Color partial;
    // Copy overwrites just the leading components it is given, so blue and alpha keep their
    // defaults. With a count of 4 alpha follows too, as 204 / 255 = 0.8.
    partial.Copy(bytes, 2);
    ExpectRGBA(partial, 0.2f, 0.4f, 0.7f, 1.0f);
    partial.Copy(bytes, 4);
    ExpectRGBA(partial, 0.2f, 0.4f, 0.6f, 0.8f);
    Color untouched;
    // A count above 4 or a null source leaves the colour as it was.
    untouched.Copy(bytes, 5);
    untouched.Copy(nullptr, 3);
    EXPECT_EQ(untouched, Color());
}

TEST(Color_Read, ByteAndColorrefConversions)
{
    struct Case {
        float r, g, b, a;
        BYTE br, bg, bb;
        COLORREF colorref;
    };
    // In the first row 0.5 * 255 = 127.5 is cut to 127, and 32767 is 255 + 127 * 256, with no
    // trace of alpha. In the last row 2 * 255 = 510 = 0x1FE keeps its low byte 0xFE = 254, and -1
    // keeps 0xFF.
    const Case cases[] = {
        {1.0f, 0.5f, 0.0f, 0.3f, 255, 127, 0, 32767},
        {0.2f, 0.4f, 0.6f, 1.0f, 51, 102, 153, RGB(51, 102, 153)},
        // Out of range: the low eight bits of the truncated value; no number gives 0.
        {2.0f, -1.0f / 255.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f, 254, 0xFF, 0, RGB(254, 0xFF, 0)},
    };
    for (const Case& c : cases) {
        Color color;
        color.Set(c.r, c.g, c.b, c.a);
        BYTE r = 0, g = 0, b = 0;
        color.GetColor(r, g, b);
        EXPECT_EQ(r, c.br);
        EXPECT_EQ(g, c.bg);
        EXPECT_EQ(b, c.bb);
        EXPECT_EQ(color.ToColorref(), c.colorref);
    }
}

TEST(Color_Read, EveryByteSurvivesTheColorrefRoundTrip)
{
    for (unsigned n = 0; n < 256; ++n) {
        BYTE bytes[3] = {};
        // Green carries 255 - n, which can't equal n because their sum is odd, so green swapped
        // with a neighbour would show.
        Color::ColorRefToBytes(RGB(n, 255 - n, n), bytes);
        EXPECT_EQ(bytes[0], n);
        EXPECT_EQ(bytes[1], 255 - n);
        EXPECT_EQ(bytes[2], n);
    }
    float r = 0, g = 0, b = 0;
    Color::ColorRefToRGB(RGB(255, 0, 51), r, g, b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 0.0f);
    EXPECT_EQ(b, 0.2f);
}

TEST(Color_Read, GettersSkipNullOutputs)
{
    const Color c(0.1f, 0.2f, 0.3f, 0.4f);
    float g = 0.0f;
    // Each output pointer is tested on its own, so a caller can ask for green alone.
    c.GetColor(nullptr, &g, nullptr);
    EXPECT_EQ(g, 0.2f);
    c.GetColor(static_cast<float*>(nullptr));
    // The array form writes alpha as well and needs room for four floats.
    float all[4] = {};
    c.GetColor(all);
    EXPECT_EQ(all[3], 0.4f);
}

TEST(Color_Arithmetic, ColourPartAndAlpha)
{
    Color c(0.2f, 0.4f, 0.6f, 0.5f);
    // Scaling and adding in place change the colour part only and do not clamp: blue becomes 0.6 *
    // 2 = 1.2, and neither the factor nor the added alpha of 0.1 moves the 0.5.
    c *= 2.0f;
    ExpectRGBA(c, 0.4f, 0.8f, 1.2f, 0.5f);
    c += Color(0.1f, 0.1f, 0.1f, 0.1f);
    ExpectRGBA(c, 0.5f, 0.9f, 1.3f, 0.5f, 1e-6f);
    // Unlike the operator, Add includes alpha: 0.5 + 0.25 = 0.75.
    c.Add(Color(0.0f, 0.0f, 0.0f, 0.25f));
    EXPECT_EQ(c.GetAlpha(), 0.75f);
    // The binary operator yields a clamped, opaque colour: red 0.6 + 0.6 = 1.2 ends at 1, and
    // alpha is 1 although the operands' alphas add up to 0.2.
    ExpectRGBA(Color(0.6f, 0.2f, 0.0f, 0.1f) + Color(0.6f, 0.2f, 0.0f, 0.1f), 1.0f, 0.4f, 0.0f, 1.0f);

    Color m(0.5f, 0.25f, 0.5f, 0.5f);
    m.Mult(2.0f);
    ExpectRGBA(m, 1.0f, 0.5f, 1.0f, 1.0f);
    // Mult scales alpha too, while Mult3 leaves it alone. The flag of Mult3 asks for clamping, so
    // the later call with factor 1 does nothing but cut 3, 1.5, 3 down to 1.
    m.Mult3(3.0f, false);
    ExpectRGBA(m, 3.0f, 1.5f, 3.0f, 1.0f);
    m.Mult3(1.0f, true);
    ExpectRGBA(m, 1.0f, 1.0f, 1.0f, 1.0f);
}

TEST(Color_Arithmetic, NormsAndNormalisation)
{
    Color c;
    c.Set(0.3f, 0.4f, 0.0f, 2.0f);
    // Alpha stays out of both norms: sqrt(0.09 + 0.16) = 0.5, and the largest colour component is
    // 0.4. NormalizeClampA then divides the colour by 0.5 and limits alpha from 2 to 1.
    EXPECT_FLOAT_EQ(c.Norm(), 0.5f);
    EXPECT_FLOAT_EQ(c.NormMax(), 0.4f);
    c.NormalizeClampA();
    ExpectRGBA(c, 0.6f, 0.8f, 0.0f, 1.0f, 1e-6f);

    Color negative;
    negative.Set(-0.2f, -0.5f, -0.1f, 1.0f);
    // The largest component is counted from 0 upwards, so an all-negative colour has norm 0.
    // NormalizeMax then returns 0 and leaves the components unscaled.
    EXPECT_EQ(negative.NormMax(), 0.0f);
    EXPECT_EQ(negative.NormalizeMax(), 0.0f);
    ExpectRGBA(negative, -0.2f, -0.5f, -0.1f, 1.0f);

    Color dim(0.1f, 0.2f, 0.05f);
    // The return value is the norm before scaling, here 0.2, which turns 0.1, 0.2, 0.05 into 0.5,
    // 1, 0.25.
    EXPECT_FLOAT_EQ(dim.NormalizeMax(), 0.2f);
    ExpectRGBA(dim, 0.5f, 1.0f, 0.25f, 1.0f, 1e-6f);
    dim.SetIntensity(3.0f);
    EXPECT_NEAR(dim.Norm(), 3.0f, 1e-5f);

    Color black(0.0f, 0.0f, 0.0f);
    // Black has no direction to scale along, so it stays black.
    black.SetIntensity(1.0f);
    EXPECT_EQ(black, colorBlack);
}

TEST(Color_Arithmetic, CombineNormalisesTheBlend)
{
    const float h = std::sqrt(0.5f);
    Color c;
    // The blend (0.5, 0.5, 0) has length sqrt(0.5) and is stretched to length 1. Alpha comes from
    // the first colour and is not blended. A weight of 0 gives the first colour, still normalised.
    c.Combine(Color(1.0f, 0.0f, 0.0f, 0.25f), colorGreen, 0.5f);
    ExpectRGBA(c, h, h, 0.0f, 0.25f, 1e-6f);
    c.Combine(Color(0.3f, 0.4f, 0.0f, 0.5f), colorGreen, 0.0f);
    ExpectRGBA(c, 0.6f, 0.8f, 0.0f, 0.5f, 1e-6f);
}

TEST(Color_Arithmetic, MapIsAPiecewiseLinearToneCurve)
{
    // The targets are the curve's values at 0, at the split and at 1. Thus 0.25 maps to 0.8 * 0.25
    // / 0.5 = 0.4, 0.75 to 0.8 + 0.2 * 0.5 = 0.9, and alpha 2 to 0.8 + 0.2 * 3 = 1.4, cut to 1.
    const float targets[3] = {0.0f, 0.8f, 1.0f};
    Color source;
    source.Set(0.25f, 0.5f, 0.75f, 2.0f);
    Color c;
    c.Map(0.5f, targets, source);
    // Below the split onto [0, 0.8]; above it onto [0.8, 1], extrapolated for alpha 2 and then clamped.
    ExpectRGBA(c, 0.4f, 0.8f, 0.9f, 1.0f, 1e-6f);

    // Targets may fall. Alpha 2 then extrapolates to 0.5 - 0.5 * 3 = -1 and is cut to 0.
    const float falling[3] = {1.0f, 0.5f, 0.0f};
    c.Map(0.5f, falling, source);
    ExpectRGBA(c, 0.75f, 0.5f, 0.25f, 0.0f, 1e-6f);

    const Color before = c;
    c.Map(0.5f, nullptr, source);
    EXPECT_EQ(c, before);
}

TEST(Color_Validity, IsValidBounds)
{
    struct Case {
        float value;
        bool bValid;
    };
    const Case cases[] = {
        {0.0f, true}, {1.0f, true}, {-1e-11f, true}, {-1e-9f, false}, {1.001f, false},
        {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (int i = 0; i < Color::kComponents; ++i) {
        for (const Case& c : cases) {
            // The other three components are 0.5, so the one under test alone decides the result.
            float rgba[4] = {0.5f, 0.5f, 0.5f, 0.5f};
            rgba[i] = c.value;
            Color color;
            color.Set(rgba[0], rgba[1], rgba[2], rgba[3]);
            EXPECT_EQ(color.IsValid(), c.bValid) << "component " << i << " value " << c.value;
        }
    }
}

TEST(Color_Validity, MakeValidRepairsEveryComponentIntoRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in[4];
        float out[4];
        bool bChanged;
    };
    // A colour component above 1 is read as a byte value, on its own: 127.5 / 255 = 0.5 while a
    // neighbouring 0.5 stays. Alpha is only clamped, so 3 gives 1. NaN becomes 0 in a colour
    // component but 1 in alpha.
    const Case cases[] = {
        {{255.0f, 127.5f, 0.5f, 3.0f}, {1.0f, 0.5f, 0.5f, 1.0f}, true},
        {{0.25f, 0.5f, 0.75f, 1.0f}, {0.25f, 0.5f, 0.75f, 1.0f}, false},
        // Slightly negative but within the tolerance: valid, left alone.
        {{-1e-11f, 0.0f, 1.0f, 0.0f}, {-1e-11f, 0.0f, 1.0f, 0.0f}, false},
        // Negative components end at 0, whether on the byte scale or not; beyond 255 stays at 1.
        {{-300.0f, -0.5f, 510.0f, -2.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, true},
        {{nan, 0.5f, 0.5f, nan}, {0.0f, 0.5f, 0.5f, 1.0f}, true},
    };
    for (const Case& c : cases) {
        Color color;
        color.Set(c.in[0], c.in[1], c.in[2], c.in[3]);
        EXPECT_EQ(color.MakeValid(), c.bChanged) << c.in[0];
        ExpectRGBA(color, c.out[0], c.out[1], c.out[2], c.out[3], 1e-6f);
        EXPECT_TRUE(color.IsValid());
    }
}

TEST(ColorSet_Indexes, CurrentBothAndOutOfRange)
{
    ColorSet set;
    EXPECT_EQ(set.GetCurrent(), eColorSetFirst);
    set.SetColor(colorRed, eColorSetFirst);
    // The blue of 2 is clamped on the way in, since the colour read back equals colorBlue exactly.
    set.SetColor(0.0f, 0.0f, 2.0f, eColorSetSecond);
    Color c;
    set.GetColor(c, eColorSetSecond);
    EXPECT_EQ(c, colorBlue);
    set.GetColor(c, eColorSetCurrent);
    EXPECT_EQ(c, colorRed);
    set.GetColor(c, eColorSetBoth);
    EXPECT_EQ(c, colorRed);

    set.SetCurrent(eColorSetSecond);
    set.GetColor(c, eColorSetCurrent);
    EXPECT_EQ(c, colorBlue);
    // Only a real colour can be current.
    set.SetCurrent(eColorSetBoth);
    set.SetCurrent(static_cast<EColorSet>(7));
    EXPECT_EQ(set.GetCurrent(), eColorSetSecond);
    // Writing through the current index lands in the second colour, and the first stays red.
    set.SetColor(colorGreen, eColorSetCurrent);
    set.GetColor(c, eColorSetSecond);
    EXPECT_EQ(c, colorGreen);

    EXPECT_EQ(set.GetColorref(eColorSetFirst), RGB(255, 0, 0));
    set.SetColor(RGB(0, 0, 255), eColorSetFirst);
    EXPECT_EQ(set.GetColorref(eColorSetFirst), RGB(0, 0, 255));
    EXPECT_EQ(set.GetColorref(eColorSetCurrent), RGB(0, 255, 0));
}

TEST(ColorSet_Alpha, TransparentAlphaAndPerColourAlpha)
{
    struct Case {
        const char* name;
        void (*step)(ColorSet&);
        float a0, a1, transparent;
    };
    // A fresh set starts opaque with a transparent alpha of 0.2. SetAlpha without an index changes
    // the current colour and that stored value, which SetTransparent(true) later applies to both
    // colours. SetAlpha with an index leaves the stored value at 0.2.
    const Case cases[] = {
        {"transparent", [](ColorSet& s) { s.SetTransparent(true); }, 0.2f, 0.2f, 0.2f},
        {"opaque again",
         [](ColorSet& s) {
             s.SetTransparent(true);
             s.SetTransparent(false);
         },
         1.0f, 1.0f, 0.2f},
        {"new transparent alpha on the current colour",
         [](ColorSet& s) {
             s.SetCurrent(eColorSetSecond);
             s.SetAlpha(0.4f);
         },
         1.0f, 0.4f, 0.4f},
        {"then transparent",
         [](ColorSet& s) {
             s.SetAlpha(0.4f);
             s.SetTransparent(true);
         },
         0.4f, 0.4f, 0.4f},
        {"both", [](ColorSet& s) { s.SetAlpha(eColorSetBoth, 0.5f); }, 0.5f, 0.5f, 0.2f},
        {"second", [](ColorSet& s) { s.SetAlpha(eColorSetSecond, 0.5f); }, 1.0f, 0.5f, 0.2f},
        {"current", [](ColorSet& s) { s.SetAlpha(eColorSetCurrent, 0.5f); }, 0.5f, 1.0f, 0.2f},
    };
    for (const Case& c : cases) {
        ColorSet set;
        c.step(set);
        Color first, second;
        set.GetColor(first, eColorSetFirst);
        set.GetColor(second, eColorSetSecond);
        EXPECT_EQ(first.GetAlpha(), c.a0) << c.name;
        EXPECT_EQ(second.GetAlpha(), c.a1) << c.name;
        EXPECT_EQ(set.GetTransparentAlpha(), c.transparent) << c.name;
    }
}

TEST(ColorSet_Copy, AssignmentKeepsTheTargetsTransparentAlpha)
{
    ColorSet source;
    source.SetColor(colorOrange, eColorSetSecond);
    source.SetCurrent(eColorSetSecond);
    source.SetAlpha(0.6f);

    // Construction takes over the transparent alpha, while assignment below leaves the target's
    // own. The colours' alphas are copied either way, so the second colour still arrives with 0.6.
    const ColorSet copy(source);
    EXPECT_EQ(copy.GetTransparentAlpha(), 0.6f);

    ColorSet target;
    target = source;
    EXPECT_EQ(target.GetCurrent(), eColorSetSecond);
    EXPECT_EQ(target.GetTransparentAlpha(), ColorSet::kDefaultTransparentAlpha);
    Color c;
    target.GetColor(c, eColorSetCurrent);
    EXPECT_TRUE(c.IsEqual(1.0f, 0.7f, 0.0f, 0.6f));
}

}  // namespace
}  // namespace ZQ::test
