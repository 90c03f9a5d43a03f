#pragma once
// Point sets ("PointArray" geometries) are drawn as coloured points:
// - PointSetData: the points and their optional colours, for other modules;
// - PointSetTriangulation: the same with a style, the drawable result (dimension 0);
// - PointSetTriangulator: copies a point array, its colours and the entity's appearance into one.
#include "generation/Generation.h"

#include <memory>

#include "mesher/base/Triangulator.h"
#include "mesher/curves/CurveSampling.h"

namespace ZQ {

class Color;
class StyleBase;

class AFX_EXT_CLASS PointSetData {
public:
    PointSetData() = default;
    PointSetData(const PointSetData&) = delete;
    PointSetData& operator=(const PointSetData&) = delete;
    ~PointSetData();

    // Empties points and colours (the colour list itself stays).
    void Clear();
    PointListF& GetPoints() { return m_points; }
    const PointListF& GetPoints() const { return m_points; }
    bool IsColorPerPoint() const { return m_bColorPerPoint; }
    void SetColorPerPoint(bool b) { m_bColorPerPoint = b; }
    // The colour list (null until made); with bCreate it is made when missing.
    PointListF* GetColors(bool bCreate);
    // False, c untouched, while colours are off or there is no colour list; std::out_of_range for an index
    // beyond the list.
    bool GetPointColor(int i, Color& c) const;

private:
    PointListF m_points;
    bool m_bColorPerPoint = false;
    std::unique_ptr<PointListF> m_pColors;
};

class AFX_EXT_CLASS PointSetTriangulation : public Triangulation {
public:
    PointSetTriangulation();
    ~PointSetTriangulation() override;

    // Empties points and colours.
    void Clear();
    PointListF& GetPoints() { return m_points; }
    const PointListF& GetPoints() const { return m_points; }
    bool IsColorPerPoint() const { return m_bColorPerPoint; }
    void SetColorPerPoint(bool b) { m_bColorPerPoint = b; }
    // The colour list (null until made).
    PointListF* GetColors() const { return m_pColors.get(); }
    // A new, empty colour list replaces any previous one.
    PointListF& ResetColors();
    StyleBase* GetStyle() const { return m_pStyle.get(); }
    // The triangulation takes a share of the style.
    void SetStyle(std::shared_ptr<StyleBase> pStyle) { m_pStyle = std::move(pStyle); }

private:
    PointListF m_points;
    bool m_bColorPerPoint = false;
    std::unique_ptr<PointListF> m_pColors;
    std::shared_ptr<StyleBase> m_pStyle;
};

class AFX_EXT_CLASS PointSetTriangulator : public Triangulator {
    DECLARE_DYNAMIC(PointSetTriangulator)
public:
    PointSetTriangulator() = default;
    explicit PointSetTriangulator(Geometry* pGeometry) : Triangulator(pGeometry) {}
    PointSetTriangulator(const PointSetTriangulator& other) = default;

    // A new triangulation (the caller's) with the geometry's points, a style that copies the entity's
    // appearance and the points' colours while the geometry has a colour per vertex. Null without a point-array
    // geometry or an entity.
    Triangulation* CreateTriangulation(Entity* pEntity) override;
};

}  // namespace ZQ
