#pragma once
// A set of 3D points (geometry "PointArray", dimension 0), with a colour per point while the
// colour-per-vertex flag is set.
#include "generation/Generation.h"

#include <vector>

#include "geometry2d/primitives/Color.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmodel32/Geometry.h"

namespace ZQ {

class AFX_EXT_CLASS PointArrayGeometry : public Geometry {
    DECLARE_DYNAMIC(PointArrayGeometry)
public:
    static constexpr const char* kType = "PointArray";

    CString GetGeometryType() const override { return kType; }
    int GetDimension() const override { return 0; }
    bool GetDims(Box& box) const override;
    bool IsEmpty() const override { return m_points.empty(); }

    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    // Point i, for reading and writing; an index outside raises the invalid-argument exception.
    SMat& GetPointRef(int i);
    const SMat& GetPointRef(int i) const;
    // Appends a point (with its colour; black when none is given); stamps the geometry.
    void AddPoint(const SMat& p, const Color* pColor = nullptr);
    // The count becomes n; new points are at the origin and black. bClear empties the points first;
    // bExact also gives back the room beyond n. Stamps the geometry.
    void SetPointCount(int n, bool bClear, bool bExact);

    bool GetColorPerVtxFlag() const { return m_bColorPerVertex; }
    void SetColorPerVtxFlag(bool bColorPerVertex) { m_bColorPerVertex = bColorPerVertex; }
    // Point i's colour; false, the colour unchanged, for an index outside.
    bool GetPointColor(int i, Color& color) const;
    void SetPointColor(int i, const Color& color);
    Color& GetPointColorRef(int i);

private:
    std::vector<SMat> m_points;
    std::vector<Color> m_colors;
    bool m_bColorPerVertex = false;
};

}  // namespace ZQ
