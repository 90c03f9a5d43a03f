#pragma once
// The colour value of the whole system: red, green, blue and alpha as floats, nominally 0 .. 1 (alpha 0 is
// transparent, 1 opaque). The components are also addressed as an array in that order; several operations treat
// the colour part (the first three) apart from alpha. Nothing keeps the components in range except the
// operations that say so; IsValid reports a colour out of range.
//
// The eight shared colour constants at the end are constant-initialised, so any static initialiser may use them.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class PCExBase;

class AFX_EXT_CLASS Color {
public:
    enum EComponent : int {
        eRed = 0,
        eGreen = 1,
        eBlue = 2,
        eAlpha = 3,
    };
    static constexpr int kComponents = 4;
    // The colour part: red, green and blue.
    static constexpr int kColorComponents = 3;
    static constexpr float kDefaultComponent = 0.7f;
    // Components equal within this.
    static constexpr double kEqualTol = 1e-10;
    // SetAlpha ignores changes below this.
    static constexpr double kAlphaTol = 1e-4;
    // The largest component IsValid accepts, and the magnitude beyond which MakeValid takes a colour component
    // for a value on the byte scale.
    static constexpr double kValidMax = 1.0000000001;
    // Byte and COLORREF components are this many steps of 1.
    static constexpr double kByteScale = 255.0;
    // Norms below this are no direction (NormalizeClampA).
    static constexpr double kNormTol = 1e-4;

    // (0.7, 0.7, 0.7, 1).
    constexpr Color() = default;
    // Alpha 1; all four components clamped to 0 .. 1.
    constexpr Color(float r, float g, float b) : m_fRGBA{r, g, b, 1.0f} { MakeValid2(); }
    // All four clamped to 0 .. 1.
    constexpr Color(float r, float g, float b, float a) : m_fRGBA{r, g, b, a} { MakeValid2(); }
    // Red, green and blue from the low three bytes of a COLORREF; alpha from the top byte when it is not 0,
    // else 1.
    explicit Color(COLORREF colorref);
    // SetColor(pComponents): the four components clamped; a null array gives the default colour.
    explicit Color(const float* pComponents);
    Color(const Color&) = default;
    Color& operator=(const Color&) = default;
#if ZQ_LEGACY
    // The current generation's colour: the constructor takes the four components as they are, Copy and CopyTo
    // clamp each to 0 .. 1.
    explicit Color(const ZqColor& current);
    void Copy(const ZqColor& current);
    void CopyTo(ZqColor& current) const;
#endif
    virtual ~Color() = default;

    // Exact comparison of all four components.
    bool operator==(const Color& other) const;
    bool operator!=(const Color& other) const { return !(*this == other); }
    // Every component within kEqualTol.
    bool IsEqual(const Color& other) const;
    // The colour part within kEqualTol; alpha ignored.
    bool IsEqual(float r, float g, float b) const;
    // The colour part within kEqualTol, alpha closer than kEqualTol.
    bool IsEqual(float r, float g, float b, float a) const;
    // Black (colour part at most kEqualTol), whatever the alpha.
    bool IsFontDefault() const;

    // Setters without clamping; true when any component changed (exactly).
    bool Set(float r, float g, float b, float a);
    bool SetColor(float r, float g, float b);
    // The four components clamped to 0 .. 1; nothing for null.
    void SetColor(const float* pComponents);
    // False, unchanged, for a change below kAlphaTol.
    bool SetAlpha(float a);
    // Colour part from bytes (alpha kept).
    void Set(BYTE r, BYTE g, BYTE b);
    // Colour part from a COLORREF (alpha kept, the top byte ignored).
    void Set(COLORREF colorref);
    void SetBt(const BYTE* pBytes);
    void Copy(const BYTE* pBytes) { SetBt(pBytes); }
    // The first nCount components (red, green, blue, alpha in order) from bytes; nothing for null or a count
    // above 4.
    void Copy(const BYTE* pData, BYTE nCount);
    void Copy(const Color& other) { *this = other; }
    // Makes the colour invalid (red -1).
    void Invalidate() { m_fRGBA[eRed] = -1.0f; }

    float operator[](int i) const { return m_fRGBA[i]; }
    float GetAlpha() const { return m_fRGBA[eAlpha]; }
    void GetColor(float& r, float& g, float& b, float& a) const;
    void GetColor(float& r, float& g, float& b) const;
    // Null pointers are skipped.
    void GetColor(float* pR, float* pG, float* pB) const;
    // The four components; nothing for null.
    void GetColor(float* pComponents) const;
    // Each of the colour part times 255 in double precision, truncated.
    void GetColor(BYTE& r, BYTE& g, BYTE& b) const;
    // The same three bytes computed in single precision.
    void GetBytes(BYTE* pBytes) const;
    // Red in the low byte, green in the second, blue in the third (each the low eight bits of the truncated
    // component times 255); the top byte is 0: alpha is dropped.
    COLORREF ToColorref() const;
    // The colour part that Set(COLORREF) gives.
    static void ColorRefToRGB(COLORREF colorref, float& r, float& g, float& b);
    // The three bytes of a COLORREF, through a colour and back in single precision: every byte comes back.
    static void ColorRefToBytes(COLORREF colorref, BYTE* pBytes);

    // The colour part times f (alpha kept).
    Color& operator*=(float f);
    // Adds the other's colour part (alpha kept).
    Color& operator+=(const Color& other);
    // Adds all four components.
    void Add(const Color& other);
    // The sums of the colour parts as a new colour: alpha 1, clamped.
    Color operator+(const Color& other) const;
    // All four components times f.
    void Mult(float f);
    // The colour part times f; then, with bClamp, all four clamped.
    void Mult3(float f, bool bClamp);
    // Euclidean norm of the colour part, in single precision.
    float Norm() const;
    // The largest of 0 and the colour components.
    float NormMax() const;
    // Divides the colour part by NormMax when that is not 0 (no clamping); gives NormMax.
    float NormalizeMax();
    // The colour part scaled to unit norm when its norm exceeds kNormTol; then alpha clamped.
    void NormalizeClampA();
    // The colour part scaled to the norm fIntensity; nothing for a norm below kEqualTol.
    void SetIntensity(float fIntensity);
    // (1 - t) first + t second in the colour part, with first's alpha, then NormalizeClampA.
    void Combine(Color first, Color second, float t);
    // Each of source's four components through the tone curve (0, targets[0]), (split, targets[1]),
    // (1, targets[2]), linear on each side of split, then clamped; nothing for null targets.
    void Map(float fSplit, const float* pTargets, const Color& source);

    // Every component within [-kEqualTol, kValidMax].
    bool IsValid() const;
    // All four clamped to 0 .. 1.
    constexpr void MakeValid2()
    {
        for (float& f : m_fRGBA)
            f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    }
    // Repairs a colour into a valid one: a colour component beyond kValidMax in size is taken for a value on the
    // byte scale and divided by 255, then every component is clamped to 0 .. 1 (a component that is no number
    // becomes 0, an alpha that is none 1). True when a component changed.
    bool MakeValid();

    // The four components through the context's colour form (PCExBase::PersistColor4), either direction.
    void PersistXML(PCExBase& context);

private:
    float m_fRGBA[kComponents] = {kDefaultComponent, kDefaultComponent, kDefaultComponent, 1.0f};
};

// The shared constant colours, alpha 1.
extern AFX_EXT_DATA const Color colorLightCyan;
extern AFX_EXT_DATA const Color colorGreen;
extern AFX_EXT_DATA const Color colorRed;
extern AFX_EXT_DATA const Color colorBlue;
extern AFX_EXT_DATA const Color colorYellow;
extern AFX_EXT_DATA const Color colorLilac;
extern AFX_EXT_DATA const Color colorOrange;
extern AFX_EXT_DATA const Color colorBlack;

}  // namespace ZQ
