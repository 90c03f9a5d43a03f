#pragma once
// The export context of the model library as curve samplers use it: a mode and an array of polylines of 3D
// points that samplings append to.
#include "generation/Generation.h"

#include <memory>
#include <vector>

#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class AFX_EXT_CLASS ExportContext {
public:
    explicit ExportContext(int nMode = 0) : m_nMode(nMode) {}

    int GetMode() const { return m_nMode; }
    // Gives the context a new, empty polyline array (the old one dropped).
    void CreatePolylineArray();
    bool HasPolylineArray() const { return m_pPolylines != nullptr; }
    // A new polyline at the end (an array is made when there is none).
    std::vector<SMat>& AddPolyline();
    int GetPolylineCount() const { return m_pPolylines ? static_cast<int>(m_pPolylines->size()) : 0; }
    // Polyline i; an index outside raises the invalid-argument exception.
    const std::vector<SMat>& GetPolyline(int i) const;
    // Drops the polylines (the array stays).
    void Clear();

private:
    int m_nMode;
    std::unique_ptr<std::vector<std::vector<SMat>>> m_pPolylines;
};

}  // namespace ZQ
