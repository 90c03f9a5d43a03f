#pragma once
// The library's growable array of plane vectors, kept in insertion order. Hosts reach it through its wrapper
// PointArray2dOI.
#include <vector>

#include "generation/Generation.h"

#include "geometry2d/base/Zq2d.h"
#include "platform/afx/AfxDefs.h"

namespace ZQ {

class AFX_EXT_CLASS PointArray2D {
public:
    PointArray2D() = default;
    PointArray2D(const PointArray2D&) = default;
    PointArray2D& operator=(const PointArray2D&) = default;
    ~PointArray2D() = default;

    // No range test: the index must be below GetSize().
    Zq2d& operator[](unsigned nIndex) { return m_points[nIndex]; }
    const Zq2d& operator[](unsigned nIndex) const { return m_points[nIndex]; }

    void Add(const Zq2d& v) { m_points.push_back(v); }
    void Add(double x, double y) { m_points.emplace_back(x, y); }
    unsigned GetSize() const { return static_cast<unsigned>(m_points.size()); }
    // The element's coordinates (its flag kept); nothing for an index at or beyond the size.
    void Set(unsigned nIndex, double x, double y);

    // Bounds are the caller's: nAt at most GetSize(), a removal below it.
    void InsertAt(unsigned nAt, const Zq2d& v) { m_points.insert(m_points.begin() + nAt, v); }
    void InsertAt(unsigned nAt, const PointArray2D& other);
    void RemoveAt(unsigned nIndex) { m_points.erase(m_points.begin() + nIndex); }
    void RemoveAll() { m_points.clear(); }
    // Kept: the first n points; appended: points (0, 0) up to n.
    void SetSize(unsigned n) { m_points.resize(n); }

private:
    std::vector<Zq2d> m_points;
};

}  // namespace ZQ
