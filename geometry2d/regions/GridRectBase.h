#pragma once
// Cells of the localisation grids that know their own (x, y) index, and the cell that holds one 32-bit value.
#include <cstdint>

#include "generation/Generation.h"

#include "platform/afx/CObject.h"
#include "siblings/wqcore32/NPair.h"

namespace ZQ {

class AFX_EXT_CLASS GridRectBase : public CObject {
public:
    GridRectBase() = default;
    ~GridRectBase() override = default;

    // Written by LocalGrid2D::Init.
    NPair m_index;
};

class AFX_EXT_CLASS GridRectDword : public GridRectBase {
public:
    GridRectDword() = default;
    ~GridRectDword() override = default;

    void Set(unsigned long value) { m_dwValue = static_cast<uint32_t>(value); }

    uint32_t m_dwValue = 0;
};

}  // namespace ZQ
