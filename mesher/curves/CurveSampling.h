#pragma once
// The result of a curve sampler: polylines of float points (linked strips), each with an optional colour per
// point and a line style. A sampling owns its strips; a strip owns its points, its colour list and its share of
// the style.
#include "generation/Generation.h"

#include <memory>
#include <vector>

#include "mesher/base/Triangulation.h"

namespace ZQ {

class Appearance;
class Color;
class LineStyle;
class SMat;

// Three 32-bit floats: a point (x, y, z) or a colour (red, green, blue).
struct F3d {
    float v[3] = {0.0f, 0.0f, 0.0f};

    F3d() = default;
    F3d(float x, float y, float z) : v{x, y, z} {}
    F3d(double x, double y, double z)
        : v{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}
    {
    }
    static F3d From(const SMat& p);
    static F3d From(const Color& c);

    float operator[](int i) const { return v[i]; }
    float& operator[](int i) { return v[i]; }
    bool operator==(const F3d& o) const { return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2]; }
};

using PointListF = std::vector<F3d>;

class AFX_EXT_CLASS CurveSamplingLinkedStrip : public LinkedTriangulation {
public:
    // What GetPointColor raises for an index beyond the colour list.
    static constexpr const char* kMsgBadSubscript = "invalid vector subscript";

    CurveSamplingLinkedStrip() = default;
    CurveSamplingLinkedStrip(const CurveSamplingLinkedStrip&) = delete;
    CurveSamplingLinkedStrip& operator=(const CurveSamplingLinkedStrip&) = delete;
    ~CurveSamplingLinkedStrip() override;

    // Empties points and colours.
    void Clear();
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    PointListF& GetPoints() { return m_points; }
    const PointListF& GetPoints() const { return m_points; }
    void AddPoint(const SMat& p) { m_points.push_back(F3d::From(p)); }

    bool IsColorPerPoint() const { return m_bColorPerPoint; }
    void SetColorPerPoint(bool b) { m_bColorPerPoint = b; }
    // The colour list (null until made); with bCreate it is made when missing.
    PointListF* GetColors(bool bCreate);

    // The style, made (a fresh LineStyle living by value) on first need with bCreate.
    LineStyle* GetStyle(bool bCreate);
    // The strip takes a share of the style; null drops its share.
    void SetStyle(std::shared_ptr<LineStyle> pStyle) { m_pStyle = std::move(pStyle); }
    // Makes the style when missing, then sets its colour.
    void SetColor(const Color& color);
    // The appearance's colour and width; nothing for null.
    void Copy(Appearance* pAppearance);
    // The colour of point i from the colour list while colours are per point (std::out_of_range for an
    // index beyond it); otherwise the style's colour. A strip without either leaves c as it is.
    void GetPointColor(int i, Color& c) const;

private:
    PointListF m_points;
    bool m_bColorPerPoint = false;
    std::unique_ptr<PointListF> m_pColors;
    std::shared_ptr<LineStyle> m_pStyle;
};

class AFX_EXT_CLASS CurveSampling : public Triangulation {
public:
    CurveSampling() : Triangulation(eDimCurves) {}
    // Deletes the strips.
    ~CurveSampling() override;

    // Deletes every strip.
    void Clear();
    int GetStripCount() const { return static_cast<int>(m_strips.size()); }
    CurveSamplingLinkedStrip* GetStrip(int i) const { return m_strips.at(static_cast<size_t>(i)); }
    const std::vector<CurveSamplingLinkedStrip*>& GetStrips() const { return m_strips; }
    // The sum of the strips' point counts.
    int GetTotalPointCount() const;
    // A new strip, appended; it takes the colour and width of the sampling's appearance when there is one.
    CurveSamplingLinkedStrip* AddLinkedStrip();
    // Takes over a strip made elsewhere.
    void AddStrip(CurveSamplingLinkedStrip* pStrip) { m_strips.push_back(pStrip); }

private:
    std::vector<CurveSamplingLinkedStrip*> m_strips;
};

}  // namespace ZQ
