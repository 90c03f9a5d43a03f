#pragma once
// Polylines over a point array (geometry "SegmentStrip", dimension 1): the points, and a reference list of
// point indexes in which -1 ends one polyline and starts the next (the last polyline needs no -1 after it).
// The strip array (XStripArray) reads it polyline by polyline.
#include "generation/Generation.h"

#include <vector>

#include "siblings/wqmodel32/PointArrayGeometry.h"

namespace ZQ {

class XStripArray;

class AFX_EXT_CLASS SegmentStripGeometry : public PointArrayGeometry {
    DECLARE_DYNAMIC(SegmentStripGeometry)
public:
    static constexpr const char* kType = "SegmentStrip";
    static constexpr int kSeparator = -1;

    CString GetGeometryType() const override { return kType; }
    int GetDimension() const override { return 1; }
    bool IsEmpty() const override { return m_refs.empty(); }

    // The length of the reference list.
    int GetRefCount() const { return static_cast<int>(m_refs.size()); }
    // The count becomes n (new entries are 0); stamps the geometry.
    void SetRefCount(int n);
    // Entry i, for reading and writing; an index outside raises the invalid-argument exception.
    int& GetRef(int i);
    // Appends the points as a new polyline (a -1 first when the list is not empty).
    void AddPolyline(const std::vector<SMat>& points);

    // The polylines (a new array, the caller's to delete); runs of fewer than one index are skipped.
    XStripArray* GetStripArray();

private:
    std::vector<int> m_refs;
};

// The polylines of a segment strip, each a list of indexes into its points.
class AFX_EXT_CLASS XStripArray {
public:
    explicit XStripArray(SegmentStripGeometry& geometry);

    int GetStripCount() const { return static_cast<int>(m_strips.size()); }
    // The number of points of strip k; an index outside raises the invalid-argument exception.
    int GetStripSize(int k) const;
    // Point i of strip k and its colour; indexes outside raise the invalid-argument exception.
    SMat& GetStripPointRef(int k, int i);
    Color& GetStripPointColorRef(int k, int i);

private:
    int Index(int k, int i) const;

    SegmentStripGeometry& m_geometry;
    std::vector<std::vector<int>> m_strips;
};

}  // namespace ZQ
