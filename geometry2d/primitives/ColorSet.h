#pragma once
// Two colours, for example a normal and a highlighted state, with the index of the current one and the alpha that
// makes both transparent.
#include "generation/Generation.h"

#include "geometry2d/primitives/Color.h"

namespace ZQ {

class GLWriter;

// The index of a colour in a ColorSet.
enum EColorSet : int {
    eColorSetFirst = 0,
    eColorSetSecond = 1,
    eColorSetCurrent = 2,
    eColorSetBoth = 3,
};

class AFX_EXT_CLASS ColorSet {
public:
    static constexpr float kDefaultTransparentAlpha = 0.2f;

    // Two default colours, the first current.
    ColorSet() = default;
    ColorSet(const ColorSet&) = default;
    // Both colours and the current index; the transparent alpha stays this set's own.
    ColorSet& operator=(const ColorSet& other);
    virtual ~ColorSet() = default;

    // Colour 0 or 1; any other index means the current colour.
    void GetColor(Color& color, EColorSet eIndex) const;
    void SetColor(const Color& color, EColorSet eIndex);
    // The colour built with alpha 1, clamped.
    void SetColor(float r, float g, float b, EColorSet eIndex);
    COLORREF GetColorref(EColorSet eIndex) const;
    // Color::Set(COLORREF): alpha kept.
    void SetColor(COLORREF colorref, EColorSet eIndex);
    EColorSet GetCurrent() const { return m_eCurrent; }
    // Only the first or the second colour can be current: other indexes change nothing.
    void SetCurrent(EColorSet eIndex);
    float GetTransparentAlpha() const { return m_fTransparentAlpha; }
    // The new transparent alpha, given to the current colour too.
    void SetAlpha(float fAlpha);
    // eColorSetBoth sets both colours' alpha; eColorSetCurrent the current one's.
    void SetAlpha(EColorSet eIndex, float fAlpha);
    // Both colours get the transparent alpha (true) or 1 (false).
    void SetTransparent(bool bTransparent);

private:
    friend class GLWriter;

    Color& At(EColorSet eIndex) { return m_colors[Resolve(eIndex)]; }
    const Color& At(EColorSet eIndex) const { return m_colors[Resolve(eIndex)]; }
    int Resolve(EColorSet eIndex) const;

    EColorSet m_eCurrent = eColorSetFirst;
    Color m_colors[2];
    float m_fTransparentAlpha = kDefaultTransparentAlpha;
};

}  // namespace ZQ
