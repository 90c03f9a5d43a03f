#pragma once
// An appearance with a colour and a width (the width of a line, the size of a point).
#include "generation/Generation.h"

#include "geometry2d/primitives/Appearance.h"
#include "geometry2d/primitives/Color.h"

namespace ZQ {

class AFX_EXT_CLASS StyleBase : public Appearance {
public:
    // Widths equal within this.
    static constexpr double kWidthTol = 1e-6;

    // Black, width 1.
    StyleBase() = default;
    // A new appearance (own count and stamp) taking the other's colour and width.
    StyleBase(StyleBase& other);
#if ZQ_LEGACY
    // The current generation's style: its colour (taken as it is) and width.
    explicit StyleBase(const ZqStyleBase& current);
#endif
    StyleBase& operator=(const StyleBase&) = delete;

    // Colours exactly equal, widths within kWidthTol.
    bool operator==(const StyleBase& other) const;
    bool operator!=(const StyleBase& other) const { return !(*this == other); }

    void GetColor(float& r, float& g, float& b, float& a) const override;
    float GetWidth() const override { return m_fWidth; }
    // Stamps and sets (no clamping) unless the colour IsEqual the values already; true when it did.
    bool SetColor(float r, float g, float b, float a) override;
    bool SetColor(const Color& color);
    // The width becomes the value in every case; stamped and true when it moved by more than kWidthTol.
    bool SetWidth(int nWidth);
    // Not stamped; true when the value is not exactly the old one.
    bool SetWidthF(float fWidth) override;
    // From any StyleBase: colour and width, true when the two were not equal already; from another kind of
    // appearance: that appearance's CopyTo. Not stamped.
    bool Copy(Appearance& source) override;
    bool CopyTo(Appearance& target) override;
    EAppearanceType GetType() const override { return eAppearanceTypeStyle; }

    Color m_color{0.0f, 0.0f, 0.0f};
    float m_fWidth = 1.0f;
};

}  // namespace ZQ
