#pragma once
// A curve of the model (geometry "Line", dimension 1): a curve of the shapes library, owned.
#include "generation/Generation.h"

#include <memory>

#include "siblings/wqmodel32/Geometry.h"

namespace ZQ {

class Line;

class AFX_EXT_CLASS LineGeometry : public Geometry {
    DECLARE_DYNAMIC(LineGeometry)
public:
    static constexpr const char* kType = "Line";

    LineGeometry();
    // Takes over the line.
    explicit LineGeometry(Line* pLine);
    ~LineGeometry() override;

    CString GetGeometryType() const override { return kType; }
    int GetDimension() const override { return 1; }
    bool GetDims(Box& box) const override;
    bool IsEmpty() const override { return !m_pLine; }

    Line* GetLine() const { return m_pLine.get(); }
    // Takes over the line (the old one is deleted); stamps the geometry.
    void SetLine(Line* pLine);

private:
    std::unique_ptr<Line> m_pLine;
};

}  // namespace ZQ
