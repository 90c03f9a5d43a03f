/*
 * Holds the palette colours and the arithmetic of a colour of four floats: red, green, blue and
 * alpha. Bytes and COLORREF values are divided by kByteScale on the way in, and multiplied and
 * truncated on the way out. Much of the arithmetic touches the three colour components and leaves
 * alpha alone, so the choice between similar methods decides what happens to transparency. Plain
 * setters and operators store values unclamped; bringing them back into range is a separate step,
 * which some methods end with.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Color.h"

#include <cmath>
#include <cstdint>

#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

#if ZQ_LEGACY
// The legacy palette's third colour was a pale green; the other seven are the same in both generations.
constinit const Color colorLightCyan(0.8f, 1.0f, 0.8f);
#else
constinit const Color colorLightCyan(0.78f, 0.98f, 1.0f);
#endif
// constinit demands initialisation at compile time, so static objects elsewhere can read the
// palette at any point of start-up.
constinit const Color colorGreen(0.0f, 1.0f, 0.0f);
constinit const Color colorRed(1.0f, 0.0f, 0.0f);
constinit const Color colorBlue(0.0f, 0.0f, 1.0f);
constinit const Color colorYellow(1.0f, 1.0f, 0.0f);
constinit const Color colorLilac(0.8f, 0.6f, 1.0f);
constinit const Color colorOrange(1.0f, 0.7f, 0.0f);
constinit const Color colorBlack(0.0f, 0.0f, 0.0f);

namespace {

// A COLORREF keeps red in its lowest byte: 0x00FF8000 has red 0, green 0x80 and blue 0xFF.
constexpr int kByteShift[Color::kColorComponents] = {0, 8, 16};
// Truncation keeps values of this size, whose low eight bits still mean something.
constexpr double kTruncLimit = 4503599627370496.0;  // 2^52

bool Near(float a, float b) { return std::fabs(static_cast<double>(a) - b) <= Color::kEqualTol; }

// NaN fails both comparisons and so counts as invalid.
bool IsValidComponent(float c) { return c >= -Color::kEqualTol && c <= Color::kValidMax; }

// NaN passes through unchanged, as neither comparison holds for it.
float Clamp01(float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

float ByteToComponent(unsigned nByte) { return static_cast<float>(nByte / Color::kByteScale); }

// The low eight bits of the truncated value; values too large to truncate exactly, and no number, give 0.
BYTE LowByte(double v)
{
    if (!(std::fabs(v) < kTruncLimit))
        return 0;
    // The value wraps and does not saturate: 256.0 gives 0 and -1.0 gives 255.
    return static_cast<BYTE>(static_cast<std::int64_t>(v) & 0xFF);
}

unsigned ColorrefByte(COLORREF colorref, int i) { return (colorref >> kByteShift[i]) & 0xFFu; }

}  // namespace

Color::Color(COLORREF colorref)
{
    Set(colorref);
    // Set leaves alpha alone, so it is settled here. A top byte of 0 is read as no alpha given and
    // makes the colour opaque, since plain COLORREF values leave that byte zero.
    const unsigned nTop = colorref >> 24;
    m_fRGBA[eAlpha] = nTop != 0 ? ByteToComponent(nTop) : 1.0f;
}

Color::Color(const float* pComponents) { SetColor(pComponents); }

// Exact comparison, which the setters use to report a change; a colour holding NaN differs even
// from itself.
bool Color::operator==(const Color& other) const
{
    for (int i = 0; i < kComponents; ++i)
        if (m_fRGBA[i] != other.m_fRGBA[i])
            return false;
    return true;
}

bool Color::IsEqual(const Color& other) const
{
    for (int i = 0; i < kComponents; ++i)
        if (!Near(m_fRGBA[i], other.m_fRGBA[i]))
            return false;
    return true;
}

bool Color::IsEqual(float r, float g, float b) const
{
    return Near(m_fRGBA[eRed], r) && Near(m_fRGBA[eGreen], g) && Near(m_fRGBA[eBlue], b);
}

bool Color::IsEqual(float r, float g, float b, float a) const
{
    return IsEqual(r, g, b) && std::fabs(static_cast<double>(m_fRGBA[eAlpha]) - a) < kEqualTol;
}

// True for black within the tolerance, whatever the alpha.
bool Color::IsFontDefault() const
{
    for (int i = 0; i < kColorComponents; ++i)
        if (m_fRGBA[i] > kEqualTol)
            return false;
    return true;
}

bool Color::Set(float r, float g, float b, float a)
{
    const Color old = *this;
    m_fRGBA[eRed] = r;
    m_fRGBA[eGreen] = g;
    m_fRGBA[eBlue] = b;
    m_fRGBA[eAlpha] = a;
    return *this != old;
}

bool Color::SetColor(float r, float g, float b) { return Set(r, g, b, m_fRGBA[eAlpha]); }

// Reads four floats and clamps each to 0 .. 1, unlike the overloads taking separate values. A null
// pointer leaves the colour as it was.
void Color::SetColor(const float* pComponents)
{
    if (!pComponents)
        return;
    for (int i = 0; i < kComponents; ++i)
        m_fRGBA[i] = Clamp01(pComponents[i]);
}

bool Color::SetAlpha(float a)
{
    // A change below the tolerance is not stored either, so a false result means the old alpha
    // still stands.
    if (std::fabs(static_cast<double>(a) - m_fRGBA[eAlpha]) < kAlphaTol)
        return false;
    m_fRGBA[eAlpha] = a;
    return true;
}

void Color::Set(BYTE r, BYTE g, BYTE b)
{
    m_fRGBA[eRed] = ByteToComponent(r);
    m_fRGBA[eGreen] = ByteToComponent(g);
    m_fRGBA[eBlue] = ByteToComponent(b);
}

void Color::Set(COLORREF colorref)
{
    for (int i = 0; i < kColorComponents; ++i)
        m_fRGBA[i] = ByteToComponent(ColorrefByte(colorref, i));
}

void Color::SetBt(const BYTE* pBytes) { Set(pBytes[0], pBytes[1], pBytes[2]); }

void Color::Copy(const BYTE* pData, BYTE nCount)
{
    // Too large a count is refused outright, not cut down. With three bytes alpha keeps its value.
    if (!pData || nCount > kComponents)
        return;
    for (int i = 0; i < nCount; ++i)
        m_fRGBA[i] = ByteToComponent(pData[i]);
}

void Color::GetColor(float& r, float& g, float& b, float& a) const
{
    GetColor(r, g, b);
    a = m_fRGBA[eAlpha];
}

void Color::GetColor(float& r, float& g, float& b) const
{
    r = m_fRGBA[eRed];
    g = m_fRGBA[eGreen];
    b = m_fRGBA[eBlue];
}

void Color::GetColor(float* pR, float* pG, float* pB) const
{
    if (pR)
        *pR = m_fRGBA[eRed];
    if (pG)
        *pG = m_fRGBA[eGreen];
    if (pB)
        *pB = m_fRGBA[eBlue];
}

void Color::GetColor(float* pComponents) const
{
    if (!pComponents)
        return;
    for (int i = 0; i < kComponents; ++i)
        pComponents[i] = m_fRGBA[i];
}

void Color::GetColor(BYTE& r, BYTE& g, BYTE& b) const
{
    r = LowByte(m_fRGBA[eRed] * kByteScale);
    g = LowByte(m_fRGBA[eGreen] * kByteScale);
    b = LowByte(m_fRGBA[eBlue] * kByteScale);
}

void Color::GetBytes(BYTE* pBytes) const
{
    // The product is rounded to float before truncation, so one just below a whole number may
    // reach it and give the next byte up.
    for (int i = 0; i < kColorComponents; ++i)
        pBytes[i] = LowByte(m_fRGBA[i] * static_cast<float>(kByteScale));
}

// Alpha is dropped and the top byte stays 0, which the COLORREF constructor reads back as opaque.
COLORREF Color::ToColorref() const
{
    COLORREF colorref = 0;
    for (int i = 0; i < kColorComponents; ++i)
        colorref |= static_cast<COLORREF>(LowByte(m_fRGBA[i] * kByteScale)) << kByteShift[i];
    return colorref;
}

void Color::ColorRefToRGB(COLORREF colorref, float& r, float& g, float& b)
{
    Color color;
    color.Set(colorref);
    color.GetColor(r, g, b);
}

void Color::ColorRefToBytes(COLORREF colorref, BYTE* pBytes)
{
    Color color;
    color.Set(colorref);
    color.GetBytes(pBytes);
}

Color& Color::operator*=(float f)
{
    for (int i = 0; i < kColorComponents; ++i)
        m_fRGBA[i] *= f;
    return *this;
}

Color& Color::operator+=(const Color& other)
{
    for (int i = 0; i < kColorComponents; ++i)
        m_fRGBA[i] += other.m_fRGBA[i];
    return *this;
}

// Unlike operator+=, this sums alpha too, and the result may exceed 1.
void Color::Add(const Color& other)
{
    for (int i = 0; i < kComponents; ++i)
        m_fRGBA[i] += other.m_fRGBA[i];
}

// Neither operand's alpha is handed on to the sum.
Color Color::operator+(const Color& other) const
{
    return Color(m_fRGBA[eRed] + other.m_fRGBA[eRed], m_fRGBA[eGreen] + other.m_fRGBA[eGreen],
                 m_fRGBA[eBlue] + other.m_fRGBA[eBlue]);
}

// Scales alpha along with the colour, where operator*= leaves it.
void Color::Mult(float f)
{
    for (float& c : m_fRGBA)
        c *= f;
}

void Color::Mult3(float f, bool bClamp)
{
    *this *= f;
    if (bClamp)
        MakeValid2();
}

float Color::Norm() const
{
    const float r = m_fRGBA[eRed];
    const float g = m_fRGBA[eGreen];
    const float b = m_fRGBA[eBlue];
    return std::sqrt(r * r + g * g + b * b);
}

float Color::NormMax() const
{
    // Starting from 0 means a colour without positive components gives 0, which NormalizeMax
    // relies on to skip its division.
    float m = 0.0f;
    for (int i = 0; i < kColorComponents; ++i)
        if (m_fRGBA[i] > m)
            m = m_fRGBA[i];
    return m;
}

// Returns the former maximum, so that a caller can scale back: (0.2, 0.4, 0.1) becomes (0.5, 1,
// 0.25) and gives 0.4.
float Color::NormalizeMax()
{
    const float m = NormMax();
    if (m != 0.0f)
        *this *= 1.0f / m;
    return m;
}

void Color::NormalizeClampA()
{
    const float n = Norm();
    // A colour near black has no usable direction and is not scaled.
    if (n > kNormTol)
        *this *= 1.0f / n;
    m_fRGBA[eAlpha] = Clamp01(m_fRGBA[eAlpha]);
}

// Sets the Euclidean norm while keeping the ratios: (0.3, 0.4, 0) has norm 0.5, so intensity 1
// gives (0.6, 0.8, 0). Near black nothing changes, as there are no ratios to keep.
void Color::SetIntensity(float fIntensity)
{
    const float n = Norm();
    if (n < kEqualTol)
        return;
    *this *= fIntensity / n;
}

// Both colours come by value, so they can be scaled in place and either may be this one. Alpha is
// not blended: the first colour's is taken and clamped. The blend ends at unit norm, so red and
// green at t = 0.5 give about (0.707, 0.707, 0), not (0.5, 0.5, 0).
void Color::Combine(Color first, Color second, float t)
{
    first *= 1.0f - t;
    second *= t;
    first += second;
    *this = first;
    NormalizeClampA();
}

void Color::Map(float fSplit, const float* pTargets, const Color& source)
{
    if (!pTargets)
        return;
    // Two ranges meet at fSplit: 0 .. fSplit goes to the first two targets and fSplit .. 1 to the
    // last two, so pTargets must hold three floats. Alpha is mapped as well.
    const RangeR1 lowSource(0.0, fSplit);
    const RangeR1 lowTarget(pTargets[0], pTargets[1]);
    const RangeR1 highSource(fSplit, 1.0);
    const RangeR1 highTarget(pTargets[1], pTargets[2]);
    for (int i = 0; i < kComponents; ++i) {
        // Each component is read before the same one is written, so source may be this colour.
        const double c = source.m_fRGBA[i];
        const double mapped = lowSource.In(c) ? lowSource.Map(c, lowTarget) : highSource.Map(c, highTarget);
        m_fRGBA[i] = static_cast<float>(mapped);
    }
    MakeValid2();
}

bool Color::IsValid() const
{
    for (float c : m_fRGBA)
        if (!IsValidComponent(c))
            return false;
    return true;
}

// Repairs in order: NaN becomes 0, or 1 for alpha; a colour component beyond kValidMax in size is
// taken as byte-scaled and divided; what is still out of range is clamped. Alpha skips the
// division and goes straight to the clamp.
bool Color::MakeValid()
{
    const Color old = *this;
    for (int i = 0; i < kComponents; ++i) {
        float& c = m_fRGBA[i];
        if (std::isnan(c))
            c = i == eAlpha ? 1.0f : 0.0f;
        else if (i != eAlpha && std::fabs(c) > kValidMax)
            c = static_cast<float>(c / kByteScale);
        if (!IsValidComponent(c))
            c = Clamp01(c);
    }
    return *this != old;
}

void Color::PersistXML(PCExBase& context) { context.PersistColor4(m_fRGBA); }

}  // namespace ZQ
